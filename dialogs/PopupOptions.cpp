/*
 * Fills the options popup with a bouncing icon, small print for the user id and version, a row of
 * switches and a row of buttons. The switches come from the kSwitches table, whose functions store
 * a choice and, for sound and music, also apply it at once. A button press reaches a Popup member
 * through a weak reference. The frame rate and cloud buttons take their picture from the current
 * state when built, and their handlers change it when that state changes.
 */
#include <string>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/LocalizableManager.h"
#include "app/Utilities.h"
#include "data/DataManager.h"
#include "data/OptionsData.h"
#include "dialogs/BouncingIcon.h"
#include "dialogs/CloudSignIn.h"
#include "dialogs/Glint.h"
#include "dialogs/Popup.h"
#include "dialogs/SupportMail.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "menus/CreditsLayer.h"
#include "menus/MenuScene.h"
#include "platform/ABTestManager.h"
#include "platform/Bridge.h"
#include "ui/BubbleLayer.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/OptionsSlider.h"
#include "ui/ScalableItem.h"
#include "ui/SpeechBubble.h"

namespace morvane {
namespace {

using engine::Node;
using engine::Vec2;

constexpr float kHeaderSaturation = 0.2f;
constexpr float kSmallPrintScale = 0.25f;
constexpr float kSwitchesY = 0.75f;
constexpr float kButtonsY = 0.35f;
// Already percent-encoded, so an edited text must keep that form, with %20 for each space.
constexpr const char* kMailBody = "Write%20your%20message%20below";
const BouncingIcon::Shape kIcon{0.6f, 0.45f, 0.45f, 0.525f, 0.05f, 0.5f};
const Glint::Shape kIconGlint{Vec2(0.5f, 0.78f), 4.0f, 0.2f, 0.5f, 0.5f};

std::string cloudFrame(bool signedIn) { return std::string("modal_google_play") + (signedIn ? "_on.png" : "_off.png"); }
std::string fpsFrame(bool fps30) { return fps30 ? "modal_30fps_button.png" : "modal_60fps_button.png"; }

// One switch per option: what it stores and what it turns on or off at once.
struct Switch {
    float x;
    const char* baseName;
    // Plain function pointers, so the lambdas in the table cannot capture anything.
    bool (*stored)();
    void (*store)(bool);
};
const Switch kSwitches[] = {
    {0.18f, "modal_sound_icon", &OptionsData::getSFX,
     [](bool on) {
         AudioManager::getInstance()->setSFXEnabled(on);
         OptionsData::setSFX(on);
     }},
    {0.5f, "modal_music_icon", &OptionsData::getBGM,
     [](bool on) {
         AudioManager::getInstance()->setBGMEnabled(on);
         OptionsData::setBGM(on);
     }},
    // Reminders follow the stored choice when the game goes to the background.
    {0.82f, "modal_notifications_icon", &OptionsData::getNotifications, &OptionsData::setNotifications},
};

GameLabel* addSmallPrint(Node* background, const std::string& text, float fromBottom) {
    GameLabel* label = GameLabel::create(text, GameLabel::Config(kSmallPrintScale));
    if (!label) return nullptr;
    background->addChild(label);
    const engine::Size size = background->getContentSize();
    const engine::Size own = label->getBoundingBox().size;
    // Aligns the label by its right and bottom edges whatever its anchor. On a background 1000
    // wide, a label 200 wide with anchor x 0.5 is placed at 970 - 100 = 870, so its right edge
    // lies at 970.
    label->setPosition(Vec2(size.width * 0.97f - own.width * (1.0f - label->getAnchorPoint().x),
                            size.height * fromBottom + own.height * label->getAnchorPoint().y));
    return label;
}

// Marks the test group in the version line; a user in neither A nor B adds nothing.
std::string versionSuffix() {
    switch (ABTestManager::getInstance()->getUser()) {
        case ABTestManager::A:
            return "a";
        case ABTestManager::B:
            return "b";
        default:
            return "";
    }
}

}  // namespace

void Popup::options() {
    engine::Sprite* header = addHeader(LocalizableManager::getInstance()->getStringForKey("OPTIONS"), NORMAL,
                                       GIVEN_SHIFT, 0.0f, kHeaderSaturation, false, false, true);
    // The height is chosen here, slightly below the middle, so addCentredBackground is not used:
    // it would put back the y of addDescriptionBackground. The field must still be set by hand.
    descriptionBackground = addDescriptionBackground(1.9f, 1.64f);
    setRelativePositionForNode(descriptionBackground, Vec2(0.5f, 0.46f), getFrameNode());
    addOptions(descriptionBackground, header);
}

void Popup::addOptions(Node* background, Node* header) {
    // The icon is placed against the header and the rest goes onto the background, so both are
    // needed.
    if (!background || !header) return;
    const BouncingIcon::Sprites icon =
        BouncingIcon::add(this, "modal_options_icon.png", "modal_options_icon_shadow.png", kIcon, 1);
    if (icon.icon) {
        setRelativePositionForNode(icon.icon, Vec2(0.15f, 0.15f), header);
        BouncingIcon::start(icon, kIcon);
        Glint::repeat(icon.icon, kIconGlint);
    }
    const std::string userId = Bridge::getInstance()->ddna_get_user_id();
    addSmallPrint(background, userId.empty() ? "" : "id: " + userId, 0.03f);
    addSmallPrint(background, "v: " + Bridge::getInstance()->get_build_version() + versionSuffix(), 0.09f);
    addOptionSwitches(background);
    addOptionButtons(background);
}

void Popup::addOptionSwitches(Node* background) {
    for (const Switch& entry : kSwitches) {
        // Copied out so that the callback holds the function itself and not the loop's entry.
        void (*store)(bool) = entry.store;
        // Left means off, so the side is negated in both directions: sliding to the left reports
        // true and stores false, and a stored true starts the slider away from the left.
        OptionsSlider* slider = OptionsSlider::create(entry.baseName, [store](bool onLeft) { store(!onLeft); });
        if (!slider) continue;
        background->addChild(slider);
        setRelativePosition(slider, Vec2(entry.x, kSwitchesY));
        slider->setOnLeft(!entry.stored(), nullptr);
    }
}

void Popup::addOptionButtons(Node* background) {
    struct Entry {
        float x;
        std::string frame;
        // The handlers share one signature so that they fit the table; toggleFrameRate and
        // pressCloud use the sprite to change its picture, while the other two ignore it.
        void (Popup::*action)(engine::Sprite*);
    };
    const Entry entries[] = {
        {0.17f, fpsFrame(OptionsData::getFPS30Mode()), &Popup::toggleFrameRate},
        {0.39f, cloudFrame(DataManager::getInstance()->signedIn), &Popup::pressCloud},
        {0.61f, "modal_contact_button.png", &Popup::openSupportMail},
        {0.83f, "modal_credits_button.png", &Popup::openCredits},
    };
    // A press comes long after this function, so the callbacks hold the popup weakly and do
    // nothing once it is gone.
    engine::WeakRef<Popup> self(this);
    for (const Entry& entry : entries) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(entry.frame);
        // A missing frame drops just that button; the others keep their places because each x is
        // fixed.
        if (!sprite) continue;
        background->addChild(sprite);
        setRelativePosition(sprite, Vec2(entry.x, kButtonsY));
        // The table is local to this function, so the member pointer is copied for the later
        // press.
        void (Popup::*action)(engine::Sprite*) = entry.action;
        Utilities::becomeButton(sprite, [self, sprite, action](ScalableItem*, Node*) {
            if (Popup* popup = self.get()) (popup->*action)(sprite);
        });
    }
}

// 30 to 60 frames a second tells the player what it costs; back to 30 says nothing.
void Popup::toggleFrameRate(engine::Sprite* button) {
    // Holds the mode being switched to. The steps below use this copy because the stored value
    // changes partway through.
    const bool toThirty = !OptionsData::getFPS30Mode();
    // The interval is in seconds per frame, so 1/30 is the slower rate.
    engine::Director::getInstance()->setAnimationInterval(toThirty ? 1.0f / 30.0f : 1.0f / 60.0f);
    OptionsData::setFPS30Mode(toThirty);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The bubble needs a running scene to be shown in; without one the mode still changes, just
    // without the message.
    if (!toThirty && scene) {
        BubbleLayer* bubble =
            BubbleLayer::create(button, LocalizableManager::getInstance()->getStringForKey("FPS MESSAGE"), true, 1.0f,
                                0.26f, 0.25f, nullptr);
        if (bubble) {
            bubble->addAsModal(scene);
            if (SpeechBubble* speech = bubble->getBubble()) {
                speech->setTailConfig(
                    {true, SpeechBubble::Config::Tail::UNDER_POSITION, SpeechBubble::Config::Tail::BOTTOM});
                setRelativePositionForNode(speech, Vec2(0.5f, 0.75f), button);
            }
        }
    }
    GraphicsManager::getInstance()->resetAutoInfo();
    button->setSpriteFrame(fpsFrame(toThirty));
}

// Signed in: signing out touches nothing else. Signed out: the cloud flow.
void Popup::pressCloud(engine::Sprite* button) {
    if (DataManager::getInstance()->signedIn) {
        DataManager::getInstance()->cloudSignOut();
        button->setSpriteFrame(cloudFrame(false));
        return;
    }
    // The flow may finish after the button is gone, so the button is held weakly. A failed sign-in
    // leaves the off picture in place.
    engine::WeakRef<engine::Sprite> weakButton(button);
    CloudSignIn::start(this, [weakButton](bool signedIn) {
        engine::Sprite* sprite = weakButton.get();
        if (signedIn && sprite) sprite->setSpriteFrame(cloudFrame(true));
    });
}

void Popup::openSupportMail(engine::Sprite*) { SupportMail::open(kMailBody); }

void Popup::openCredits(engine::Sprite*) {
    CreditsLayer* credits = CreditsLayer::create();
    Node* host = MenuScene::searchMenuScene();
    if (!credits) return;
    // The menu scene is preferred as the host, and the running scene stands in when there is none.
    // With neither, the credits are not shown.
    if (!host) host = engine::Director::getInstance()->getRunningScene();
    credits->addModalBlurable(this);
    if (host) credits->addAsModal(host);
}

}  // namespace morvane

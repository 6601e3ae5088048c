/*
 * Builds two dialogs: one asks whether the player is having fun and offers two answers, the other
 * shows a crying sushi, a message and a contact button. Both run in the same order: header with
 * glints, temporary background, artwork, buttons placed against that background, background
 * removed. The artwork is brought to life by endless actions that run on the sprites themselves.
 * The contact button bypasses addButton and calls the config's resultCallback directly, so it
 * carries its own checks against a popup that is closing or gone.
 */
#include <string>

#include "app/LocalizableManager.h"
#include "app/Utilities.h"
#include "dialogs/Glint.h"
#include "dialogs/NormalizedItem.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

using engine::Node;
using engine::Vec2;

const Glint::Shape kSecondHeaderGlint{Vec2(0.96f, 0.15f), 3.1f, 0.08f, 0.3f, 0.3f};
// The waits differ, from 2.6 to 4.4, so these glints do not flash in unison.
const Glint::Shape kPictureGlints[] = {
    {Vec2(0.12f, 0.64f), 4.0f, 0.15f, 0.35f, 0.35f},
    {Vec2(0.44f, 0.32f), 4.4f, 0.2f, 0.5f, 0.5f},
    {Vec2(0.51f, 0.46f), 2.6f, 0.04f, 0.1f, 0.1f},
    // This one collapses into a thin horizontal streak.
    {Vec2(0.84f, 0.51f), 3.3f, 0.1f, 0.25f, 1.0f},
};

// The wait is a parameter because the two dialogs pass different values, 4.1 and 4.0.
Glint::Shape firstHeaderGlint(float wait) { return {Vec2(0.05f, 0.85f), wait, 0.2f, 0.5f, 0.5f}; }

engine::Sprite* additive(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    // A missing frame gives null, which each caller has to test before using the sprite.
    if (sprite) sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    return sprite;
}

// A breathing copy of the sprite over itself.
void addGlow(engine::Sprite* sprite) {
    // Looks the frame up by the sprite's own name, so the sprite must have been created from a
    // named sprite frame.
    engine::Sprite* glow = additive(sprite->getSpriteFrameName());
    if (!glow) return;
    sprite->addChild(glow);
    setRelativePosition(glow, Vec2(0.5f, 0.5f));
    // Starts at the value where the loop below ends, so the first swell begins without a jump.
    glow->setScale(0.99f);
    glow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.01f), engine::ScaleTo::create(0.5f, 0.99f))));
    // This loop lasts 0.6 seconds and the scale loop 1 second. They line up again every 3 seconds,
    // which makes the pulse look less mechanical.
    glow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.3f, 150), engine::FadeTo::create(0.3f, 255))));
}

// One tear: it swells out of the eye, runs down and fades.
void addTear(Node* sushi) {
    engine::Sprite* tear = engine::Sprite::createWithSpriteFrameName("rate_sushi_drop.png");
    if (!tear) return;
    sushi->addChild(tear);
    setRelativePosition(tear, Vec2(0.45f, 0.46f));
    const float height = tear->getContentSize().height;
    // Lifted by its full height, then lowered by half of it twice. A tear 40 high starts 40 above
    // the eye point, is 20 above it after half a second and reaches it after one.
    tear->setPositionY(tear->getPositionY() + height);
    tear->setScale(0.0f);
    const Vec2 half(0.0f, -0.5f * height);
    // The first step lasts as long as its longer part, so the tear is fully grown at 0.2 seconds
    // and keeps sliding until 0.5. RemoveSelf then takes it out of the tree; without it, tears
    // would pile up for as long as the dialog is open.
    tear->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.5f, half), engine::ScaleTo::create(0.2f, 1.0f)),
        engine::Spawn::create(engine::MoveBy::create(0.5f, half), engine::FadeTo::create(0.5f, 0)),
        engine::RemoveSelf::create()));
}

}  // namespace

void Popup::rating() {
    engine::Sprite* header = addHeader(LocalizableManager::getInstance()->getStringForKey("HAVING_FUN"), PREMIUM,
                                       NO_SHIFT, 0.0f, 1.0f, true, true, true);
    addHeaderGlints(header, 4.1f);
    addReferenceBackground();
    addRatingInfo(this);
    NormalizedItem* notReally = addButton(NOT_REALLY, LEFT, true, descriptionBackground);
    NormalizedItem* yeah = addButton(YEAH, RIGHT, true, descriptionBackground);
    for (auto [button, direction] : {std::pair<NormalizedItem*, float>{notReally, -1.0f}, {yeah, 1.0f}}) {
        // Pushes each button outwards by 0.3 of its own width, for instance 60 units for one 200
        // wide, which widens the gap between them.
        if (button) button->setPositionX(button->getPositionX() + direction * 0.3f * button->getContentSize().width);
    }
    mainButton = yeah;
    removeReferenceBackground();
}

void Popup::ratingMail() {
    engine::Sprite* header = addHeader("OHHH!", PREMIUM, NO_SHIFT, 0.0f, 1.0f, true, true, true);
    addHeaderGlints(header, 4.0f);
    addReferenceBackground();
    addRatingMailInfo(this);
    engine::Sprite* contact = engine::Sprite::createWithSpriteFrameName("modal_contact_button.png");
    // The button is positioned against the background, so it is left out when there is none.
    if (contact && descriptionBackground) {
        addChild(contact);
        setPositionWithMarginForNode(contact, Vec2(0.0f, -0.1f), MarginRelative::BOTTOM, descriptionBackground);
        // Weak, because both the tap and the completion callback may come when the popup no longer
        // exists. Each of them looks it up anew.
        engine::WeakRef<Popup> self(this);
        Utilities::becomeButton(contact, [self](ScalableItem*, Node*) {
            Popup* popup = self.get();
            // The isDismissing test keeps a further tap during the closing animation from sending
            // a second answer.
            if (!popup || popup->isDismissing() || !popup->config.resultCallback) return;
            popup->config.resultCallback(popup, Config::Data{0, false}, [self] {
                if (Popup* still = self.get()) still->dismiss(false);
            });
        });
    }
    removeReferenceBackground();
}

void Popup::addHeaderGlints(Node* header, float firstWait) {
    if (!header) return;
    Glint::repeat(header, firstHeaderGlint(firstWait));
    Glint::repeat(header, kSecondHeaderGlint);
}

// The description background only places the buttons here; it is removed once they stand.
void Popup::addReferenceBackground() { addCentredBackground(1.2f, 1.28f); }

void Popup::removeReferenceBackground() {
    if (descriptionBackground) descriptionBackground->removeFromParent();
    descriptionBackground = nullptr;
}

void Popup::addRatingInfo(Node* popup) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("rate_ninjas.png");
    if (!popup || !picture) return;
    popup->addChild(picture);
    setRelativePositionForNode(picture, Vec2(0.5f, 0.6f), getFrameNode());
    const struct {
        const char* frame;
        Vec2 at;
    } strokes[] = {{"rate_slash.png", Vec2(0.19f, 0.49f)}, {"rate_lightning.png", Vec2(0.68f, 0.24f)}};
    for (const auto& stroke : strokes) {
        engine::Sprite* sprite = additive(stroke.frame);
        if (!sprite) continue;
        popup->addChild(sprite);
        // The strokes are children of the popup but are placed as fractions of the picture, so
        // they follow the artwork's position and not the dialog's.
        setRelativePositionForNode(sprite, stroke.at, picture);
        addGlow(sprite);
    }
    for (const Glint::Shape& glint : kPictureGlints) Glint::repeat(popup, picture, glint);
}

void Popup::addRatingMailInfo(Node* popup) {
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("rate_sushi_shadow.png");
    engine::Sprite* sushi = engine::Sprite::createWithSpriteFrameName("rate_sushi.png");
    // The remaining artwork and the message all hang from these two sprites, so a missing one
    // leaves the dialog without its text as well.
    if (!popup || !shadow || !sushi) return;
    popup->addChild(shadow);
    setRelativePositionForNode(shadow, Vec2(0.5f, 0.55f), getFrameNode());
    const engine::Size sushiSize = sushi->getContentSize();
    // The shake runs on the shadow, and the sushi, its face and its tears are descendants that
    // move along. The message belongs to the popup and stays still. A sushi 300 wide gives a
    // horizontal strength of 6.
    shadow->runAction(engine::RepeatForever::create(
        Shake::create(1.0f, Vec2(0.02f * sushiSize.width, 0.02f * sushiSize.height), 10)));
    shadow->addChild(sushi);
    setRelativePosition(sushi, Vec2(0.5f, 0.2f));
    if (engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("rate_sushi_face.png")) {
        sushi->addChild(face);
        setRelativePosition(face, Vec2(0.25f, 0.25f));
        if (engine::Sprite* blend = additive("rate_sushi_face_blend.png")) {
            face->addChild(blend);
            setRelativePosition(blend, Vec2(0.5f, 0.5f));
            const engine::Size faceSize = face->getContentSize();
            // Shorter and relatively stronger than the shake of the whole figure, so the overlay
            // trembles on top of that slower movement.
            blend->runAction(engine::RepeatForever::create(
                Shake::create(0.2f, Vec2(0.06f * faceSize.width, 0.06f * faceSize.height), 20)));
        }
    }
    // The sushi owns the action that holds this callback. A strong reference here would make the
    // sushi keep itself alive.
    engine::WeakRef<Node> weakSushi(sushi);
    // The tear comes before the delay, so the first one falls as soon as the dialog runs. A tear
    // lasts one second and the next starts after 2.5, so two never overlap.
    sushi->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::CallFunc::create([weakSushi] {
                                                                                if (Node* node = weakSushi.get())
                                                                                    addTear(node);
                                                                            }),
                                                                            engine::DelayTime::create(2.5f))));
    GameLabel* message = GameLabel::create(LocalizableManager::getInstance()->getStringForKey("NOT LIKE MESSAGE"),
                                           GameLabel::Config({255, 255, 255}, {83, 0, 18}, false, 0.36f));
    if (!message) return;
    message->setMaxWidth(0.9f * getFrameNode()->getContentSize().width);
    message->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    message->setAdditionalKerningWithFactor(-0.12f);
    message->setLineHeightWithFactor(0.7f);
    popup->addChild(message);
    // Placed after the width and line height are set, since the wrapped text decides how tall the
    // label is.
    setPositionWithMarginForNode(message, Vec2::ZERO, MarginRelative::BOTTOM, shadow);
}

}  // namespace morvane

/*
 * Builds the challenge screen: a scrolling strip with a panel for each listed hero, and over it a
 * detail panel for the chosen level. Input stays held until the panels' intros and init itself
 * have reported to characterFinishedAnimation. A tap stores the level in NavigationManager, from
 * which instantiateCharacter reads it to build the detail panel; dismissCharacter removes that
 * panel and brings the strip back. Maps keyed by hero let a trophy won later find the panel it
 * falls into.
 */
#include "menus/SelectSecondaryLevelLayer.h"

#include <algorithm>
#include <cfloat>

#include "app/AudioManager.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/SceneManager.h"
#include "app/Utilities.h"
#include "characters/CharacterData.h"
#include "characters/CharacterStand.h"
#include "data/DailyMissionData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "menus/BlendableItem.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "meta/CardNode.h"
#include "meta/MetaDialogs.h"
#include "meta/ShopLayer.h"
#include "meta/TrophyLayer.h"
#include "meta/UpgradeNotificator.h"
#include "run/GameData.h"
#include "run/GameMission.h"
#include "run/GameScene.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"
#include "ui/BubbleLayer.h"
#include "ui/FadeAllTo.h"
#include "ui/GameLabel.h"
#include "ui/MenuNoSwallow.h"
#include "ui/NodePlacement.h"
#include "ui/ParticlesCache.h"
#include "ui/ScalableItem.h"
#include "ui/Scroll.h"
#include "ui/SecondaryProgress.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

const engine::Color3B kMissionStroke{9, 80, 138};
const engine::Color3B kMissionFill{240, 232, 196};
const engine::Color3B kCaptionFill{96, 56, 30};
const engine::Color3B kPlayStroke{67, 109, 43};
const engine::Color3B kNameStroke{41, 97, 148};
// Shared by the mask, the panels, their stencils and their buttons. These have to match in size,
// or the cut-outs and tap areas would no longer cover the art.
constexpr float kPanelScale = 2.0f;
constexpr float kMenuShakeScale = 0.125f;

std::string text(const std::string& key) { return LocalizableManager::getInstance()->getStringForKey(key); }

// Turns a share of the node's size into a point in its own space: (0.5, 0.25) of a 400 by 200 node
// is (200, 50).
engine::Vec2 at(engine::Node* node, const engine::Vec2& share) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(share.x * size.width, share.y * size.height);
}

// A pulsing additive copy of a sprite's frame, centred on it.
engine::Sprite* glowOf(engine::Sprite* source) {
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrame(source->getSpriteFrame());
    if (!glow) return nullptr;
    glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    glow->setOpacity(0);
    source->addChild(glow);
    setRelativePosition(glow, engine::Vec2(0.5f, 0.5f));
    // One beat lasts 0.8 seconds, from 0 up to 70 and back. The loop has no end of its own, so
    // whoever wants to fade the glow must stop it first.
    glow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.4f, 70), engine::FadeTo::create(0.4f, 0))));
    return glow;
}

}  // namespace

SelectSecondaryLevelLayer* SelectSecondaryLevelLayer::create(bool scrollToHero) {
    return engine::createAutoreleasedWith<SelectSecondaryLevelLayer>(
        [scrollToHero](SelectSecondaryLevelLayer* layer) { return layer->init(scrollToHero); });
}

SelectSecondaryLevelLayer::~SelectSecondaryLevelLayer() = default;

// Keeps the order of the player's hero list and drops a hero whose id has no valid blueprint or
// whose world is missing from the secondary levels. Locked heroes stay in; addPanel tells them
// apart.
std::vector<std::pair<Card::Id, std::string>> SelectSecondaryLevelLayer::worlds() {
    const std::vector<Card::Id> invalid = Card::invalidBlueprintIds();
    const std::vector<std::string> known =
        LevelLoader::getInstance()->getWorldIdsWithMode(LevelLoader::Info::SECONDARY_MODE);
    std::vector<std::pair<Card::Id, std::string>> listed;
    for (CharacterData* hero : PlayerData::getInstance()->getAllCharactersData()) {
        const Card::Id id = hero->getId();
        const std::string world = WorldState::getSecondaryWorldIdForCharacter(id);
        if (std::find(invalid.begin(), invalid.end(), id) != invalid.end()) continue;
        if (std::find(known.begin(), known.end(), world) == known.end()) continue;
        listed.emplace_back(id, world);
    }
    return listed;
}

bool SelectSecondaryLevelLayer::init(bool scrollToHero) {
    if (!initWithType(CORNER_FRAME)) return false;
    NavigationManager::getInstance()->setScreen(SCREEN_NAME);
    PlayerData::getInstance()->setChallengeNotificatorAsUsed();
    UpgradeNotificator::updateAllNotificators();
    enableModalMenu(true, true, 0.0f);
    setIntroDuration(INTRO_SECONDS);
    runAction(engine::Sequence::create(engine::DelayTime::create(INTRO_SECONDS), engine::CallFunc::create([this] {
                                           setTitle(text("CHALLENGE"), YELLOW, true);
                                       })));
    _mapContainer = engine::Node::create();
    _mapContainer->setContentSize(getContentLayer()->getContentSize());
    addChild(_mapContainer);
    addTitle();
    const std::vector<std::pair<Card::Id, std::string>> listed = worlds();
    if (!addStrip(listed.size())) return false;
    if (engine::Menu* menu = getModalLayerMenu()) menu->setEnabled(false);
    _introBlock.hold();
    // The extra 1 stands for init itself. With 3 panels the count starts at 4, so panels that
    // report while the loop still runs can bring it to 1 at the lowest, and input cannot come back
    // over a half built strip.
    _pendingIntros = static_cast<int>(listed.size()) + 1;
    engine::Sprite* previous = nullptr;
    for (const auto& [hero, world] : listed) addPanel(hero, world, previous);
    // The panels share one width, known only once a panel exists: 6 worlds of 300 make the content
    // 1800 wide. With no panel the content stays as wide as the view, as addStrip left it.
    if (previous) {
        const float width = previous->getBoundingBox().size.width;
        _scroll->setInnerContainerSize(
            engine::Size(static_cast<float>(listed.size()) * width, _scroll->getInnerContainerSize().height));
    }
    // Taken after the resize and before the listener is added, because keepMaskStill moves the
    // mask by the difference from this position.
    _lastInnerPosition = _scroll->getInnerContainerPosition();
    _scroll->addEventListener([this](engine::Ref*, engine::ScrollView::EventType) { keepMaskStill(); });
    // The building itself counts as one intro, so input comes back only once every panel is done.
    characterFinishedAnimation();
    // Has to come after the panels and the resize: it chooses among the bars and measures how far
    // the content reaches beyond the view.
    if (scrollToHero) scrollToCharacter();
    return true;
}

void SelectSecondaryLevelLayer::addTitle() {
    _title = GameLabel::create(text("SELECT_YOUR_CHALLENGE"), GameLabel::Config(1.0f));
    if (!_title) return;
    _title->setAdditionalKerningWithFactor(-0.12f);
    _title->adjustToSize(
        engine::Size(0.6f * _mapContainer->getContentSize().width, 0.6f * _title->getContentSize().height));
    _title->setGlow(true);
    _mapContainer->addChild(_title);
    _title->setPosition(at(_mapContainer, {0.61f, 0.925f}));
    _title->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.3f, 100), engine::FadeTo::create(0.3f, 255))));
    // Runs beside the blink above. Both loops are endless, so willDismiss stops them before the
    // map fades out.
    _title->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.0f), engine::ScaleTo::create(0.3f, 1.02f))));
}

// Makes the scroll view, the clip that shows the panels and the menu for their buttons. A missing
// mask or scroll view returns false, which makes init fail as well.
bool SelectSecondaryLevelLayer::addStrip(size_t count) {
    engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName(MASK_FRAME);
    _scroll = Scroll::create(true);
    if (!mask || !_scroll) return false;
    // Scaled before it is measured, since the bounding box includes the scale and the view takes
    // its width from it.
    mask->setScale(kPanelScale);
    const engine::Size size(mask->getBoundingBox().size.width, _mapContainer->getContentSize().height);
    _scroll->setTouchEnabled(count >= static_cast<size_t>(SCROLLING_WORLDS));
    _scroll->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    _scroll->setBounceEnabled(true);
    _scroll->setBackGroundColorType(engine::ScrollView::BackGroundColorType::NONE);
    _scroll->setContentSize(size);
    _scroll->setInnerContainerSize(size);
    _scroll->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _mapContainer->addChild(_scroll);
    _scroll->setPosition(at(_mapContainer, {0.5f, 0.5f}));
    _clip = engine::ClippingNode::create(mask);
    _clip->setAlphaThreshold(0.5f);
    // Inside the scroll view the mask travels with the content, so keepMaskStill has to push it
    // back on each scroll event.
    _scroll->addChild(_clip);
    _clip->setPosition(
        _scroll->convertToNodeSpace(_mapContainer->convertToWorldSpace(at(_mapContainer, {0.5f, 0.49f}))));
    // The buttons live beside the clip and not in it. They scroll with the content on their own
    // and are left out of the shifts keepMaskStill applies to the clip's children.
    _worldMenu = MenuNoSwallow::create();
    _worldMenu->setPosition(engine::Vec2::ZERO);
    _worldMenu->setEnabled(false);
    _scroll->addChild(_worldMenu, 1);
    return true;
}

// Returns the frame with the icon and the glow as its children, or null before anything is added
// if either sprite is missing. The glow is also listed in _glows, which dismissCharacter and
// willDismiss need to treat it apart.
engine::Sprite* SelectSecondaryLevelLayer::addIcon(engine::Node* parent, Card::Id hero, const engine::Vec2& place,
                                                   float scale) {
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(CardNode::ICON_FRAME);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(CardNode::characterIconFrame(hero));
    if (!frame || !icon) return nullptr;
    frame->setScale(scale);
    frame->setPosition(place);
    parent->addChild(frame, 1);
    frame->addChild(icon);
    setRelativePosition(icon, engine::Vec2(0.5f, 0.5f));
    Utilities::Color::nodeColorShift(icon, hero);
    if (engine::Sprite* glow = glowOf(frame)) _glows.push_back(glow);
    return frame;
}

// Adds one hero's panel to the right of `previous`, then becomes `previous` for the next. A path
// through here must report exactly one intro, at once or when the bar's animation ends: with none,
// input would stay held, and with two it would come back too early.
void SelectSecondaryLevelLayer::addPanel(Card::Id hero, const std::string& world, engine::Sprite*& previous) {
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(PANEL_FRAME);
    engine::Sprite* detail = engine::Sprite::createWithSpriteFrameName(DETAIL_FRAME);
    if (!background || !detail) {
        characterFinishedAnimation();
        return;
    }
    background->setScale(kPanelScale);
    _clip->addChild(background);
    const float width = background->getBoundingBox().size.width;
    if (previous) {
        const engine::Rect last = previous->getBoundingBox();
        // The bounding box already has the scale in it, so half a width past the last panel's
        // right edge makes the two panels touch.
        background->setPosition(engine::Vec2(last.getMaxX() + 0.5f * width, last.getMidY()));
    } else {
        // Leaves room for four panels centred on the clip's origin: with panels 300 wide the
        // centres are -450, -150, 150 and 450.
        background->setPosition(engine::Vec2(-1.5f * width, 0.0f));
    }
    Utilities::Color::nodeColorShift(background, hero);
    previous = background;
    _backgrounds[hero] = background;
    detail->setScale(kPanelScale);
    // The resting opacity of a detail. dismissCharacter fades the details back to this same 100,
    // so the two values belong together.
    detail->setOpacity(100);
    _clip->addChild(detail);
    const engine::Rect box = background->getBoundingBox();
    // Half the detail's own height above the panel's lower edge, so the two bottom edges meet.
    detail->setPosition(engine::Vec2(box.getMidX(), box.getMinY() + 0.5f * detail->getBoundingBox().size.height));
    Utilities::Color::nodeColorShift(detail, hero);
    _details.push_back(detail);
    engine::Sprite* icon = addIcon(_clip, hero, background->getPosition(), 1.0f);

    CharacterData* data = PlayerData::getInstance()->getCharacterData(hero);
    SecondaryProgress* bar = nullptr;
    if (data && data->isUnlocked()) {
        addUnlockedPanel(hero, world, background, detail);
        bar = _bars.empty() ? nullptr : _bars.back();
        // The large icon stands in until the curtain is down. It fades between 1.0 and 1.5
        // seconds, and the curtain's fall, begun at 0.5 and 1 second long, ends at the same
        // moment.
        if (icon)
            icon->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.0f), FadeAllTo::create(0.5f, 0.0f, false, 0.0f), engine::Hide::create()));
    } else {
        characterFinishedAnimation();
    }
    engine::WeakRef<SecondaryProgress> weakBar(bar);
    // The raw `bar` is only tested for null. The pointer handed on comes from the weak reference,
    // so a bar destroyed in the meantime reaches worldTapped as null instead of dangling.
    BlendableItem* button = BlendableItem::create(PANEL_FRAME, 2, hero, [this, weakBar, hero, bar](engine::Ref*) {
        worldTapped(bar ? weakBar.get() : nullptr, hero);
    });
    if (!button) return;
    button->setScale(kPanelScale);
    _worldMenu->addChild(button);
    // The panel is placed in the clip's space and the button in the scroll content's, so the
    // position goes through world space.
    button->setPosition(
        _scroll->getInnerContainer()->convertToNodeSpace(_clip->convertToWorldSpace(background->getPosition())));
    _worldButtons.push_back(button);
}

// Adds what an unlocked hero has over the plain panel: a curtain cut to the panel's shape, holding
// a full-opacity detail, a small icon, a glow and the big trophy, and a progress bar outside the
// curtain. Curtain and bar come down together, and the bar decides when the intro is reported.
void SelectSecondaryLevelLayer::addUnlockedPanel(Card::Id hero, const std::string& world, engine::Sprite* background,
                                                 engine::Sprite* detail) {
    engine::Node* inner = _scroll->getInnerContainer();
    const engine::Vec2 centre = inner->convertToNodeSpace(_clip->convertToWorldSpace(background->getPosition()));
    engine::Sprite* stencil = engine::Sprite::createWithSpriteFrameName(PANEL_FRAME);
    engine::ClippingNode* curtain = stencil ? engine::ClippingNode::create(stencil) : nullptr;
    if (!curtain) {
        characterFinishedAnimation();
        return;
    }
    stencil->setScale(kPanelScale);
    curtain->setAlphaThreshold(0.0f);
    _scroll->addChild(curtain);
    curtain->setPosition(centre);
    _panelLayers[hero] = curtain;
    if (engine::Sprite* copy = engine::Sprite::createWithSpriteFrameName(DETAIL_FRAME)) {
        copy->setScale(kPanelScale);
        // The curtain's origin is the panel's centre, so taking off the panel's position lays this
        // copy exactly over the dimmed detail.
        copy->setPosition(detail->getPosition() - background->getPosition());
        Utilities::Color::nodeColorShift(copy, hero);
        curtain->addChild(copy);
    }
    const engine::Size half = background->getBoundingBox().size * 0.5f;
    // Measured from the curtain's origin at the centre: the upper right corner, moved in by 20 on
    // both axes.
    addIcon(curtain, hero, engine::Vec2(half.width, half.height) - engine::Vec2(20.0f, 20.0f), 0.5f);
    if (engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("challenge_trophy_glow.png")) {
        glow->setScale(kPanelScale);
        curtain->addChild(glow);
    }
    SecondaryProgress* bar = SecondaryProgress::create(
        world, [this](SecondaryProgress* reached, Card::Rarity rarity) { reachTier(reached, rarity); });
    if (!bar) {
        characterFinishedAnimation();
        return;
    }
    _bars.push_back(bar);
    _scroll->addChild(bar, 2);
    const engine::Rect box = background->getBoundingBox();
    bar->setPosition(centre + engine::Vec2(0.0f, -0.4f * box.size.height));
    if (engine::Sprite* trophy = bar->getBigTrophy()) {
        const engine::Vec2 share = bar->getBigTrophyRelativePosition();
        // The share counts from the panel's lower left corner and the curtain from its centre,
        // hence the 0.5. In a 300 by 600 panel a share of (0.5, 0.75) lands at (0, 150).
        // dropBigTrophy uses the same formula, so a new trophy takes the old one's place.
        trophy->setPosition(engine::Vec2((share.x - 0.5f) * box.size.width, (share.y - 0.5f) * box.size.height));
        curtain->addChild(trophy, 1);
        _bigTrophies[hero] = trophy;
    }
    const float lift = _mapContainer->getContentSize().height;
    engine::WeakRef<SecondaryProgress> weak(bar);
    // The stencil is raised and not the curtain, so the curtain's content stays where it is and is
    // uncovered as the stencil falls. The bar lies outside the curtain and has to be raised
    // itself.
    for (engine::Node* node : {static_cast<engine::Node*>(stencil), static_cast<engine::Node*>(bar)}) {
        node->setPosition(node->getPosition() + engine::Vec2(0.0f, lift));
    }
    // Delay, length and easing equal those of the bar below, so the two fall as one. Moving by
    // -lift undoes the raise exactly.
    stencil->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::EaseAction::create(engine::MoveBy::create(1.0f, {0.0f, -lift}), engine::EaseType::BounceOut)));
    // The completion animation starts from the end of this sequence, once the bar has landed, and
    // reports the panel's intro when it is over.
    bar->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::EaseAction::create(engine::MoveBy::create(1.0f, {0.0f, -lift}), engine::EaseType::BounceOut),
        engine::CallFunc::create([this, weak] {
            SecondaryProgress* live = weak.get();
            if (live && live->needsCompletedAnimation()) {
                live->runCompleteLevelAnimation([this] { characterFinishedAnimation(); });
            }
        })));
    // With no completion to play, the intro counts as done without waiting for the fall. The other
    // case reports from the callback above, so one panel is not counted twice.
    if (!bar->needsCompletedAnimation()) characterFinishedAnimation();
}

// Returns until the count reaches zero, then gives the menus and input back. A further call would
// run the rest again, which is why an intro may report only once.
void SelectSecondaryLevelLayer::characterFinishedAnimation() {
    if (--_pendingIntros > 0) return;
    _worldMenu->setEnabled(true);
    if (engine::Menu* menu = getModalLayerMenu()) menu->setEnabled(true);
    _introBlock.release();
    if (PlayerData::getInstance()->isChallengeFirstTime()) showFirstTimeBubbles(1);
}

// Walks through the three bubbles by calling itself from each bubble's callback; step 4 records
// that the first visit is over. A bubble that cannot be made records it too, so the introduction
// does not start again on the next visit. Steps count from 1.
void SelectSecondaryLevelLayer::showFirstTimeBubbles(int step) {
    const struct {
        const char* key;
        float scale, width;
    } bubbles[] = {
        {"CHALLENGE_FIRST_01", 0.6f, 0.8f}, {"CHALLENGE_FIRST_02", 0.4f, 0.6f}, {"CHALLENGE_FIRST_03", 0.4f, 0.6f}};
    if (step > 3) {
        PlayerData::getInstance()->setChallengeNotFirstTime();
        return;
    }
    const auto& bubble = bubbles[step - 1];
    BubbleLayer* layer = BubbleLayer::create(nullptr, text(bubble.key), true, 1.0f, bubble.scale, bubble.width,
                                             [this, step] { showFirstTimeBubbles(step + 1); });
    if (layer) {
        layer->addAsModal(this);
    } else {
        PlayerData::getInstance()->setChallengeNotFirstTime();
    }
}

// Cancels the scroll for the mask but not for the panels. If the content moves from 0 to -50, d is
// 50: the clip moves by +50 inside the content and so stands still on screen, while its children
// move by -50 inside the clip and so still follow the content. The new position must be stored
// each time, or the next event would apply the same shift again.
void SelectSecondaryLevelLayer::keepMaskStill() {
    const engine::Vec2 now = _scroll->getInnerContainerPosition();
    const engine::Vec2 d = _lastInnerPosition - now;
    _clip->setPosition(_clip->getPosition() + d);
    for (engine::Node* child : _clip->getChildren()) child->setPosition(child->getPosition() - d);
    _lastInnerPosition = now;
}

// Here w is the view's width and i the content's. Content no wider than the view returns false and
// leaves `percent` alone, since the divisor would be zero or negative. With x -600, a bar of 300,
// w 1200 and i 1800 the result is 100 * 300 / 600 = 50.
bool SelectSecondaryLevelLayer::scrollPercent(float x, float barWidth, float w, float i, float& percent) {
    if (i - w <= 0.0f) return false;
    percent = 100.0f * (x - barWidth + w) / (i - w);
    return true;
}

// Picks the first bar with a completion animation to play, and failing that the bar of the hero in
// the navigation state. The target may stay null, as for a locked hero, who has no bar.
void SelectSecondaryLevelLayer::scrollToCharacter() {
    SecondaryProgress* target = nullptr;
    for (SecondaryProgress* bar : _bars) {
        if (bar->needsCompletedAnimation()) {
            target = bar;
            break;
        }
    }
    if (!target) {
        const Card::Id hero = NavigationManager::getInstance()->getCharacterBasedOnMode();
        for (SecondaryProgress* bar : _bars) {
            if (bar->getHero() == hero) target = bar;
        }
    }
    const float w = _scroll->getContentSize().width;
    const float i = _scroll->getInnerContainerSize().width;
    // Four worlds or fewer fill the mask: nothing to scroll, and no division by a width of 0.
    if (i - w <= 0.0f) return;
    // Moves the content on by one view width, or by the whole overhang if that is shorter, before
    // the animated scroll starts. With w 1200, an i of 1800 gives 600 and an i of 3000 gives 1200.
    const float d = i - w > w ? w : i - w;
    _scroll->setInnerContainerPosition(_scroll->getInnerContainerPosition() - engine::Vec2(d, 0.0f));
    if (!target) {
        _scroll->scrollToPercentHorizontal(-500.0f * w / i, 10.0f, true);
        return;
    }
    const engine::Rect box = target->getBoundingBox();
    float percent = 0.0f;
    // Adding the content's position turns the bar's place in the content into its place in the
    // view. It has to be read after the jump above, which changes it.
    if (scrollPercent(box.getMinX() + _scroll->getInnerContainerPosition().x, box.size.width, w, i, percent)) {
        _scroll->scrollToPercentHorizontal(percent, 2.0f, true);
    }
}

// ---- taps and the detail panel ----

void SelectSecondaryLevelLayer::worldTapped(SecondaryProgress* bar, Card::Id hero) {
    const std::string name = text(GameData::getInstance()->getCharacter(hero).name);
    // A null bar means a locked hero and a finished world has its own message. A null key is the
    // one case that goes on to the detail panel.
    const char* key =
        !bar ? "CHALLENGE_LOCKED %s %s" : (bar->isNotCompletedYet() ? nullptr : "CHALLENGE_COMPLETED %s %s");
    if (key) {
        // Both messages have two places to fill, and the hero's name goes into each.
        const std::string message = LocalizableManager::getInstance()->getFormattedStringForKey(key, {name, name});
        if (BubbleLayer* bubble = BubbleLayer::create(nullptr, message, true, 1.0f, 0.26f, 0.35f, nullptr)) {
            bubble->addAsModal(MetaDialogs::modalParent());
        }
        return;
    }
    // The bar cannot be null from here on, because a null bar has been given a key and returned
    // above.
    const LevelData next = bar->nextLevel();
    // Stored before the panel is built, since instantiateCharacter takes its level from the
    // navigation state and not from arguments.
    NavigationManager::getInstance()->setLevel(next.id.mode, next.id.world, next.id.level);
    NavigationManager::getInstance()->setCharacter(hero);
    instantiateCharacter(PANEL_SECONDS);
}

// The stat a level does not use drops to a need of 1: strength when flying, dexterity otherwise.
// Needs of 5, 6 and 7 become 1, 6 and 7 for a flying level and 5, 6 and 1 for any other.
SelectSecondaryLevelLayer::Needs SelectSecondaryLevelLayer::needsOf(bool flying, int strength, int toughness,
                                                                    int dexterity) {
    return {flying ? 1 : strength, toughness, flying ? dexterity : 1};
}

// Replaces the strip with the detail panel of the level in the navigation state. The panel's parts
// take their places from the paper, so without the paper sprite there is no mission, reward or
// PLAY. A duration of 0 shows the panel without its fade and without blocking input.
void SelectSecondaryLevelLayer::instantiateCharacter(float duration) {
    NavigationManager* navigation = NavigationManager::getInstance();
    const LevelLoader::Info info =
        LevelLoader::getInstance()->getLevelInfoWithLevel(navigation->mode, navigation->worldId, navigation->levelId);
    // Derived from the world and not from the navigation state's hero, so the figure, the colours
    // and the stat check fit the level shown.
    const Card::Id hero = WorldState::getCharacterForSecondaryWorldId(navigation->worldId);
    CharacterData* data = PlayerData::getInstance()->getCharacterData(hero);
    if (engine::Menu* menu = getModalLayerMenu()) {
        menu->runAction(FadeAllTo::create(duration, 0.0f, false, 0.0f));
        menu->setEnabled(false);
    }
    // Hidden once faded, so dismissCharacter must make the map visible again before it can fade it
    // in.
    _mapContainer->runAction(
        engine::Sequence::create(FadeAllTo::create(duration, 0.0f, false, 0.0f), engine::Hide::create()));
    // The strip's buttons lie under the panel; they stay off until dismissCharacter is done.
    _worldMenu->setEnabled(false);
    _panel = engine::Node::create();
    _panel->setContentSize(getContentLayer()->getContentSize());
    addChild(_panel, 2);
    if (ScalableItem* exit = ScalableItem::create(EXIT_BUTTON_FRAME, [this](engine::Ref*) { dismissCharacter(); })) {
        exit->setSFX(EXIT_BUTTON_SFX);
        engine::Menu* menu = engine::Menu::create(exit);
        menu->setPosition(engine::Vec2::ZERO);
        _panel->addChild(menu, 5);
        const engine::Size size = exit->getContentSize();
        // Adds up to 0.2 of the width left of the corner and 0.3 of the height below it. A 100 by
        // 100 button therefore sticks out by 30 on the right and 20 at the top.
        exit->setPosition(at(_panel, {1.0f, 1.0f}) + engine::Vec2(-0.5f * size.width + 0.3f * size.width,
                                                                  -0.5f * size.height + 0.2f * size.height));
    }
    engine::Sprite* paper = engine::Sprite::createWithSpriteFrameName("modal_paper.png");
    if (paper) {
        paper->setScale(kPanelScale);
        _panel->addChild(paper);
        paper->setPosition(at(_panel, {0.68f, 0.48f}));
        if (engine::Sprite* stats = engine::Sprite::createWithSpriteFrameName("select_character_stats_frame.png")) {
            paper->addChild(stats);
            setRelativePosition(stats, engine::Vec2(0.5f, 0.6f));
            addMission(stats, static_cast<int>(info.missionType), info.missionTarget);
        }
        // These three take their place from the paper but become children of the panel, so the
        // paper's scale of 2 does not reach them. The stats frame above is a child and is scaled
        // with it.
        addReward(paper, info.guaranteedReward);
        addPlayButton(paper);
        addWorldFrame(paper, hero, navigation->levelId);
    }
    _stand = CharacterStand::create(hero, CharacterStand::ANIMATION_MENU_IDLE);
    if (_stand) {
        _stand->setActiveBloom(true, 0.0f);
        _panel->addChild(_stand, 1);
        _stand->setPosition(at(_panel, {0.23f, 0.52f}));
    }
    const Needs needs = needsOf(info.flying, info.strengthRequired, info.toughnessRequired, info.dexterityRequired);
    // A hero without data counts as too weak. play reads this result later, so it is worked out
    // anew for each panel that opens.
    _statsOk = data && data->getStrength() >= needs.strength && data->getToughness() >= needs.toughness &&
               data->getDexterity() >= needs.dexterity;
    if (duration > FLT_EPSILON) {
        _panel->setCascadeOpacityEnabled(true);
        _panel->runAction(FadeAllTo::create(duration, 255.0f, true, PANEL_SECONDS));
        // Input is held for exactly the length of the fade. The release runs as an action of the
        // layer, so it does not depend on the panel still being there.
        _panelBlock.hold();
        runAction(engine::Sequence::create(engine::DelayTime::create(duration),
                                           engine::CallFunc::create([this] { _panelBlock.release(); })));
    }
}

void SelectSecondaryLevelLayer::addMission(engine::Node* stats, int missionType, int missionTarget) {
    engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("select_character_objective_frame.png");
    if (!card) return;
    stats->addChild(card);
    setRelativePosition(card, engine::Vec2(0.275f, 0.46f));
    // The mission serves to supply the icon and the text and is let go when this method ends. The
    // card is already in place, so a mission that cannot be made leaves an empty card.
    engine::RefPtr<GameMission> mission(
        GameMission::create(static_cast<GameMission::Type>(missionType), missionTarget));
    if (!mission) return;
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(mission->getIconName())) {
        icon->setScale(1.1f);
        card->addChild(icon);
        setRelativePosition(icon, engine::Vec2(0.5f, 0.56f));
    }
    if (engine::Sprite* titleFrame =
            engine::Sprite::createWithSpriteFrameName("select_character_objective_title_frame.png")) {
        card->addChild(titleFrame);
        setRelativePosition(titleFrame, engine::Vec2(0.5f, 0.98f));
        if (GameLabel* title = GameLabel::create(
                text("MISSION"), GameLabel::Config(engine::Color3B::WHITE, kMissionStroke, false, 0.42f))) {
            title->setAdditionalKerningWithFactor(-0.12f);
            titleFrame->addChild(title);
            setRelativePosition(title, engine::Vec2(0.5f, 0.5f));
        }
    }
    GameLabel* description =
        GameLabel::create(mission->getDescriptionMessage(), GameLabel::Config(kMissionFill, 0.35f));
    if (!description) return;
    description->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    description->setLineHeightWithFactor(0.55f);
    description->setAdditionalKerningWithFactor(-0.12f);
    card->addChild(description);
    setRelativePosition(description, engine::Vec2(0.5f, 0.24f));
    const float w = 0.95f * card->getContentSize().width;
    const float h = 0.3f * card->getContentSize().height;
    // Fits the text in two steps: a width limit wraps it first, and only what is still too large
    // gets scaled.
    if (description->getContentSize().width > w) description->setMaxWidth(w);
    // Measured after the wrap, which changes both the longest line and the height.
    const float longest = description->getLongestLine();
    const float height = description->getContentSize().height;
    // The tighter of the two ratios wins: a limit of 200 by 60 and a text of 250 by 80 give
    // min(0.8, 0.75) = 0.75. The tests against 0 keep an empty text out of the divisions.
    if ((longest > w || height > h) && longest > 0.0f && height > 0.0f)
        description->setScale(std::min(w / longest, h / height));
}

void SelectSecondaryLevelLayer::addReward(engine::Node* paper, const std::string& reward) {
    // A level without a guaranteed reward shows none (an unknown text is no card, not the first hero).
    if (reward.empty() || reward == "NONE") return;
    engine::RefPtr<Card> card(Card::createDefault(Card::getCardId(reward)));
    CardNode* node = card ? CardNode::create(card.get(), CardNode::NO_NAME_PLATE_NO_OWNER) : nullptr;
    if (!node) return;
    node->setScale(0.48f);
    _panel->addChild(node, 2);
    node->setPosition(_panel->convertToNodeSpace(paper->convertToWorldSpace(at(paper, {0.45f, 0.18f}))));
    node->addLens(0.7f, engine::Vec2(0.1f, 0.05f));
    // The lambda holds its own reference to the card, which keeps it alive for later taps after
    // this method's reference is gone.
    Utilities::becomeButton(node, [this, card](ScalableItem*, engine::Node*) { openRewardDialog(card.get()); });
    if (GameLabel* caption = GameLabel::create(text("GUARANTEED REWARD:"), GameLabel::Config(kCaptionFill, 0.26f))) {
        caption->setAdditionalKerningWithFactor(-0.24f);
        caption->setLineHeightWithFactor(0.7f);
        _panel->addChild(caption, 2);
        // The content size leaves out the node's scale, so the 0.48 set above is applied again
        // here: a card 200 high puts the caption 57.6 above the centre. The two values must change
        // together.
        caption->setPosition(node->getParent()->getPosition() +
                             engine::Vec2(0.0f, 0.6f * node->getContentSize().height * 0.48f));
    }
}

void SelectSecondaryLevelLayer::addPlayButton(engine::Node* paper) {
    ScalableItem* button = ScalableItem::create("select_character_play_button.png", [this](engine::Ref*) { play(); });
    if (!button) return;
    if (GameLabel* label =
            GameLabel::create(text("PLAY"), GameLabel::Config(engine::Color3B::WHITE, kPlayStroke, false, 1.0f))) {
        button->addChild(label);
        setRelativePosition(label, engine::Vec2(0.5f, 0.5f));
        label->adjustToSize(
            engine::Size(0.7f * button->getContentSize().width, 0.8f * button->getContentSize().height));
    }
    engine::Menu* menu = engine::Menu::create(button);
    // With the menu at the panel's origin, the point converted below into the panel's space is
    // right for the button as well.
    menu->setPosition(engine::Vec2::ZERO);
    _panel->addChild(menu, 3);
    button->setPosition(_panel->convertToNodeSpace(paper->convertToWorldSpace(at(paper, {0.77f, 0.18f}))));
}

void SelectSecondaryLevelLayer::addWorldFrame(engine::Node* paper, Card::Id hero, const std::string& level) {
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("select_character_world_frame.png");
    if (!frame) return;
    _panel->addChild(frame, 3);
    frame->setPosition(_panel->convertToNodeSpace(paper->convertToWorldSpace(at(paper, {0.72f, 0.985f}))));
    Utilities::Color::nodeColorShift(frame, hero);
    const std::string name = LocalizableManager::getInstance()->getFormattedStringForKey("CHALLENGE %s", {level});
    GameLabel* label = GameLabel::create(name, GameLabel::Config(engine::Color3B::WHITE, kNameStroke, false, 0.5f));
    if (!label) return;
    label->setAdditionalKerningWithFactor(-0.12f);
    frame->addChild(label);
    setRelativePosition(label, engine::Vec2(0.5f, 0.5f));
    Utilities::Color::nodeColorShift(label, hero);
    // Names are only ever shrunk, to three quarters of the frame: with a frame of 400 the limit is
    // 300, and a label 375 wide gets a scale of 0.8.
    const float width = 0.75f * frame->getContentSize().width;
    if (label->getContentSize().width > width) label->setScale(width / label->getContentSize().width);
}

void SelectSecondaryLevelLayer::openRewardDialog(Card* card) {
    if (!card) return;
    const Card::Type type = card->getType();
    const bool material = type == Card::Type::MATERIAL;
    // A type other than hero, armour or material opens as OTHER, with no hero attached and no
    // sale.
    const Popup::Type kind = type == Card::Type::CHARACTER ? Popup::BLUEPRINT
                             : type == Card::Type::ARMOUR  ? Popup::ARMOUR
                             : material                    ? Popup::MATERIAL
                                                           : Popup::OTHER;
    const Card::Id id = card->getId();
    // Captures the two values it needs and not the card, so the answer does not rely on the card
    // pointer still being good.
    Popup::Config config(kind, [material, id](Popup*, Popup::Config::Data data, std::function<void()> done) {
        // The sale takes the stock first and pays only what was taken, as the shop's inventory does.
        if (material) ShopLayer::sellMaterialCards(id, data.amount);
        if (done) done();
    });
    config.card = card;
    config.forCharacter = type == Card::Type::CHARACTER || type == Card::Type::ARMOUR;
    config.character = type == Card::Type::CHARACTER ? id : 0;
    // Price, sell mode and the sale in the callback all hang on `material`, so a card of another
    // type can't be sold from here.
    config.coinPrice = material ? ShopLayer::salePrice(id) : 0;
    config.sellMode = material;
    MetaDialogs::open(config, this);
}

// Starts the run at once if the stats suffice or the armory tutorial is still to be done.
// Otherwise the difficulty dialog comes first, and only an answer without `choice` set starts the
// run.
void SelectSecondaryLevelLayer::play() {
    if (_statsOk || !TutorialManager::getInstance()->isTutorialDone(ARMORY_TUTORIAL)) {
        startLevel();
        return;
    }
    Popup::Config config(Popup::DIFFICULTY, [this](Popup*, Popup::Config::Data data, std::function<void()> done) {
        // "Upgrade in the armory" goes to the menu's armory once the menu's mode switch exists.
        if (!data.choice) startLevel();
        if (done) done();
    });
    MetaDialogs::open(config, this);
}

void SelectSecondaryLevelLayer::startLevel() {
    if (GameScene* scene = GameScene::create()) SceneManager::loadNextScene(scene, SceneManager::LOADING);
    addBlur();
    // The top layer belongs to the menu scene and is not reached by this layer's own blur. It is
    // passed over when no menu scene or top layer is found.
    if (MenuScene* menu = MenuScene::searchMenuScene()) {
        if (MenuTopLayer* top = menu->getTopLayer()) top->addBlur();
    }
}

// Fades the panel out, then removes it and fades the strip back in. Without an open panel it does
// nothing, which lets didTapAndroidBackButton call it without knowing whether there is one.
void SelectSecondaryLevelLayer::dismissCharacter() {
    if (!_panel) return;
    _panel->runAction(FadeAllTo::create(PANEL_SECONDS, 0.0f, false, 0.0f));
    // The exit and PLAY buttons sit in menus that are direct children of the panel, so this keeps
    // both from being tapped during the fade.
    for (engine::Node* child : _panel->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) menu->setEnabled(false);
    }
    if (engine::Menu* menu = getModalLayerMenu()) {
        if (engine::Node* exit = menu->getChildByTag(EXIT_BUTTON_TAG)) exit->setOpacity(255);
    }
    _panelBlock.hold();
    // Collects the nodes whose opacity is not simply 255 on the strip: the pulsing glows, the
    // buttons, and the details and dimmed icons that rest at 100. They go to the map's fade as a
    // separate list, and the last two groups get fades of their own to 100.
    std::vector<engine::Node*> kept(_glows.begin(), _glows.end());
    kept.insert(kept.end(), _worldButtons.begin(), _worldButtons.end());
    kept.insert(kept.end(), _details.begin(), _details.end());
    for (SecondaryProgress* bar : _bars) {
        for (engine::Sprite* icon : bar->getDimmedIcons()) kept.push_back(icon);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(PANEL_SECONDS), engine::CallFunc::create([this, kept] {
                                           // The figure is a child of the panel and goes with it,
                                           // so its pointer is dropped first. Clearing _panel
                                           // afterwards is what marks the detail panel as closed
                                           // for the back button.
                                           _stand = nullptr;
                                           _panel->removeFromParent();
                                           _panel = nullptr;
                                           _panelBlock.release();
                                           _worldMenu->setEnabled(true);
                                           if (engine::Menu* menu = getModalLayerMenu()) {
                                               menu->setEnabled(true);
                                               menu->runAction(FadeAllTo::create(PANEL_SECONDS, 255.0f, false, 0.0f));
                                           }
                                           // Undoes the Hide that ended the fade in
                                           // instantiateCharacter; the fade below would otherwise
                                           // run on an invisible map.
                                           _mapContainer->setVisible(true);
                                           _mapContainer->runAction(
                                               FadeAllTo::create(PANEL_SECONDS, 255.0f, false, 0.0f, kept));
                                           for (engine::Sprite* detail : _details) {
                                               detail->runAction(engine::FadeTo::create(PANEL_SECONDS, 100));
                                           }
                                           for (SecondaryProgress* bar : _bars) {
                                               for (engine::Sprite* icon : bar->getDimmedIcons()) {
                                                   icon->runAction(engine::FadeTo::create(PANEL_SECONDS, 100));
                                               }
                                           }
                                       })));
}

// ---- trophies ----

void SelectSecondaryLevelLayer::reachTier(SecondaryProgress* bar, Card::Rarity rarity) {
    // The bar may be gone by the time the trophy screen calls back, so the callback holds it
    // weakly and then drops nothing.
    engine::WeakRef<SecondaryProgress> weak(bar);
    TrophyLayer* trophy = TrophyLayer::create(bar->getHero(), rarity, [this, weak] {
        if (SecondaryProgress* live = weak.get()) dropBigTrophy(live);
    });
    if (!trophy) return;
    trophy->addModalBlurable(this);
    MetaDialogs::blurMenuUnder(trophy, true);
    trophy->addAsModal(MetaDialogs::modalParent());
}

engine::Node* SelectSecondaryLevelLayer::getBigTrophy(Card::Id hero) const {
    auto found = _bigTrophies.find(hero);
    return found == _bigTrophies.end() ? nullptr : found->second;
}

// Swaps the hero's big trophy for the bar's current one, which falls from one map height above
// onto the usual place. The old trophy leaves only on landing, so the place is not empty during
// the fall.
void SelectSecondaryLevelLayer::dropBigTrophy(SecondaryProgress* bar) {
    const Card::Id hero = bar->getHero();
    auto layer = _panelLayers.find(hero);
    auto background = _backgrounds.find(hero);
    engine::Sprite* trophy = bar->getBigTrophy();
    // The lookups come before any change, so a hero without a curtain, a background or a trophy
    // leaves the strip as it was.
    if (layer == _panelLayers.end() || background == _backgrounds.end() || !trophy) return;
    const engine::Rect box = background->second->getBoundingBox();
    const engine::Vec2 share = bar->getBigTrophyRelativePosition();
    const engine::Vec2 place((share.x - 0.5f) * box.size.width, (share.y - 0.5f) * box.size.height);
    const float lift = _mapContainer->getContentSize().height;
    trophy->setPosition(place + engine::Vec2(0.0f, lift));
    layer->second->addChild(trophy, 1);
    engine::ParticleSystem* meteor =
        ParticlesCache::getInstance()->getParticlesWithName(bar->getBigTrophyMeteorParticles());
    if (meteor) {
        trophy->addChild(meteor);
        setRelativePosition(meteor, engine::Vec2(0.5f, 0.0f));
    }
    // The references held here and for the old trophy keep both nodes valid until the landing
    // callback has run, even if something else removes them first.
    engine::RefPtr<engine::ParticleSystem> keptMeteor(meteor);
    // Read now so that the landing does not need the bar any more.
    const std::string explosion = bar->getBigTrophyExplosionParticles();
    // Must be read before the map entry is overwritten below, or the new trophy would be taken for
    // the old one and removed as it lands.
    engine::Node* old = getBigTrophy(hero);
    engine::RefPtr<engine::Node> keptOld(old);
    _bigTrophies[hero] = trophy;
    trophy->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.4f, place),
        engine::CallFuncN::create([this, keptMeteor, explosion, keptOld](engine::Node* landed) {
            if (keptMeteor) keptMeteor->stopSystem();
            AudioManager::getInstance()->playSFX("sfx_trophy_land.ogg");
            if (engine::ParticleSystem* burst = ParticlesCache::getInstance()->getParticlesWithName(explosion)) {
                landed->addChild(burst);
                setRelativePosition(burst, engine::Vec2(0.5f, 0.5f));
            }
            const engine::Size size = getContentSize();
            const engine::Vec2 amplitude(0.02f * size.width, 0.02f * size.height);
            if (MenuScene* menu = MenuScene::searchMenuScene()) {
                // The menu scene shakes at an eighth of the layer's strength: for a layer 1000
                // wide that is 2.5 against 20 sideways.
                menu->runAction(Shake::create(1.0f, amplitude * kMenuShakeScale, 100));
            }
            runAction(Shake::create(1.0f, amplitude, 100));
            if (keptOld) keptOld->removeFromParent();
        })));
}

// ---- leaving ----

float SelectSecondaryLevelLayer::willDismiss() {
    // Other ways of closing fade nothing here and so ask for no time. The 0.5 returned at the end
    // equals the length of the map's fade, and the two must stay equal.
    if (getDismissType() != SLASH_AND_BREAK) return 0.0f;
    // The endless loops set the opacity on each frame and would work against the fade, so they end
    // first.
    for (engine::Sprite* glow : _glows) glow->stopAllActions();
    if (_title) _title->stopAllActions();
    _mapContainer->runAction(FadeAllTo::create(0.5f, 0.0f, false, 0.0f));
    if (ModalLayer* child = getChildModal()) child->dismiss(false);
    return 0.5f;
}

// Closes the screen when its menu is live and no detail panel is open. In other cases it tries to
// close the panel, so during the intros, with the menu off and no panel, the key has no effect.
// The key counts as handled either way.
bool SelectSecondaryLevelLayer::didTapAndroidBackButton() {
    engine::Menu* menu = getModalLayerMenu();
    if (menu && menu->isEnabled() && !_panel) {
        dismiss(false);
    } else {
        dismissCharacter();
    }
    return true;
}

// The layer can go while an intro or a panel fade is still running, and the actions that would
// release the blocks then no longer run. Releasing both here keeps input from staying held after
// the screen is gone.
void SelectSecondaryLevelLayer::cleanup() {
    _introBlock.release();
    _panelBlock.release();
    ModalLayer::cleanup();
}

}  // namespace morvane

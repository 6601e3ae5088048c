/*
 * Builds a row of hero avatars inside a scroll view and keeps the look of the picked one apart
 * from the rest. init takes the heroes of the screen from the profile, has addAvatar turn each
 * into a button kept in _items, then scrolls to the hero the navigation names and adds the title.
 * A tap leads to selectCharacter, which dims the other avatars, has restyle light up the new one,
 * recolours the title and then runs the callback. init highlights nothing itself, so the glow
 * first appears once selectCharacter runs.
 */
#include "meta/CharacterScroll.h"

#include <algorithm>
#include <cstdio>

#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "characters/CharacterData.h"
#include "data/PlayerData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "meta/UpgradeNotificator.h"
#include "ui/ColorAction.h"
#include "ui/GameLabel.h"
#include "ui/MenuNoSwallow.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

const engine::Vec2 kMiddle(0.5f, 0.5f);

// What differs between the playable heroes' strips and the tournament's.
struct ScreenLook {
    const char* avatarBackground;
    const char* glow;
    // A member function pointer, so heroes() can make one call for either look; it has to be
    // invoked on a PlayerData object.
    std::vector<CharacterData*> (PlayerData::*heroes)() const;
};
const ScreenLook kPlayableLook{"modal_character_avatar_background.png", "modal_character_avatar_glow.png",
                               &PlayerData::getAllCharactersData};
const ScreenLook kTournamentLook{"modal_character_tournament_avatar_background.png",
                                 "modal_character_tournament_avatar_glow.png",
                                 &PlayerData::getAllTournamentCharactersData};

// LEVEL_SELECTION and ARMORY share the playable look, and a new Screen value would get it too
// unless it is given its own case here.
const ScreenLook& lookOf(CharacterScroll::Screen screen) {
    return screen == CharacterScroll::TOURNAMENT ? kTournamentLook : kPlayableLook;
}

constexpr const char* kFrame = "modal_character_selection_frame.png";
constexpr const char* kBackground = "modal_character_selection_background.png";
constexpr const char* kChains = "modal_character_chains.png";
constexpr const char* kLockShadow = "modal_lock_shadow.png";
constexpr const char* kLock = "modal_lock.png";
constexpr const char* kTitleBackground = "modal_character_title_background.png";
constexpr float kScrollWidthShare = 0.976f;
// Comes to about 1.118, so the scroll view is taller than the background: over a background 100
// high it is 111.8 high and, being centred, reaches about 6 past the top and the bottom.
constexpr float kScrollHeightShare = 0.932f * 1.2f;
constexpr float kLockShadowScale = 1.5f;
constexpr float kLockScale = 0.45f;
constexpr float kPulseScale = 1.05f;
constexpr float kFlashScale = 3.0f;
constexpr uint8_t kGlowOpacity = 100;
constexpr uint8_t kDimmedOpacity = 100;
constexpr uint8_t kDimmedLockOpacity = 150;
const engine::Vec2 kBadgePosition(0.8f, 0.8f);
constexpr float kTitleKerning = -0.12f;
constexpr float kTitleMaxShare = 0.9f;

// Accepts null because an unlocked hero has no chains or lock, and a portrait may be missing.
void setOpacityOf(engine::Node* node, uint8_t opacity) {
    if (node) node->setOpacity(opacity);
}

// An additive copy of the sprite's frame, centred where the sprite is, tinted by the hero.
engine::Sprite* additiveCopy(engine::Sprite* source, Card::Id hero) {
    engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(source->getSpriteFrame());
    if (!copy) return nullptr;
    copy->setBlendFunc(engine::BlendFunc::ADDITIVE);
    // The position is in the coordinates of the source's parent, so the caller has to add the copy
    // to that same parent for the two to line up.
    copy->setPosition(source->getPosition());
    Utilities::Color::nodeColorShift(copy, hero);
    return copy;
}

}  // namespace

// Ids 3 to 14 are read as groups of three and 15 to 17 as one further group; an id outside both
// ranges gives an empty string.
std::string CharacterScroll::portraitFrame(Card::Id id) {
    char text[64];
    if (id >= 3 && id <= 14) {
        // The quotient picks the group and the remainder the place in it, both counted from 1. Id
        // 7 gives 4 / 3 + 1 = 2 and 4 % 3 + 1 = 2, so the name ends in c2_02; id 14 ends in c4_03.
        std::snprintf(text, sizeof text, "modal_character_avatar_c%d_%.2d.png", (id - 3) / 3 + 1, (id - 3) % 3 + 1);
        return text;
    }
    if (id >= 15 && id <= 17) {
        std::snprintf(text, sizeof text, "modal_character_avatar_t_%.2d.png", id - 14);
        return text;
    }
    return "";
}

CharacterScroll* CharacterScroll::create(Screen screen, Callback callback) {
    return engine::createAutoreleasedWith<CharacterScroll>(
        [&](CharacterScroll* strip) { return strip->init(screen, std::move(callback)); });
}

std::vector<CharacterData*> CharacterScroll::heroes() const {
    return (PlayerData::getInstance()->*lookOf(_screen).heroes)();
}

bool CharacterScroll::init(Screen screen, Callback callback) {
    if (!Node::init()) return false;
    _callback = std::move(callback);
    _screen = screen;
    // selectCharacter reads the previous hero's hue and saturation for the title's fade, so this
    // needs a value before the first selection.
    _selected = Card::CHARACTER_C1_01;
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(kFrame);
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kBackground);
    _scroll = Scroll::create(true);
    if (!frame || !background || !_scroll) return false;
    // The strip takes its size from the frame; this comes first because the children are then
    // placed relative to that size.
    setContentSize(frame->getContentSize());
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    addChild(frame);
    setRelativePosition(frame, kMiddle);
    addChild(background);
    setRelativePosition(background, kMiddle);

    const engine::Size area = background->getContentSize();
    _scroll->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    _scroll->setBounceEnabled(true);
    _scroll->setBackGroundColorType(engine::ScrollView::BackGroundColorType::NONE);
    _scroll->setScrollBarOpacity(0);
    _scroll->setContentSize(engine::Size(kScrollWidthShare * area.width, kScrollHeightShare * area.height));
    // A provisional size equal to the visible area; the real one is worked out after the avatars
    // have been added.
    _scroll->setInnerContainerSize(_scroll->getContentSize());
    _scroll->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    addChild(_scroll);
    setRelativePosition(_scroll, kMiddle);

    const std::vector<CharacterData*> list = heroes();
    // Never added to the scene: it only lends its size, as the container's width must be set
    // before the avatars are placed in it.
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName(lookOf(_screen).avatarBackground);
    if (!probe) return false;
    const engine::Size avatar = probe->getContentSize();
    const float n = static_cast<float>(list.size());
    engine::Node* container = engine::Node::create();
    // Each of the n - 1 joins between avatars takes one point off the width: four avatars 100 wide
    // need 400 - 3 = 397.
    container->setContentSize(engine::Size(std::max(0.0f, n * avatar.width - (n - 1.0f)), avatar.height));
    container->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    _scroll->addChild(container);
    setPositionWithPaddingForNode(container, engine::Vec2::ZERO, true, PaddingRelative::LEFT, _scroll);
    MenuNoSwallow* menu = MenuNoSwallow::create();
    menu->setPosition(engine::Vec2::ZERO);
    container->addChild(menu);

    engine::Node* previous = nullptr;
    engine::Node* focused = nullptr;
    const NavigationManager* navigation = NavigationManager::getInstance();
    for (CharacterData* hero : list) {
        if (!addAvatar(hero, container, menu, previous)) return false;
        const Card::Id id = hero->getId();
        // The navigation's playable hero wins wherever it stands in the list, replacing an earlier
        // tournament match; the tournament hero counts only while nothing has been found.
        if (id == navigation->character || (!focused && id == navigation->tournamentCharacter)) {
            focused = _items[id].button;
        }
    }
    // Has to come after the avatars are in and before scrollToFocus, which reads the inner width
    // to decide whether and how far to scroll.
    _scroll->recalculateInnerSizeBasedOnChildren(focused == nullptr);
    if (focused) scrollToFocus(focused);
    addTitle();
    return true;
}

bool CharacterScroll::addAvatar(CharacterData* hero, engine::Node* container, MenuNoSwallow* menu,
                                engine::Node*& previous) {
    const Card::Id id = hero->getId();
    Item item;
    item.background = engine::Sprite::createWithSpriteFrameName(lookOf(_screen).avatarBackground);
    if (!item.background) return false;
    container->addChild(item.background);
    if (previous) {
        setPositionWithMarginForNode(item.background, engine::Vec2::ZERO, MarginRelative::RIGHT, previous);
    } else {
        setPositionWithPaddingForNode(item.background, engine::Vec2::ZERO, true, PaddingRelative::LEFT, container);
    }
    // Neighbours overlap by one point.
    item.background->setPositionX(item.background->getPositionX() - 1.0f);
    previous = item.background;
    // A tap on the hero already selected does nothing, so its pulse is not restarted and the
    // callback is not repeated. Whether the hero is unlocked is not checked: locked ones can be
    // selected and reported too.
    item.button = Utilities::becomeButton(item.background, menu, [this, id](ScalableItem*, engine::Node*) {
        if (id != _selected) selectCharacter(id, false, true, true);
    });
    if (!item.button) return false;
    item.button->setSFX(SELECT_SFX);
    item.portrait = engine::Sprite::createWithSpriteFrameName(portraitFrame(id));
    // A missing portrait does not fail the strip: the avatar can still be tapped, and restyle
    // leaves out its pulse and flash.
    if (item.portrait) {
        item.button->addChild(item.portrait);
        item.portrait->setPosition(item.background->getPosition());
    }
    Utilities::Color::nodeColorShift(item.background, id);
    Utilities::Color::nodeColorShift(item.portrait, id);
    if (!hero->isUnlocked()) addLock(item);
    if (_screen == ARMORY) {
        UpgradeNotificator::Config config;
        config.kind = UpgradeNotificator::HERO_ANY_UPGRADE;
        config.hero = hero;
        if (UpgradeNotificator* badge = UpgradeNotificator::create(config)) {
            // Cancels the button's own scale, so the badge keeps its size: on a button scaled to
            // 0.5 the badge gets 2.
            badge->setScale(1.0f / item.button->getScale());
            item.button->addChild(badge, 2);
            const engine::Size size = item.background->getContentSize();
            // The background's lower left corner, found from its centre. With a 100 by 100
            // background centred on (50, 50) it is (0, 0), which puts the badge at (80, 80).
            const engine::Vec2 origin = item.background->getPosition() - engine::Vec2(size.width, size.height) * 0.5f;
            badge->setPosition(origin + engine::Vec2(kBadgePosition.x * size.width, kBadgePosition.y * size.height));
        }
    }
    // The map holds a copy, so this comes last: pointers set in the local item afterwards would
    // not reach selectCharacter, restyle or unlock.
    _items[id] = item;
    return true;
}

void CharacterScroll::addLock(Item& item) {
    const engine::Vec2 middle = item.background->getPosition();
    const engine::Size size = item.background->getContentSize();
    item.chains = engine::Sprite::createWithSpriteFrameName(kChains);
    item.lockShadow = engine::Sprite::createWithSpriteFrameName(kLockShadow);
    item.lock = engine::Sprite::createWithSpriteFrameName(kLock);
    if (item.lockShadow) {
        const engine::Size shadow = item.lockShadow->getContentSize();
        // Width and height are scaled separately, so the shadow covers one and a half times the
        // avatar whatever its own shape: a shadow 50 wide on an avatar 100 wide gets 3 and spans
        // 150.
        item.lockShadow->setScaleX(kLockShadowScale * size.width / shadow.width);
        item.lockShadow->setScaleY(kLockShadowScale * size.height / shadow.height);
    }
    if (item.lock) item.lock->setScale(kLockScale);
    for (engine::Sprite* piece : {item.chains, item.lockShadow, item.lock}) {
        if (!piece) continue;
        item.button->addChild(piece, 1);
        piece->setPosition(middle);
    }
}

void CharacterScroll::scrollToFocus(engine::Node* focused) {
    const float view = _scroll->getContentSize().width;
    const float inner = _scroll->getInnerContainerSize().width;
    // With everything in view there is nothing to scroll, and the division by inner - view below
    // would have a divisor of zero or less.
    if (inner <= view) return;
    engine::Node* content = _scroll->getInnerContainer();
    // Jumps ahead by up to one view width. The focused avatar's position is measured after this,
    // so the jump is part of left.x.
    content->setPositionX(content->getPositionX() - std::min(view, inner - view));
    const engine::Rect box = focused->getBoundingBox();
    const engine::Vec2 left =
        _scroll->convertToNodeSpace(focused->getParent()->convertToWorldSpace(engine::Vec2(box.getMinX(), 0.0f)));
    // Adding view makes up for a full jump, and taking off one avatar width leaves a neighbour's
    // room on the left. With view 400, inner 1000 and a 100 wide avatar at 600, the jump gives
    // left.x 200, then 200 - 100 + 400 = 500 of 600, about 83 percent. The clamp holds avatars
    // near the ends within the scroll range.
    const float percent = std::clamp(100.0f * (left.x - box.size.width + view) / (inner - view), 0.0f, 100.0f);
    _scroll->scrollToPercentHorizontal(percent, SCROLL_SECONDS, true);
}

void CharacterScroll::addTitle() {
    _titleBackground = engine::Sprite::createWithSpriteFrameName(kTitleBackground);
    _title = GameLabel::create(LocalizableManager::getInstance()->getStringForKey("CHARACTERS"),
                               GameLabel::Config(engine::Color3B::WHITE, TITLE_STROKE, false, TITLE_SCALE));
    if (!_titleBackground || !_title) return;
    addChild(_titleBackground, 1);
    const engine::Size size = _titleBackground->getContentSize();
    // Its top-left corner on the strip's, then right by a tenth of its width and up by half its height.
    _titleBackground->setPosition(0.1f * size.width + 0.5f * size.width, getContentSize().height);
    // Set before the width is measured below, since kerning changes how wide the text is.
    _title->setAdditionalKerningWithFactor(kTitleKerning);
    _titleBackground->addChild(_title);
    setRelativePosition(_title, kMiddle);
    const float maxWidth = kTitleMaxShare * size.width;
    if (_title->getBoundingBox().size.width > maxWidth) {
        // Only shrinks. The measured box already includes the current scale, so the ratio is
        // multiplied into it: at scale 0.3 a box of 240 with a limit of 180 gives 0.225.
        _title->setScale(_title->getScale() * maxWidth / _title->getBoundingBox().size.width);
    }
}

void CharacterScroll::selectCharacter(Card::Id id, bool, bool flash, bool notify) {
    // Read before _selected is overwritten, because tintTitle fades from the old hero's colour to
    // the new one's.
    const float oldHue = Utilities::Color::getHueShift(_selected);
    const float oldSaturation = Utilities::Color::getSaturationShift(_selected);
    _selected = id;
    if (_pulse) {
        // The pulse repeats forever and would work against the fade, so it is stopped first. The
        // old sprite removes itself after the fade, while the member is cleared at once to make
        // room for the next pulse.
        _pulse->stopAllActions();
        _pulse->runAction(
            engine::Sequence::create(engine::FadeTo::create(FADE_SECONDS, 0), engine::RemoveSelf::create()));
        _pulse = nullptr;
    }
    if (_glow) _glow->removeFromParent();
    _glow = nullptr;
    _selectedButton = nullptr;
    // The lock shadow is left alone here and in restyle, so it keeps its opacity whether or not
    // the hero is selected.
    for (auto& entry : _items) {
        if (entry.first == id) continue;
        Item& item = entry.second;
        item.button->setLocalZOrder(0);
        item.background->setColor(UNSELECTED_COLOR);
        item.background->setOpacity(kDimmedOpacity);
        setOpacityOf(item.portrait, kDimmedOpacity);
        setOpacityOf(item.chains, kDimmedOpacity);
        setOpacityOf(item.lock, kDimmedLockOpacity);
    }
    restyle(id, flash);
    tintTitle(oldHue, oldSaturation);
    // Comes last, so the listener finds the new selection and its styling already in place.
    if (notify && _callback) _callback(PlayerData::getInstance()->getCharacterData(id));
}

// Expects _pulse and _glow to be cleared already, since it overwrites both without removing what
// they held. An id with no avatar on this strip changes nothing here, though selectCharacter has
// still recorded it and dimmed the others.
void CharacterScroll::restyle(Card::Id id, bool flash) {
    auto found = _items.find(id);
    if (found == _items.end()) return;
    Item& item = found->second;
    _selectedButton = item.button;
    // Lifts the button above its neighbours at 0, so that its enlarged pulse and flash are drawn
    // over them.
    item.button->setLocalZOrder(1);
    item.background->setColor(SELECTED_COLOR);
    item.background->setOpacity(255);
    for (engine::Node* piece : {static_cast<engine::Node*>(item.portrait), static_cast<engine::Node*>(item.chains),
                                static_cast<engine::Node*>(item.lock)}) {
        setOpacityOf(piece, 255);
    }
    if (item.portrait) {
        _pulse = additiveCopy(item.portrait, id);
        if (_pulse) {
            _pulse->setScale(kPulseScale);
            item.button->addChild(_pulse);
            // Half a second out and half a second back in, so one full pulse lasts a second.
            _pulse->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeTo::create(PULSE_SECONDS, 0), engine::FadeTo::create(PULSE_SECONDS, 255))));
        }
        // No member keeps this sprite: it grows and fades at the same time, then removes itself.
        engine::Sprite* burst = flash ? additiveCopy(item.portrait, id) : nullptr;
        if (burst) {
            item.button->addChild(burst);
            burst->runAction(
                engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(PULSE_SECONDS, kFlashScale),
                                                               engine::FadeTo::create(PULSE_SECONDS, 0)),
                                         engine::RemoveSelf::create()));
        }
    }
    _glow = engine::Sprite::createWithSpriteFrameName(lookOf(_screen).glow);
    if (!_glow) return;
    _glow->setOpacity(kGlowOpacity);
    _glow->setColor(GLOW_COLOR);
    Utilities::Color::nodeColorShift(_glow, id);
    item.button->addChild(_glow, -1);
    _glow->setPosition(item.background->getPosition());
    if (engine::Sprite* shine = engine::Sprite::createWithSpriteFrame(_glow->getSpriteFrame())) {
        shine->setBlendFunc(engine::BlendFunc::ADDITIVE);
        shine->setColor(GLOW_COLOR);
        Utilities::Color::nodeColorShift(shine, id);
        _glow->addChild(shine);
        setRelativePosition(shine, kMiddle);
    }
}

void CharacterScroll::tintTitle(float oldHue, float oldSaturation) {
    const float hue = Utilities::Color::getHueShift(_selected);
    const float saturation = Utilities::Color::getSaturationShift(_selected);
    for (engine::Node* node : {static_cast<engine::Node*>(_titleBackground), static_cast<engine::Node*>(_title)}) {
        if (!node) continue;
        node->stopAllActions();
        // Fades in two halves of a quarter second: the old hue's saturation shift goes to 0, then
        // the new hue's rises from 0. The hue thus switches at the midpoint instead of sweeping
        // through the colours between. Each node needs a sequence of its own, and the earlier one
        // is stopped so that quick selections do not overlap.
        node->runAction(engine::Sequence::create(ColorAction::create(FADE_SECONDS, oldHue, oldHue, oldSaturation, 0.0f),
                                                 ColorAction::create(FADE_SECONDS, hue, hue, 0.0f, saturation)));
    }
}

void CharacterScroll::stopBlending() {
    // Pointers to the members let the loop clear them as well, so a later selectCharacter does not
    // touch sprites that are about to remove themselves. _selected stays, so a tap on the same
    // avatar does not bring the glow back; a call to selectCharacter does.
    for (engine::Sprite** piece : {&_pulse, &_glow}) {
        if (!*piece) continue;
        (*piece)->stopAllActions();
        (*piece)->runAction(
            engine::Sequence::create(engine::FadeTo::create(FADE_SECONDS, 0), engine::RemoveSelf::create()));
        *piece = nullptr;
    }
}

void CharacterScroll::unlock() {
    auto found = _items.find(_selected);
    if (found == _items.end()) return;
    Item& item = found->second;
    // The pointers are cleared in the stored item itself, because the selectCharacter call below
    // goes on to set the opacity of its chains and lock.
    for (engine::Sprite** piece : {&item.chains, &item.lock, &item.lockShadow}) {
        if (*piece) (*piece)->removeFromParent();
        *piece = nullptr;
    }
    // Selecting the same hero again rebuilds its pulse and glow and adds the flash. The callback
    // is not told, as the selection has not changed; the profile is not touched here either.
    selectCharacter(_selected, false, true, false);
}

}  // namespace morvane

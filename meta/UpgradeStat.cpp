/*
 * Builds one stat row at the old level's value and later plays its growth to the new one. init
 * makes the icon, frame, bar and number, places each by the one before it, and finally shifts them
 * all so that the row starts at its bottom left corner. animate then works on the bar and label
 * init made, so it needs a row whose init succeeded. The bar's fill and the number come from the
 * same old, new and top values, which keeps them in agreement from start to end.
 */
#include "meta/UpgradeStat.h"

#include <string>

#include "app/Utilities.h"
#include "app/UtilitiesColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/SafeFormat.h"
#include "engine/render/Sprite.h"
#include "ui/ClippingBar.h"
#include "ui/ClippingBarAction.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/ScoreAction.h"
#include "ui/Trail.h"

namespace morvane {
namespace {

using engine::Vec2;

// Indexed by UpgradeStat::Type, so the order has to follow the enum.
const char* const kIconFrames[] = {"upgrade_character_strength_icon.png", "upgrade_character_toughness_icon.png",
                                   "upgrade_character_dexterity_icon.png"};
const engine::Color3B kFill(255, 255, 255);
const engine::Color3B kStroke(41, 97, 148);

constexpr const char* kReflexFrame = "modal_reflex.png";
constexpr float kReflexMinDelay = 5.0f;
constexpr float kReflexMaxDelay = 8.0f;
constexpr float kReflexSeconds = 0.3f;

engine::Sprite* sprite(const char* frame) {
    engine::Sprite* made = engine::Sprite::createWithSpriteFrameName(frame);
    return made ? made : engine::Sprite::create();
}

std::string fraction(int value, int top) {
    return engine::SafeFormat::format("%d/%d", {value, top}, std::to_string(value));
}

engine::ActionInterval* quarticOut(engine::ActionInterval* action) {
    return engine::EaseAction::create(action, engine::EaseType::QuarticOut);
}

}  // namespace

const char* UpgradeStat::iconFrame(Type type) {
    // Type is an int underneath and a cast can put any number in it; the check keeps such a value
    // from reading past the icon table.
    if (type < STRENGTH || type > DEXTERITY) return nullptr;
    return kIconFrames[type];
}

float UpgradeStat::percentOf(int value, int top) {
    if (top <= 0) return 0.0f;
    // 25 against 200 gives 12.5. The result is not clamped, so a value above the top gives more
    // than 100.
    return 100.0f * static_cast<float>(value) / static_cast<float>(top);
}

UpgradeStat* UpgradeStat::create(Type type, Card::Id hero, int oldValue, int newValue, int top) {
    return engine::createAutoreleasedWith<UpgradeStat>(
        [&](UpgradeStat* stat) { return stat->init(type, hero, oldValue, newValue, top); });
}

UpgradeStat::~UpgradeStat() = default;

bool UpgradeStat::init(Type type, Card::Id hero, int oldValue, int newValue, int top) {
    const char* icon = iconFrame(type);
    // An unknown type ends here, before any child is made.
    if (!Node::init() || !icon) return false;
    _type = type;
    _hero = hero;
    _old = oldValue;
    _new = newValue;
    _top = top;
    _icon = sprite(icon);
    _icon->setScale(ICON_SCALE);
    addChild(_icon);
    engine::Sprite* frame = sprite(FRAME);
    frame->setAnchorPoint(Vec2(0.0f, 0.5f));
    addChild(frame);
    // The icon still stands at the origin here; the frame goes to its right, the bar onto the
    // frame and the number onto the bar, so this order has to stay.
    setPositionWithMarginForNode(frame, Vec2::ZERO, MarginRelative::RIGHT, _icon);
    _bar = ClippingBar::create(BAR);
    if (!_bar) return false;
    addChild(_bar);
    setRelativePositionForNode(_bar, Vec2(0.5f, 0.5f), frame);
    // The row rests at the old value until animate is called; an old value of 0 shows an empty
    // bar.
    _bar->setPercentage(percentOf(oldValue, top));
    Utilities::Color::nodeColorShift(_bar, hero);
    _label = GameLabel::create(fraction(oldValue, top), GameLabel::Config(kFill, kStroke, false, LABEL_SCALE));
    if (!_label) return false;
    addChild(_label);
    // Bar and label are children of the same node, so the position can be copied as it is.
    _label->setPosition(_bar->getPosition());
    Utilities::Color::nodeColorShift(_label, hero);

    // The layout starts at the widget's bottom left.
    const engine::Size iconSize = _icon->getBoundingBox().size;
    // The height is the icon's alone, and both sizes are taken after scaling. With an icon of 60
    // by 60 and a frame 200 wide the row measures 260 by 60.
    setContentSize(engine::Size(iconSize.width + frame->getBoundingBox().size.width, iconSize.height));
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    for (engine::Node* child : getChildren()) {
        // Placed around the icon's centre, the children move by half the icon, (30, 30) in that
        // example, which brings the icon's lower left corner to the origin. A child added before
        // this loop is shifted too; one added later must use the final coordinates.
        child->setPosition(child->getPosition() + Vec2(iconSize.width * 0.5f, iconSize.height * 0.5f));
    }
    Utilities::periodicReflex(_icon, this, kReflexFrame, Utilities::ReflexType::DIAGONAL, 255, 0, kReflexMinDelay,
                              kReflexMaxDelay, kReflexSeconds, 0.0f, 1.0f);
    return true;
}

void UpgradeStat::animate(float duration) {
    // Starts from the percentage init has set, so there is no jump. With old 40, new 50 and top
    // 200 the bar goes from 20 to 25 percent, the number counts from 40/200 to 50/200 and the
    // plate reads +10.
    _bar->runAction(ClippingBarAction::create(duration, percentOf(_old, _top), percentOf(_new, _top)));
    _label->runAction(ScoreAction::create(duration, "", engine::SafeFormat::format("/%d", {_top}, ""), _old, _new));

    engine::Sprite* popup = sprite(POPUP);
    Utilities::Color::nodeColorShift(popup, _hero);
    addChild(popup);
    // Centres the plate on the row's left edge at half height.
    setRelativePosition(popup, Vec2(0.0f, 0.5f));
    const std::string gain = engine::SafeFormat::format("+%d", {_new - _old}, "");
    // Without a label the plate still runs, only blank.
    if (GameLabel* plus = GameLabel::create(gain, GameLabel::Config(kFill, kStroke, false, POPUP_LABEL_SCALE))) {
        popup->addChild(plus);
        setRelativePosition(plus, Vec2(0.5f, 0.5f));
        Utilities::Color::nodeColorShift(plus, _hero);
    }
    // The full width of the row, whatever the gain, so the plates of rows of equal width keep
    // level with each other. The plate stays at the right end afterwards; only the trail is
    // removed.
    const Vec2 run(getContentSize().width, 0.0f);
    popup->runAction(quarticOut(engine::MoveBy::create(duration, run)));

    Trail* trail =
        Trail::create(duration, 1.0f, popup->getBoundingBox().size.height, engine::Color3B::WHITE, POPUP_TRAIL);
    // The trail is decoration: when it cannot be made, the bar, number and plate are already
    // running.
    if (!trail) return;
    trail->setBlendFunc(engine::BlendFunc::ADDITIVE);
    Utilities::Color::nodeColorShift(trail, _hero);
    addChild(trail);
    trail->setPosition(popup->getPosition());
    // The same move, easing and duration as the plate's keep the trail on it. It then waits one
    // more duration before it goes, so with 1 second it is removed after 2, leaving its tail time
    // to fade.
    trail->runAction(engine::Sequence::create(quarticOut(engine::MoveBy::create(duration, run)),
                                              engine::DelayTime::create(duration), engine::RemoveSelf::create()));
}

}  // namespace morvane

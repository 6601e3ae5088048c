#pragma once
#include "data/Card.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace morvane {

class ClippingBar;
class GameLabel;

// One stat of the hero level-up screen: the stat's icon and a bar against the top level's value with
// "old/top" on it. Animated, the bar and the number grow to the new value while a "+n" plate runs
// along the bar with a trail. Tinted by the hero.
class UpgradeStat : public engine::Node {
public:
    enum Type : int { STRENGTH = 0, TOUGHNESS = 1, DEXTERITY = 2 };

    static constexpr const char* FRAME = "upgrade_character_bar_frame.png";
    static constexpr const char* BAR = "upgrade_character_bar.png";
    static constexpr const char* POPUP = "upgrade_character_popup.png";
    static constexpr const char* POPUP_TRAIL = "motion_streak_popup_trail.png";
    static constexpr float ICON_SCALE = 0.58f;
    static constexpr float LABEL_SCALE = 0.39f;
    static constexpr float POPUP_LABEL_SCALE = 0.32f;

    // Null for an unknown type.
    static const char* iconFrame(Type type);
    // The bar's share of `value` against `top`, in percent; a top of 0 or less leaves the bar empty.
    static float percentOf(int value, int top);

    static UpgradeStat* create(Type type, Card::Id hero, int oldValue, int newValue, int top);
    ~UpgradeStat() override;
    virtual bool init(Type type, Card::Id hero, int oldValue, int newValue, int top);

    // Grows the bar and the number from the old to the new value in `duration` seconds.
    void animate(float duration);

    Type getType() const { return _type; }
    ClippingBar* getBar() const { return _bar; }
    GameLabel* getLabel() const { return _label; }
    engine::Sprite* getIcon() const { return _icon; }
    int getOldValue() const { return _old; }
    int getNewValue() const { return _new; }
    int getTopValue() const { return _top; }

private:
    Type _type = STRENGTH;
    Card::Id _hero = 0;
    ClippingBar* _bar = nullptr;
    GameLabel* _label = nullptr;
    engine::Sprite* _icon = nullptr;
    int _old = 0;
    int _new = 0;
    int _top = 0;
};

}  // namespace morvane

#pragma once
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace morvane {

class GameLabel;

// One of a hero's stats (strength, toughness or dexterity) as an icon and a number in an info frame.
// It can show a compared value (what the stat would become) in better or worse colours, and floats a
// signed difference when a value changes. The icon gets a light sweep now and then while the widget
// is fully opaque.
class ArmoryStat : public engine::Node {
public:
    enum Type : int { STRENGTH = 0, TOUGHNESS = 1, DEXTERITY = 2 };

    // Fill and stroke of the number.
    struct Colors {
        engine::Color3B fill;
        engine::Color3B stroke;
    };
    static constexpr Colors BASE_COLORS{{255, 255, 255}, {107, 65, 41}};
    static constexpr Colors BETTER_COLORS{{82, 255, 26}, {30, 111, 6}};
    static constexpr Colors WORSE_COLORS{{255, 30, 38}, {109, 41, 20}};

    static constexpr const char* FRAME = "armory_info_frame.png";
    static constexpr const char* HOLE = "armory_stats_hole.png";
    static constexpr float LABEL_SCALE = 0.65f;
    static constexpr float DIFF_MOVE_SECONDS = 1.6f;
    static constexpr float DIFF_WAIT_SECONDS = 1.1f;
    static constexpr float DIFF_FADE_SECONDS = 0.5f;
    static constexpr float DIFF_REMOVE_SECONDS = 0.1f;
    static constexpr float BLEND_SECONDS = 0.5f;

    // Null for an unknown type or a missing frame.
    static ArmoryStat* create(Type type);
    // The icon frame of a type; null for an unknown one.
    static const char* iconFrame(Type type);

    // The widget, its reflex and every child take the opacity.
    void setOpacity(uint8_t opacity) override;
    virtual bool init(Type type);

    // Shows `value` in the base colours; a change from an earlier non-zero value floats the
    // difference when `showDifference`. `reset` (or a shown comparison) drops the floating one first.
    void setBaseStat(int value, bool showDifference, bool reset);
    // Shows what the stat would become, in the better or worse colours against the base value; the
    // base value itself goes back to plain. A negative value changes nothing.
    void setCompareStat(int value, bool showDifference);
    void addDiffLabel(int difference);
    void removeDiffLabel();
    // A one-off flash of the frame.
    void blendStat();
    // Only a change does something.
    void enableReflex(bool on);

    Type getType() const { return _type; }
    int getValue() const { return _value; }
    bool isComparing() const { return _comparing; }
    bool isReflexOn() const { return _reflex; }
    GameLabel* getLabel() const { return _label; }
    GameLabel* getDiffLabel() const { return _diffLabel; }
    engine::Sprite* getIcon() const { return _icon; }

private:
    void showNumber(int value, const Colors& colors);

    Type _type = STRENGTH;
    int _value = 0;
    GameLabel* _label = nullptr;
    GameLabel* _diffLabel = nullptr;
    engine::Sprite* _frame = nullptr;
    engine::Sprite* _icon = nullptr;
    bool _reflex = false;
    bool _comparing = false;
};

}  // namespace morvane

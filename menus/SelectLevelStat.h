#pragma once
#include <cstdint>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace morvane {

class GameLabel;

// One stat badge of the level maps: the stat's icon, the hero's value and a mark that pops in to
// say whether the value meets the level's need. A light sweep runs over the icon while the badge is
// fully opaque and its screen is not blurred.
class SelectLevelStat : public engine::Node {
public:
    enum Type : int { STRENGTH = 0, TOUGHNESS = 1, DEXTERITY = 2 };

    static constexpr const char* BACKGROUND_FRAME = "select_character_stat_background.png";
    static constexpr const char* OK_FRAME = "select_character_stat_ok.png";
    static constexpr const char* FAIL_FRAME = "select_character_stat_fail.png";
    static constexpr const char* OK_SFX = "sfx_stat_ok.ogg";
    static constexpr const char* FAIL_SFX = "sfx_stat_fail.ogg";
    static constexpr float MARK_START_SCALE = 3.0f;
    static constexpr float MARK_POP_SECONDS = 0.5f;

    static SelectLevelStat* create(Type type);
    virtual bool init(Type type);

    // Shows the value at once and, after `delay`, the ok or fail mark with its sound.
    void animate(float delay, int value, int need);
    // Starts or stops the icon's sweep as asked; a blurred badge keeps it stopped until it is clear.
    void enableReflex(bool on);
    // True while the badge's screen shows unblurred; the sweep waits while it is false.
    void blurEnabled(bool clear);
    // Also on every direct child; the sweep runs only at full opacity.
    void setOpacity(uint8_t opacity) override;

    Type getType() const { return _type; }
    bool isOk() const { return _ok; }
    int getNeed() const { return _need; }
    bool isShining() const { return _shining; }
    engine::Sprite* getIcon() const { return _icon; }
    engine::Sprite* getMark() const { return _mark; }
    GameLabel* getValueLabel() const { return _value; }

private:
    static const char* iconFrame(Type type);
    void applyShine();
    void showMark();

    Type _type = STRENGTH;
    bool _ok = true;
    int _need = 0;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _icon = nullptr;
    engine::Node* _markHolder = nullptr;
    engine::Sprite* _mark = nullptr;
    GameLabel* _value = nullptr;
    // What the last enableReflex asked for, and whether the sweep runs now.
    bool _shineWanted = false;
    bool _shining = false;
    bool _shineSuppressed = false;
};

}  // namespace morvane

#pragma once
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace morvane {

// A bar of 18 point marks showing a tournament hero's strength or toughness as one of three levels;
// the marks appear from the left and go from the right, one every 0.05 s.
class EventsStat : public engine::Node {
public:
    enum Type : int { STRENGTH = 0, TOUGHNESS = 1 };
    enum Level : int { LOW = 0, MIDDLE = 1, HIGH = 2 };
    static constexpr int MARKS = 18;
    static constexpr int MARKS_LOW = 4;
    static constexpr int MARKS_MIDDLE = 11;
    static constexpr float MARK_SECONDS = 0.05f;

    static EventsStat* create(Type type);
    virtual bool init(Type type);
    ~EventsStat() override;
    // The node's opacity; the light sweep runs only at full opacity.
    void setOpacity(uint8_t opacity) override;
    // Any other value than the three levels hides every mark.
    void setLevel(int level);
    void enableReflex(bool on);
    void blurEnabled(bool blurred);
    // The marks shown once the running reveal ends.
    int getTargetMarks() const { return _target; }
    const std::vector<engine::Sprite*>& getMarks() const { return _marks; }
    bool isReflexOn() const { return _reflexOn; }

private:
    Type _type = STRENGTH;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _icon = nullptr;
    std::vector<engine::Sprite*> _marks;
    bool _reflexOn = false;
    bool _blurred = false;
    int _target = 0;
};

}  // namespace morvane

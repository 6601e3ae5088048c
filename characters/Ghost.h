#pragma once
#include <cstdint>

#include "data/Card.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Node.h"

namespace morvane {

class SpineSkeleton;

// A trail of after-images behind a moving skeleton: every ghost time it adds a frozen, tinted copy
// of the skeleton's pose that stays where it was made in the world and fades away. The owner
// points it at the skeleton, switches it on and off and calls update once a step; it is not
// scheduled by itself. All copies share one tint, so a new tint shows on all of them with the next
// copy.
class Ghost : public engine::Node {
public:
    static constexpr const char* PROGRAM = "shader_color_blink";
    static constexpr const char* TINT_UNIFORM = "u_blinkColor";

    static Ghost* create();
    // Fails when the program is missing.
    bool init() override;

    // Not retained: a skeleton that goes away leaves the ghost without one.
    virtual void setSpineSkeleton(SpineSkeleton* skeleton);
    virtual void setActive(bool active) { _active = active; }
    virtual void setGhostOpacity(uint8_t opacity) { _ghostOpacity = opacity; }
    virtual void setGhostTime(float seconds) { _ghostTime = seconds; }
    virtual void setFadeTime(float seconds) { _fadeTime = seconds; }
    void setGhostColor(const engine::Color3B& color);
    // With a character skeleton the tint is the ghost colour shifted by the hero's colour shift.
    void setCharacterSkeleton(bool characterSkeleton);
    void setCharacterIdent(Card::Id ident);
    // Removes every copy at once.
    void clean();

    // Moves the copies against the node's own motion, then makes a copy when one is due.
    void update(float dt) override;

    SpineSkeleton* getSpineSkeleton() const;
    bool isActive() const { return _active; }
    uint8_t getGhostOpacity() const { return _ghostOpacity; }
    float getGhostTime() const { return _ghostTime; }
    float getFadeTime() const { return _fadeTime; }
    const engine::Color3B& getGhostColor() const { return _ghostColor; }
    bool isCharacterSkeleton() const { return _characterSkeleton; }
    Card::Id getCharacterIdent() const { return _characterIdent; }
    const engine::Color4F& getShiftedColor() const { return _shiftedColor; }
    // The state every copy is drawn with.
    engine::ProgramState* getTintState() const { return _tintState.get(); }

private:
    void calculateShiftedColor();
    void makeCopy(SpineSkeleton& source);

    engine::WeakRef<SpineSkeleton> _skeleton;
    bool _active = false;
    engine::Color3B _ghostColor{255, 255, 255};
    uint8_t _ghostOpacity = 50;
    float _ghostTime = 0.07f;
    float _fadeTime = 0.3f;
    bool _characterSkeleton = false;
    Card::Id _characterIdent = 3;
    engine::RefPtr<engine::Program> _program;
    engine::RefPtr<engine::ProgramState> _tintState;
    float _timeLeft = 0.07f;
    engine::Vec2 _lastWorldPosition;
    engine::Color4F _shiftedColor{1, 1, 1, 1};
};

}  // namespace morvane

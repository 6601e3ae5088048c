#pragma once
#include <string>

#include "engine/base/RefVector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ProgressTimer.h"

namespace morvane {

// One story level's retries as three shuriken that fill up while the next retry comes closer; a
// retry that comes back flashes its shuriken.
class RetryClock : public engine::Node {
public:
    static constexpr int SHURIKEN_COUNT = 3;
    static constexpr float FLASH_SCALE = 1.05f;
    static constexpr float FLASH_BLINK_DURATION = 0.25f;
    static constexpr unsigned FLASH_BLINKS = 2;
    static constexpr float FLASH_BURST_SCALE = 2.0f;
    static constexpr float FLASH_BURST_DURATION = 0.5f;

    static constexpr const char* CLOCK_FRAME = "select_character_retry_clock.png";
    static constexpr const char* SLOT_FRAME = "select_character_retry_shuriken_frame.png";
    static constexpr const char* SHURIKEN_FRAME = "select_character_retry_shuriken.png";

    static RetryClock* create(const std::string& world, const std::string& level);

    ~RetryClock() override = default;
    void update(float dt) override;
    // The clock and every child take the opacity.
    void setOpacity(uint8_t opacity) override;
    virtual bool init(const std::string& world, const std::string& level);

    // The first timer is the rightmost.
    const engine::RefVector<engine::ProgressTimer*>& getTimers() const { return _timers; }

private:
    // A slot at its place (left of the previous one when given) and its timer on top.
    bool addShurikenOn(engine::Sprite* slot, engine::Node* previousSlot);
    void flash(int index);

    std::string _world;
    std::string _level;
    int _lastCount = SHURIKEN_COUNT;
    engine::RefVector<engine::ProgressTimer*> _timers;
};

}  // namespace morvane

#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/scene/Director.h"

namespace testsupport {

// Checks run between the host's frames at the frame given, before that frame's taps are played.
// Made after the process restart that precedes the session it watches. The host's frames are counted
// by the hook itself: the director counts none while its main loop is paused (an ad showing).
class FrameChecks {
public:
    FrameChecks() : _frame(engine::Director::getInstance()->getTotalFrames()) {
        engine::Director::getInstance()->addBetweenFramesHook([this] {
            auto due = _checks.find(_frame++);
            if (due == _checks.end()) return;
            for (const std::function<void()>& check : due->second) {
                check();
                ++_ran;
            }
        });
    }
    // Checks of one frame run in the order given.
    void at(uint64_t frame, std::function<void()> check) { _checks[frame].push_back(std::move(check)); }
    // How many of the checks have run.
    int ran() const { return _ran; }

private:
    std::map<uint64_t, std::vector<std::function<void()>>> _checks;
    uint64_t _frame = 0;
    int _ran = 0;
};

}  // namespace testsupport

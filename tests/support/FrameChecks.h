#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "engine/scene/Director.h"

namespace testsupport {

// Checks run between the host's frames at the frame given, before that frame's taps are played.
// Made after the process restart that precedes the session it watches.
class FrameChecks {
public:
    FrameChecks() {
        engine::Director::getInstance()->addBetweenFramesHook([this] {
            auto due = _checks.find(engine::Director::getInstance()->getTotalFrames());
            if (due == _checks.end()) return;
            due->second();
            ++_ran;
        });
    }
    void at(uint64_t frame, std::function<void()> check) { _checks[frame] = std::move(check); }
    // How many of the checks have run.
    int ran() const { return _ran; }

private:
    std::map<uint64_t, std::function<void()>> _checks;
    int _ran = 0;
};

}  // namespace testsupport

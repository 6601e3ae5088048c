#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "host/EventAssembler.h"

namespace engine {
class CannedHttpTransport;
class Scene;
}  // namespace engine
namespace host {
class JavaSideStandIn;
}

namespace testsupport {

// Every test starts with the manual clock at this instant (2023-11-14 22:13:20 UTC), the time zone
// UTC and every random stream seeded with kTestSeed.
constexpr int64_t kTestStartSeconds = 1700000000;
constexpr uint32_t kTestSeed = 20231114;

// Resets every singleton as a new process would, keeping the save folder, the clock's current time
// and the start seeds (saved state survives; everything in memory is gone).
void restartProcess();

// The stand-in for the app's other side, registered with the bridge for the running test (and anew
// after `restartProcess`): identifiers count up, answers come between frames.
host::JavaSideStandIn& javaSide();
// The analytics events of that name that reached the stand-in so far, oldest first.
std::vector<host::AssembledEvent> analyticsEvents(const std::string& name);
// The text under `key` of an event; empty when absent or not a text.
std::string textParameter(const host::AssembledEvent& event, const std::string& key);

// The HTTP transport every test starts with: canned answers only, so nothing reaches the network.
engine::CannedHttpTransport& cannedHttp();

// Steps `frames` frames of `dt` through the director's main loop.
void stepFrames(int frames, float dt = 1.0f / 60.0f);

// A new, empty scene made the running one (one frame stepped, so it has entered).
engine::Scene* runEmptyScene();

// A fresh, empty folder for the running test; removed when the test ends.
const std::string& saveFolder();
// The folder of test fixture files.
// The bundled resources of this build.
std::string resourceRoot();

std::string fixturePath(const std::string& relative = "");

// Collects log lines while alive instead of printing them. Lines may come from any thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // A copy, as another thread may be adding to them.
    std::vector<std::string> lines() const;
    // Lines that contain `needle`.
    size_t count(const std::string& needle) const;
    void clear();

private:
    struct Captured;
    // Shared with the sink: a thread that took the sink just before the capture ended still writes
    // into live storage.
    std::shared_ptr<Captured> _captured;
    engine::Log::Sink _previous;
};

}  // namespace testsupport

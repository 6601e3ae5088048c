#pragma once
#include <cstddef>
#include <cstdint>

#include "host/InputScript.h"
#include "host/SessionReport.h"
#include "host/VirtualClock.h"

namespace engine {
class Application;
}

namespace host {

// Plays a session frame by frame: the script's events of the frame (touches and the back key through
// the engine's event dispatcher, the application's background and foreground handlers, the clock's
// steps), then one main loop of the director's frame interval, after which the clock has moved on by
// that interval.
class ScriptRunner {
public:
    // The script and the others must outlive the runner; the application may be null.
    ScriptRunner(const InputScript& script, engine::Application* application, VirtualClock& clock,
                 SessionReport& report);
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Plays the next frame.
    void step();
    // The next frame to play.
    uint64_t frame() const { return _frame; }
    size_t eventsPlayed() const { return _next; }

private:
    using Player = void (ScriptRunner::*)(const ScriptEvent& event);
    void touchDown(const ScriptEvent& event);
    void touchMove(const ScriptEvent& event);
    void touchUp(const ScriptEvent& event);
    void backKey(const ScriptEvent& event);
    void background(const ScriptEvent& event);
    void foreground(const ScriptEvent& event);
    void clockForward(const ScriptEvent& event);
    // Answers wait in the answer book, ends in the frame count: nothing to do at their frame.
    void nothing(const ScriptEvent& event);
    static Player playerFor(ScriptEvent::Kind kind);

    const InputScript& _script;
    engine::Application* _application;
    VirtualClock& _clock;
    SessionReport& _report;
    uint64_t _frame = 0;
    size_t _next = 0;
};

}  // namespace host

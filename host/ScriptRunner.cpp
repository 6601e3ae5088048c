/*
 * Drives the engine one frame per step() and feeds it the script's events at their frames. Each
 * step names the frame to the report, plays the events due, runs the main loop and then advances
 * the clock and the frame number. Input therefore reaches the dispatcher before the loop of its
 * own frame, and the loop still sees the time from before the frame's interval is added.
 */
#include "host/ScriptRunner.h"

#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"

namespace host {
namespace {

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

ScriptRunner::ScriptRunner(const InputScript& script, engine::Application* application, VirtualClock& clock,
                           SessionReport& report)
    : _script(script), _application(application), _clock(clock), _report(report) {}

ScriptRunner::Player ScriptRunner::playerFor(ScriptEvent::Kind kind) {
    using Kind = ScriptEvent::Kind;
    static const struct {
        Kind kind;
        Player player;
    } kPlayers[] = {
        {Kind::TouchDown, &ScriptRunner::touchDown},       {Kind::TouchMove, &ScriptRunner::touchMove},
        {Kind::TouchUp, &ScriptRunner::touchUp},           {Kind::BackKey, &ScriptRunner::backKey},
        {Kind::Background, &ScriptRunner::background},     {Kind::Foreground, &ScriptRunner::foreground},
        {Kind::ClockForward, &ScriptRunner::clockForward},
    };
    for (const auto& entry : kPlayers) {
        if (entry.kind == kind) return entry.player;
    }
    // A kind without a row in the table is passed over but still counts as played.
    return &ScriptRunner::nothing;
}

void ScriptRunner::step() {
    // Set before the events play, so that whatever they and the main loop cause is reported under
    // this frame.
    _report.setFrame(_frame);
    const std::vector<ScriptEvent>& events = _script.events();
    // Needs the events in frame order, since an event for a past frame would hold up those behind
    // it. With events at frames 0, 0 and 2, the first step plays two, the second none and the
    // third one.
    for (; _next < events.size() && events[_next].frame == _frame; ++_next) {
        (this->*playerFor(events[_next].kind))(events[_next]);
    }
    engine::Director* director = engine::Director::getInstance();
    // Read once, so that the loop and the clock move by the same interval even if the loop changes
    // it. A float of 1/60 s becomes 16666668 ns.
    const float interval = director->getAnimationInterval();
    director->mainLoop(interval);
    _clock.advance(std::llround(static_cast<double>(interval) * 1e9));
    ++_frame;
}

void ScriptRunner::touchDown(const ScriptEvent& event) { dispatcher()->injectTouchBegan(event.touchId, event.point); }

void ScriptRunner::touchMove(const ScriptEvent& event) { dispatcher()->injectTouchMoved(event.touchId, event.point); }

void ScriptRunner::touchUp(const ScriptEvent& event) { dispatcher()->injectTouchEnded(event.touchId, event.point); }

void ScriptRunner::backKey(const ScriptEvent&) { dispatcher()->injectKey(engine::EventKeyboard::KeyCode::Back); }

void ScriptRunner::background(const ScriptEvent&) {
    if (_application) _application->applicationDidEnterBackground();
}

void ScriptRunner::foreground(const ScriptEvent&) {
    if (_application) _application->applicationWillEnterForeground();
}

void ScriptRunner::clockForward(const ScriptEvent& event) { _clock.advance(event.nanoseconds); }

void ScriptRunner::nothing(const ScriptEvent&) {}

}  // namespace host

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "host/AnswerBook.h"

namespace host {

// One thing the host does at a frame, before that frame runs. A tap is a touch down and up in one
// frame; a swipe is already cut into its down, its moves and its up.
struct ScriptEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, BackKey, Background, Foreground, ClockForward, Answer, End };
    uint64_t frame = 0;
    int line = 0;
    Kind kind = Kind::End;
    int touchId = 0;
    engine::Vec2 point;       // window points, origin bottom left, y up
    int64_t nanoseconds = 0;  // ClockForward
    ScriptedAnswer answer;    // Answer
};

// A session's input: plain text, one step a line, "FRAME VERB ARGS", '#' starts a comment. FRAME is
// the host's frame index from launch (0 the first) and never goes back from one line to the next;
// "+N" is N frames after the previous line's frame. "FRAME every N until LAST VERB ARGS" plays the
// step at FRAME and every N frames after it up to LAST (absolute or +N after FRAME); later lines may
// fall between its steps, and each step is checked at its own frame.
// Verbs: tap X Y, down ID X Y, move ID X Y, up ID X Y, swipe X1 Y1 X2 Y2 FRAMES, key back,
// background, foreground, clock +S, answer KIND VALUE, end (nothing may follow it).
// The whole text is checked when read: a bad line is refused with its number and no script results.
class InputScript {
public:
    // `folder` is where relative cloud files are found; points must lie inside `window`.
    static std::optional<InputScript> parse(const std::string& text, const std::string& folder,
                                            const engine::Size& window, std::string& error);
    // The error names the file: "FILE:LINE: why".
    static std::optional<InputScript> load(const std::string& path, const engine::Size& window, std::string& error);

    // By frame; within a frame in the order of the lines.
    const std::vector<ScriptEvent>& events() const { return _events; }
    bool empty() const { return _events.empty(); }
    // The frame of the last event; 0 for an empty script.
    uint64_t lastFrame() const { return _events.empty() ? 0 : _events.back().frame; }
    std::vector<ScriptedAnswer> answers() const;

private:
    std::vector<ScriptEvent> _events;
};

}  // namespace host

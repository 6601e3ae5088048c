/*
 * Reads a text script into a list of events in frame order, refusing it at the first mistake with
 * the line to blame. The reader keeps a small model of the session (fingers down, background, end)
 * and checks each step against it at that step's frame. Two queues hold what lies ahead: repeated
 * steps not yet read, and events of swipes not yet played. Before a step is read, both are run up
 * to its frame, so the model is current. Lines must come in frame order, and finish must be called
 * to drain both queues.
 */
#include "host/InputScript.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace host {
namespace {

constexpr uint64_t kMaxFrame = 1000000000;  // over 190 days at 60 frames a second
constexpr int kTouchIds = 16;
constexpr uint64_t kMaxRepeatGap = 100000;
// Bounds the steps of one repeat, each of which is kept as an entry of its own until its frame.
constexpr uint64_t kMaxRepeats = 10000;
constexpr uint64_t kMaxSwipeFrames = 100000;
// A hundred years of 366 days, 3162240000 seconds; as nanoseconds about 3.16e18, which still fits
// a signed 64-bit number.
constexpr int64_t kMaxClockSeconds = 100LL * 366 * 24 * 3600;
constexpr size_t kMaxCloudFileBytes = 16u << 20;
constexpr int kNanosecondDigits = 9;

using Kind = ScriptEvent::Kind;

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

bool isDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Twelve digits always fit 64 bits, so from_chars cannot overflow and its result needs no check;
// the maximum is tested after. The output is written only on success.
bool parseCount(const std::string& text, uint64_t maximum, uint64_t& out) {
    if (!isDigits(text) || text.size() > 12) return false;
    uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value > maximum) return false;
    out = value;
    return true;
}

// Digits with an optional fraction, never an exponent, a sign or a locale's separator.
bool isPlainDecimal(const std::string& text) {
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    // Both sides of a point need digits: 5 and 5.25 pass, .5 and 5. do not.
    if (!isDigits(whole)) return false;
    return point == std::string::npos || isDigits(text.substr(point + 1));
}

bool parseCoordinate(const std::string& text, float& out) {
    if (!isPlainDecimal(text) || text.size() > 16) return false;
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    out = static_cast<float>(value);
    return true;
}

// Seconds with up to nine decimals, to the nanosecond without rounding.
bool parseNanoseconds(const std::string& text, int64_t& out) {
    if (!isPlainDecimal(text)) return false;
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (whole.size() > 10 || fraction.size() > kNanosecondDigits) return false;
    // Padding on the right turns the decimals into nanoseconds: 1.05 has the fraction 05, padded
    // to 050000000, and gives 1050000000. No floating point is involved, so nothing is rounded.
    fraction.resize(kNanosecondDigits, '0');
    int64_t seconds = 0, nanoseconds = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), seconds);
    std::from_chars(fraction.data(), fraction.data() + fraction.size(), nanoseconds);
    if (seconds > kMaxClockSeconds) return false;
    out = seconds * 1000000000 + nanoseconds;
    return true;
}

struct Finger {
    int line = 0;
    bool byGesture = false;  // held by a swipe: no other line may move or lift it
};

// The state of the session as the script plays it, line by line: the fingers down, the background,
// the end. Each line is checked against it at its frame, after every earlier line's events up to
// that frame.
class ScriptReader {
public:
    // Keeps a reference to the folder, so the caller's string must outlive the reader.
    ScriptReader(const std::string& folder, const engine::Size& window) : _folder(folder), _window(window) {}

    bool readLine(const std::string& text, int line, std::string& error);
    // Reads the repeated steps still waiting and answers every event.
    bool finish(std::vector<ScriptEvent>& events, std::string& error);
    // The line a waiting repeated step came from, once one was refused.
    int failedLine() const { return _failedLine; }

private:
    using Words = std::vector<std::string>;
    using VerbReader = bool (ScriptReader::*)(const Words& args, std::string& error);
    // The argument count is checked once from this table, so the readers index their arguments
    // without looking. The usage text must agree with the count.
    struct Verb {
        const char* name;
        size_t arguments;
        const char* usage;
        VerbReader read;
    };
    static const Verb kVerbs[];

    // An absolute frame, or +N frames after `after`.
    bool readFrame(const std::string& text, uint64_t after, uint64_t& frame, std::string& error) const;
    bool readRepeat(uint64_t first, const Words& words, std::string& error);
    // The repeated steps due by `frame`, each read at its frame as a line of its own.
    bool readRepeatsUpTo(uint64_t frame, std::string& error);
    bool readStep(uint64_t frame, const Words& step, std::string& error);
    bool readTap(const Words& args, std::string& error);
    bool readDown(const Words& args, std::string& error);
    bool readMove(const Words& args, std::string& error);
    bool readUp(const Words& args, std::string& error);
    // A move or the lift of a finger that a down of the script put there.
    bool readHeld(Kind kind, const Words& args, std::string& error);
    bool readSwipe(const Words& args, std::string& error);
    bool readKey(const Words& args, std::string& error);
    bool readBackground(const Words& args, std::string& error);
    bool readForeground(const Words& args, std::string& error);
    bool readClock(const Words& args, std::string& error);
    bool readAnswer(const Words& args, std::string& error);
    bool readEnd(const Words& args, std::string& error);

    bool readAnswerValue(ScriptedAnswer& answer, std::string& error) const;
    bool readPoint(const std::string& x, const std::string& y, engine::Vec2& point, std::string& error) const;
    bool readTouchId(const std::string& text, int& id, std::string& error) const;
    bool inForeground(std::string& error) const;
    bool freeFinger(int& id, std::string& error) const;
    bool ownFinger(int id, std::string& error) const;

    ScriptEvent event(Kind kind) const;
    // Events of this line's frame happen now; later ones wait for their frame.
    void play(ScriptEvent event);
    void playUpTo(uint64_t frame);
    void apply(const ScriptEvent& event);

    const std::string& _folder;
    engine::Size _window;
    // Frame of the step being read; it never goes back, and +FRAMES of the next line counts from
    // it.
    uint64_t _frame = 0;
    int _line = 0;
    bool _stepped = false;
    int _failedLine = 0;
    struct Repeat {
        int line = 0;
        Words step;
    };
    std::multimap<uint64_t, Repeat> _repeats;
    // Zero stands for not ended, as script lines count from 1; the background line below works the
    // same way.
    int _endLine = 0;
    int _backgroundLine = 0;
    std::map<int, Finger> _fingers;
    std::multimap<uint64_t, ScriptEvent> _later;  // equal frames keep their order
    std::vector<ScriptEvent> _played;
};

const ScriptReader::Verb ScriptReader::kVerbs[] = {
    {"tap", 2, "tap X Y", &ScriptReader::readTap},
    {"down", 3, "down ID X Y", &ScriptReader::readDown},
    {"move", 3, "move ID X Y", &ScriptReader::readMove},
    {"up", 3, "up ID X Y", &ScriptReader::readUp},
    {"swipe", 5, "swipe X1 Y1 X2 Y2 FRAMES", &ScriptReader::readSwipe},
    {"key", 1, "key back", &ScriptReader::readKey},
    {"background", 0, "background", &ScriptReader::readBackground},
    {"foreground", 0, "foreground", &ScriptReader::readForeground},
    {"clock", 1, "clock +SECONDS", &ScriptReader::readClock},
    {"answer", 2, "answer KIND VALUE", &ScriptReader::readAnswer},
    {"end", 0, "end", &ScriptReader::readEnd},
};

// Writes the frame only on success. The sum cannot wrap, as both parts are at most kMaxFrame by
// then. A +FRAMES counts from the second argument: +30 after frame 100 is 130.
bool ScriptReader::readFrame(const std::string& text, uint64_t after, uint64_t& frame, std::string& error) const {
    if (text[0] != '+') {
        if (parseCount(text, kMaxFrame, frame)) return true;
        error = "'" + text + "' is no frame number (0 to " + std::to_string(kMaxFrame) + ", or +FRAMES)";
        return false;
    }
    uint64_t step = 0;
    if (!parseCount(text.substr(1), kMaxFrame, step) || after + step > kMaxFrame) {
        error = "'" + text + "' is no frame count to add (+0 to +" + std::to_string(kMaxFrame - after) + ")";
        return false;
    }
    frame = after + step;
    return true;
}

bool ScriptReader::readLine(const std::string& text, int line, std::string& error) {
    // A # starts a comment anywhere on the line; without one, find gives npos and substr keeps the
    // whole text.
    const Words words = wordsOf(text.substr(0, text.find('#')));
    if (words.empty()) return true;
    _line = line;
    if (_endLine) {
        error = "nothing may follow the end of line " + std::to_string(_endLine);
        return false;
    }
    if (words[0][0] == '+' && !_stepped) {
        error = "a frame of +FRAMES needs an earlier step";
        return false;
    }
    uint64_t frame = 0;
    if (!readFrame(words[0], _frame, frame, error)) return false;
    if (frame < _frame) {
        error = "frame " + words[0] + " comes before frame " + std::to_string(_frame) + " of an earlier line";
        return false;
    }
    // Repeated steps due by this frame, and at this very frame, are read before the line itself,
    // as if they had been written above it. The frame was worked out first, so they do not shift a
    // +FRAMES.
    if (!readRepeatsUpTo(frame, error)) return false;
    if (words.size() >= 2 && words[1] == "every") return readRepeat(frame, words, error);
    return readStep(frame, Words(words.begin() + 1, words.end()), error);
}

// FRAME every N until LAST STEP: the step at FRAME and every N frames after it up to LAST.
bool ScriptReader::readRepeat(uint64_t first, const Words& words, std::string& error) {
    uint64_t every = 0, last = 0;
    if (words.size() < 5 || words[3] != "until") {
        error = "a repeat is written FRAME every N until FRAME STEP";
        return false;
    }
    if (!parseCount(words[2], kMaxRepeatGap, every) || every == 0) {
        error = "'" + words[2] + "' is no repeat gap (1 to " + std::to_string(kMaxRepeatGap) + " frames)";
        return false;
    }
    // A last frame of +FRAMES counts from the first step, not from the line before: 100 every 30
    // until +90 means 100, 130, 160 and 190.
    if (!readFrame(words[4], first, last, error)) return false;
    // The backwards test must stand first, or the unsigned difference would wrap. From 0 every 10
    // until 95 the division gives 9, which means 10 steps (0 to 90); so the limit allows exactly
    // kMaxRepeats steps.
    if (last < first || (last - first) / every >= kMaxRepeats) {
        error = "the repeat from frame " + std::to_string(first) + " until " + words[4] + " runs backwards or over " +
                std::to_string(kMaxRepeats) + " steps";
        return false;
    }
    const Words step(words.begin() + 5, words.end());
    if (!step.empty() && step[0] == "end") {
        error = "the end is never repeated";
        return false;
    }
    // The first step is read now; the others wait for their frames, so later lines may fall between them.
    if (!readStep(first, step, error)) return false;
    for (uint64_t frame = first + every; frame <= last; frame += every) _repeats.emplace(frame, Repeat{_line, step});
    return true;
}

// Reading a step relies on _line, which events and messages are labelled with, so the line being
// read is put back afterwards. On failure the repeat's own line is recorded for the caller.
bool ScriptReader::readRepeatsUpTo(uint64_t frame, std::string& error) {
    const int line = _line;
    while (!_repeats.empty() && _repeats.begin()->first <= frame) {
        const uint64_t due = _repeats.begin()->first;
        const Repeat repeat = std::move(_repeats.begin()->second);
        _repeats.erase(_repeats.begin());
        _line = repeat.line;
        if (!readStep(due, repeat.step, error)) {
            _failedLine = repeat.line;
            error = "at frame " + std::to_string(due) + " of its repeat, " + error;
            return false;
        }
    }
    _line = line;
    return true;
}

bool ScriptReader::readStep(uint64_t frame, const Words& step, std::string& error) {
    if (step.empty()) {
        error = "a frame without a step";
        return false;
    }
    for (const Verb& verb : kVerbs) {
        if (step[0] != verb.name) continue;
        if (step.size() - 1 != verb.arguments) {
            error = "'" + step[0] + "' is written " + verb.usage;
            return false;
        }
        // The frame is set before anything is played, because event() stamps it on what the reader
        // makes. Then events of earlier swipes up to and including this frame are played, so a
        // finger that lifts here is already free for this step.
        _frame = frame;
        _stepped = true;
        playUpTo(frame);
        return (this->*verb.read)(Words(step.begin() + 1, step.end()), error);
    }
    error = "unknown step '" + step[0] + "'";
    return false;
}

// No frame reaches UINT64_MAX, so both calls drain their queue fully. Repeats come first, since a
// repeated swipe puts more events into the later queue. The reader is spent afterwards.
bool ScriptReader::finish(std::vector<ScriptEvent>& events, std::string& error) {
    if (!readRepeatsUpTo(UINT64_MAX, error)) return false;
    playUpTo(UINT64_MAX);
    events = std::move(_played);
    return true;
}

ScriptEvent ScriptReader::event(Kind kind) const {
    ScriptEvent made;
    made.frame = _frame;
    made.line = _line;
    made.kind = kind;
    return made;
}

void ScriptReader::play(ScriptEvent event) {
    // A future event waits; pushing it now would put it ahead of steps written later for earlier
    // frames.
    if (event.frame > _frame) {
        _later.emplace(event.frame, std::move(event));
        return;
    }
    apply(event);
    _played.push_back(std::move(event));
}

void ScriptReader::playUpTo(uint64_t frame) {
    while (!_later.empty() && _later.begin()->first <= frame) {
        ScriptEvent next = std::move(_later.begin()->second);
        _later.erase(_later.begin());
        apply(next);
        _played.push_back(std::move(next));
    }
}

// Only the lift touches the model here. A finger goes down in the model as its line is read, but a
// swipe's lift must wait for its frame, perhaps long after the line.
void ScriptReader::apply(const ScriptEvent& event) {
    if (event.kind == Kind::TouchUp) _fingers.erase(event.touchId);
}

bool ScriptReader::readPoint(const std::string& x, const std::string& y, engine::Vec2& point,
                             std::string& error) const {
    if (!parseCoordinate(x, point.x) || !parseCoordinate(y, point.y)) {
        error = "'" + x + " " + y + "' is no point (window points, like 512 384.5)";
        return false;
    }
    // Only the upper edges need a test, as a coordinate has no sign. The edge itself is inside:
    // 1024 is fine in a window 1024 wide.
    if (point.x > _window.width || point.y > _window.height) {
        error = "the point " + x + " " + y + " lies outside the window of " +
                std::to_string(static_cast<int>(_window.width)) + "x" +
                std::to_string(static_cast<int>(_window.height)) + " points";
        return false;
    }
    return true;
}

bool ScriptReader::readTouchId(const std::string& text, int& id, std::string& error) const {
    uint64_t value = 0;
    if (!parseCount(text, kTouchIds - 1, value)) {
        error = "'" + text + "' is no touch id (0 to " + std::to_string(kTouchIds - 1) + ")";
        return false;
    }
    id = static_cast<int>(value);
    return true;
}

bool ScriptReader::inForeground(std::string& error) const {
    if (!_backgroundLine) return true;
    error = "the game is in the background since line " + std::to_string(_backgroundLine);
    return false;
}

// Takes the lowest id that is up. Swipes hold theirs until their last frame, so two overlapping
// swipes get two ids.
bool ScriptReader::freeFinger(int& id, std::string& error) const {
    for (id = 0; id < kTouchIds; ++id) {
        if (!_fingers.count(id)) return true;
    }
    error = "every touch id is down";
    return false;
}

bool ScriptReader::ownFinger(int id, std::string& error) const {
    auto it = _fingers.find(id);
    if (it == _fingers.end()) {
        error = "touch " + std::to_string(id) + " is not down";
        return false;
    }
    if (it->second.byGesture) {
        error = "touch " + std::to_string(id) + " belongs to the swipe of line " + std::to_string(it->second.line);
        return false;
    }
    return true;
}

bool ScriptReader::readTap(const Words& args, std::string& error) {
    ScriptEvent down = event(Kind::TouchDown);
    if (!inForeground(error) || !readPoint(args[0], args[1], down.point, error)) return false;
    if (!freeFinger(down.touchId, error)) return false;
    // The finger goes down and up in the same frame, so it never enters _fingers and its id is
    // free for the next line of that frame.
    ScriptEvent up = down;
    up.kind = Kind::TouchUp;
    play(down);
    play(up);
    return true;
}

bool ScriptReader::readDown(const Words& args, std::string& error) {
    ScriptEvent down = event(Kind::TouchDown);
    if (!inForeground(error) || !readTouchId(args[0], down.touchId, error)) return false;
    if (!readPoint(args[1], args[2], down.point, error)) return false;
    auto held = _fingers.find(down.touchId);
    if (held != _fingers.end()) {
        error = "touch " + args[0] + " is down already (line " + std::to_string(held->second.line) + ")";
        return false;
    }
    // Entered while the line is read, so a second down of the same id, even in this frame, is
    // refused with the line of the first.
    _fingers[down.touchId] = {_line, false};
    play(down);
    return true;
}

bool ScriptReader::readMove(const Words& args, std::string& error) { return readHeld(Kind::TouchMove, args, error); }

bool ScriptReader::readUp(const Words& args, std::string& error) { return readHeld(Kind::TouchUp, args, error); }

// Both steps need an id that a down line holds; a lift frees it through apply as soon as it is
// played, which is at once.
bool ScriptReader::readHeld(Kind kind, const Words& args, std::string& error) {
    ScriptEvent step = event(kind);
    if (!inForeground(error) || !readTouchId(args[0], step.touchId, error)) return false;
    if (!readPoint(args[1], args[2], step.point, error) || !ownFinger(step.touchId, error)) return false;
    play(step);
    return true;
}

// Down at the start, one move a frame along the straight line, up at the end point with the last move.
bool ScriptReader::readSwipe(const Words& args, std::string& error) {
    engine::Vec2 from, to;
    uint64_t frames = 0;
    if (!inForeground(error) || !readPoint(args[0], args[1], from, error) || !readPoint(args[2], args[3], to, error))
        return false;
    if (!parseCount(args[4], kMaxSwipeFrames, frames) || frames == 0) {
        error = "'" + args[4] + "' is no swipe length (1 to " + std::to_string(kMaxSwipeFrames) + " frames)";
        return false;
    }
    ScriptEvent down = event(Kind::TouchDown);
    if (!freeFinger(down.touchId, error)) return false;
    down.point = from;
    _fingers[down.touchId] = {_line, true};
    play(down);
    // From 0,0 to 100,50 in 4 frames at frame 10: down at 10, moves at 11 to 14 through 25,12.5
    // then 50,25 then 75,37.5 to the end, and the lift at 14.
    for (uint64_t k = 1; k <= frames; ++k) {
        ScriptEvent move = down;
        move.kind = Kind::TouchMove;
        move.frame = _frame + k;
        const double t = static_cast<double>(k) / static_cast<double>(frames);
        move.point.x = static_cast<float>(from.x + (static_cast<double>(to.x) - from.x) * t);
        move.point.y = static_cast<float>(from.y + (static_cast<double>(to.y) - from.y) * t);
        // The last point is set outright, so rounding cannot leave the move beside the point of
        // the lift.
        if (k == frames) move.point = to;
        play(move);
    }
    // Queued after the last move with the same frame; the queue keeps the order of equal frames,
    // so the move plays first.
    ScriptEvent up = down;
    up.kind = Kind::TouchUp;
    up.frame = _frame + frames;
    up.point = to;
    play(up);
    return true;
}

bool ScriptReader::readKey(const Words& args, std::string& error) {
    if (args[0] != "back") {
        error = "the only key is back, not '" + args[0] + "'";
        return false;
    }
    if (!inForeground(error)) return false;
    play(event(Kind::BackKey));
    return true;
}

bool ScriptReader::readBackground(const Words&, std::string& error) {
    if (!inForeground(error)) return false;
    // A swipe under way counts too, so a script cannot go to the background before the swipe's
    // last frame.
    if (!_fingers.empty()) {
        error = "touch " + std::to_string(_fingers.begin()->first) + " is still down (line " +
                std::to_string(_fingers.begin()->second.line) + ")";
        return false;
    }
    _backgroundLine = _line;
    play(event(Kind::Background));
    return true;
}

bool ScriptReader::readForeground(const Words&, std::string& error) {
    if (!_backgroundLine) {
        error = "the game is not in the background";
        return false;
    }
    _backgroundLine = 0;
    play(event(Kind::Foreground));
    return true;
}

bool ScriptReader::readClock(const Words& args, std::string& error) {
    ScriptEvent forward = event(Kind::ClockForward);
    const std::string& text = args[0];
    // Time only goes forward: the plus sign is required and a step of zero is refused, so
    // +0.000000001 is the smallest.
    if (text.size() < 2 || text[0] != '+' || !parseNanoseconds(text.substr(1), forward.nanoseconds) ||
        forward.nanoseconds == 0) {
        error = "'" + text + "' is no clock step (+SECONDS ahead, like +3600 or +0.5)";
        return false;
    }
    play(forward);
    return true;
}

bool ScriptReader::readAnswerValue(ScriptedAnswer& answer, std::string& error) const {
    struct Choices {
        AnswerKind kind;
        std::vector<std::string> values;
        const char* written;
    };
    // Kinds whose answer is one of a few fixed words; the match is exact, so OK in capitals is
    // refused.
    static const Choices kChoices[] = {
        {AnswerKind::Ad, {"ok", "failed"}, "ok or failed"},
        {AnswerKind::Purchase, {"ok", "cancelled", "failed"}, "ok, cancelled or failed"},
        {AnswerKind::Ab, {"A", "B"}, "A or B"},
    };
    const std::string& value = answer.value;
    for (const Choices& choices : kChoices) {
        if (choices.kind != answer.kind) continue;
        for (const std::string& allowed : choices.values) {
            if (value == allowed) return true;
        }
        error = std::string("the ") + answerKindName(answer.kind) + " answer is " + choices.written + ", not '" +
                value + "'";
        return false;
    }
    if (answer.kind == AnswerKind::Country) {
        if (value == "none" || (value.size() == 2 && std::isupper(static_cast<unsigned char>(value[0])) &&
                                std::isupper(static_cast<unsigned char>(value[1]))))
            return true;
        error = "the country answer is two upper-case letters or none, not '" + value + "'";
        return false;
    }
    // Whatever kind is not dealt with above lands here and is taken as a file for the cloud, so a
    // new kind needs its own branch before this point.
    if (value == "none") return true;
    // The cloud holds the saved game of this file.
    const std::filesystem::path path = std::filesystem::path(_folder) / value;
    std::error_code failure;
    const auto size = std::filesystem::file_size(path, failure);
    // The size is checked before reading, so a huge file is not pulled into memory. Exactly
    // 16777216 bytes still pass.
    if (failure || !std::filesystem::is_regular_file(path, failure) || size > kMaxCloudFileBytes) {
        error = "the cloud answer is none or a readable saved game of at most 16 MiB; '" + path.string() + "' is not";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    answer.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        error = "cannot read the cloud file '" + path.string() + "'";
        return false;
    }
    return true;
}

bool ScriptReader::readAnswer(const Words& args, std::string& error) {
    const std::optional<AnswerKind> kind = answerKindNamed(args[0]);
    if (!kind) {
        error = "unknown answer '" + args[0] + "' (ad, purchase, cloud, ab or country)";
        return false;
    }
    ScriptEvent given = event(Kind::Answer);
    given.answer.kind = *kind;
    given.answer.value = args[1];
    // The step's own frame becomes the frame the answer is due; the line is kept for the report of
    // answers never asked for.
    given.answer.frame = _frame;
    given.answer.line = _line;
    if (!readAnswerValue(given.answer, error)) return false;
    play(std::move(given));
    return true;
}

bool ScriptReader::readEnd(const Words&, std::string& error) {
    // Steps due at this frame have been taken off both queues by now, so a repeat or swipe may
    // finish in the very frame of the end.
    if (!_repeats.empty()) {
        error = "the repeat of line " + std::to_string(_repeats.begin()->second.line) + " goes on until frame " +
                std::to_string(std::prev(_repeats.end())->first);
        return false;
    }
    if (!_later.empty()) {
        const ScriptEvent& last = std::prev(_later.end())->second;
        error = "the swipe of line " + std::to_string(last.line) + " goes on until frame " + std::to_string(last.frame);
        return false;
    }
    _endLine = _line;
    play(event(Kind::End));
    return true;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& folder,
                                              const engine::Size& window, std::string& error) {
    ScriptReader reader(folder, window);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // The file is read in binary, so a script with Windows line ends keeps its carriage
        // returns until here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string problem;
        if (!reader.readLine(line, number, problem)) {
            error = "line " + std::to_string(reader.failedLine() ? reader.failedLine() : number) + ": " + problem;
            return std::nullopt;
        }
    }
    InputScript script;
    std::string problem;
    if (!reader.finish(script._events, problem)) {
        error = "line " + std::to_string(reader.failedLine()) + ": " + problem;
        return std::nullopt;
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, const engine::Size& window, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A script in the current directory has an empty parent, hence the dot. The temporary lives
    // until parse returns, which is as long as the reader refers to it.
    std::optional<InputScript> script = parse(text, folder.empty() ? "." : folder, window, error);
    if (!script) error = path + ", " + error;
    return script;
}

std::vector<ScriptedAnswer> InputScript::answers() const {
    std::vector<ScriptedAnswer> given;
    for (const ScriptEvent& e : _events) {
        // Answers come out in the order of their frames, each a copy that no longer depends on the
        // script.
        if (e.kind == ScriptEvent::Kind::Answer) given.push_back(e.answer);
    }
    return given;
}

}  // namespace host

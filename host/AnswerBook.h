#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The requests of the game that a script may answer.
enum class AnswerKind { Ad, Purchase, Cloud, Ab, Country };

// One answer a script gives: its kind, its value as written ("ok", "B", "none", a country code, the
// cloud file's name) and, for a cloud file, the file's bytes, read when the script was checked.
struct ScriptedAnswer {
    AnswerKind kind = AnswerKind::Ad;
    std::string value;
    std::vector<unsigned char> bytes;
    uint64_t frame = 0;  // the host frame the script gives it at
    int line = 0;
};

// "ad", "purchase", "cloud", "ab", "country".
const char* answerKindName(AnswerKind kind);
std::optional<AnswerKind> answerKindNamed(const std::string& name);

// The answers of a script, waiting for the requests they answer: the n-th request of a kind gets the
// n-th answer of that kind, which is due at its own frame or at once when that has passed; a request
// beyond the script's answers gets none, and the one asked answers it its own way. Any thread.
class AnswerBook {
public:
    void add(ScriptedAnswer answer);
    // The answer for a request of `kind` that has just arrived; none when the script has no more.
    std::optional<ScriptedAnswer> take(AnswerKind kind);
    bool hasAnswers(AnswerKind kind) const;
    // Answers no request asked for, in script order.
    std::vector<ScriptedAnswer> unused() const;

private:
    mutable std::mutex _mutex;
    std::map<AnswerKind, std::deque<ScriptedAnswer>> _answers;
};

}  // namespace host

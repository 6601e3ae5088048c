/*
 * Keeps scripted answers in one first-in, first-out queue per kind and translates kinds to and
 * from their script names. add() appends, take() removes the oldest answer of the kind asked for,
 * and whatever is left shows up in unused(). A mutex guards each access to the queues, and results
 * are returned by value, so callers hold nothing that another thread can change.
 */
#include "host/AnswerBook.h"

#include <algorithm>

namespace host {
namespace {

struct KindName {
    AnswerKind kind;
    const char* name;
};

// Both lookups below read this table, so a new kind needs an entry here; without one its name is
// "?" and no text leads to it.
constexpr KindName kKindNames[] = {
    {AnswerKind::Ad, "ad"}, {AnswerKind::Purchase, "purchase"}, {AnswerKind::Cloud, "cloud"},
    {AnswerKind::Ab, "ab"}, {AnswerKind::Country, "country"},
};

}  // namespace

const char* answerKindName(AnswerKind kind) {
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind) return entry.name;
    }
    return "?";
}

std::optional<AnswerKind> answerKindNamed(const std::string& name) {
    for (const KindName& entry : kKindNames) {
        if (name == entry.name) return entry.kind;
    }
    return std::nullopt;
}

void AnswerBook::add(ScriptedAnswer answer) {
    std::lock_guard<std::mutex> lock(_mutex);
    _answers[answer.kind].push_back(std::move(answer));
}

std::optional<ScriptedAnswer> AnswerBook::take(AnswerKind kind) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _answers.find(kind);
    // A kind whose answers are used up keeps its empty queue in the map, so both cases mean "none
    // left".
    if (it == _answers.end() || it->second.empty()) return std::nullopt;
    ScriptedAnswer answer = std::move(it->second.front());
    it->second.pop_front();
    return answer;
}

bool AnswerBook::hasAnswers(AnswerKind kind) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _answers.find(kind);
    return it != _answers.end() && !it->second.empty();
}

std::vector<ScriptedAnswer> AnswerBook::unused() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<ScriptedAnswer> left;
    for (const auto& entry : _answers) left.insert(left.end(), entry.second.begin(), entry.second.end());
    // The map yields answers grouped by kind; sorting by line restores script order, and the
    // stable sort keeps answers of equal line in their previous order.
    std::stable_sort(left.begin(), left.end(),
                     [](const ScriptedAnswer& a, const ScriptedAnswer& b) { return a.line < b.line; });
    return left;
}

}  // namespace host

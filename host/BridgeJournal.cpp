/*
 * Records bridge calls with their arguments and calling thread, and turns them into text. record()
 * appends under the mutex, and the readers return copies, so a result stays fixed while other
 * threads go on recording. Text is made only on request, by visiting each argument's variant.
 */
#include "host/BridgeJournal.h"

#include <cstdio>

namespace host {
namespace {

// One overload per type in BridgeArgument; std::visit does not compile if a type added there has
// no fitting overload.
struct ArgumentText {
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(int value) const { return std::to_string(value); }
    std::string operator()(float value) const {
        char text[32];
        // %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 2.0 gives "2"
        // and 1234567 gives "1.23457e+06".
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }
    std::string operator()(const std::string& value) const { return value; }
};

}  // namespace

std::string describe(const BridgeArgument& argument) { return std::visit(ArgumentText(), argument); }

std::string describe(const BridgeCall& call) {
    std::string text = call.operation + "(";
    for (size_t i = 0; i < call.arguments.size(); ++i) {
        if (i) text += ", ";
        text += describe(call.arguments[i]);
    }
    return text + ")";
}

void BridgeJournal::record(std::string operation, std::vector<BridgeArgument> arguments) {
    std::lock_guard<std::mutex> lock(_mutex);
    // The thread id is taken here, so it names the thread that called record().
    _calls.push_back({std::move(operation), std::move(arguments), std::this_thread::get_id()});
}

std::vector<BridgeCall> BridgeJournal::calls() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
}

std::vector<BridgeCall> BridgeJournal::callsOf(const std::string& operation) const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<BridgeCall> found;
    for (const BridgeCall& call : _calls) {
        if (call.operation == operation) found.push_back(call);
    }
    return found;
}

// callsOf() takes the lock, so this must not hold it as well: std::mutex is not recursive.
size_t BridgeJournal::count(const std::string& operation) const { return callsOf(operation).size(); }

size_t BridgeJournal::size() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls.size();
}

std::vector<std::string> BridgeJournal::described() const {
    std::vector<std::string> lines;
    // Works on the copy from calls(), so the text is built without blocking record().
    for (const BridgeCall& call : calls()) lines.push_back(describe(call));
    return lines;
}

void BridgeJournal::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.clear();
}

}  // namespace host

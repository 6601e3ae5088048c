#pragma once
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace host {

// One argument of a bridge call, in the types that cross to the app's other side.
using BridgeArgument = std::variant<bool, int, float, std::string>;

struct BridgeCall {
    std::string operation;
    std::vector<BridgeArgument> arguments;
    std::thread::id thread;
};

// "admob_show(chest, videoreward)", "ddna_add_boolean_param(commonFirstSession, true)".
std::string describe(const BridgeCall& call);
std::string describe(const BridgeArgument& argument);

// Every call that reached the stand-in for the app's other side, in arrival order. Any thread.
class BridgeJournal {
public:
    void record(std::string operation, std::vector<BridgeArgument> arguments);

    std::vector<BridgeCall> calls() const;
    std::vector<BridgeCall> callsOf(const std::string& operation) const;
    size_t count(const std::string& operation) const;
    size_t size() const;
    // The described calls, for compact comparisons in tests.
    std::vector<std::string> described() const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<BridgeCall> _calls;
};

}  // namespace host

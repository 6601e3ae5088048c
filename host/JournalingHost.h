#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "host/BridgeJournal.h"
#include "platform/BridgeHost.h"

namespace host {

// A host that writes every call into its journal, with its arguments, before it acts on it. A call
// of operation `name` then goes to `answer_name`, which does nothing and gives the row's answer
// ("" or false) unless a subclass overrides it. Any thread.
class JournalingHost : public morvane::BridgeHost {
public:
    const BridgeJournal& journal() const { return _journal; }
    // "admob_show: argument 2 is not UTF-8", one line per text argument that is not.
    std::vector<std::string> encodingErrors() const;

#define MORVANE_BRIDGE_JOURNAL(result, name, answer, parameters, arguments) \
    result name parameters final {                                          \
        note(#name, listed arguments);                                      \
        return answer_##name arguments;                                     \
    }
    MORVANE_BRIDGE_OPERATIONS(MORVANE_BRIDGE_JOURNAL, MORVANE_BRIDGE_SKIP)
#undef MORVANE_BRIDGE_JOURNAL

protected:
#define MORVANE_BRIDGE_ANSWER(result, name, answer, parameters, arguments) \
    virtual result answer_##name parameters MORVANE_BRIDGE_ANSWER_ONLY(answer, arguments)
    MORVANE_BRIDGE_OPERATIONS(MORVANE_BRIDGE_ANSWER, MORVANE_BRIDGE_SKIP)
#undef MORVANE_BRIDGE_ANSWER

private:
    template <typename... Arguments>
    static std::vector<BridgeArgument> listed(const Arguments&... arguments) {
        return {BridgeArgument(arguments)...};
    }
    void note(const char* operation, std::vector<BridgeArgument> arguments);

    BridgeJournal _journal;
    mutable std::mutex _mutex;
    std::vector<std::string> _encodingErrors;
};

}  // namespace host

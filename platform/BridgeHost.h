#pragma once
#include <string>

#include "platform/BridgeOperations.h"

namespace morvane {

// The app's other side, as the bridge reaches it: one method per host method, same names (the HOST
// rows of platform/BridgeOperations.h). A host overrides what it implements; every method it lacks
// does nothing and gives its row's answer, "" or false, the way a host without that method behaves.
// Answers to the game go through the native entry points (platform/NativeCallbacks.h), never from
// inside one of these calls.
class BridgeHost {
public:
    virtual ~BridgeHost() = default;

#define MORVANE_BRIDGE_HOST_DEFAULT(result, name, answer, parameters, arguments) \
    virtual result name parameters MORVANE_BRIDGE_ANSWER_ONLY(answer, arguments)
    MORVANE_BRIDGE_OPERATIONS(MORVANE_BRIDGE_HOST_DEFAULT, MORVANE_BRIDGE_SKIP)
#undef MORVANE_BRIDGE_HOST_DEFAULT
};

// The host that is there until a real one registers: it has none of the methods, so it answers
// "" and false and never calls back.
class NullBridgeHost final : public BridgeHost {};

}  // namespace morvane

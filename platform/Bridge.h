#pragma once
#include <string>

#include "platform/BridgeOperations.h"

namespace morvane {

class BridgeHost;

// The one road from the game to what only the host platform can do: analytics, attribution, ads,
// local notifications, device facts, the multitouch switch and the store page. Stateless. The
// operations are the rows of platform/BridgeOperations.h.
class Bridge {
public:
    // The single bridge of the process; never freed.
    static Bridge* getInstance();

    // The host side answering the bridge; null puts the null host back. The host must outlive its
    // registration. Safe from any thread.
    static void registerHost(BridgeHost* host);
    static BridgeHost* getHost();

#define MORVANE_BRIDGE_DECLARE_HOST(result, name, answer, parameters, arguments) virtual result name parameters = 0;
#define MORVANE_BRIDGE_DECLARE_NATIVE(result, name, parameters) virtual result name parameters = 0;
    MORVANE_BRIDGE_OPERATIONS(MORVANE_BRIDGE_DECLARE_HOST, MORVANE_BRIDGE_DECLARE_NATIVE)
#undef MORVANE_BRIDGE_DECLARE_HOST
#undef MORVANE_BRIDGE_DECLARE_NATIVE

protected:
    Bridge() = default;
    ~Bridge() = default;
};

}  // namespace morvane

#pragma once
#include "platform/Bridge.h"

namespace morvane {

// The bridge of this build: every HOST row goes to the registered host's method of the same name;
// the NATIVE rows, `is_iphone_x` and `native_rate`, are answered here.
class ForwardingBridge final : public Bridge {
public:
#define MORVANE_BRIDGE_OVERRIDE_HOST(result, name, answer, parameters, arguments) result name parameters override;
#define MORVANE_BRIDGE_OVERRIDE_NATIVE(result, name, parameters) result name parameters override;
    MORVANE_BRIDGE_OPERATIONS(MORVANE_BRIDGE_OVERRIDE_HOST, MORVANE_BRIDGE_OVERRIDE_NATIVE)
#undef MORVANE_BRIDGE_OVERRIDE_HOST
#undef MORVANE_BRIDGE_OVERRIDE_NATIVE
};

}  // namespace morvane

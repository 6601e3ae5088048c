#include "platform/ForwardingBridge.h"

#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "platform/BridgeHost.h"
#include "platform/PlatformSettings.h"

namespace morvane {
namespace {
BridgeHost& host() { return *Bridge::getHost(); }
}  // namespace

#define MORVANE_BRIDGE_FORWARD(result, name, answer, parameters, arguments) \
    result ForwardingBridge::name parameters { return host().name arguments; }
MORVANE_BRIDGE_OPERATIONS(MORVANE_BRIDGE_FORWARD, MORVANE_BRIDGE_SKIP)
#undef MORVANE_BRIDGE_FORWARD

// No device of this build has a notch.
bool ForwardingBridge::is_iphone_x() { return false; }

// The store page opens through the application; an unset package id would open a dead link.
void ForwardingBridge::native_rate() {
    std::string address = PlatformSettings::storePageAddress();
    if (address.empty()) {
        engine::Log::line("bridge: native_rate: no store package id is set, the store page stays closed");
        return;
    }
    engine::Application* application = engine::Application::getInstance();
    if (!application) {
        engine::Log::line("bridge: native_rate: no application to open the store page");
        return;
    }
    application->openURL(address);
}

}  // namespace morvane

/*
 * Holds the process-wide bridge and the atomic pointer to the registered host, with a null host as
 * the fallback.
 */
#include "platform/Bridge.h"

#include <atomic>
#include <new>

#include "platform/BridgeHost.h"
#include "platform/ForwardingBridge.h"

namespace morvane {
namespace {

std::atomic<BridgeHost*> s_host{nullptr};

BridgeHost* nullHost() {
    static NullBridgeHost* host = new (std::nothrow) NullBridgeHost();
    return host;
}

}  // namespace

Bridge* Bridge::getInstance() {
    static Bridge* bridge = new (std::nothrow) ForwardingBridge();
    return bridge;
}

void Bridge::registerHost(BridgeHost* host) { s_host.store(host); }

BridgeHost* Bridge::getHost() {
    // Loaded once into a local, so a registerHost(nullptr) on another thread cannot come between
    // test and return.
    BridgeHost* host = s_host.load();
    return host ? host : nullHost();
}

}  // namespace morvane

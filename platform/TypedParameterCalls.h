#pragma once
#include <string>

#include "platform/AnalyticsManager.h"

namespace morvane {

class Bridge;

// The four bridge calls by which one event protocol (analytics or attribution) takes a typed
// parameter: integer, float, boolean and string, in `AnalyticsManager::Value::Type` order.
struct TypedParameterCalls {
    void (Bridge::*addInt)(const std::string&, int);
    void (Bridge::*addFloat)(const std::string&, float);
    void (Bridge::*addBoolean)(const std::string&, bool);
    void (Bridge::*addString)(const std::string&, const std::string&);

    static const TypedParameterCalls& analytics();
    static const TypedParameterCalls& attribution();

    // The call of the value's type; a value of any other type sends nothing.
    void add(const std::string& key, const AnalyticsManager::Value& value) const;
};

}  // namespace morvane

/*
 * Picks the bridge call that matches a value's type. analytics and attribution each return one
 * shared, constant table of four member pointers, and add applies the table it is called on to the
 * current bridge.
 */
#include "platform/TypedParameterCalls.h"

#include "platform/Bridge.h"

namespace morvane {

const TypedParameterCalls& TypedParameterCalls::analytics() {
    // The order must follow the struct's members. Swapping two entries would not compile, as their
    // signatures differ, but an entry taken from the other protocol would.
    static const TypedParameterCalls calls = {&Bridge::ddna_add_int_param, &Bridge::ddna_add_float_param,
                                              &Bridge::ddna_add_boolean_param, &Bridge::ddna_add_string_param};
    return calls;
}

const TypedParameterCalls& TypedParameterCalls::attribution() {
    static const TypedParameterCalls calls = {&Bridge::af_add_int_param, &Bridge::af_add_float_param,
                                              &Bridge::af_add_boolean_param, &Bridge::af_add_string_param};
    return calls;
}

void TypedParameterCalls::add(const std::string& key, const AnalyticsManager::Value& value) const {
    Bridge* bridge = Bridge::getInstance();
    using Value = AnalyticsManager::Value;
    switch (value.type) {
        case Value::INTEGER:
            (bridge->*addInt)(key, value.integerValue);
            break;
        case Value::FLOAT:
            (bridge->*addFloat)(key, value.floatValue);
            break;
        case Value::BOOLEAN:
            (bridge->*addBoolean)(key, value.booleanValue);
            break;
        case Value::STRING:
            (bridge->*addString)(key, value.stringValue);
            break;
        // Without a matching type the key is dropped silently too.
        default:
            break;
    }
}

}  // namespace morvane

#pragma once
#include <string>

// Every operation of the bridge, once, in the bridge's order. A row is one of
//
//   HOST(result, name, answer, (parameters), (arguments))
//       forwarded to the host's method of the same name; `answer` is what a host without that
//       method gives (void() for nothing);
//   NATIVE(result, name, (parameters))
//       answered by the bridge itself, never reaching the host;
//   MORVANE_BRIDGE_PARAMETER_ROWS(HOST, four names)
//       the four HOST rows that add a typed parameter to an event being built, the same for the
//       analytics and the attribution events.
//
// The bridge, the host interface, the forwarding bridge and the journaling host are made from this
// list: each passes a macro for each kind of row.

// clang-format off
// The four calls that add a typed parameter to the event being built: an int, a float, a bool, a text.
#define MORVANE_BRIDGE_PARAMETER_ROWS(HOST, intName, floatName, booleanName, stringName)                               \
    HOST(void, intName, void(), (const std::string& key, int value), (key, value))                                     \
    HOST(void, floatName, void(), (const std::string& key, float value), (key, value))                                 \
    HOST(void, booleanName, void(), (const std::string& key, bool value), (key, value))                                \
    HOST(void, stringName, void(), (const std::string& key, const std::string& value), (key, value))

#define MORVANE_BRIDGE_OPERATIONS(HOST, NATIVE)                                                                        \
    HOST(void, set_multitouch_enabled, void(), (bool enabled), (enabled))                                              \
    /* Analytics: one event at a time, created, filled and recorded. */                                                \
    HOST(void, ddna_start, void(),                                                                                     \
         (const std::string& environmentKey, const std::string& collectUrl, const std::string& engageUrl),             \
         (environmentKey, collectUrl, engageUrl))                                                                      \
    HOST(void, ddna_create_event, void(), (const std::string& eventName), (eventName))                                 \
    MORVANE_BRIDGE_PARAMETER_ROWS(HOST, ddna_add_int_param, ddna_add_float_param, ddna_add_boolean_param,              \
                                  ddna_add_string_param)                                                               \
    HOST(void, ddna_create_complex_object, void(), (), ())                                                             \
    HOST(void, ddna_add_complex_object, void(), (const std::string& key), (key))                                       \
    HOST(void, ddna_create_product, void(), (), ())                                                                    \
    HOST(void, ddna_add_item, void(),                                                                                  \
         (const std::string& itemName, const std::string& itemType, int amount), (itemName, itemType, amount))         \
    HOST(void, ddna_add_virtual_currency, void(),                                                                      \
         (const std::string& currencyName, const std::string& currencyType, int amount),                               \
         (currencyName, currencyType, amount))                                                                         \
    HOST(void, ddna_set_real_currency, void(), (const std::string& currencyType, float amount),                        \
         (currencyType, amount))                                                                                       \
    HOST(void, ddna_add_product, void(), (const std::string& key), (key))                                              \
    HOST(void, ddna_record_event, void(), (), ())                                                                      \
    HOST(void, ddna_upload, void(), (), ())                                                                            \
    HOST(bool, ddna_is_background_event_upload, false, (), ())                                                         \
    HOST(void, ddna_set_background_event_upload, void(), (bool enabled), (enabled))                                    \
    HOST(std::string, ddna_get_user_id, "", (), ())                                                                    \
    HOST(void, ddna_request_test_ab_user, void(), (), ())                                                              \
    /* Device facts and the country. */                                                                                \
    HOST(std::string, generate_uuid, "", (), ())                                                                       \
    HOST(std::string, get_build_version, "", (), ())                                                                   \
    HOST(std::string, get_device_name, "", (), ())                                                                     \
    HOST(std::string, get_country_code_by_locale, "", (), ())                                                          \
    HOST(void, native_got_country_by_ip, void(), (const std::string& countryCode), (countryCode))                      \
    NATIVE(bool, is_iphone_x, ())                                                                                      \
    /* Local notifications. */                                                                                         \
    HOST(void, localnotifications_ask_permissions, void(), (), ())                                                     \
    HOST(void, localnotifications_schedule, void(),                                                                    \
         (int delaySeconds, const std::string& text, const std::string& soundName), (delaySeconds, text, soundName))   \
    HOST(void, localnotifications_cancel_all, void(), (), ())                                                          \
    NATIVE(void, native_rate, ())                                                                                      \
    /* Attribution: one event at a time, like the analytics ones. */                                                   \
    HOST(void, af_start, void(), (), ())                                                                               \
    HOST(void, af_app_become_active, void(), (), ())                                                                   \
    HOST(void, af_create_event, void(), (const std::string& eventName), (eventName))                                   \
    MORVANE_BRIDGE_PARAMETER_ROWS(HOST, af_add_int_param, af_add_float_param, af_add_boolean_param,                    \
                                  af_add_string_param)                                                                 \
    HOST(void, af_track_event, void(), (), ())                                                                         \
    /* Ads: placement and unit; the answers come back through the native entry points. */                              \
    HOST(void, admob_gdpr, void(), (), ())                                                                             \
    HOST(void, admob_enable_cache, void(), (), ())                                                                     \
    HOST(void, admob_init, void(), (), ())                                                                             \
    HOST(void, admob_cache_interstitial, void(), (), ())                                                               \
    HOST(void, admob_cache_video, void(), (const std::string& placement, const std::string& unit), (placement, unit))  \
    HOST(void, admob_is_ad_ready, void(), (const std::string& placement, const std::string& unit), (placement, unit))  \
    HOST(void, admob_show, void(), (const std::string& placement, const std::string& unit), (placement, unit))  \
    /* Store: sells `amount` of a product for real money; true when the store took the request, whose                  \
       answer comes back through javaStoreDidPurchase with the same id. */                                             \
    HOST(bool, store_purchase, false, (int requestId, const std::string& product, int amount),                         \
         (requestId, product, amount))
// clang-format on

// A row kind that a user of the list leaves out.
#define MORVANE_BRIDGE_SKIP(...)

// The body of a method that does nothing but give its row's answer.
#define MORVANE_BRIDGE_ANSWER_ONLY(answer, arguments) \
    {                                                  \
        ::morvane::ignoreArguments arguments;          \
        return answer;                                 \
    }

namespace morvane {

template <typename... Arguments>
inline void ignoreArguments(const Arguments&...) {}

}  // namespace morvane

#include "platform/ForwardingBridge.h"

#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "platform/BridgeHost.h"
#include "platform/PlatformSettings.h"

namespace morvane {
namespace {
BridgeHost& host() { return *Bridge::getHost(); }
}  // namespace

void ForwardingBridge::set_multitouch_enabled(bool enabled) { host().set_multitouch_enabled(enabled); }
void ForwardingBridge::ddna_start(const std::string& environmentKey, const std::string& collectUrl,
                                  const std::string& engageUrl) {
    host().ddna_start(environmentKey, collectUrl, engageUrl);
}
void ForwardingBridge::ddna_create_event(const std::string& eventName) { host().ddna_create_event(eventName); }
void ForwardingBridge::ddna_add_int_param(const std::string& key, int value) { host().ddna_add_int_param(key, value); }
void ForwardingBridge::ddna_add_float_param(const std::string& key, float value) {
    host().ddna_add_float_param(key, value);
}
void ForwardingBridge::ddna_add_boolean_param(const std::string& key, bool value) {
    host().ddna_add_boolean_param(key, value);
}
void ForwardingBridge::ddna_add_string_param(const std::string& key, const std::string& value) {
    host().ddna_add_string_param(key, value);
}
void ForwardingBridge::ddna_create_complex_object() { host().ddna_create_complex_object(); }
void ForwardingBridge::ddna_add_complex_object(const std::string& key) { host().ddna_add_complex_object(key); }
void ForwardingBridge::ddna_create_product() { host().ddna_create_product(); }
void ForwardingBridge::ddna_add_item(const std::string& itemName, const std::string& itemType, int amount) {
    host().ddna_add_item(itemName, itemType, amount);
}
void ForwardingBridge::ddna_add_virtual_currency(const std::string& currencyName, const std::string& currencyType,
                                                 int amount) {
    host().ddna_add_virtual_currency(currencyName, currencyType, amount);
}
void ForwardingBridge::ddna_set_real_currency(const std::string& currencyType, float amount) {
    host().ddna_set_real_currency(currencyType, amount);
}
void ForwardingBridge::ddna_add_product(const std::string& key) { host().ddna_add_product(key); }
void ForwardingBridge::ddna_record_event() { host().ddna_record_event(); }
void ForwardingBridge::ddna_upload() { host().ddna_upload(); }
bool ForwardingBridge::ddna_is_background_event_upload() { return host().ddna_is_background_event_upload(); }
void ForwardingBridge::ddna_set_background_event_upload(bool enabled) {
    host().ddna_set_background_event_upload(enabled);
}
std::string ForwardingBridge::ddna_get_user_id() { return host().ddna_get_user_id(); }
void ForwardingBridge::ddna_request_test_ab_user() { host().ddna_request_test_ab_user(); }
std::string ForwardingBridge::generate_uuid() { return host().generate_uuid(); }
std::string ForwardingBridge::get_build_version() { return host().get_build_version(); }
std::string ForwardingBridge::get_device_name() { return host().get_device_name(); }
std::string ForwardingBridge::get_country_code_by_locale() { return host().get_country_code_by_locale(); }
void ForwardingBridge::native_got_country_by_ip(const std::string& countryCode) {
    host().native_got_country_by_ip(countryCode);
}

// No device of this build has a notch.
bool ForwardingBridge::is_iphone_x() { return false; }

void ForwardingBridge::localnotifications_ask_permissions() { host().localnotifications_ask_permissions(); }
void ForwardingBridge::localnotifications_schedule(int delaySeconds, const std::string& text,
                                                   const std::string& soundName) {
    host().localnotifications_schedule(delaySeconds, text, soundName);
}
void ForwardingBridge::localnotifications_cancel_all() { host().localnotifications_cancel_all(); }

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

void ForwardingBridge::af_start() { host().af_start(); }
void ForwardingBridge::af_app_become_active() { host().af_app_become_active(); }
void ForwardingBridge::af_create_event(const std::string& eventName) { host().af_create_event(eventName); }
void ForwardingBridge::af_add_int_param(const std::string& key, int value) { host().af_add_int_param(key, value); }
void ForwardingBridge::af_add_float_param(const std::string& key, float value) {
    host().af_add_float_param(key, value);
}
void ForwardingBridge::af_add_boolean_param(const std::string& key, bool value) {
    host().af_add_boolean_param(key, value);
}
void ForwardingBridge::af_add_string_param(const std::string& key, const std::string& value) {
    host().af_add_string_param(key, value);
}
void ForwardingBridge::af_track_event() { host().af_track_event(); }
void ForwardingBridge::admob_gdpr() { host().admob_gdpr(); }
void ForwardingBridge::admob_enable_cache() { host().admob_enable_cache(); }
void ForwardingBridge::admob_init() { host().admob_init(); }
void ForwardingBridge::admob_cache_interstitial() { host().admob_cache_interstitial(); }
void ForwardingBridge::admob_cache_video(const std::string& placement, const std::string& unit) {
    host().admob_cache_video(placement, unit);
}
void ForwardingBridge::admob_is_ad_ready(const std::string& placement, const std::string& unit) {
    host().admob_is_ad_ready(placement, unit);
}
void ForwardingBridge::admob_show(const std::string& placement, const std::string& unit) {
    host().admob_show(placement, unit);
}

}  // namespace morvane

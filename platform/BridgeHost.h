#pragma once
#include <string>

namespace morvane {

// The app's other side, as the bridge reaches it: one method per host method, same names. A host
// overrides what it implements; every method it lacks does nothing and answers "" or false, the way
// a host without that method behaves. Answers to the game go through the native entry points
// (platform/NativeCallbacks.h), never from inside one of these calls.
class BridgeHost {
public:
    virtual ~BridgeHost() = default;

    virtual void set_multitouch_enabled(bool) {}
    virtual void ddna_start(const std::string&, const std::string&, const std::string&) {}
    virtual void ddna_create_event(const std::string&) {}
    virtual void ddna_add_int_param(const std::string&, int) {}
    virtual void ddna_add_float_param(const std::string&, float) {}
    virtual void ddna_add_boolean_param(const std::string&, bool) {}
    virtual void ddna_add_string_param(const std::string&, const std::string&) {}
    virtual void ddna_create_complex_object() {}
    virtual void ddna_add_complex_object(const std::string&) {}
    virtual void ddna_create_product() {}
    virtual void ddna_add_item(const std::string&, const std::string&, int) {}
    virtual void ddna_add_virtual_currency(const std::string&, const std::string&, int) {}
    virtual void ddna_set_real_currency(const std::string&, float) {}
    virtual void ddna_add_product(const std::string&) {}
    virtual void ddna_record_event() {}
    virtual void ddna_upload() {}
    virtual bool ddna_is_background_event_upload() { return false; }
    virtual void ddna_set_background_event_upload(bool) {}
    virtual std::string ddna_get_user_id() { return {}; }
    virtual void ddna_request_test_ab_user() {}
    virtual std::string generate_uuid() { return {}; }
    virtual std::string get_build_version() { return {}; }
    virtual std::string get_device_name() { return {}; }
    virtual std::string get_country_code_by_locale() { return {}; }
    virtual void native_got_country_by_ip(const std::string&) {}
    virtual void localnotifications_ask_permissions() {}
    virtual void localnotifications_schedule(int, const std::string&, const std::string&) {}
    virtual void localnotifications_cancel_all() {}
    virtual void af_start() {}
    virtual void af_app_become_active() {}
    virtual void af_create_event(const std::string&) {}
    virtual void af_add_int_param(const std::string&, int) {}
    virtual void af_add_float_param(const std::string&, float) {}
    virtual void af_add_boolean_param(const std::string&, bool) {}
    virtual void af_add_string_param(const std::string&, const std::string&) {}
    virtual void af_track_event() {}
    virtual void admob_gdpr() {}
    virtual void admob_enable_cache() {}
    virtual void admob_init() {}
    virtual void admob_cache_interstitial() {}
    virtual void admob_cache_video(const std::string&, const std::string&) {}
    virtual void admob_is_ad_ready(const std::string&, const std::string&) {}
    virtual void admob_show(const std::string&, const std::string&) {}
};

// The host that is there until a real one registers: it has none of the methods, so it answers
// "" and false and never calls back.
class NullBridgeHost final : public BridgeHost {};

}  // namespace morvane

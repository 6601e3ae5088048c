#pragma once
#include <string>

namespace morvane {

class BridgeHost;

// The one road from the game to what only the host platform can do: analytics, attribution, ads,
// local notifications, device facts, the multitouch switch and the store page. Stateless.
class Bridge {
public:
    // The single bridge of the process; never freed.
    static Bridge* getInstance();

    // The host side answering the bridge; null puts the null host back. The host must outlive its
    // registration. Safe from any thread.
    static void registerHost(BridgeHost* host);
    static BridgeHost* getHost();

    virtual void set_multitouch_enabled(bool enabled) = 0;
    virtual void ddna_start(const std::string& environmentKey, const std::string& collectUrl,
                            const std::string& engageUrl) = 0;
    virtual void ddna_create_event(const std::string& eventName) = 0;
    virtual void ddna_add_int_param(const std::string& key, int value) = 0;
    virtual void ddna_add_float_param(const std::string& key, float value) = 0;
    virtual void ddna_add_boolean_param(const std::string& key, bool value) = 0;
    virtual void ddna_add_string_param(const std::string& key, const std::string& value) = 0;
    virtual void ddna_create_complex_object() = 0;
    virtual void ddna_add_complex_object(const std::string& key) = 0;
    virtual void ddna_create_product() = 0;
    virtual void ddna_add_item(const std::string& itemName, const std::string& itemType, int amount) = 0;
    virtual void ddna_add_virtual_currency(const std::string& currencyName, const std::string& currencyType,
                                           int amount) = 0;
    virtual void ddna_set_real_currency(const std::string& currencyType, float amount) = 0;
    virtual void ddna_add_product(const std::string& key) = 0;
    virtual void ddna_record_event() = 0;
    virtual void ddna_upload() = 0;
    virtual bool ddna_is_background_event_upload() = 0;
    virtual void ddna_set_background_event_upload(bool enabled) = 0;
    virtual std::string ddna_get_user_id() = 0;
    virtual void ddna_request_test_ab_user() = 0;
    virtual std::string generate_uuid() = 0;
    virtual std::string get_build_version() = 0;
    virtual std::string get_device_name() = 0;
    virtual std::string get_country_code_by_locale() = 0;
    virtual void native_got_country_by_ip(const std::string& countryCode) = 0;
    virtual bool is_iphone_x() = 0;
    virtual void localnotifications_ask_permissions() = 0;
    virtual void localnotifications_schedule(int delaySeconds, const std::string& text,
                                             const std::string& soundName) = 0;
    virtual void localnotifications_cancel_all() = 0;
    virtual void native_rate() = 0;
    virtual void af_start() = 0;
    virtual void af_app_become_active() = 0;
    virtual void af_create_event(const std::string& eventName) = 0;
    virtual void af_add_int_param(const std::string& key, int value) = 0;
    virtual void af_add_float_param(const std::string& key, float value) = 0;
    virtual void af_add_boolean_param(const std::string& key, bool value) = 0;
    virtual void af_add_string_param(const std::string& key, const std::string& value) = 0;
    virtual void af_track_event() = 0;
    virtual void admob_gdpr() = 0;
    virtual void admob_enable_cache() = 0;
    virtual void admob_init() = 0;
    virtual void admob_cache_interstitial() = 0;
    virtual void admob_cache_video(const std::string& placement, const std::string& unit) = 0;
    virtual void admob_is_ad_ready(const std::string& placement, const std::string& unit) = 0;
    virtual void admob_show(const std::string& placement, const std::string& unit) = 0;

protected:
    Bridge() = default;
    ~Bridge() = default;
};

}  // namespace morvane

#pragma once
#include "platform/Bridge.h"

namespace morvane {

// The bridge of this build: every operation goes to the registered host's method of the same name,
// except `is_iphone_x` and `native_rate`, which are answered here.
class ForwardingBridge final : public Bridge {
public:
    void set_multitouch_enabled(bool enabled) override;
    void ddna_start(const std::string& environmentKey, const std::string& collectUrl,
                    const std::string& engageUrl) override;
    void ddna_create_event(const std::string& eventName) override;
    void ddna_add_int_param(const std::string& key, int value) override;
    void ddna_add_float_param(const std::string& key, float value) override;
    void ddna_add_boolean_param(const std::string& key, bool value) override;
    void ddna_add_string_param(const std::string& key, const std::string& value) override;
    void ddna_create_complex_object() override;
    void ddna_add_complex_object(const std::string& key) override;
    void ddna_create_product() override;
    void ddna_add_item(const std::string& itemName, const std::string& itemType, int amount) override;
    void ddna_add_virtual_currency(const std::string& currencyName, const std::string& currencyType,
                                   int amount) override;
    void ddna_set_real_currency(const std::string& currencyType, float amount) override;
    void ddna_add_product(const std::string& key) override;
    void ddna_record_event() override;
    void ddna_upload() override;
    bool ddna_is_background_event_upload() override;
    void ddna_set_background_event_upload(bool enabled) override;
    std::string ddna_get_user_id() override;
    void ddna_request_test_ab_user() override;
    std::string generate_uuid() override;
    std::string get_build_version() override;
    std::string get_device_name() override;
    std::string get_country_code_by_locale() override;
    void native_got_country_by_ip(const std::string& countryCode) override;
    bool is_iphone_x() override;
    void localnotifications_ask_permissions() override;
    void localnotifications_schedule(int delaySeconds, const std::string& text, const std::string& soundName) override;
    void localnotifications_cancel_all() override;
    void native_rate() override;
    void af_start() override;
    void af_app_become_active() override;
    void af_create_event(const std::string& eventName) override;
    void af_add_int_param(const std::string& key, int value) override;
    void af_add_float_param(const std::string& key, float value) override;
    void af_add_boolean_param(const std::string& key, bool value) override;
    void af_add_string_param(const std::string& key, const std::string& value) override;
    void af_track_event() override;
    void admob_gdpr() override;
    void admob_enable_cache() override;
    void admob_init() override;
    void admob_cache_interstitial() override;
    void admob_cache_video(const std::string& placement, const std::string& unit) override;
    void admob_is_ad_ready(const std::string& placement, const std::string& unit) override;
    void admob_show(const std::string& placement, const std::string& unit) override;
};

}  // namespace morvane

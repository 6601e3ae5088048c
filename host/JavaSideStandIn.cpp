#include "host/JavaSideStandIn.h"

#include <cstdio>
#include <random>

#include "engine/base/UnicodeText.h"
#include "engine/scene/Director.h"
#include "platform/Bridge.h"
#include "platform/NativeCallbacks.h"

namespace host {
namespace {

std::string formatUuid(const unsigned char bytes[16]) {
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// A version 4 identifier: random but for the version and variant bits.
std::string randomUuid() {
    std::random_device device;
    unsigned char bytes[16];
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device() & 0xFF);
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    return formatUuid(bytes);
}

// The n-th identifier of a test run, shaped like a version 4 one.
std::string counterUuid(uint64_t n) {
    unsigned char bytes[16] = {0, 0, 0, 0, 0, 0, 0x40, 0, 0x80, 0};
    for (int i = 0; i < 6; ++i) bytes[15 - i] = static_cast<unsigned char>((n >> (8 * i)) & 0xFF);
    return formatUuid(bytes);
}

}  // namespace

JavaSideStandIn::JavaSideStandIn() = default;

JavaSideStandIn::~JavaSideStandIn() {
    _answers.shutDown();
    uninstall();
}

void JavaSideStandIn::install() {
    morvane::Bridge::registerHost(this);
    if (!_frameHook)
        _frameHook = engine::Director::getInstance()->addBetweenFramesHook([this] { _answers.frameBoundary(); });
}

void JavaSideStandIn::uninstall() {
    if (morvane::Bridge::getHost() == this) morvane::Bridge::registerHost(nullptr);
    if (_frameHook) engine::Director::getInstance()->removeBetweenFramesHook(_frameHook);
    _frameHook = 0;
}

void JavaSideStandIn::setSettings(const JavaSideSettings& settings) {
    std::lock_guard<std::mutex> lock(_mutex);
    _settings = settings;
}

JavaSideSettings JavaSideStandIn::settings() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _settings;
}

void JavaSideStandIn::scriptAd(const std::string& placement, const AdScript& script) {
    std::lock_guard<std::mutex> lock(_mutex);
    _ads[placement] = script;
}

void JavaSideStandIn::setDefaultAdScript(const AdScript& script) {
    std::lock_guard<std::mutex> lock(_mutex);
    _defaultAd = script;
}

AdScript JavaSideStandIn::adScript(const std::string& placement) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _ads.find(placement);
    return it != _ads.end() ? it->second : _defaultAd;
}

void JavaSideStandIn::answerAbWith(const std::string& json) {
    std::lock_guard<std::mutex> lock(_mutex);
    _hasAbAnswer = true;
    _abAnswer = json;
}

void JavaSideStandIn::answerAbMalformed(const std::string& text) { answerAbWith(text); }

void JavaSideStandIn::noAbAnswer() {
    std::lock_guard<std::mutex> lock(_mutex);
    _hasAbAnswer = false;
    _abAnswer.clear();
}

void JavaSideStandIn::requestCountry(uint64_t framesLater) {
    _answers.queue(
        "javaDidRequestCountryByIP", [] { morvane::javaDidRequestCountryByIP(); }, framesLater);
}

std::string JavaSideStandIn::lastCountry() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lastCountry;
}

int JavaSideStandIn::countryAnswers() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _countryAnswers;
}

std::vector<ScheduledNotification> JavaSideStandIn::notifications() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _notifications;
}

bool JavaSideStandIn::multitouchEnabled() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _multitouch;
}

bool JavaSideStandIn::backgroundUpload() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _backgroundUpload;
}

void JavaSideStandIn::setBackgroundUpload(bool enabled) {
    std::lock_guard<std::mutex> lock(_mutex);
    _backgroundUpload = enabled;
}

bool JavaSideStandIn::analyticsStarted() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _analyticsStarted;
}

std::vector<std::string> JavaSideStandIn::protocolErrors() const {
    std::vector<std::string> errors;
    for (const std::string& e : _analytics.protocolErrors()) errors.push_back("analytics: " + e);
    for (const std::string& e : _attribution.protocolErrors()) errors.push_back("attribution: " + e);
    std::lock_guard<std::mutex> lock(_mutex);
    errors.insert(errors.end(), _encodingErrors.begin(), _encodingErrors.end());
    return errors;
}

void JavaSideStandIn::note(const char* operation, std::vector<BridgeArgument> arguments) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string* text = std::get_if<std::string>(&arguments[i]);
        if (text && !engine::UnicodeText::isValidUtf8(*text)) {
            std::lock_guard<std::mutex> lock(_mutex);
            _encodingErrors.push_back(std::string(operation) + ": argument " + std::to_string(i + 1) + " is not UTF-8");
        }
    }
    _journal.record(operation, std::move(arguments));
}

void JavaSideStandIn::addParameter(EventAssembler& assembler, const char* operation, const std::string& key,
                                   BridgeArgument value) {
    note(operation, {key, value});
    assembler.addParameter(key, std::move(value));
}

std::string JavaSideStandIn::nextUuid() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_settings.uuidMode == JavaSideSettings::UuidMode::Random) return randomUuid();
    return counterUuid(++_uuidCounter);
}

void JavaSideStandIn::set_multitouch_enabled(bool enabled) {
    note("set_multitouch_enabled", {enabled});
    std::lock_guard<std::mutex> lock(_mutex);
    _multitouch = enabled;
}

void JavaSideStandIn::ddna_start(const std::string& environmentKey, const std::string& collectUrl,
                                 const std::string& engageUrl) {
    note("ddna_start", {environmentKey, collectUrl, engageUrl});
    std::lock_guard<std::mutex> lock(_mutex);
    _analyticsStarted = true;
}

void JavaSideStandIn::ddna_create_event(const std::string& eventName) {
    note("ddna_create_event", {eventName});
    _analytics.createEvent(eventName);
}

void JavaSideStandIn::ddna_add_int_param(const std::string& key, int value) {
    addParameter(_analytics, "ddna_add_int_param", key, value);
}

void JavaSideStandIn::ddna_add_float_param(const std::string& key, float value) {
    addParameter(_analytics, "ddna_add_float_param", key, value);
}

void JavaSideStandIn::ddna_add_boolean_param(const std::string& key, bool value) {
    addParameter(_analytics, "ddna_add_boolean_param", key, value);
}

void JavaSideStandIn::ddna_add_string_param(const std::string& key, const std::string& value) {
    addParameter(_analytics, "ddna_add_string_param", key, value);
}

void JavaSideStandIn::ddna_create_complex_object() {
    note("ddna_create_complex_object", {});
    _analytics.createComplexObject();
}

void JavaSideStandIn::ddna_add_complex_object(const std::string& key) {
    note("ddna_add_complex_object", {key});
    _analytics.addComplexObject(key);
}

void JavaSideStandIn::ddna_create_product() {
    note("ddna_create_product", {});
    _analytics.createProduct();
}

void JavaSideStandIn::ddna_add_item(const std::string& itemName, const std::string& itemType, int amount) {
    note("ddna_add_item", {itemName, itemType, amount});
    _analytics.addProductLine({ProductLine::Kind::Item, itemName, itemType, amount, 0.0f});
}

void JavaSideStandIn::ddna_add_virtual_currency(const std::string& currencyName, const std::string& currencyType,
                                                int amount) {
    note("ddna_add_virtual_currency", {currencyName, currencyType, amount});
    _analytics.addProductLine({ProductLine::Kind::VirtualCurrency, currencyName, currencyType, amount, 0.0f});
}

void JavaSideStandIn::ddna_set_real_currency(const std::string& currencyType, float amount) {
    note("ddna_set_real_currency", {currencyType, amount});
    _analytics.addProductLine({ProductLine::Kind::RealCurrency, "", currencyType, 0, amount});
}

void JavaSideStandIn::ddna_add_product(const std::string& key) {
    note("ddna_add_product", {key});
    _analytics.addProduct(key);
}

void JavaSideStandIn::ddna_record_event() {
    note("ddna_record_event", {});
    _analytics.recordEvent();
}

void JavaSideStandIn::ddna_upload() { note("ddna_upload", {}); }

bool JavaSideStandIn::ddna_is_background_event_upload() {
    note("ddna_is_background_event_upload", {});
    return backgroundUpload();
}

void JavaSideStandIn::ddna_set_background_event_upload(bool enabled) {
    note("ddna_set_background_event_upload", {enabled});
    setBackgroundUpload(enabled);
}

std::string JavaSideStandIn::ddna_get_user_id() {
    note("ddna_get_user_id", {});
    return settings().userId;
}

void JavaSideStandIn::ddna_request_test_ab_user() {
    note("ddna_request_test_ab_user", {});
    std::unique_lock<std::mutex> lock(_mutex);
    if (!_hasAbAnswer) return;
    std::string json = _abAnswer;
    lock.unlock();
    _answers.queue("javaDDNADidRequestUser", [json] { morvane::javaDDNADidRequestUser(json); });
}

std::string JavaSideStandIn::generate_uuid() {
    note("generate_uuid", {});
    return nextUuid();
}

std::string JavaSideStandIn::get_build_version() {
    note("get_build_version", {});
    return settings().buildVersion;
}

std::string JavaSideStandIn::get_device_name() {
    note("get_device_name", {});
    return settings().deviceName;
}

std::string JavaSideStandIn::get_country_code_by_locale() {
    note("get_country_code_by_locale", {});
    return settings().countryByLocale;
}

void JavaSideStandIn::native_got_country_by_ip(const std::string& countryCode) {
    note("native_got_country_by_ip", {countryCode});
    std::lock_guard<std::mutex> lock(_mutex);
    _lastCountry = countryCode;
    ++_countryAnswers;
}

void JavaSideStandIn::localnotifications_ask_permissions() { note("localnotifications_ask_permissions", {}); }

void JavaSideStandIn::localnotifications_schedule(int delaySeconds, const std::string& text,
                                                  const std::string& soundName) {
    note("localnotifications_schedule", {delaySeconds, text, soundName});
    std::lock_guard<std::mutex> lock(_mutex);
    _notifications.push_back({delaySeconds, text, soundName});
}

void JavaSideStandIn::localnotifications_cancel_all() {
    note("localnotifications_cancel_all", {});
    std::lock_guard<std::mutex> lock(_mutex);
    _notifications.clear();
}

void JavaSideStandIn::af_start() { note("af_start", {}); }
void JavaSideStandIn::af_app_become_active() { note("af_app_become_active", {}); }

void JavaSideStandIn::af_create_event(const std::string& eventName) {
    note("af_create_event", {eventName});
    _attribution.createEvent(eventName);
}

void JavaSideStandIn::af_add_int_param(const std::string& key, int value) {
    addParameter(_attribution, "af_add_int_param", key, value);
}

void JavaSideStandIn::af_add_float_param(const std::string& key, float value) {
    addParameter(_attribution, "af_add_float_param", key, value);
}

void JavaSideStandIn::af_add_boolean_param(const std::string& key, bool value) {
    addParameter(_attribution, "af_add_boolean_param", key, value);
}

void JavaSideStandIn::af_add_string_param(const std::string& key, const std::string& value) {
    addParameter(_attribution, "af_add_string_param", key, value);
}

void JavaSideStandIn::af_track_event() {
    note("af_track_event", {});
    _attribution.recordEvent();
}

void JavaSideStandIn::admob_gdpr() { note("admob_gdpr", {}); }
void JavaSideStandIn::admob_enable_cache() { note("admob_enable_cache", {}); }
void JavaSideStandIn::admob_init() { note("admob_init", {}); }
void JavaSideStandIn::admob_cache_interstitial() { note("admob_cache_interstitial", {}); }

void JavaSideStandIn::admob_cache_video(const std::string& placement, const std::string& unit) {
    note("admob_cache_video", {placement, unit});
    AdScript script = adScript(placement);
    if (script.silent) return;
    _answers.queue("javaAdMobDidAdFinishedLoading", [script, placement, unit] {
        morvane::javaAdMobDidAdFinishedLoading(script.loaded, placement, unit);
    });
}

void JavaSideStandIn::admob_is_ad_ready(const std::string& placement, const std::string& unit) {
    note("admob_is_ad_ready", {placement, unit});
    AdScript script = adScript(placement);
    if (script.silent) return;
    _answers.queue("javaAdMobDidAdIsReady",
                   [script, placement, unit] { morvane::javaAdMobDidAdIsReady(script.ready, placement, unit); });
}

void JavaSideStandIn::admob_show(const std::string& placement, const std::string& unit) {
    note("admob_show", {placement, unit});
    AdScript script = adScript(placement);
    if (script.silent) return;
    _answers.queue("javaAdMobDidAdStart", [placement, unit] { morvane::javaAdMobDidAdStart(placement, unit); });
    const uint64_t showFrames = script.showFrames > 0 ? static_cast<uint64_t>(script.showFrames) : 0;
    _answers.queue(
        "javaAdMobDidAdEnd",
        [script, placement, unit] { morvane::javaAdMobDidAdEnd(placement, unit, script.endState); }, showFrames);
}

}  // namespace host

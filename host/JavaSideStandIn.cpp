/*
 * Answers the native code's calls to the Java side from inside the host. Depending on the call, an
 * answer_ method returns a value at once, keeps a record for the getters, passes event-building
 * steps to _analytics or _attribution, or queues a native callback on _answers. install()
 * registers the object with the bridge and adds a between-frames hook that tells the queue of each
 * frame boundary. Ad loads, ad shows, A/B requests and purchases ask the AnswerBook first and fall
 * back to the configured scripts. Settings, scripts and records share _mutex, a plain std::mutex,
 * so a method holding it must not call another that locks it.
 */
#include "host/JavaSideStandIn.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "platform/Bridge.h"
#include "platform/NativeCallbacks.h"

namespace host {
namespace {

// End states handed to javaAdMobDidAdEnd when a scripted answer decides the show; otherwise the
// AdScript's own endState is used.
constexpr int kAdWatched = 0;
constexpr int kAdFailed = 2;

// The match is exact: any word other than "ok" counts as a failure.
bool isOk(const ScriptedAnswer& answer) { return answer.value == "ok"; }

// The store's answer for a script's word: 0 paid, 1 cancelled, 2 failed.
int purchaseState(const std::string& value) {
    // A word that is neither "ok" nor "cancelled" ends up as 2, so an unknown word reads as a
    // failed purchase.
    if (value == "ok") return 0;
    return value == "cancelled" ? 1 : 2;
}

// The analytics service's answer naming group A or B.
std::string abAnswerJson(const std::string& group) {
    // Only an exact "B" gives 2; any other group gives 1. Group "A" becomes {"parameters":
    // {"commonABTesting": 1}}.
    return std::string("{\"parameters\": {\"commonABTesting\": ") + (group == "B" ? "2" : "1") + "}}";
}

std::string formatUuid(const unsigned char bytes[16]) {
    // 32 hex digits, 4 hyphens and the terminating zero make 37.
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
    // The high half of byte 6 becomes 4, the version, and the low half stays random: 0xAB becomes
    // 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // The top two bits of byte 8 become binary 10, the variant, and the other six stay random:
    // 0xFF becomes 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    return formatUuid(bytes);
}

// A version 4 identifier from a seeded stream of the stand-in's own.
std::string seededUuid(engine::random::MinStd& stream) {
    unsigned char bytes[16];
    // Each identifier uses sixteen draws, so the n-th one depends only on the seed and on how many
    // came before it.
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(stream.uniformInt(0, 255));
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    return formatUuid(bytes);
}

// The n-th identifier of a test run, shaped like a version 4 one.
std::string counterUuid(uint64_t n) {
    unsigned char bytes[16] = {0, 0, 0, 0, 0, 0, 0x40, 0, 0x80, 0};
    // The low 48 bits of n fill the last six bytes, highest byte first, so the identifiers read in
    // counting order. With n = 258, byte 15 is 2 and byte 14 is 1, giving
    // 00000000-0000-4000-8000-000000000102. Counts that differ only above bit 47 would give the
    // same text.
    for (int i = 0; i < 6; ++i) bytes[15 - i] = static_cast<unsigned char>((n >> (8 * i)) & 0xFF);
    return formatUuid(bytes);
}

}  // namespace

JavaSideStandIn::JavaSideStandIn() = default;

JavaSideStandIn::~JavaSideStandIn() {
    // The queue is shut down while the object is still whole; uninstall() then removes the hook,
    // whose lambda captures this and must not outlive it.
    _answers.shutDown();
    uninstall();
}

void JavaSideStandIn::install() {
    morvane::Bridge::registerHost(this);
    // A non-zero _frameHook means the hook is already in place, so a repeated install() does not
    // announce each boundary twice.
    if (!_frameHook)
        _frameHook = engine::Director::getInstance()->addBetweenFramesHook([this] { _answers.frameBoundary(); });
}

void JavaSideStandIn::uninstall() {
    // The registration is cleared only if it is still this object's, so another host registered
    // since then stays in place.
    if (morvane::Bridge::getHost() == this) morvane::Bridge::registerHost(nullptr);
    if (_frameHook) engine::Director::getInstance()->removeBetweenFramesHook(_frameHook);
    _frameHook = 0;
}

void JavaSideStandIn::setSettings(const JavaSideSettings& settings) {
    std::lock_guard<std::mutex> lock(_mutex);
    _settings = settings;
    // Dropping the stream makes the next seeded identifier start again from the new seed.
    // _uuidCounter is left alone, so counted identifiers carry on.
    _uuidStream.reset();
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
    // A flag, not the text itself, says whether an answer is set.
    _hasAbAnswer = true;
    _abAnswer = json;
}

// The text goes to the native side unparsed, by the same path as a well-formed answer.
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

void JavaSideStandIn::answerFrom(AnswerBook* book) {
    std::lock_guard<std::mutex> lock(_mutex);
    // The pointer is kept but not owned, so the book must outlive its use here; null turns
    // scripted answers off. Load results kept from the previous book are dropped so that they
    // cannot decide a later show.
    _book = book;
    _loadedByScript.clear();
}

std::optional<ScriptedAnswer> JavaSideStandIn::takeScripted(AnswerKind kind) {
    std::lock_guard<std::mutex> lock(_mutex);
    return _book ? _book->take(kind) : std::nullopt;
}

// A show following a scripted successful load reuses that load's answer instead of taking another
// from the book, so one scripted answer covers both. It is erased on use, and the next show
// without a new load asks the book.
std::optional<ScriptedAnswer> JavaSideStandIn::scriptedShow(const std::string& placement) {
    {
        // The lock ends with this block because takeScripted() locks the same mutex.
        std::lock_guard<std::mutex> lock(_mutex);
        auto loaded = _loadedByScript.find(placement);
        if (loaded != _loadedByScript.end()) {
            ScriptedAnswer answer = std::move(loaded->second);
            _loadedByScript.erase(loaded);
            return answer;
        }
    }
    return takeScripted(AnswerKind::Ad);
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
    const std::vector<std::string> encoding = encodingErrors();
    errors.insert(errors.end(), encoding.begin(), encoding.end());
    return errors;
}

std::string JavaSideStandIn::nextUuid() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_settings.uuidMode == JavaSideSettings::UuidMode::Random) return randomUuid();
    if (_settings.uuidMode == JavaSideSettings::UuidMode::Counter) return counterUuid(++_uuidCounter);
    // The stream is created at the first seeded request after a settings change and then kept, so
    // successive identifiers differ.
    if (!_uuidStream) _uuidStream.emplace(_settings.uuidSeed);
    return seededUuid(*_uuidStream);
}

void JavaSideStandIn::answer_set_multitouch_enabled(bool enabled) {
    // The view's touch mode is this side's: a second finger is ignored while it is off.
    engine::Director::getInstance()->getEventDispatcher()->setMultiTouchEnabled(enabled);
    std::lock_guard<std::mutex> lock(_mutex);
    _multitouch = enabled;
}

void JavaSideStandIn::answer_ddna_start(const std::string&, const std::string&, const std::string&) {
    std::lock_guard<std::mutex> lock(_mutex);
    _analyticsStarted = true;
}

void JavaSideStandIn::answer_ddna_create_event(const std::string& eventName) { _analytics.createEvent(eventName); }

void JavaSideStandIn::answer_ddna_create_complex_object() { _analytics.createComplexObject(); }

void JavaSideStandIn::answer_ddna_add_complex_object(const std::string& key) { _analytics.addComplexObject(key); }

void JavaSideStandIn::answer_ddna_create_product() { _analytics.createProduct(); }

void JavaSideStandIn::answer_ddna_add_item(const std::string& itemName, const std::string& itemType, int amount) {
    // Items and currencies carry a whole amount and leave the last field at zero; real currency
    // does the reverse.
    _analytics.addProductLine({ProductLine::Kind::Item, itemName, itemType, amount, 0.0f});
}

void JavaSideStandIn::answer_ddna_add_virtual_currency(const std::string& currencyName, const std::string& currencyType,
                                                       int amount) {
    _analytics.addProductLine({ProductLine::Kind::VirtualCurrency, currencyName, currencyType, amount, 0.0f});
}

void JavaSideStandIn::answer_ddna_set_real_currency(const std::string& currencyType, float amount) {
    _analytics.addProductLine({ProductLine::Kind::RealCurrency, "", currencyType, 0, amount});
}

void JavaSideStandIn::answer_ddna_add_product(const std::string& key) { _analytics.addProduct(key); }

void JavaSideStandIn::answer_ddna_record_event() { _analytics.recordEvent(); }

bool JavaSideStandIn::answer_ddna_is_background_event_upload() { return backgroundUpload(); }

void JavaSideStandIn::answer_ddna_set_background_event_upload(bool enabled) { setBackgroundUpload(enabled); }

std::string JavaSideStandIn::answer_ddna_get_user_id() { return settings().userId; }

void JavaSideStandIn::answer_ddna_request_test_ab_user() {
    // A scripted answer wins over the fixed one and is sent even when no fixed answer is set.
    if (std::optional<ScriptedAnswer> scripted = takeScripted(AnswerKind::Ab)) {
        const std::string json = abAnswerJson(scripted->value);
        _answers.queueAtFrame(
            "javaDDNADidRequestUser", [json] { morvane::javaDDNADidRequestUser(json); }, scripted->frame);
        return;
    }
    std::unique_lock<std::mutex> lock(_mutex);
    // With neither kind of answer the request stays unanswered: no callback is queued.
    if (!_hasAbAnswer) return;
    std::string json = _abAnswer;
    // The answer has been copied, so the lock is released before queueing.
    lock.unlock();
    _answers.queue("javaDDNADidRequestUser", [json] { morvane::javaDDNADidRequestUser(json); });
}

std::string JavaSideStandIn::answer_generate_uuid() { return nextUuid(); }

std::string JavaSideStandIn::answer_get_build_version() { return settings().buildVersion; }

std::string JavaSideStandIn::answer_get_device_name() { return settings().deviceName; }

std::string JavaSideStandIn::answer_get_country_code_by_locale() { return settings().countryByLocale; }

void JavaSideStandIn::answer_native_got_country_by_ip(const std::string& countryCode) {
    std::lock_guard<std::mutex> lock(_mutex);
    _lastCountry = countryCode;
    ++_countryAnswers;
}

void JavaSideStandIn::answer_localnotifications_schedule(int delaySeconds, const std::string& text,
                                                         const std::string& soundName) {
    std::lock_guard<std::mutex> lock(_mutex);
    _notifications.push_back({delaySeconds, text, soundName});
}

void JavaSideStandIn::answer_localnotifications_cancel_all() {
    std::lock_guard<std::mutex> lock(_mutex);
    _notifications.clear();
}

void JavaSideStandIn::answer_af_create_event(const std::string& eventName) { _attribution.createEvent(eventName); }

void JavaSideStandIn::answer_af_track_event() { _attribution.recordEvent(); }

// Reports a load result for the placement. A scripted answer overrides both the silent flag and
// the loaded result, and also sets the frame of the callback.
void JavaSideStandIn::answer_admob_cache_video(const std::string& placement, const std::string& unit) {
    AdScript script = adScript(placement);
    uint64_t frame = 0;
    if (std::optional<ScriptedAnswer> scripted = takeScripted(AnswerKind::Ad)) {
        script.silent = false;
        script.loaded = isOk(*scripted);
        frame = scripted->frame;
        std::lock_guard<std::mutex> lock(_mutex);
        // Only a successful load is remembered for scriptedShow(); after a failed one, a show
        // takes a fresh answer. A second load of the same placement replaces the first.
        if (script.loaded) _loadedByScript[placement] = *scripted;
    }
    if (script.silent) return;
    _answers.queueAtFrame(
        "javaAdMobDidAdFinishedLoading",
        [script, placement, unit] { morvane::javaAdMobDidAdFinishedLoading(script.loaded, placement, unit); }, frame);
}

void JavaSideStandIn::answer_admob_is_ad_ready(const std::string& placement, const std::string& unit) {
    // Readiness comes from the AdScript alone and uses up no scripted answer.
    AdScript script = adScript(placement);
    if (script.silent) return;
    _answers.queue("javaAdMobDidAdIsReady",
                   [script, placement, unit] { morvane::javaAdMobDidAdIsReady(script.ready, placement, unit); });
}

// A scripted failure never starts: the ad ends at once as failed.
void JavaSideStandIn::answer_admob_show(const std::string& placement, const std::string& unit) {
    // Without a scripted answer the start is reported even if endState stands for a failure; only
    // a scripted failure skips it.
    AdScript script = adScript(placement);
    uint64_t frame = 0;
    bool starts = true;
    if (std::optional<ScriptedAnswer> scripted = scriptedShow(placement)) {
        script.silent = false;
        starts = isOk(*scripted);
        script.endState = starts ? kAdWatched : kAdFailed;
        frame = scripted->frame;
    }
    if (script.silent) return;
    // An answer kept since the load may name a frame already past, so the start is moved up to the
    // current boundary count. With an answer for frame 100 and 250 boundaries passed, the ad
    // starts at 250; with showFrames 30 it ends at 280.
    const uint64_t startFrame = std::max(frame, _answers.boundaries());
    if (starts) {
        _answers.queueAtFrame(
            "javaAdMobDidAdStart", [placement, unit] { morvane::javaAdMobDidAdStart(placement, unit); }, startFrame);
    }
    // A negative showFrames counts as zero; cast directly to unsigned, it would become a huge
    // delay.
    const uint64_t showFrames = starts && script.showFrames > 0 ? static_cast<uint64_t>(script.showFrames) : 0;
    _answers.queueAtFrame(
        "javaAdMobDidAdEnd",
        [script, placement, unit] { morvane::javaAdMobDidAdEnd(placement, unit, script.endState); },
        startFrame + showFrames);
}

void JavaSideStandIn::scriptPurchase(const PurchaseScript& script) {
    std::lock_guard<std::mutex> lock(_mutex);
    _purchase = script;
}

std::vector<JavaSideStandIn::PurchaseRequest> JavaSideStandIn::purchaseRequests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _purchaseRequests;
}

bool JavaSideStandIn::answer_store_purchase(int requestId, const std::string& product, int amount) {
    PurchaseScript script;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        script = _purchase;
        // A refusal comes before the request is recorded and before the book is asked, so it
        // leaves no trace and uses up no scripted answer.
        if (script.refuses) return false;
        _purchaseRequests.push_back({requestId, product, amount});
    }
    // A session script's answer comes first: paid, cancelled or failed, once, at its frame.
    if (std::optional<ScriptedAnswer> scripted = takeScripted(AnswerKind::Purchase)) {
        const int state = purchaseState(scripted->value);
        _answers.queueAtFrame(
            "javaStoreDidPurchase", [requestId, state] { morvane::javaStoreDidPurchase(requestId, state); },
            scripted->frame);
        return true;
    }
    // The purchase counts as accepted and is already listed in purchaseRequests(), but no callback
    // follows.
    if (script.silent) return true;
    const uint64_t frames = script.answerFrames > 0 ? static_cast<uint64_t>(script.answerFrames) : 0;
    // The count may differ from one to play a missing or repeated answer: 0 queues nothing, 2
    // queues two callbacks with the same requestId, state and delay.
    for (int i = 0; i < script.answers; ++i) {
        _answers.queue(
            "javaStoreDidPurchase", [requestId, script] { morvane::javaStoreDidPurchase(requestId, script.state); },
            frames);
    }
    return true;
}

}  // namespace host

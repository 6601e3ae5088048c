#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "host/AnswerBook.h"
#include "host/AnswerQueue.h"
#include "host/EventAssembler.h"
#include "host/JournalingHost.h"

namespace host {

// How the stand-in's ad network treats one placement.
struct AdScript {
    bool ready = true;    // answer of admob_is_ad_ready
    bool loaded = true;   // answer of admob_cache_video
    int endState = 0;     // the host's end state, passed on as given (1 interrupted, 2 failed, else watched)
    int showFrames = 30;  // frame boundaries between the start and the end of a shown ad
    bool silent = false;  // never answers anything for this placement
};

// How the stand-in's store answers a purchase request.
struct PurchaseScript {
    int state = 1;         // the answer given: 0 paid, 1 cancelled (the default: no money moves unasked), 2 failed
    int answerFrames = 0;  // frame boundaries before the answer
    int answers = 1;       // how many times the same answer is given (a store that answers twice)
    bool silent = false;   // never answers
    bool refuses = false;  // store_purchase answers false: the request is not taken
};

struct ScheduledNotification {
    int delaySeconds = 0;
    std::string text;
    std::string sound;
};

// The device facts the stand-in answers with.
struct JavaSideSettings {
    // Counting up (tests), random (a real device) or drawn from a stream of `uuidSeed` (a session,
    // whose identifiers repeat with its seed).
    enum class UuidMode { Counter, Random, Seeded };
    std::string buildVersion = "1.0.0";
    std::string deviceName = "linux-host";
    std::string userId = "linux-user";
    std::string countryByLocale = "US";
    UuidMode uuidMode = UuidMode::Random;
    uint32_t uuidSeed = 1;
};

// The app's other side on a desktop: every bridge call is journaled with its arguments, analytics and
// attribution calls are assembled into events, ads, the A/B answer and the country request follow
// scripts, and every answer reaches the game through the native entry points from the answer queue,
// between frames or from a thread of its own, never inside the call that asked. A session script's
// answers (an answer book) come before the scripts: an ad the game asks to see (a rewarded video when
// it asks to load it, any other ad when it asks to show it) and the A/B request take the next
// answer of their kind, due at its frame; requests beyond the book's answers get the scripts' ones.
class JavaSideStandIn : public JournalingHost {
public:
    JavaSideStandIn();
    ~JavaSideStandIn() override;
    JavaSideStandIn(const JavaSideStandIn&) = delete;
    JavaSideStandIn& operator=(const JavaSideStandIn&) = delete;

    // Registers with the bridge and marks a frame boundary at the start of every frame.
    void install();
    void uninstall();

    void setSettings(const JavaSideSettings& settings);
    JavaSideSettings settings() const;

    // Ads: a placement without a script uses the default one.
    void scriptAd(const std::string& placement, const AdScript& script);
    void setDefaultAdScript(const AdScript& script);

    // The store: every purchase request is answered by the script set last.
    void scriptPurchase(const PurchaseScript& script);
    // The requests the store took, oldest first: (request id, product, amount).
    struct PurchaseRequest {
        int requestId = 0;
        std::string product;
        int amount = 0;
    };
    std::vector<PurchaseRequest> purchaseRequests() const;

    // The A/B answer to ddna_request_test_ab_user: none (the default), a JSON text, or any text at all.
    void answerAbWith(const std::string& json);
    void answerAbMalformed(const std::string& text = "{\"parameters\": {\"commonABTesting\"");
    void noAbAnswer();

    // The book the script's answers come from; null: none.
    void answerFrom(AnswerBook* book);

    // Asks the game for the country the way the app's other side does, at a later boundary.
    void requestCountry(uint64_t framesLater = 0);
    std::string lastCountry() const;
    int countryAnswers() const;

    std::vector<ScheduledNotification> notifications() const;
    bool multitouchEnabled() const;
    bool backgroundUpload() const;
    void setBackgroundUpload(bool enabled);
    bool analyticsStarted() const;

    AnswerQueue& answers() { return _answers; }
    std::vector<AssembledEvent> events() const { return _analytics.events(); }
    std::vector<AssembledEvent> attributions() const { return _attribution.events(); }
    // Analytics and attribution protocol errors and non-UTF-8 arguments, each with its source.
    std::vector<std::string> protocolErrors() const;

private:
    // What the stand-in does on the calls it acts on; the journal has them all already.
    void answer_set_multitouch_enabled(bool enabled) override;
    void answer_ddna_start(const std::string& environmentKey, const std::string& collectUrl,
                           const std::string& engageUrl) override;
    void answer_ddna_create_event(const std::string& eventName) override;
    void answer_ddna_create_complex_object() override;
    void answer_ddna_add_complex_object(const std::string& key) override;
    void answer_ddna_create_product() override;
    void answer_ddna_add_item(const std::string& itemName, const std::string& itemType, int amount) override;
    void answer_ddna_add_virtual_currency(const std::string& currencyName, const std::string& currencyType,
                                          int amount) override;
    void answer_ddna_set_real_currency(const std::string& currencyType, float amount) override;
    void answer_ddna_add_product(const std::string& key) override;
    void answer_ddna_record_event() override;
    bool answer_ddna_is_background_event_upload() override;
    void answer_ddna_set_background_event_upload(bool enabled) override;
    std::string answer_ddna_get_user_id() override;
    void answer_ddna_request_test_ab_user() override;
    std::string answer_generate_uuid() override;
    std::string answer_get_build_version() override;
    std::string answer_get_device_name() override;
    std::string answer_get_country_code_by_locale() override;
    void answer_native_got_country_by_ip(const std::string& countryCode) override;
    void answer_localnotifications_schedule(int delaySeconds, const std::string& text,
                                            const std::string& soundName) override;
    void answer_localnotifications_cancel_all() override;
    void answer_af_create_event(const std::string& eventName) override;
    void answer_af_track_event() override;
    void answer_admob_cache_video(const std::string& placement, const std::string& unit) override;
    void answer_admob_is_ad_ready(const std::string& placement, const std::string& unit) override;
    void answer_admob_show(const std::string& placement, const std::string& unit) override;
    bool answer_store_purchase(int requestId, const std::string& product, int amount) override;

    // The typed parameter calls hand their parameter to the event being built.
#define JAVA_SIDE_PARAMETER_ANSWERS(kind, type)                                        \
    void answer_ddna_add_##kind##_param(const std::string& key, type value) override { \
        _analytics.addParameter(key, value);                                           \
    }                                                                                  \
    void answer_af_add_##kind##_param(const std::string& key, type value) override {   \
        _attribution.addParameter(key, value);                                         \
    }
    JAVA_SIDE_PARAMETER_ANSWERS(int, int)
    JAVA_SIDE_PARAMETER_ANSWERS(float, float)
    JAVA_SIDE_PARAMETER_ANSWERS(boolean, bool)
    JAVA_SIDE_PARAMETER_ANSWERS(string, const std::string&)
#undef JAVA_SIDE_PARAMETER_ANSWERS

    AdScript adScript(const std::string& placement) const;
    std::optional<ScriptedAnswer> takeScripted(AnswerKind kind);
    // The script's answer for an ad shown now: the one its loading took, else the next one.
    std::optional<ScriptedAnswer> scriptedShow(const std::string& placement);
    std::string nextUuid();

    EventAssembler _analytics;
    EventAssembler _attribution;
    AnswerQueue _answers;

    mutable std::mutex _mutex;
    JavaSideSettings _settings;
    AdScript _defaultAd;
    std::map<std::string, AdScript> _ads;
    AnswerBook* _book = nullptr;
    std::map<std::string, ScriptedAnswer> _loadedByScript;  // rewarded videos loaded, by placement
    PurchaseScript _purchase;
    std::vector<PurchaseRequest> _purchaseRequests;
    bool _hasAbAnswer = false;
    std::string _abAnswer;
    std::vector<ScheduledNotification> _notifications;
    std::string _lastCountry;
    int _countryAnswers = 0;
    uint64_t _uuidCounter = 0;
    std::optional<engine::random::MinStd> _uuidStream;
    bool _multitouch = false;
    bool _backgroundUpload = true;
    bool _analyticsStarted = false;
    int _frameHook = 0;
};

}  // namespace host

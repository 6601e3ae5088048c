/*
 * Answers the game's HTTP requests from the script instead of a network. The HTTP client owns the
 * transport, which may live longer than the object that installed it, so the two share a link
 * holding the book and the queue. Requests read the link under its mutex and hand their responses
 * to the queue; the destructor empties it under the same mutex, after which requests fail at once.
 */
#include "host/HeadlessNetwork.h"

#include <mutex>

#include "data/CountryLookup.h"
#include "engine/base/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransport.h"

namespace host {

struct HeadlessNetwork::Link {
    std::mutex mutex;
    AnswerBook* book = nullptr;
    AnswerQueue* queue = nullptr;
};

namespace {

constexpr const char* kStandInHost = "geolocation.headless";
constexpr const char* kStandInKey = "headless";
constexpr long kStatusOk = 200;

engine::HttpResponse noNetwork() {
    engine::HttpResponse response;
    response.error = "no network in the headless host";
    return response;
}

// The value goes into the JSON unescaped, which holds because the script reader lets through only
// none or two upper-case letters: DE gives {"countryCode": "DE"}, none gives {}.
engine::HttpResponse countryResponse(const std::string& value) {
    engine::HttpResponse response;
    response.succeeded = true;
    response.statusCode = kStatusOk;
    const std::string body = value == "none" ? "{}" : "{\"countryCode\": \"" + value + "\"}";
    response.body.assign(body.begin(), body.end());
    return response;
}

// The slash after the host keeps a longer host name with the same beginning from matching.
bool isCountryLookup(const std::string& url) {
    const std::string host = engine::Settings::getInstance()->get(morvane::CountryLookup::HOST_SETTING);
    const std::string prefix = "https://" + host + "/";
    return !host.empty() && url.compare(0, prefix.size(), prefix) == 0;
}

class LinkedTransport : public engine::HttpTransport {
public:
    explicit LinkedTransport(std::shared_ptr<HeadlessNetwork::Link> link) : _link(std::move(link)) {}

    void get(const std::string& url, Done done) override {
        std::lock_guard<std::mutex> lock(_link->mutex);
        if (!_link->queue) return done(noNetwork());
        std::optional<ScriptedAnswer> answer;
        // Taking uses the answer up, so only a country lookup may reach for it.
        if (isCountryLookup(url)) answer = _link->book->take(AnswerKind::Country);
        engine::HttpResponse response = answer ? countryResponse(answer->value) : noNetwork();
        _link->queue->queueAtFrame(
            "http " + url, [done = std::move(done), response = std::move(response)] { done(response); },
            answer ? answer->frame : 0);
    }

private:
    std::shared_ptr<HeadlessNetwork::Link> _link;
};

void standInForGeolocation() {
    engine::Settings* settings = engine::Settings::getInstance();
    if (settings->get(morvane::CountryLookup::HOST_SETTING).empty())
        settings->set(morvane::CountryLookup::HOST_SETTING, kStandInHost);
    if (settings->get(morvane::CountryLookup::KEY_SETTING).empty())
        settings->set(morvane::CountryLookup::KEY_SETTING, kStandInKey);
}

}  // namespace

HeadlessNetwork::HeadlessNetwork(AnswerBook& book, AnswerQueue& queue) : _link(std::make_shared<Link>()) {
    // The link is filled before the transport goes in, or the first request could find no queue.
    _link->book = &book;
    _link->queue = &queue;
    if (book.hasAnswers(AnswerKind::Country)) standInForGeolocation();
    engine::HttpClient::getInstance()->setTransport(std::make_unique<LinkedTransport>(_link));
}

HeadlessNetwork::~HeadlessNetwork() {
    std::lock_guard<std::mutex> lock(_link->mutex);
    _link->book = nullptr;
    _link->queue = nullptr;
}

}  // namespace host

/*
 * Records each requested address, hands the request to the transport and passes the answer on
 * through the director. The transport may answer on a thread of its own; posting to the director
 * moves the callback off that thread.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/ResetRegistry.h"
#include "engine/net/CurlHttpTransport.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
HttpClient* s_client = nullptr;
}

HttpClient* HttpClient::getInstance() {
    if (!s_client) {
        s_client = new HttpClient();
        registerSingleton(s_client, "HttpClient");
    }
    return s_client;
}

// The director exists first, so it is reset after the client has stopped its transport.
HttpClient::HttpClient() : _director(Director::getInstance()), _transport(std::make_unique<CurlHttpTransport>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::get(const std::string& url, Callback callback) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _requests.push_back(url);
    }
    // The lambda captures the director rather than this client, so a late answer does not touch
    // the client.
    Director* director = _director;
    _transport->get(url, [director, callback = std::move(callback)](HttpResponse response) {
        if (!callback) return;
        director->post([callback, response = std::move(response)] { callback(response); });
    });
}

void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
    // Null leaves the current transport in place. Replacing the libcurl one joins its thread and
    // drops its waiting requests.
    if (transport) _transport = std::move(transport);
}

std::vector<std::string> HttpClient::requests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

}  // namespace engine

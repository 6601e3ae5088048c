#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

class Director;

// Asynchronous GET requests. The answer reaches the callback on the main thread, in a frame that is
// not paused; without an answer the callback is never called. Requests are journaled.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static HttpClient* getInstance();
    ~HttpClient();

    void get(const std::string& url, Callback callback);

    // The transport is libcurl unless replaced (tests).
    void setTransport(std::unique_ptr<HttpTransport> transport);
    HttpTransport& transport() { return *_transport; }

    std::vector<std::string> requests() const;
    void waitUntilIdle() { _transport->waitUntilIdle(); }

private:
    HttpClient();

    Director* _director;
    std::unique_ptr<HttpTransport> _transport;
    mutable std::mutex _mutex;
    std::vector<std::string> _requests;
};

}  // namespace engine

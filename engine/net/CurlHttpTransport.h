#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/HttpTransport.h"

namespace engine {

// GET over libcurl, one request after the other on a thread of its own (started with the first
// request). HTTP and HTTPS only, no redirects, bounded time and body size. Requests still waiting
// when the transport goes are dropped, and one in progress is cut off.
class CurlHttpTransport : public HttpTransport {
public:
    static constexpr size_t kMaxBodyBytes = 1 << 20;
    static constexpr long kTimeoutSeconds = 20;

    CurlHttpTransport() = default;
    ~CurlHttpTransport() override;

    void get(const std::string& url, Done done) override;
    void waitUntilIdle() override;

private:
    struct Request {
        std::string url;
        Done done;
    };

    void loop();
    HttpResponse perform(const std::string& url);

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Request> _queue;
    bool _busy = false;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

}  // namespace engine

#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    bool succeeded = false;  // an HTTP answer arrived (whatever its status)
    long statusCode = 0;     // 0 without an answer
    std::vector<char> body;
    std::string error;  // why there is no answer

    std::string bodyText() const { return std::string(body.begin(), body.end()); }
};

// Carries GET requests for the HTTP client. `done` is called at most once, from any thread; a
// transport that never calls it models a server that never answers.
class HttpTransport {
public:
    using Done = std::function<void(HttpResponse)>;
    virtual ~HttpTransport() = default;
    virtual void get(const std::string& url, Done done) = 0;
    // Blocks until every request handed over so far has been answered or given up.
    virtual void waitUntilIdle() {}
};

}  // namespace engine

/*
 * Runs the HTTP client end to end, through libcurl and real sockets, against a small server in the
 * same process. Each test starts a LoopbackServer with a canned reply, then fetch() sends a GET to
 * its URL, waits for the transfer to finish and runs one Director frame, which is when the
 * callback fires. The answer is kept together with the id of the thread that ran the callback, so
 * the tests can check delivery as well as content. The server thread handles one connection and
 * ends.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/CurlHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "tests/support/TestEnvironment.h"

using engine::HttpClient;
using engine::HttpResponse;

namespace {

// A one-request HTTP server on 127.0.0.1 and a port the system picks. It reads the request head and
// writes `reply` verbatim (nothing: it closes without answering).
class LoopbackServer {
public:
    // Listens before the thread starts, so url() is usable as soon as the constructor returns and
    // an early connection waits in the backlog.
    explicit LoopbackServer(std::string reply) : _reply(std::move(reply)) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(_listener, 1) != 0 ||
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot open the loopback server";
            // Leaves _thread unstarted, so the destructor has nothing to join and closes the
            // socket if there is one.
            return;
        }
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { serveOne(); });
    }
    // Joins before closing because serveOne() still uses _listener. The join lasts until a client
    // has connected, so a test has to send its request.
    ~LoopbackServer() {
        if (_thread.joinable()) _thread.join();
        if (_listener >= 0) ::close(_listener);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    // The request head, once the server is done.
    std::string request() {
        // The server thread fills _request without a lock; joining first makes the read free of
        // races.
        if (_thread.joinable()) _thread.join();
        return _request;
    }

private:
    void serveOne() {
        int client = ::accept(_listener, nullptr, nullptr);
        if (client < 0) return;
        char buffer[1024];
        // The head may arrive in several pieces, so the search runs over everything received so
        // far.
        while (_request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            _request.append(buffer, static_cast<size_t>(n));
        }
        size_t sent = 0;
        while (sent < _reply.size()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error return; a SIGPIPE
            // would end the whole test program.
            ssize_t n = ::send(client, _reply.data() + sent, _reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::close(client);
    }

    std::string _reply;
    std::string _request;
    int _listener = -1;
    unsigned short _port = 0;
    std::thread _thread;
};

struct Answer {
    HttpResponse response;
    std::thread::id thread;
};

// Sends one GET through libcurl and returns what reached the callback, frame by frame.
std::optional<Answer> fetch(const std::string& url) {
    HttpClient::getInstance()->setTransport(std::make_unique<engine::CurlHttpTransport>());
    std::optional<Answer> answer;
    // The callback writes to a local by reference, so it has to run before fetch() returns; the
    // mainLoop() call below sees to that.
    HttpClient::getInstance()->get(url, [&](const HttpResponse& r) { answer = Answer{r, std::this_thread::get_id()}; });
    HttpClient::getInstance()->waitUntilIdle();
    EXPECT_FALSE(answer) << "the answer waits for a frame";
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    return answer;
}

}  // namespace

TEST(HttpClientThreaded, LoopbackServerAnswerReachesTheMainThread) {
    // The explicit length keeps the zero byte: 20 characters of JSON, the NUL and '!' make 22, the
    // Content-Length sent below.
    const std::string body("{\"countryCode\":\"DE\"}\0!", 22);
    LoopbackServer server(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 22\r\n"
        "Connection: close\r\n\r\n" +
        body);
    auto answer = fetch(server.url("/json/?key=k&fields=countryCode"));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->response.succeeded) << answer->response.error;
    EXPECT_EQ(answer->response.statusCode, 200);
    EXPECT_EQ(answer->response.bodyText(), body);
    EXPECT_EQ(answer->thread, std::this_thread::get_id());
    // rfind with position 0 matches only at the start, so this checks the request line as a
    // prefix.
    EXPECT_EQ(server.request().rfind("GET /json/?key=k&fields=countryCode HTTP/1.1\r\n", 0), 0u);
}

TEST(HttpClientThreaded, ErrorStatusAndBrokenAnswersStillReachTheCallback) {
    {
        LoopbackServer server("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        auto answer = fetch(server.url("/"));
        ASSERT_TRUE(answer);
        // succeeded tells that an HTTP answer arrived, whatever its status; a 500 still counts.
        EXPECT_TRUE(answer->response.succeeded);
        EXPECT_EQ(answer->response.statusCode, 500);
    }
    {
        // With an empty reply the connection closes before any status line, so the status stays 0
        // and error holds the reason.
        LoopbackServer server("");
        auto answer = fetch(server.url("/"));
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->response.succeeded);
        EXPECT_EQ(answer->response.statusCode, 0);
        EXPECT_FALSE(answer->response.error.empty());
        EXPECT_EQ(answer->thread, std::this_thread::get_id());
    }
}

/*
 * Tests the HTTP client over a canned transport that answers by the beginning of the address,
 * without a network. Requests return at once, and their callbacks run in a later frame of the
 * director's loop, so each test steps frames before it looks at the results.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/net/CannedHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "tests/support/TestEnvironment.h"

using engine::HttpClient;
using engine::HttpResponse;

namespace {

using testsupport::stepFrames;

}  // namespace

TEST(HttpClient, CannedAnswersArriveInTheNextFrame) {
    auto& canned = testsupport::cannedHttp();
    canned.answer("https://geo.example/json/", 200, "{\"countryCode\":\"FR\"}");
    // The second request begins with both registered addresses and gets this longer one's 500.
    canned.answer("https://geo.example/json/?key=bad", 500, "");
    std::vector<std::string> answers;
    auto record = [&](const HttpResponse& r) {
        answers.push_back(std::to_string(r.statusCode) + " " + r.bodyText() + (r.succeeded ? "" : " failed"));
    };
    HttpClient::getInstance()->get("https://geo.example/json/?key=k&fields=countryCode", record);
    HttpClient::getInstance()->get("https://geo.example/json/?key=bad&fields=countryCode", record);
    // No canned address fits this one, so no third answer comes, yet the request is still
    // recorded.
    HttpClient::getInstance()->get("https://elsewhere.example/", record);
    EXPECT_TRUE(answers.empty()) << "never inside the request";
    stepFrames(1);
    // "500 " has no " failed" after it: succeeded tells that an answer arrived, not that its
    // status was good.
    EXPECT_EQ(answers, (std::vector<std::string>{"200 {\"countryCode\":\"FR\"}", "500 "}));
    EXPECT_EQ(HttpClient::getInstance()->requests(),
              (std::vector<std::string>{"https://geo.example/json/?key=k&fields=countryCode",
                                        "https://geo.example/json/?key=bad&fields=countryCode",
                                        "https://elsewhere.example/"}));
}

TEST(HttpClient, SilentAddressesNeverAnswer) {
    testsupport::cannedHttp().answer("https://geo.example/", 200, "{}");
    // The silent address is more specific than the answering one above and takes precedence over
    // it.
    testsupport::cannedHttp().neverAnswer("https://geo.example/json/");
    int calls = 0;
    HttpClient::getInstance()->get("https://geo.example/json/?key=k", [&](const HttpResponse&) { ++calls; });
    stepFrames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(HttpClient::getInstance()->requests().size(), 1u);
}

TEST(HttpClient, AnswerWaitsWhileTheMainLoopIsPaused) {
    testsupport::cannedHttp().answer("http://a/", 204, "");
    auto* director = engine::Director::getInstance();
    std::optional<long> status;
    director->pauseMainLoop();
    HttpClient::getInstance()->get("http://a/", [&](const HttpResponse& r) { status = r.statusCode; });
    // Frames stepped during the pause do not use the answer up; the first frame after the resume
    // delivers it.
    stepFrames(5);
    EXPECT_FALSE(status);
    director->resumeMainLoop();
    stepFrames(1);
    EXPECT_EQ(status, 204);
}

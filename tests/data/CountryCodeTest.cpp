/*
 * Checks how the player's country is looked up over HTTP, stored and reported to the app's other
 * side, along with a few other answers DataManager gives about the player. The fixture sets the
 * service's host and key, and tests prepare a canned HTTP answer, ask, step some frames and then
 * read the stored code, the reported code and the request list. A stored empty code means that the
 * lookup failed for good, while the not-initialized marker means that nothing has been stored.
 * Restarting the process shows what survives in the store.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/LocalizableManager.h"
#include "data/CountryLookup.h"
#include "data/DataManager.h"
#include "engine/base/Settings.h"
#include "engine/io/FileUtils.h"
#include "engine/net/CannedHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransport.h"
#include "engine/scene/DeviceLanguage.h"
#include "gamekit/GameServices.h"
#include "host/JavaSideStandIn.h"
#include "platform/NativeCallbacks.h"
#include "tests/support/SmallStack.h"
#include "tests/support/TestEnvironment.h"

using morvane::CountryLookup;
using morvane::DataManager;

namespace {

constexpr const char* kHost = "geo.example";
constexpr const char* kKey = "abcDEF123456789";
// Spelled out in full rather than built from the two constants above, so it must be changed
// together with them.
const std::string kAddress = "https://geo.example/json/?key=abcDEF123456789&fields=countryCode";

class CountryCode : public ::testing::Test {
protected:
    // Settings come before the first use of DataManager. One test also calls this by hand after a
    // restart.
    void SetUp() override {
        configure(kHost, kKey);
        DataManager::getInstance();
    }

    static void configure(const std::string& host, const std::string& key) {
        engine::Settings::getInstance()->set(CountryLookup::HOST_SETTING, host);
        engine::Settings::getInstance()->set(CountryLookup::KEY_SETTING, key);
    }

    // The app's other side asks; the request and its answer take a few frames.
    static void askForTheCountry() {
        morvane::javaDidRequestCountryByIP();
        testsupport::stepFrames(3);
    }

    static DataManager* data() { return DataManager::getInstance(); }
    static host::JavaSideStandIn& side() { return testsupport::javaSide(); }
    static std::vector<std::string> requests() { return engine::HttpClient::getInstance()->requests(); }
};

}  // namespace

// One request, then none: the second process finds the stored code and reports it without using
// the network.
TEST_F(CountryCode, TheFirstRequestLooksUpOnceThenTheStoredCodeAnswers) {
    testsupport::cannedHttp().answer(kAddress, 200, "{\"countryCode\":\"FR\"}");
    // With nothing stored, getCountryCode returns the marker, while getLocalPlayerCountry turns
    // that into an empty string.
    EXPECT_EQ(data()->getCountryCode(), DataManager::COUNTRY_NOT_INITIALIZED);
    EXPECT_EQ(data()->getLocalPlayerCountry(), "");

    askForTheCountry();
    EXPECT_EQ(requests(), std::vector<std::string>{kAddress});
    EXPECT_EQ(data()->getCountryCode(), "FR");
    EXPECT_EQ(data()->getLocalPlayerCountry(), "FR");
    EXPECT_EQ(side().lastCountry(), "FR");

    testsupport::restartProcess();
    DataManager::getInstance();
    askForTheCountry();
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(side().lastCountry(), "FR");
    // The count covers the new process alone; the answer given before the restart is not in it.
    EXPECT_EQ(side().countryAnswers(), 1);
}

// The stored field serves three checks: the code in the store, the code reported to the other
// side, and, by being empty or not, whether one log line is expected or none.
struct AnswerCase {
    const char* what;
    long status;
    std::string body;
    std::string stored;  // "" after a failure: the lookup is never asked again
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.what; }

class CountryAnswer : public CountryCode, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(CountryAnswer, IsStoredOrFailsForGood) {
    const AnswerCase& c = GetParam();
    testsupport::cannedHttp().answer(kAddress, c.status, c.body);
    testsupport::LogCapture log;
    askForTheCountry();
    EXPECT_EQ(data()->getCountryCode(), c.stored);
    EXPECT_EQ(side().countryAnswers(), 1);
    EXPECT_EQ(side().lastCountry(), c.stored);
    EXPECT_EQ(log.lines().size(), c.stored.empty() ? 1u : 0u);

    testsupport::restartProcess();
    // Sets the host and key again. With them missing no request would be made either, so the empty
    // list below would not prove that the stored answer prevented it.
    SetUp();
    askForTheCountry();
    EXPECT_TRUE(requests().empty()) << "an answer, even an unreadable one, is never asked again";
    EXPECT_EQ(side().countryAnswers(), 1) << "the new process answers once";
    EXPECT_EQ(side().lastCountry(), c.stored);
}

// Several rows carry a usable "JP" and differ from the good one in a single respect. The server
// error is refused for its status alone. The lower-case code is refused, not converted. In the
// last row the padding by itself is as long as the limit, so the whole body exceeds it and the
// size decides.
INSTANTIATE_TEST_SUITE_P(Answers, CountryAnswer,
                         ::testing::Values(AnswerCase{"ACountry", 200, "{\"countryCode\":\"JP\"}", "JP"},
                                           AnswerCase{"AServerError", 500, "{\"countryCode\":\"JP\"}", ""},
                                           AnswerCase{"NotFound", 404, "", ""},
                                           AnswerCase{"AnAnswerWithoutACountry", 200, "{\"status\":\"fail\"}", ""},
                                           AnswerCase{"NoJson", 200, "<html>busy</html>", ""},
                                           AnswerCase{"NotAnObject", 200, "[\"JP\"]", ""},
                                           AnswerCase{"ACountryThatIsNoText", 200, "{\"countryCode\":81}", ""},
                                           AnswerCase{"LowerCase", 200, "{\"countryCode\":\"jp\"}", ""},
                                           AnswerCase{"ThreeLetters", 200, "{\"countryCode\":\"JPN\"}", ""},
                                           AnswerCase{"APath", 200, "{\"countryCode\":\"../\"}", ""},
                                           AnswerCase{"TooLong", 200,
                                                      "{\"countryCode\":\"JP\",\"pad\":\"" +
                                                          std::string(CountryLookup::MAX_ANSWER_BYTES, 'x') + "\"}",
                                                      ""}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.what); });

// Hands a response straight to read, with only the error text set, so no request or stored value
// is involved.
TEST_F(CountryCode, NoAnswerAtAllIsAFailure) {
    engine::HttpResponse none;
    none.error = "could not resolve host";
    testsupport::LogCapture log;
    const CountryLookup::Answer answer = CountryLookup::read(none);
    EXPECT_EQ(answer.outcome, CountryLookup::Outcome::Failed);
    EXPECT_EQ(answer.code, "");
    EXPECT_EQ(log.lines().size(), 1u);
}

// The body is as large as an accepted answer may be and consists of nesting. A reader that
// recursed through all of it would exhaust the small stack, so it has to stop at its depth limit,
// here 128 levels.
TEST_F(CountryCode, AnAnswerNestedAsDeepAsItsSizeAllowsIsRefusedOnASmallStack) {
    engine::HttpResponse deep;
    deep.succeeded = true;
    deep.statusCode = 200;
    const std::string body = testsupport::deeplyNestedJson(CountryLookup::MAX_ANSWER_BYTES);
    deep.body.assign(body.begin(), body.end());
    testsupport::LogCapture log;
    // Starts with a successful answer, so the checks below pass only if read really ran and
    // replaced it.
    CountryLookup::Answer answer{CountryLookup::Outcome::Code, "JP"};
    testsupport::runOnSmallStack([&] { answer = CountryLookup::read(deep); });
    EXPECT_EQ(answer.outcome, CountryLookup::Outcome::Failed);
    EXPECT_EQ(answer.code, "");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("CountryLookup: answer refused, not a JSON object (nested deeper than 128 levels"), 1u);
}

// Covers settings that are missing or do not fit into an address. An ampersand in the key would
// add a second "fields" parameter, and a slash or question mark in the host would change the path.
TEST_F(CountryCode, WithoutTheServiceSettingsNothingIsAskedNorStored) {
    const struct {
        const char* host;
        const char* key;
    } cases[] = {{"", ""}, {kHost, ""}, {"", kKey}, {kHost, "abc&fields=x"}, {"geo.example/evil?", kKey}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " / " + c.key);
        configure(c.host, c.key);
        testsupport::LogCapture log;
        askForTheCountry();
        EXPECT_TRUE(requests().empty());
        EXPECT_EQ(log.lines().size(), 1u);
        // An empty key is skipped because searching for an empty string succeeds at position 0,
        // which would fail the check.
        if (*c.key) {
            EXPECT_EQ(log.lines()[0].find(c.key), std::string::npos) << "the key is never logged";
        }
        EXPECT_EQ(side().lastCountry(), "");
        // The marker stays, unlike the empty code that a failed lookup stores, so the country can
        // still be asked for once the settings are right.
        EXPECT_EQ(data()->getCountryCode(), DataManager::COUNTRY_NOT_INITIALIZED);
    }
}

// The absent code and the empty one are separate rows, as they are different states in the store;
// both belong to neither tier. A real code can also be in neither, as ES shows.
TEST_F(CountryCode, TierListsFollowTheStoredCode) {
    const struct {
        std::optional<std::string> code;
        bool top;
        bool bottom;
    } cases[] = {{std::nullopt, false, false}, {"", false, false},  {"US", true, false}, {"SG", true, false},
                 {"VN", false, true},          {"TR", false, true}, {"ES", false, false}};
    for (const auto& c : cases) {
        if (c.code) {
            data()->setStringForKey(DataManager::countryCodeKey(), *c.code);
        } else {
            data()->deleteValueForKey(DataManager::countryCodeKey());
        }
        EXPECT_EQ(data()->isTopTierCountry(), c.top) << c.code.value_or("absent");
        EXPECT_EQ(data()->isBottomTierCountry(), c.bottom) << c.code.value_or("absent");
    }
}

TEST_F(CountryCode, ThePlayersNameFallsBackToTheLastKnownNameThenToMe) {
    // The last fallback is a localized text, so the language files and the locale must be in place
    // before the first name is asked for.
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::fixturePath());
    engine::FileUtils::getInstance()->setSearchPaths({"localization"});
    engine::DeviceLanguage::setCurrent(engine::LanguageType::ENGLISH);
    morvane::LocalizableManager::getInstance()->setLocale();
    gamekit::GameServices* kit = gamekit::GameServices::getInstance();
    EXPECT_EQ(data()->getLocalPlayerName(), "Me");

    kit->setPlayerAccountField("display_name", "Kaede");
    kit->signIn(true);
    // The sign-in answer is held on the kit's thread until this call, so the name is not available
    // before it.
    kit->thread().releaseAll();
    EXPECT_EQ(data()->getLocalPlayerName(), "Kaede");
    // Reading the name above also stored it, which is what the signed-out player gets back below.
    EXPECT_EQ(data()->getStringForKey(DataManager::playerNameKey()), "Kaede");

    kit->signOut();
    EXPECT_EQ(data()->getLocalPlayerName(), "Kaede") << "a signed-out player keeps the last name";
}

// Asking is not a plain query: each call counts as a visit, so the first two calls answer no and
// the third and fourth yes.
TEST_F(CountryCode, MenuInterstitialsFromTheThirdVisit) {
    std::vector<bool> answers;
    for (int visit = 0; visit < 4; ++visit) answers.push_back(data()->canShowInterstitialOnMenu());
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, true}));
    data()->interstitialOnMenuSuccess();
    // The visit count is already past the third, so it is the reported success that turns the
    // answer to no. The splash and game-over questions are answered no at this point too.
    EXPECT_FALSE(data()->canShowInterstitialOnMenu());
    EXPECT_FALSE(data()->canShowInterstitialOnSplash());
    EXPECT_FALSE(data()->canShowInterstitialOnGameOver());
}

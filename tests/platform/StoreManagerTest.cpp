/*
 * Plays the store's part in a purchase and checks that the caller gets one answer per accepted
 * request. A script set on the Java side decides how the next request is treated; purchase()
 * records a request with its own id, and the answer comes back during later frames. Until then the
 * purchase counts as pending and blocks another one. Requests that are turned down return false
 * and leave nothing pending.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/JavaSideStandIn.h"
#include "platform/Bridge.h"
#include "platform/NativeCallbacks.h"
#include "platform/StoreManager.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using testsupport::javaSide;
using testsupport::stepFrames;

class StoreManagerTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::runEmptyScene(); }

    static StoreManager* store() { return StoreManager::getInstance(); }
    // The callback holds a pointer to the fixture and appends to its list, so the length of the
    // list tells how often the caller was answered.
    StoreManager::Callback record() {
        return [this](StoreManager::PurchaseState state) { answers.push_back(state); };
    }
    // The second argument is how many times the store answers the same request; 2 stands for a
    // store that repeats itself.
    static host::PurchaseScript answering(int state, int answers = 1) {
        host::PurchaseScript script;
        script.state = state;
        script.answers = answers;
        return script;
    }

    std::vector<StoreManager::PurchaseState> answers;
};

TEST_F(StoreManagerTest, EachStoreAnswerReachesTheCallerOnceBetweenFrames) {
    const StoreManager::PurchaseState states[] = {StoreManager::PURCHASED, StoreManager::CANCELLED,
                                                  StoreManager::FAILED};
    for (StoreManager::PurchaseState state : states) {
        answers.clear();
        javaSide().scriptPurchase(answering(state));
        ASSERT_TRUE(store()->purchase(StoreManager::hardCurrencyProductId(), 7, record()));
        EXPECT_TRUE(answers.empty()) << "never inside the request";
        stepFrames(2);
        EXPECT_EQ(answers, std::vector<StoreManager::PurchaseState>{state});
        EXPECT_FALSE(store()->isPurchasePending());
    }
    const auto requests = javaSide().purchaseRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].product, "HARD_CURRENCY");
    EXPECT_EQ(requests[0].amount, 7);
    // The ids must differ between purchases, because an answer is matched to its request by id
    // alone.
    EXPECT_NE(requests[0].requestId, requests[1].requestId);
}

TEST_F(StoreManagerTest, ASecondAnswerToTheSameRequestIsIgnored) {
    testsupport::LogCapture log;
    javaSide().scriptPurchase(answering(StoreManager::PURCHASED, 2));
    ASSERT_TRUE(store()->purchase("HARD_CURRENCY", 3, record()));
    stepFrames(3);
    EXPECT_EQ(answers, std::vector<StoreManager::PurchaseState>{StoreManager::PURCHASED});
    // The first answer ends the wait, so the second finds no request with its id. It is logged,
    // and the caller's list stays at one entry.
    EXPECT_EQ(log.count("no such purchase waits"), 1u);
}

TEST_F(StoreManagerTest, AnswersToUnknownRequestsOrOfUnknownStatesChangeNothing) {
    testsupport::LogCapture log;
    // A silent store accepts the request and never answers by itself, which leaves the test to
    // send each answer by hand.
    host::PurchaseScript silent;
    silent.silent = true;
    javaSide().scriptPurchase(silent);
    ASSERT_TRUE(store()->purchase("HARD_CURRENCY", 3, record()));
    const int id = javaSide().purchaseRequests().back().requestId;
    // Two answers that must not count: a known state for an id never handed out, then the right id
    // with a state that does not exist. Each logs one "ignored" line and the purchase goes on
    // waiting, so the real answer further down still arrives.
    javaStoreDidPurchase(id + 100, StoreManager::PURCHASED);
    javaStoreDidPurchase(id, 7);
    stepFrames(1);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(store()->isPurchasePending()) << "an unknown state leaves the store its real answer";
    EXPECT_EQ(log.count("ignored"), 2u);
    javaStoreDidPurchase(id, StoreManager::CANCELLED);
    stepFrames(1);
    EXPECT_EQ(answers, std::vector<StoreManager::PurchaseState>{StoreManager::CANCELLED});
}

TEST_F(StoreManagerTest, OnePurchaseWaitsAtATime) {
    testsupport::LogCapture log;
    javaSide().scriptPurchase(answering(StoreManager::PURCHASED));
    ASSERT_TRUE(store()->purchase("HARD_CURRENCY", 3, record()));
    // Turned down inside the manager: the store's request list stays at one entry.
    EXPECT_FALSE(store()->purchase("HARD_CURRENCY", 3, record()));
    EXPECT_EQ(javaSide().purchaseRequests().size(), 1u);
    stepFrames(1);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(store()->purchase("HARD_CURRENCY", 3, record())) << "free again once answered";
}

TEST_F(StoreManagerTest, NothingIsAskedOfAStorelessHostOrForNothing) {
    testsupport::LogCapture log;
    // An amount of 0 is refused before the store hears of it, as the empty request list shows.
    EXPECT_FALSE(store()->purchase("HARD_CURRENCY", 0, record()));
    EXPECT_TRUE(javaSide().purchaseRequests().empty());
    host::PurchaseScript refusing;
    refusing.refuses = true;
    javaSide().scriptPurchase(refusing);
    EXPECT_FALSE(store()->purchase("HARD_CURRENCY", 2, record()));
    EXPECT_FALSE(store()->isPurchasePending());
    Bridge::registerHost(nullptr);
    EXPECT_FALSE(store()->purchase("HARD_CURRENCY", 2, record()));
    EXPECT_FALSE(store()->isPurchasePending());
    javaSide().install();
    // One line for each refusal: the zero amount, the store that refuses and the missing host.
    EXPECT_EQ(log.count("StoreManager"), 3u);
}

}  // namespace
}  // namespace morvane

/*
 * Drives GameState::nextEntities at a fixed frame step over small made-up levels and checks which
 * entity types it orders and when. A test builds a level map with maxima and chains, calls
 * start(), which must come first because it makes the state and the layer, and then calls step()
 * or steps(). Each step feeds the orders back into the layer, so the room left under a maximum
 * depends on what earlier steps spawned and what has left since. Results travel as "step:type"
 * texts, which lets a whole run be compared as one string.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "engine/base/Random.h"
#include "run/ActionEntity.h"
#include "run/ActionEntityLayer.h"
#include "run/GameState.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/TestEnvironment.h"

using morvane::ActionEntity;
using morvane::AEClassification;
using morvane::GameState;
using testsupport::ChainLink;

namespace {

// Sixty steps make a second. At the 300 m per second that these tests count on, one step covers 5
// m, so a chain distance of 40 m is about 8 steps.
constexpr float STEP = 1.0f / 60.0f;

// A run of the picker over a level: every order becomes an entity on the layer, and an entity leaves
// after `lifetime` steps (0: never), as if it had run out of the window.
class SpawnPickerTest : public ::testing::Test {
protected:
    // May be called again within a test: it replaces state and layer and restarts the step count,
    // so the new run numbers its orders from 1. It does not seed the random streams; a test that
    // needs repeatable draws seeds them before calling this.
    void start(const engine::ValueMap& level, int entityLifetime = 0) {
        testsupport::chooseLevel({level}, 0);
        state = GameState::create();
        layer = morvane::ActionEntityLayer::create();
        state->setEntityLayer(layer.get());
        state->setState(morvane::RUNNING);
        lifetime = entityLifetime;
        stepNumber = 0;
    }
    // One step: the run state moves, then the picker runs; the orders of the step, as "step:type".
    std::vector<std::string> step(bool blocked = false) {
        ++stepNumber;
        // The order matters: the distance moves on, then old entities leave, then the picker
        // looks. A slot freed in a step can be filled in that same step: with a lifetime of 45,
        // the archer born at step 100 leaves at 145 and the next one comes at 145.
        state->update(STEP);
        leaveOldEntities();
        std::vector<std::string> spawned;
        for (const GameState::EntitySpawn& order : state->nextEntities(blocked)) {
            EXPECT_TRUE(order.randomPlacement);
            EXPECT_EQ(order.lane, 0);
            EXPECT_TRUE(order.heightFactor == 0.0f || order.heightFactor == 0.5f);
            ActionEntity* entity = ActionEntity::createWithType(order.type);
            layer->addEntity(entity, 0, -1);
            bornAt[entity] = stepNumber;
            spawned.push_back(std::to_string(stepNumber) + ":" + std::to_string(order.type));
        }
        return spawned;
    }
    std::vector<std::string> steps(int count) {
        std::vector<std::string> all;
        for (int i = 0; i < count; ++i) {
            for (std::string& order : step()) all.push_back(std::move(order));
        }
        return all;
    }
    void leaveOldEntities() {
        if (lifetime == 0) return;
        // A copy of the list, since erase() below takes entities off the layer while the loop is
        // still running.
        const morvane::ActionEntityLayer::Entities all = layer->getEntities();
        for (ActionEntity* entity : all) {
            if (stepNumber - bornAt[entity] >= lifetime) {
                bornAt.erase(entity);
                entity->erase(ActionEntity::LEFT_ALIVE_WINDOW);
            }
        }
    }
    static engine::ValueMap level() { return testsupport::runLevel("PRIMARY_MODE", "1", "1"); }
    static std::string joined(const std::vector<std::string>& items) {
        std::ostringstream text;
        for (size_t i = 0; i < items.size(); ++i) text << (i ? " " : "") << items[i];
        return text.str();
    }

    engine::RefPtr<GameState> state;
    engine::RefPtr<morvane::ActionEntityLayer> layer;
    std::map<ActionEntity*, int> bornAt;
    int lifetime = 0;
    int stepNumber = 0;
};

// Pins the full sequence for one seed, with three categories side by side. Enemies start at step
// 100, boxes at 150 and LIFE at 250, which is 500, 750 and 1250 m. Boxes then come every 45 steps,
// because their 100 m chain (20 steps) is shorter than the 45 steps the single allowed box stays.
// LIFE comes 60 or 61 steps apart, as its 300 m outlast the entity.
TEST_F(SpawnPickerTest, AFixtureChainGivesTheSameSpawnsOverTwoThousandSteps) {
    engine::ValueMap fixture = level();
    testsupport::setMaximum(fixture, "enemies", "SWORDMAN", 2);
    testsupport::setMaximum(fixture, "enemies", "ARCHER", 1);
    testsupport::setChain(fixture, "enemies", "SWORDMAN", {{"ARCHER", 0.5, 30}, {"SWORDMAN", 0.5, 20}});
    testsupport::setChain(fixture, "enemies", "ARCHER", {{"SWORDMAN", 0.7, 40}});
    testsupport::setMaximum(fixture, "collectibles", "LIFE", 1);
    testsupport::setChain(fixture, "collectibles", "LIFE", {{"LIFE", 1.0, 300}});
    testsupport::setMaximum(fixture, "obstacles", "BOX", 1);
    testsupport::setChain(fixture, "obstacles", "BOX", {{"BOX", 0.25, 100}});
    engine::random::seedAll(20231114);
    start(fixture, 45);
    std::vector<std::string> spawns;
    for (int i = 0; i < 2000; ++i) {
        for (std::string& order : step()) spawns.push_back(std::move(order));
        // What the limits promise, whatever the draws.
        ASSERT_LE(layer->countEntitiesWithType(16), 2);
        ASSERT_LE(layer->countEntitiesWithType(21), 1);
        ASSERT_LE(layer->countEntitiesWithType(48), 1);
        ASSERT_LE(layer->countEntitiesWithType(59), 1);
    }
    // "step:type" of every order. Written by this test's run; regenerate it on purpose when a rule of
    // the picker or of the random streams changes.
    const std::string expected =
        "100:21 101:16 105:16 145:21 150:59 154:16 190:21 191:16 195:59 199:16 236:16 240:59 243:21 250:48 "
        "252:16 285:59 288:21 297:16 302:16 311:48 330:59 333:21 342:16 372:48 375:59 378:21 387:16 392:16 "
        "420:59 432:16 432:48 437:16 465:59 477:16 484:21 493:16 493:48 510:59 529:21 538:16 554:48 555:59 "
        "574:21 600:59 615:48 619:21 628:16 645:59 664:21 673:16 676:48 678:16 690:59 718:16 723:16 730:21 "
        "735:59 737:48 763:16 775:21 780:59 784:16 798:48 820:21 825:59 829:16 858:48 865:21 870:59 874:16 "
        "910:21 915:59 919:16 919:48 924:16 955:21 960:59 964:16 980:48 1000:21 1005:59 1009:16 1014:16 "
        "1041:48 1050:59 1054:16 1059:16 1095:59 1099:16 1102:48 1106:21 1115:16 1140:59 1144:16 1151:21 "
        "1160:16 1163:48 1185:59 1196:21 1197:16 1205:16 1224:48 1230:59 1241:21 1275:59 1285:48 1286:21 "
        "1287:16 1292:16 1320:59 1331:21 1340:16 1345:16 1346:48 1365:59 1385:16 1390:16 1407:48 1410:59 "
        "1430:16 1435:16 1442:21 1455:59 1468:48 1475:16 1487:21 1496:16 1500:59 1529:48 1532:21 1533:16 "
        "1545:59 1577:21 1586:16 1590:48 1590:59 1591:16 1622:21 1631:16 1635:59 1650:48 1667:21 1676:16 "
        "1680:59 1681:16 1711:48 1721:16 1725:59 1728:21 1737:16 1766:16 1770:59 1772:48 1782:16 1789:21 "
        "1811:16 1815:59 1827:16 1833:48 1856:16 1860:59 1872:16 1894:48 1901:16 1905:59 1908:21 1950:59 "
        "1953:21 1955:48 1962:16 1967:16 1995:59 1998:21";
    EXPECT_EQ(joined(spawns), expected);
}

TEST_F(SpawnPickerTest, TheSameSeedsGiveTheSameSpawnsAndOthersDoNot) {
    engine::ValueMap fixture = level();
    testsupport::setMaximum(fixture, "enemies", "SWORDMAN", 3);
    testsupport::setMaximum(fixture, "enemies", "SPEARMAN", 3);
    testsupport::setChain(fixture, "enemies", "SWORDMAN", {{"SPEARMAN", 0.5, 10}, {"SWORDMAN", 0.5, 10}});
    testsupport::setChain(fixture, "enemies", "SPEARMAN", {{"SWORDMAN", 0.5, 10}, {"SPEARMAN", 0.4, 10}});
    std::vector<std::string> runs;
    for (uint32_t seed : {5u, 5u, 6u}) {
        engine::random::seedAll(seed);
        // Each seed gets a new state; without it the second run would carry on from the distance
        // and pending types of the first, and the two could not be compared.
        start(fixture, 30);
        runs.push_back(joined(steps(1000)));
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], runs[2]);
}

TEST_F(SpawnPickerTest, NothingSpawnsBeforeTheFirstDistanceOrOutsideTheRunningPhase) {
    engine::ValueMap fixture = level();
    testsupport::setMaximum(fixture, "enemies", "SWORDMAN", 5);
    testsupport::setChain(fixture, "enemies", "SWORDMAN", {{"SWORDMAN", 1.0, 0}});
    start(fixture);
    // 500 m at 5 m a step: the first spawn is the step after the distance passes 500.
    float distance = 0.0f;
    // Counted by repeated float addition rather than as 500 / 5, since rounding in the sum decides
    // whether step 100 or 101 is the first one past 500.
    int first = 0;
    while (!(distance > 500.0f)) {
        distance += 300.0f * STEP;
        ++first;
    }
    const std::vector<std::string> spawns = steps(first + 2);
    ASSERT_FALSE(spawns.empty());
    EXPECT_EQ(spawns.front(), std::to_string(first) + ":16");
    // Meters 0: one more on each following step.
    EXPECT_EQ(spawns.size(), 3u);
    // Only 3 of the 5 allowed swordmen are out and the chain distance is 0, so an order would be
    // due here; the empty result comes from the phase.
    state->setState(morvane::ENDING);
    EXPECT_TRUE(step().empty());
    state->setState(morvane::PAUSED);
    EXPECT_TRUE(step().empty());
}

TEST_F(SpawnPickerTest, APendingTypeAtItsMaximumWaitsUntilOneLeaves) {
    engine::ValueMap fixture = level();
    testsupport::setMaximum(fixture, "enemies", "SWORDMAN", 2);
    testsupport::setChain(fixture, "enemies", "SWORDMAN", {{"SWORDMAN", 1.0, 0}});
    start(fixture);
    // The first two spawns fill the maximum at steps 100 and 101. The third is chosen but finds no
    // room, so it stays pending for the remaining 49 steps instead of being dropped or drawn
    // again.
    std::vector<std::string> spawns = steps(150);
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(state->getPendingType(AEClassification::ENEMY), 16);
    // Blocked steps draw nothing.
    const uint64_t rand48 = engine::random::rand48().state();
    const std::mt19937 shared = engine::random::sharedEngine();
    EXPECT_TRUE(step().empty());
    EXPECT_EQ(engine::random::rand48().state(), rand48);
    EXPECT_EQ(engine::random::sharedEngine(), shared);
    layer->getEnemies()[0]->erase(ActionEntity::LEFT_ALIVE_WINDOW);
    spawns = step();
    EXPECT_EQ(spawns.size(), 1u);
}

TEST_F(SpawnPickerTest, ABlockedStepChangesNothingAndDrawsNothing) {
    engine::ValueMap fixture = level();
    testsupport::setMaximum(fixture, "enemies", "SWORDMAN", 9);
    testsupport::setChain(fixture, "enemies", "SWORDMAN", {{"SWORDMAN", 1.0, 0}});
    start(fixture);
    for (int i = 0; i < 200; ++i) {
        const uint64_t rand48 = engine::random::rand48().state();
        const std::mt19937 shared = engine::random::sharedEngine();
        EXPECT_TRUE(step(true).empty());
        EXPECT_EQ(engine::random::rand48().state(), rand48);
        EXPECT_EQ(engine::random::sharedEngine(), shared);
    }
    EXPECT_EQ(state->getPendingType(AEClassification::ENEMY), 0);
    // Blocked steps build up no backlog: the first open step gives one order, not one for each
    // step missed.
    EXPECT_EQ(step().size(), 1u);
}

TEST_F(SpawnPickerTest, AChainThatMatchesNothingEndsAndTheNextTypeIsDrawnAfresh) {
    engine::ValueMap fixture = level();
    testsupport::setMaximum(fixture, "enemies", "SWORDMAN", 500);
    testsupport::setMaximum(fixture, "enemies", "ARCHER", 500);
    // Probabilities summing to 0: every walk ends without a match.
    testsupport::setChain(fixture, "enemies", "SWORDMAN", {{"ARCHER", 0.0, 1000}});
    start(fixture);
    std::vector<std::string> spawns = steps(200);
    // The 1000 m in the chain entry makes a wrong match visible: it would hold the next spawn back
    // for 200 steps, while only about 100 are left after the first spawn.
    ASSERT_GT(spawns.size(), 50u);
    // Each spawn ended its chain: the next one came the step after, of a freshly drawn type.
    EXPECT_EQ(state->getPendingType(AEClassification::ENEMY), 0);
    std::set<std::string> types;
    for (const std::string& order : spawns) types.insert(order.substr(order.find(':') + 1));
    EXPECT_EQ(types, (std::set<std::string>{"16", "21"}));
}

// WIZARD is named by a chain but has no maximum in this level. Kept as the pending type it could
// not be placed, and enemies would stop after the first swordman.
TEST_F(SpawnPickerTest, AChainToATypeWithoutAMaximumEndsThereInsteadOfBlockingTheCategory) {
    engine::ValueMap fixture = level();
    testsupport::setMaximum(fixture, "enemies", "SWORDMAN", 500);
    testsupport::setChain(fixture, "enemies", "SWORDMAN", {{"WIZARD", 1.0, 0}});
    // Capturing begins before start(), so the message is counted whether it is logged during setup
    // or at a spawn. It must come once in total, although 101 swordmen share the same chain entry.
    testsupport::LogCapture log;
    start(fixture);
    const std::vector<std::string> spawns = steps(200);
    // Every step from the first spawn on.
    EXPECT_EQ(spawns.size(), 101u);
    EXPECT_EQ(log.count("chains to type 23, which has no maximum"), 1u);
}

TEST_F(SpawnPickerTest, EmptyTypeListsAndHeldBackCategoriesNeverSpawn) {
    engine::ValueMap fixture = level();
    // A maximum of 0 leaves the enemies with nothing to draw. VESSEL does have room and is kept
    // back by the tutorial step alone.
    testsupport::setMaximum(fixture, "enemies", "SWORDMAN", 0);
    testsupport::setMaximum(fixture, "others", "VESSEL", 3);
    testsupport::setChain(fixture, "others", "VESSEL", {{"VESSEL", 1.0, 0}});
    start(fixture);
    morvane::TutorialManager* tutorials = morvane::TutorialManager::getInstance();
    tutorials->running = true;
    tutorials->currentId = morvane::TutorialManager::BASICS;
    tutorials->currentStep = 3;
    EXPECT_TRUE(steps(400).empty());
    // The training dummies' step lets the props come.
    tutorials->currentStep = 9;
    // The vessel appears in the very next step after 400 held-back ones, so being held back does
    // not restart the distance it waits for.
    const std::vector<std::string> spawns = steps(1);
    EXPECT_EQ(spawns, (std::vector<std::string>{"401:63"}));
}

TEST_F(SpawnPickerTest, TournamentsGetAtMostTwoRivalsAfterTwentySeconds) {
    engine::ValueMap tournament = testsupport::runLevel("TOURNAMENT_MODE", "medium", "1");
    testsupport::setMaximum(tournament, "enemies", "SWORDMAN", 1000);
    testsupport::setChain(tournament, "enemies", "SWORDMAN", {{"SWORDMAN", 1.0, 0}});
    int rivalsEarly = 0;
    int rivalsTotal = 0;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        engine::random::seedAll(seed);
        start(tournament, 60);
        for (int i = 0; i < 6000; ++i) {
            for (const std::string& order : step()) {
                const bool rival = order.substr(order.find(':') + 1) == "37";
                rivalsTotal += rival;
                rivalsEarly += rival && !(state->getRunTime() > 20.0f);
            }
        }
        EXPECT_LE(state->getRivalAppearances(), 2);
    }
    EXPECT_EQ(rivalsEarly, 0);
    // Six or more rivals in five runs mean that at least one run had two, so the limit of 2 is
    // really reached and not just kept.
    EXPECT_GT(rivalsTotal, 5);
    // A story run never draws for a rival.
    engine::ValueMap story = level();
    testsupport::setMaximum(story, "enemies", "SWORDMAN", 1000);
    testsupport::setChain(story, "enemies", "SWORDMAN", {{"SWORDMAN", 1.0, 0}});
    start(story, 60);
    // 3000 steps are 50 seconds, well past the 20 second mark, so a missing type 37 is not due to
    // a run that ends too soon.
    for (const std::string& order : steps(3000)) EXPECT_EQ(order.substr(order.find(':') + 1), "16");
}

}  // namespace

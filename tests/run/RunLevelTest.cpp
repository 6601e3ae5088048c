#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/NavigationManager.h"
#include "app/ScreenMetrics.h"
#include "characters/Character.h"
#include "data/PlayerData.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/BridgeJournal.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/GameLayer.h"
#include "run/GameMission.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"
#include "runscreens/TutorialStepLayer.h"
#include "stages/ParallaxLayer.h"
#include "tests/support/KindRun.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/RunHarness.h"
#include "tests/support/TestEnvironment.h"

using morvane::GameScene;
using testsupport::RunHarness;
using testsupport::TracedStep;

namespace {

using Mode = morvane::LevelLoader::Info::Mode;

// Right-half taps every 10 frames for a minute: they page the dialogues and strike the walkers.
std::string tapScript() {
    std::string script = "# strikes\n";
    for (int frame = 10; frame < 3600; frame += 10) script += std::to_string(frame) + " tap 800 400\n";
    return script;
}

// The parameters every mission event carries, and those of the events that end a mission.
const std::set<std::string> kMissionKeys = {"missionHeroName",
                                            "missionHeroLevel",
                                            "missionHeroStatStrength",
                                            "missionHeroStatToughness",
                                            "missionHeroStatDexterity",
                                            "missionLevelStatStrength",
                                            "missionLevelStatToughness",
                                            "missionLevelStatDexterity",
                                            "missionCategory",
                                            "missionDifficulty",
                                            "missionClear",
                                            "missionShape",
                                            "missionGoalType",
                                            "missionType",
                                            "missionLabel",
                                            "missionName",
                                            "missionContinue",
                                            "missionID",
                                            "missionGoal",
                                            "isTutorial"};
const std::set<std::string> kEndKeys = {"missionGoalAchieved", "missionHitsReceived"};

struct Results {
    int opened = 0;
    bool completed = false;
    bool firstClear = false;
};

// Story level 1-1 with its dialogues: kill three walkers, two at most at a time; level 1-2 locked
// behind it. The results screen is a recorder that pauses the run as the real one does.
class RunLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ValueMap level = testsupport::runLevel("PRIMARY_MODE", "1", "1");
        testsupport::setMaximum(level, "enemies", "SWORDMAN", 2);
        testsupport::setChain(level, "enemies", "START", {{"SWORDMAN", 1.0, 40.0}});
        testsupport::setChain(level, "enemies", "SWORDMAN", {{"SWORDMAN", 1.0, 40.0}});
        levels = {level, testsupport::runLevel("PRIMARY_MODE", "1", "2")};
        GameScene::Screens screens;
        screens.results = [this](GameScene* scene, bool completed, bool firstClear) {
            results = {results.opened + 1, completed, firstClear};
            scene->getGameState()->setState(morvane::PAUSED);
        };
        GameScene::setScreens(screens);
    }
    void TearDown() override { GameScene::setScreens({}); }

    // Opens the level under the tap script.
    GameScene* open(RunHarness& harness, const std::string& script) {
        harness.loadLevels(levels);
        harness.chooseLevel("PRIMARY_MODE", "1", "1");
        // The hero's saved model, for its stats.
        morvane::PlayerData::getInstance()->load();
        std::string error;
        EXPECT_TRUE(harness.useScript(script, error)) << error;
        return harness.openRun();
    }
    // Frames until the run reaches the phase, at most `frames`.
    static bool runUntil(RunHarness& harness, morvane::GameStatePhase phase, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            if (harness.scene()->getGameState()->getPhase() == phase) return true;
            harness.run(1);
        }
        return harness.scene()->getGameState()->getPhase() == phase;
    }
    // Frames until the results screen opens, at most `frames`.
    bool runUntilResults(RunHarness& harness, int frames) {
        for (int frame = 0; frame < frames && results.opened == 0; ++frame) harness.run(1);
        return results.opened > 0;
    }
    static std::vector<std::string> eventNames(const RunHarness& harness) {
        std::vector<std::string> names;
        for (const host::AssembledEvent& event : harness.analytics()) {
            if (event.name.rfind("mission", 0) == 0) names.push_back(event.name);
        }
        return names;
    }
    static std::optional<host::AssembledEvent> lastEvent(const RunHarness& harness, const std::string& name) {
        const std::vector<host::AssembledEvent> events = harness.analytics();
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->name == name) return *it;
        }
        return std::nullopt;
    }
    // The run's own parameters of an event (the analytics service adds its common ones).
    static std::set<std::string> keysOf(const host::AssembledEvent& event) {
        std::set<std::string> keys;
        for (const std::string& key : event.parameterKeys()) {
            if (key.rfind("mission", 0) == 0 || key == "isTutorial") keys.insert(key);
        }
        return keys;
    }
    static size_t linesWith(const RunHarness& harness, const std::string& text) {
        const std::vector<std::string>& lines = harness.trace();
        return static_cast<size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    // Wins the level by taps from the same saved progress every time (the level still to clear); the
    // hash of its trace.
    uint64_t playToVictory() {
        for (const char* key : {"WORLDSTATE_1 - 1 - 1", "WORLDSTATE_1 - 1 - 2"})
            engine::KeyValueStore::getInstance()->deleteValueForKey(key);
        results = {};
        RunHarness harness;
        open(harness, tapScript());
        EXPECT_TRUE(runUntilResults(harness, 3600));
        harness.run(5);
        return harness.traceHash();
    }

    std::vector<engine::ValueMap> levels;
    Results results;
};

TEST_F(RunLevelTest, ScriptedTapsWinTheLevelWithItsRewardsProgressAndAnalytics) {
    RunHarness harness;
    GameScene* scene = open(harness, tapScript());
    const int xpBefore = morvane::PlayerData::getInstance()->getXP();
    const int coinsBefore = morvane::PlayerData::getInstance()->getMainCurrency();
    ASSERT_TRUE(runUntilResults(harness, 3600));

    EXPECT_EQ(results.opened, 1);
    EXPECT_TRUE(results.completed);
    EXPECT_TRUE(results.firstClear);
    EXPECT_EQ(scene->getGameState()->getMission()->count, 3);
    morvane::PlayerData* profile = morvane::PlayerData::getInstance();
    EXPECT_EQ(profile->getXP() - xpBefore, 100) << "the whole experience on a first clear";
    EXPECT_EQ(profile->getMainCurrency() - coinsBefore, scene->getGameState()->getMainCurrency());
    morvane::WorldState* world = morvane::WorldState::getInstance();
    EXPECT_EQ(world->getLevelData(Mode::PRIMARY_MODE, "1", "1").state, morvane::LevelState::COMPLETED);
    EXPECT_EQ(world->getLevelData(Mode::PRIMARY_MODE, "1", "2").state, morvane::LevelState::UNLOCKED);

    EXPECT_EQ(eventNames(harness), (std::vector<std::string>{"missionStarted", "missionCompleted"}));
    const std::optional<host::AssembledEvent> started = lastEvent(harness, "missionStarted");
    ASSERT_TRUE(started);
    EXPECT_EQ(keysOf(*started), kMissionKeys);
    const std::optional<host::AssembledEvent> completed = lastEvent(harness, "missionCompleted");
    ASSERT_TRUE(completed);
    std::set<std::string> completedKeys = kMissionKeys;
    completedKeys.insert(kEndKeys.begin(), kEndKeys.end());
    completedKeys.insert("missionRank");
    EXPECT_EQ(keysOf(*completed), completedKeys);
    EXPECT_EQ(completed->parameter("missionID")->value, started->parameter("missionID")->value);
    EXPECT_EQ(host::describe(completed->parameter("missionGoalAchieved")->value), "3");

    // The dialogue was read, then the run went through its phases to the end.
    EXPECT_EQ(linesWith(harness, "run-phase paused"), 2u) << "the dialogue and the results";
    EXPECT_EQ(linesWith(harness, "run-result won first xp 100"), 1u);
}

TEST_F(RunLevelTest, AFallIntoAPitLosesTheLevelOnceAndAReviveRunsAgain) {
    RunHarness harness;
    GameScene* scene = open(harness, tapScript());
    ASSERT_TRUE(runUntil(harness, morvane::RUNNING, 1200));
    // The ground gives way under the hero.
    morvane::Character* hero = scene->getActionLayer()->getCharacter();
    scene->getActionLayer()->getGroundLayer()->removeAllChildrenWithCleanup(true);
    ASSERT_TRUE(runUntilResults(harness, 600));
    EXPECT_EQ(results.opened, 1);
    EXPECT_FALSE(results.completed);
    EXPECT_FALSE(results.firstClear);
    EXPECT_EQ(scene->getGameState()->getDeaths(), 1);
    EXPECT_EQ(eventNames(harness), (std::vector<std::string>{"missionStarted", "missionFailed"}));
    const std::optional<host::AssembledEvent> failed = lastEvent(harness, "missionFailed");
    ASSERT_TRUE(failed);
    std::set<std::string> failedKeys = kMissionKeys;
    failedKeys.insert(kEndKeys.begin(), kEndKeys.end());
    EXPECT_EQ(keysOf(*failed), failedKeys);
    EXPECT_EQ(morvane::WorldState::getInstance()->getLevelData(Mode::PRIMARY_MODE, "1", "2").state,
              morvane::LevelState::LOCKED);

    scene->revive(50.0f);
    EXPECT_EQ(scene->getGameState()->getPhase(), morvane::REVIVING);
    ASSERT_TRUE(runUntil(harness, morvane::RUNNING, 600));
    EXPECT_EQ(hero->hp, hero->maxHP() / 2);
    EXPECT_EQ(scene->getGameState()->getLife(), hero->hp);
    const std::optional<host::AssembledEvent> again = lastEvent(harness, "missionStarted");
    ASSERT_TRUE(again);
    EXPECT_EQ(host::describe(again->parameter("missionContinue")->value), "true");
    EXPECT_EQ(linesWith(harness, "run-phase reviving"), 1u);
}

TEST_F(RunLevelTest, TheWonLevelGivesTheSameTraceTwiceAndInAFreshProcess) {
    const uint64_t first = playToVictory();
    const uint64_t second = playToVictory();
    testsupport::restartProcess();
    SetUp();
    const uint64_t fresh = playToVictory();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, fresh);
}

// The level won by each hero class with its own victory show (the fruit, the dummy and its sais,
// the roller), its three side objectives met (the best rank doubles the run's coins and gems), a gem
// thrown into the run: the run ends exactly once, every coin and gem still about flies to the hero,
// and the profile is credited twice what the run collected.
TEST_F(RunLevelTest, EachHeroClassWinsTheLevelWithItsShowAndTheBestRankDoublesItsRewards) {
    testsupport::addMiniMission(levels[0], "KILL_ENEMIES", 3);
    testsupport::addMiniMission(levels[0], "RECEIVED_SHOT_HITS", 1);
    testsupport::addMiniMission(levels[0], "LIMITED_BOSS_ENCOUNTERS", 1);
    morvane::NavigationManager* navigation = morvane::NavigationManager::getInstance();
    const morvane::Card::Id chosen = navigation->character;
    const struct {
        const char* name;
        morvane::Card::Id card;
        morvane::AEClassification::Type hero;
    } classes[] = {{"swordman", morvane::Card::Id(3), 1},
                   {"saiwoman", morvane::Card::Id(6), 3},
                   {"boroller", morvane::Card::Id(9), 5}};
    for (const auto& heroClass : classes) {
        SCOPED_TRACE(heroClass.name);
        results = {};
        for (const char* key : {"WORLDSTATE_1 - 1 - 1", "WORLDSTATE_1 - 1 - 2"})
            engine::KeyValueStore::getInstance()->deleteValueForKey(key);
        RunHarness harness;
        navigation->character = heroClass.card;
        GameScene* scene = open(harness, tapScript());
        morvane::PlayerData* profile = morvane::PlayerData::getInstance();
        const int coinsBefore = profile->getMainCurrency();
        const int gemsBefore = profile->getHardCurrency();
        ASSERT_TRUE(runUntil(harness, morvane::RUNNING, 1200));
        morvane::ActionLayer* action = scene->getActionLayer();
        ASSERT_EQ(action->getCharacter()->getType(), heroClass.hero);
        morvane::ActionEntity* gem = morvane::ActionEntity::createWithType(47);
        action->getEntityLayer()->addEntity(gem, 0, -1);
        gem->setPosition(700.0f, 500.0f);
        ASSERT_TRUE(runUntilResults(harness, 3600));
        EXPECT_EQ(results.opened, 1);
        EXPECT_TRUE(results.completed);
        EXPECT_EQ(scene->getVictoryShowsFinished(), 1);
        EXPECT_EQ(linesWith(harness, "run-phase finished"), 1u);
        morvane::GameState* state = scene->getGameState();
        EXPECT_EQ(state->getRankIndex(), 0);
        EXPECT_GT(state->getMainCurrency(), 0);
        EXPECT_EQ(state->getHardCurrency(), 1);
        EXPECT_TRUE(action->getEntityLayer()->getCollectibles().empty()) << "all flew to the hero";
        EXPECT_EQ(profile->getMainCurrency() - coinsBefore, 2 * state->getMainCurrency());
        EXPECT_EQ(profile->getHardCurrency() - gemsBefore, 2 * state->getHardCurrency());
    }
    navigation->character = chosen;
}

// The first tutorial level won: its dialogue after the win comes first, the victory only once it is
// read; a tutorial credits nothing and is never a first clear. The basics are taught already, so no
// tutorial holds the level's spawning back.
TEST_F(RunLevelTest, ATutorialWinReadsItsDialogueBeforeTheVictoryAndCreditsNothing) {
    morvane::TutorialManager::getInstance()->setTutorialDone(morvane::TutorialManager::BASICS);
    engine::ValueMap tutorial = levels[0];
    tutorial["mode"] = "TUTORIAL_MODE";
    levels = {tutorial};
    RunHarness harness;
    harness.loadLevels(levels);
    harness.chooseLevel("TUTORIAL_MODE", "1", "1");
    morvane::PlayerData::getInstance()->load();
    std::string error;
    ASSERT_TRUE(harness.useScript(tapScript(), error)) << error;
    harness.openRun();
    const int xpBefore = morvane::PlayerData::getInstance()->getXP();
    ASSERT_TRUE(runUntilResults(harness, 3600));
    EXPECT_TRUE(results.completed);
    EXPECT_FALSE(results.firstClear);
    EXPECT_EQ(morvane::PlayerData::getInstance()->getXP(), xpBefore);
    std::vector<std::string> phases;
    for (const std::string& line : harness.trace()) {
        const size_t at = line.find("run-phase ");
        if (at != std::string::npos) phases.push_back(line.substr(at + 10));
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"paused", "before-start", "intro", "running", "paused", "running",
                                                "ending", "finished", "paused"}));
    EXPECT_EQ(linesWith(harness, "run-result won again xp 0 coins 0 gems 0"), 1u);
}

// A level with its own tutorial starts it as it begins running, its steps on the run scene, and
// gives it up when the scene goes; any other level starts none.
TEST_F(RunLevelTest, TheLevelsOwnTutorialStartsAsItRunsAndIsGivenUpWithTheScene) {
    morvane::TutorialManager* tutorials = morvane::TutorialManager::getInstance();
    const struct {
        const char* mode;
        const char* world;
        const char* level;
        morvane::TutorialManager::Id started;
    } cases[] = {
        {"TUTORIAL_MODE", "1", "1", morvane::TutorialManager::BASICS},
        {"PRIMARY_MODE", "2", "3", morvane::TutorialManager::FLIGHT},
        {"PRIMARY_MODE", "2", "4", morvane::TutorialManager::NONE},
    };
    for (const auto& levelCase : cases) {
        engine::ValueMap level = levels[0];
        level["mode"] = levelCase.mode;
        level["world"] = levelCase.world;
        level["name"] = levelCase.level;
        tutorials->currentId = morvane::TutorialManager::NONE;
        {
            RunHarness harness;
            harness.loadLevels({level});
            harness.chooseLevel(levelCase.mode, levelCase.world, levelCase.level);
            morvane::PlayerData::getInstance()->load();
            std::string error;
            ASSERT_TRUE(harness.useScript(tapScript(), error)) << error;
            GameScene* scene = harness.openRun();
            ASSERT_TRUE(runUntil(harness, morvane::RUNNING, 1200)) << levelCase.level;
            harness.run(1);
            EXPECT_EQ(tutorials->currentId, levelCase.started) << levelCase.level;
            EXPECT_EQ(tutorials->running, levelCase.started != morvane::TutorialManager::NONE);
            if (tutorials->running) {
                EXPECT_EQ(tutorials->getStepLayer()->getParent(), scene);
            }
            engine::Director::getInstance()->replaceScene(engine::Scene::create());
            harness.run(2);
            EXPECT_FALSE(tutorials->running) << "given up with its scene";
        }
    }
}

// The tutorial level brings its entities in 5 m beyond the visible window; any other level at the
// spawn window's edge, even once the basics tutorial has run in this process.
TEST_F(RunLevelTest, OnlyTheTutorialLevelSpawnsFiveMetresBeyondTheWindow) {
    morvane::TutorialManager* tutorials = morvane::TutorialManager::getInstance();
    tutorials->setTutorialDone(morvane::TutorialManager::BASICS);
    tutorials->currentId = morvane::TutorialManager::BASICS;
    // Both read once the run's window is set.
    const struct {
        const char* mode;
        float (*spawnX)();
    } cases[] = {
        {"TUTORIAL_MODE", [] { return morvane::GameLayer::ActionWindow().getMaxX() + 5.0f * morvane::getPTMRatio(); }},
        {"PRIMARY_MODE", [] { return morvane::GameLayer::SpawnWindow().getMaxX(); }},
    };
    for (const auto& spawnCase : cases) {
        engine::ValueMap level = levels[0];
        level["mode"] = spawnCase.mode;
        RunHarness harness;
        harness.loadLevels({level});
        harness.chooseLevel(spawnCase.mode, "1", "1");
        morvane::PlayerData::getInstance()->load();
        std::string error;
        ASSERT_TRUE(harness.useScript(tapScript(), error)) << error;
        harness.openRun();
        const morvane::ActionEntityLayer* entities = harness.scene()->getGameState()->getEntityLayer();
        for (int frame = 0; frame < 3600 && entities->getEnemies().empty(); ++frame) harness.run(1);
        ASSERT_FALSE(entities->getEnemies().empty()) << spawnCase.mode;
        // Within the step's scroll of where it was put.
        EXPECT_NEAR(entities->getEnemies().front()->getPositionX(), spawnCase.spawnX(), morvane::getPTMRatio())
            << spawnCase.mode;
    }
}

// The tutorial level of training dummies, won by breaking three of them with strikes and jumps
// onto them; it credits nothing.
TEST_F(RunLevelTest, TheTutorialIsWonByBreakingThreeDummies) {
    engine::ValueMap tutorial = testsupport::runLevel("TUTORIAL_MODE", "1", "1");
    testsupport::setMission(tutorial, "TUTORIAL", 3);
    testsupport::setMaximum(tutorial, "others", "DUMMY", 1);
    testsupport::setChain(tutorial, "others", "START", {{"DUMMY", 1.0, 20.0}});
    testsupport::setChain(tutorial, "others", "DUMMY", {{"DUMMY", 1.0, 20.0}});
    levels = {tutorial};
    // Strikes every 10 frames, a jump every 40 between them.
    std::string script;
    for (int frame = 10; frame < 3600; frame += 5) {
        if (frame % 10 == 0) script += std::to_string(frame) + " tap 800 400\n";
        if (frame % 40 == 25) script += std::to_string(frame) + " tap 200 400\n";
    }
    RunHarness harness;
    harness.loadLevels(levels);
    harness.chooseLevel("TUTORIAL_MODE", "1", "1");
    morvane::PlayerData::getInstance()->load();
    // A replay, with the basics done: the level plays without the tutorial's steps.
    morvane::TutorialManager::getInstance()->setTutorialDone(morvane::TutorialManager::BASICS);
    std::string error;
    ASSERT_TRUE(harness.useScript(script, error)) << error;
    GameScene* scene = harness.openRun();
    ASSERT_TRUE(runUntilResults(harness, 3600));
    EXPECT_TRUE(results.completed);
    EXPECT_EQ(scene->getGameState()->getMission()->count, 3);
    EXPECT_EQ(linesWith(harness, "run-result won again xp 0 coins 0 gems 0"), 1u);
    // A dummy jumped onto breaks with a hit-stop (the world barely moves for a few steps); one struck
    // breaks without.
    std::vector<TracedStep> steps;
    for (const std::string& line : harness.stepLines()) steps.push_back(TracedStep::parse(line));
    int stomped = 0;
    int struck = 0;
    for (size_t i = 1; i + 2 < steps.size(); ++i) {
        // Gone, or replaced at once by the next one far ahead.
        const TracedStep::Entity* dummy = steps[i - 1].first(65);
        const TracedStep::Entity* next = steps[i].first(65);
        if (!dummy || (next && next->x <= dummy->x)) continue;
        const float moved = steps[i + 2].distance - steps[i + 1].distance;
        ++(moved < 1.0f ? stomped : struck);
    }
    EXPECT_EQ(stomped + struck, 3);
    EXPECT_GT(stomped, 0);
    EXPECT_GT(struck, 0);
}

// The roofs with their gaps: walkers keep coming (no metres between them), and none is ever
// spawned on a step whose spawn point has a gap within 16 m, while the steps without one spawn.
TEST_F(RunLevelTest, NoWalkerIsSpawnedWithinSixteenMetresOfAGap) {
    engine::ValueMap roofs = testsupport::runLevel("PRIMARY_MODE", "1", "2");
    roofs["stage"] = "ROOFS";
    const auto link = [](std::initializer_list<std::pair<const char*, double>> next) {
        engine::ValueMap map;
        for (const auto& [id, probability] : next) map[id] = probability;
        return map;
    };
    roofs["linkable_info"] = engine::ValueMap{{"0", link({{"1", 0.5}, {"2", 0.5}})},
                                              {"1", link({{"3", 1.0}})},
                                              {"2", link({{"1000", 1.0}})},
                                              {"3", link({{"1", 1.0}})},
                                              {"1000", link({{"2", 1.0}})}};
    testsupport::setMission(roofs, "KILL_ENEMIES", 1000000);
    testsupport::setMaximum(roofs, "enemies", "SWORDMAN", 1000);
    testsupport::setChain(roofs, "enemies", "START", {{"SWORDMAN", 1.0, 0.0}});
    testsupport::setChain(roofs, "enemies", "SWORDMAN", {{"SWORDMAN", 1.0, 0.0}});
    RunHarness harness;
    harness.loadLevels({roofs});
    harness.chooseLevel("PRIMARY_MODE", "1", "2");
    morvane::PlayerData::getInstance()->load();
    std::string error;
    ASSERT_TRUE(harness.useScript(tapScript(), error)) << error;
    GameScene* scene = harness.openRun();
    ASSERT_TRUE(runUntil(harness, morvane::RUNNING, 600));
    morvane::ActionLayer* action = scene->getActionLayer();
    const float x0 = morvane::GameLayer::SpawnWindow().getMaxX();
    std::set<const morvane::ActionEntity*> seen;
    int blockedSteps = 0;
    int spawningSteps = 0;
    for (int frame = 0; frame < 600; ++frame) {
        action->getCharacter()->setIsInvulnerable(true);
        harness.run(1);
        int spawned = 0;
        for (const morvane::ActionEntity* enemy : action->getEntityLayer()->getEnemies())
            spawned += seen.insert(enemy).second;
        // The ground does not move between the step's spawn and the end of the frame.
        if (action->getGroundLayer()->hasGapNear(x0)) {
            ++blockedSteps;
            EXPECT_EQ(spawned, 0) << "frame " << frame;
        } else if (spawned > 0) {
            ++spawningSteps;
        }
    }
    EXPECT_GT(blockedSteps, 0);
    EXPECT_GT(spawningSteps, 0);
}

}  // namespace

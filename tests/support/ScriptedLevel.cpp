/*
 * Plays one level on a RunHarness and answers questions about it, either from the live scene or
 * from the trace and sound journal. The constructor does the whole setup and opens the run, but no
 * frame is played before a call to until or harness.run. The scene, and with it the layer, hero
 * and state, is looked up anew at each call, which gives null when there is none.
 */
#include "tests/support/ScriptedLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/ScreenMetrics.h"
#include "characters/Character.h"
#include "data/PlayerData.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "tests/support/RunFixtures.h"

namespace testsupport {

engine::ValueMap bossLevel(const std::string& stage) {
    engine::ValueMap level = runLevel("SECONDARY_MODE", "1", "1");
    level["stage"] = stage;
    // Mission, maximum and chain have to agree: one boss to kill, one allowed, and a single link
    // of probability 1.0 that leads to it.
    setMission(level, "KILL_BOSS", 1);
    setMaximum(level, "enemies", "BOSS", 1);
    setChain(level, "enemies", "START", {{"BOSS", 1.0, 10.0}});
    return level;
}

ScriptedLevel::ScriptedLevel(const engine::ValueMap& level, const std::string& script, uint32_t seed) : harness(seed) {
    // The hook is set for GameScene as a whole and captures `this`, so it must be in place before
    // the run opens and must not outlive this object.
    morvane::GameScene::Screens screens;
    screens.results = [this](morvane::GameScene* scene, bool won, bool) {
        ++resultsOpened;
        completed = won;
        scene->getGameState()->setState(morvane::PAUSED);
    };
    morvane::GameScene::setScreens(screens);
    harness.loadLevels({level});
    harness.chooseLevel(level.at("mode").asString(), level.at("world").asString(), level.at("name").asString());
    // The hero's saved model, for its stats.
    morvane::PlayerData::getInstance()->load();
    std::string error;
    // A refused script marks the test as failed but does not stop it: the run still opens, with no
    // input.
    EXPECT_TRUE(harness.useScript(script, error)) << error;
    harness.openRun();
}

// This body runs before the harness member is destroyed, so the hook is already gone when the run
// scene is torn down.
ScriptedLevel::~ScriptedLevel() { morvane::GameScene::setScreens({}); }

// `done` is asked before each frame and once more at the end, so a condition that already holds
// plays no frame. With `frames` 2 and a condition that stays false it is asked three times; it
// should have no side effects.
bool ScriptedLevel::until(const std::function<bool()>& done, int frames) {
    for (int frame = 0; frame < frames && !done(); ++frame) harness.run(1);
    return done();
}

morvane::ActionLayer* ScriptedLevel::layer() const {
    morvane::GameScene* scene = harness.scene();
    return scene ? scene->getActionLayer() : nullptr;
}

morvane::Character* ScriptedLevel::hero() const { return layer() ? layer()->getCharacter() : nullptr; }

morvane::GameState* ScriptedLevel::state() const {
    morvane::GameScene* scene = harness.scene();
    return scene ? scene->getGameState() : nullptr;
}

std::vector<morvane::ActionEntity*> ScriptedLevel::ofType(morvane::AEClassification::Type type) const {
    std::vector<morvane::ActionEntity*> found;
    if (!layer()) return found;
    // Entities marked erased can still be in the layer's list, so they are filtered out here.
    for (morvane::ActionEntity* entity : layer()->getEntityLayer()->getEntities())
        if (entity->getType() == type && !entity->isErased) found.push_back(entity);
    return found;
}

size_t ScriptedLevel::count(const std::string& sound) const {
    const std::vector<std::string> all = harness.sounds();
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&sound](const std::string& line) {
        // A prefix test; the closing space keeps a sound from matching a longer name that begins
        // the same way.
        return line.rfind("play " + sound + " ", 0) == 0;
    }));
}

std::vector<ScriptedLevel::Traced> ScriptedLevel::tracedEntities(const std::string& stepLine) {
    std::vector<Traced> found;
    const size_t start = stepLine.find(" entities ");
    if (start == std::string::npos) return found;
    std::istringstream words(stepLine.substr(start));
    std::string word;
    // Skips "entities" and the word after it; the rest is read in groups of five. " entities 1 7
    // 2.5 3 40 ab" gives one entity of type 7 at (2.5, 3) with hp 40 and flags "ab". An incomplete
    // last group is dropped.
    words >> word >> word;
    for (Traced entity; words >> entity.type >> entity.x >> entity.y >> entity.hp >> entity.flags;)
        found.push_back(entity);
    return found;
}

std::vector<std::vector<ScriptedLevel::Traced>> ScriptedLevel::tracedOfType(
    morvane::AEClassification::Type type) const {
    std::vector<std::vector<Traced>> steps;
    for (const std::string& line : harness.stepLines()) {
        std::vector<Traced> ofType;
        for (const Traced& entity : tracedEntities(line))
            if (entity.type == type) ofType.push_back(entity);
        // Pushed even when empty, so index i here belongs to line i of stepLines().
        steps.push_back(ofType);
    }
    return steps;
}

float ScriptedLevel::metres(float points) { return points / morvane::getPTMRatio(); }

}  // namespace testsupport

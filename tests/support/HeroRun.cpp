/*
 * Opens a run with a real character on its own action layer and reads back what happened, partly
 * from live objects and partly from the harness's trace. Call open() first, since the other
 * members use the pointers it fills in, then startRunning() for tests that need a moving hero.
 */
#include "tests/support/HeroRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/ScreenMetrics.h"
#include "characters/Character.h"
#include "data/PlayerData.h"
#include "engine/scene/Director.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/ControlManager.h"
#include "run/DamageArea.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "stages/ParallaxLayer.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/StageFixtures.h"

namespace testsupport {
namespace {

constexpr const char* GROUND_FRAME = "flat_ground.png";

void layFlatGround(morvane::ActionLayer* layer) {
    addFrame(GROUND_FRAME, 2000, 100);
    morvane::ParallaxLayer* ground = morvane::ParallaxLayer::createWithGround(true, {{0, 1.0f}});
    ground->setRefSize(engine::Director::getInstance()->getWinSize());
    ground->addGroundParallaxChild(GROUND_FRAME, 0, -1, 0, 1, {-200, 0}, false, 0);
    layer->setGroundLayer(ground);
}

}  // namespace

// An empty `level` means the default one. A level passed in must still answer to PRIMARY_MODE 1-1,
// as that is what gets chosen. A failed ASSERT leaves only this method, so the caller goes on with
// `hero` still null.
void HeroRun::open(bool withGround, engine::ValueMap level) {
    if (level.empty()) level = runLevel("PRIMARY_MODE", "1", "1");
    harness.loadLevels({level});
    harness.chooseLevel("PRIMARY_MODE", "1", "1");
    morvane::PlayerData::getInstance()->load();
    scene = harness.openRun();
    harness.run(1);
    ASSERT_NE(scene, nullptr);
    harness.makeRoomFor(false, true);
    state = scene->getGameState();
    layer = morvane::ActionLayer::create();
    scene->addChild(layer);
    if (withGround) layFlatGround(layer);
    state->setEntityLayer(layer->getEntityLayer());
    hero = dynamic_cast<morvane::Character*>(morvane::ActionEntity::createWithType(1));
    ASSERT_NE(hero, nullptr);
    layer->addCharacter(hero);
}

void HeroRun::startRunning() {
    constexpr int RUNNING = 2;
    state->setState(morvane::RUNNING);
    hero->startRun();
    // The state is checked before each frame, so a hero already running costs none; after 60
    // frames the assertion reports the failure.
    for (int i = 0; i < 60 && hero->getStateType() != RUNNING; ++i) harness.run(1);
    ASSERT_EQ(hero->getStateType(), RUNNING);
}

void HeroRun::gesture(morvane::PlayerAction action) { morvane::ControlManager::getInstance()->send(action, true); }

// From "... hero 1 2 160 90 ..." it returns {"1", "2", "160", "90"}. A line without "hero", or
// with fewer than four words after it, gives an empty list. At least one step must have been
// traced, since the last line is read unchecked.
std::vector<std::string> HeroRun::heroWords() const {
    std::istringstream line(harness.stepLines().back());
    std::vector<std::string> words;
    for (std::string word; line >> word;) words.push_back(word);
    auto found = std::find(words.begin(), words.end(), "hero");
    if (words.end() - found < 5) return {};
    return std::vector<std::string>(found + 1, found + 5);
}

int HeroRun::tracedState() const {
    const std::vector<std::string> words = heroWords();
    return words.size() > 1 ? std::stoi(words[1]) : -1;
}

size_t HeroRun::count(const std::string& sound) const {
    const std::vector<std::string> all = harness.sounds();
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&sound](const std::string& line) {
        // The space after the name keeps "jump" from also counting "jump2".
        return line.rfind("play " + sound + " ", 0) == 0;
    }));
}

// The pointers are borrowed from the layer, so use them before running more frames.
std::vector<morvane::DamageArea*> HeroRun::strikes() const {
    std::vector<morvane::DamageArea*> found;
    for (morvane::ActionEntity* entity : layer->getEntityLayer()->getCharacterDamageAreas())
        if (auto* area = dynamic_cast<morvane::DamageArea*>(entity)) found.push_back(area);
    return found;
}

float HeroRun::groundHeight() const { return layer->getGroundHeightForX(hero->getPositionX()).height; }

// Converts points to metres, the reverse of the `metres` helpers of EnemyArena and KindRun: at 32
// points per metre, 64 gives 2.
float HeroRun::metres(float points) { return points / morvane::getPTMRatio(); }

}  // namespace testsupport

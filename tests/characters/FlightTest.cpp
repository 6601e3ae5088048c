#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/ScreenMetrics.h"
#include "characters/BirdMorph.h"
#include "characters/Character.h"
#include "characters/CharacterShot.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CharacterState.h"
#include "characters/CharacterStateFlying.h"
#include "characters/SpineCache.h"
#include "engine/scene/Director.h"
#include "host/TraceWriter.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/GameState.h"
#include "tests/support/HeroRun.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using testsupport::HeroRun;
using Type = CharacterState::Type;

constexpr int SHURIKEN = 12;
// An enemy kind the bird can aim at.
constexpr int BIRDO = 15;

class FlightTest : public ::testing::Test, public HeroRun {
protected:
    // A bird in lane `lane`, flying once `delay` has passed, in the running phase.
    void openBird(int lane = 1, float delay = 0.0f) {
        open();
        startRunning();
        SpineCache::getInstance()->addSkeletonData(CharacterSkeleton::SKELETON_BIRD, "");
        hero->setPositionY(hero->getFlightLanes()[static_cast<size_t>(lane)] + 5.0f);
        hero->becomeBird(delay);
        ASSERT_EQ(hero->getStateType(), Type::FLYING);
    }
    CharacterStateFlying* flight() const { return dynamic_cast<CharacterStateFlying*>(hero->getCurrentState()); }
    std::string birdAnimation() const { return hero->getSkeleton()->getCurrentAnimation(0); }
    static bool flightSoundPlays() {
        for (const AudioManager::SFXID& sound : AudioManager::getInstance()->getPlayingSFX())
            if (sound.name == CharacterStateFlying::FLIGHT_SOUND && sound.looped) return true;
        return false;
    }
    static float width() { return engine::Director::getInstance()->getWinSize().width; }
    // An enemy whose collision centre is `metresAhead` right of the bird's and `metresUp` above it.
    ActionEntity* enemyAt(float metresAhead, float metresUp) {
        ActionEntity* enemy = ActionEntity::createWithType(BIRDO);
        layer->getEntityLayer()->addEntity(enemy, 0, -1);
        const engine::Vec2 offset = enemy->getWorldCollisionCenter() - enemy->getPosition();
        const engine::Vec2 h = hero->getWorldCollisionCenter();
        enemy->setPosition(h + engine::Vec2(metresAhead, metresUp) * getPTMRatio() - offset);
        return enemy;
    }
    std::vector<ActionEntity*> shurikens() const {
        std::vector<ActionEntity*> found;
        for (ActionEntity* shot : layer->getEntityLayer()->getAllEntitiesWithType(SHURIKEN)) found.push_back(shot);
        return found;
    }
};

// Swipes on either half move one lane; the index changes 0.2 s after the swipe while the elastic
// move runs on for a second; no lane below 0 or above 3, and a blocked direction stays blocked.
TEST_F(FlightTest, LanesChangeBySwipesOnEitherHalf) {
    openBird(2);
    harness.run(2);
    CharacterStateFlying* bird = flight();
    ASSERT_EQ(bird->lane, 2);
    const float lanes = hero->getLaneSpacing();
    const float y0 = hero->getPositionY();
    gesture(SWIPE_UP_RIGHT);
    EXPECT_EQ(birdAnimation(), "FLYING HARD NSWEAT UP");
    gesture(SWIPE_UP_LEFT);  // refused while the index has not changed
    harness.run(11);
    EXPECT_EQ(bird->lane, 2);
    harness.run(1);
    EXPECT_EQ(bird->lane, 3);
    EXPECT_EQ(bird->laneChange, CharacterStateFlying::NO_CHANGE);
    EXPECT_EQ(birdAnimation(), "GLIDE");
    gesture(SWIPE_UP_LEFT);
    EXPECT_EQ(bird->laneChange, CharacterStateFlying::NO_CHANGE) << "no lane above the top one";
    harness.run(60);
    EXPECT_NEAR(hero->getPositionY(), y0 + lanes, 0.5f);
    EXPECT_EQ(count("sfx_bird_change_lane.ogg"), 1u);

    for (int step = 0; step < 3; ++step) {
        gesture(step % 2 ? SWIPE_DOWN_LEFT : SWIPE_DOWN_RIGHT);
        harness.run(60);
    }
    EXPECT_EQ(bird->lane, 0);
    gesture(SWIPE_DOWN_LEFT);
    EXPECT_EQ(bird->laneChange, CharacterStateFlying::NO_CHANGE) << "no lane below the bottom one";
    bird->setPreventSwipeUp(true);
    gesture(SWIPE_UP_LEFT);
    harness.run(20);
    EXPECT_EQ(bird->lane, 0);
    EXPECT_NEAR(hero->getPositionY(), y0 - 2.0f * lanes, 0.5f);
}

// A held finger brings the bird forward to 90 % of the width with the looping flight sound and
// "FLYING"; two fingers with one lifted keep both; with none it glides back to 10 % and stays. An
// end with no finger down counts nothing, so the bird never needs two touches to fly again.
TEST_F(FlightTest, HoldingFliesForwardAndReleasingDriftsBack) {
    openBird();
    harness.run(2);
    CharacterStateFlying* bird = flight();
    gesture(TOUCH_BEGAN_LEFT);
    gesture(TOUCH_BEGAN_RIGHT);
    EXPECT_EQ(birdAnimation(), "FLYING");
    EXPECT_EQ(count(CharacterStateFlying::FLIGHT_SOUND), 1u);
    harness.run(180);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 0.9f * width());
    gesture(TOUCH_ENDED_RIGHT);
    EXPECT_TRUE(flightSoundPlays());
    EXPECT_EQ(birdAnimation(), "FLYING");
    gesture(TOUCH_ENDED_LEFT);
    EXPECT_FALSE(flightSoundPlays());
    EXPECT_EQ(birdAnimation(), "GLIDE");
    harness.run(180);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 0.1f * width());
    EXPECT_FLOAT_EQ(hero->getLinearVelocity().x, 0.0f);

    gesture(TOUCH_ENDED_LEFT);
    EXPECT_EQ(bird->touchesHeld, 0);
    gesture(TOUCH_BEGAN_LEFT);
    harness.run(1);
    EXPECT_GT(hero->getLinearVelocity().x, 0.0f);
    bird->releaseTouches();
    EXPECT_FALSE(flightSoundPlays());
    gesture(TOUCH_BEGAN_LEFT);
    hero->enterFlyingState();
    EXPECT_FALSE(flightSoundPlays()) << "leaving the state stops the sound";
}

// During the start delay the bird neither moves nor throws; "START" plays after half of it.
TEST_F(FlightTest, NothingDuringTheStartDelay) {
    openBird(1, 0.5f);
    enemyAt(20.0f, 0.0f);
    gesture(TOUCH_BEGAN_LEFT);
    const engine::Vec2 at = hero->getPosition();
    harness.run(20);
    EXPECT_EQ(birdAnimation(), "START");
    harness.run(9);
    EXPECT_EQ(hero->getPosition(), at);
    EXPECT_TRUE(shurikens().empty());
    harness.run(3);
    EXPECT_NE(hero->getPosition(), at);
    EXPECT_EQ(shurikens().size(), 1u);
}

// The shuriken goes to the nearest enemy ahead in the lane within 100 m (plus its radius) and
// within its radius of the lane, with the hero's damage at 50 m/s, shown once the flare has played;
// the next one waits for the cooldown.
TEST_F(FlightTest, ShurikensAtTheNearestEnemyInTheLane) {
    struct Case {
        const char* what;
        float ahead, up;
        bool thrown;
    };
    const Case cases[] = {
        {"ahead in the lane", 20.0f, 0.0f, true},
        {"level with the bird", 0.0f, 0.0f, false},
        {"behind", -5.0f, 0.0f, false},
        {"just within its radius of the lane", 20.0f, 2.45f, true},
        {"its radius off the lane", 20.0f, 2.5f, false},
        {"off the screen", 40.0f, 0.0f, false},
    };
    openBird();
    harness.run(2);
    CharacterStateFlying* bird = flight();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t throwsBefore = count("sfx_shuriken_throw.ogg");
        ActionEntity* target = enemyAt(c.ahead, c.up);
        bird->shurikenTimer = 0.0f;
        harness.run(1);
        const std::vector<ActionEntity*> thrown = shurikens();
        ASSERT_EQ(thrown.size(), c.thrown ? 1u : 0u);
        EXPECT_EQ(count("sfx_shuriken_throw.ogg") - throwsBefore, thrown.size());
        if (c.thrown) {
            auto* shot = dynamic_cast<CharacterShot*>(thrown[0]);
            ASSERT_NE(shot, nullptr);
            EXPECT_EQ(shot->getDamage(), hero->getShurikenDamage());
            EXPECT_NEAR(metres(shot->getLinearVelocity().length()), 50.0f, 1e-3);
            EXPECT_GT(shot->getLinearVelocity().x, 0.0f);
            EXPECT_FALSE(shot->isVisible());
            EXPECT_FLOAT_EQ(bird->shurikenTimer, hero->getShurikenCooldown());
            harness.run(1);
            EXPECT_EQ(shurikens().size(), 1u) << "the next waits for the cooldown";
            harness.run(30);
            EXPECT_TRUE(shot->isVisible());
        }
        layer->getEntityLayer()->removeAllEntitiesWithType(SHURIKEN, ActionEntity::REMOVED);
        target->erase(ActionEntity::REMOVED);
    }
}

// The flying intro: the jumping pose at (0, 0), a second along the curve to the middle at lane 1,
// then the morph: a bird that starts flying once the puff's 0.75 s are over. A revive puts the
// bird back at the middle of lane 1, flying, touchable and blinking.
TEST_F(FlightTest, FlyingInMorphingAndRevivingAsABird) {
    open();
    SpineCache::getInstance()->addSkeletonData(CharacterSkeleton::SKELETON_BIRD, "");
    float morphSeconds = -1.0f;
    BirdMorph::flyIn(*hero, width(), [&morphSeconds](float seconds) { morphSeconds = seconds; });
    EXPECT_EQ(hero->getStateType(), Type::INTRO_FLYING);
    EXPECT_EQ(hero->getPosition(), engine::Vec2::ZERO);
    harness.run(59);
    EXPECT_EQ(hero->getStateType(), Type::INTRO_FLYING);
    harness.run(1);
    ASSERT_EQ(hero->getStateType(), Type::FLYING);
    EXPECT_TRUE(hero->getIsBird());
    EXPECT_FLOAT_EQ(morphSeconds, 0.75f);
    EXPECT_NEAR(hero->getPositionX(), 0.5f * width(), 1e-3);
    EXPECT_NEAR(hero->getPositionY(), hero->getFlightLanes()[1], 1e-3);
    EXPECT_EQ(flight()->lane, 1);
    const engine::Vec2 landed = hero->getPosition();
    harness.run(44);
    EXPECT_EQ(hero->getPosition(), landed) << "still in the puff";
    harness.run(2);
    EXPECT_NE(hero->getPosition(), landed);

    hero->setPosition({100.0f, 500.0f});
    BirdMorph::revive(*hero);
    EXPECT_EQ(hero->getStateType(), Type::FLYING);
    EXPECT_EQ(flight()->lane, 1);
    EXPECT_NEAR(hero->getPositionX(), 0.5f * width(), 1e-3);
    EXPECT_TRUE(hero->isInvulnerable);
    EXPECT_TRUE(hero->getAreCollisionsEnabled());
}

// A flying level by script: the bird flies in and morphs, changes lanes, holds and lets go, and
// throws at enemies that come in on three lanes; the same script gives the same trace twice and in
// every process.
constexpr const char* FLYING_LEVEL_TRACE_HASH = "7300e10f26e23a41";

uint64_t playFlyingLevel() {
    HeroRun run;
    run.open();
    SpineCache::getInstance()->addSkeletonData(CharacterSkeleton::SKELETON_BIRD, "");
    Character* hero = run.hero;
    GameState* state = run.state;
    BirdMorph::flyIn(*hero, engine::Director::getInstance()->getWinSize().width,
                     [state](float) { state->setState(RUNNING); });
    const std::pair<int, PlayerAction> script[] = {
        {150, SWIPE_UP_LEFT},    {160, TOUCH_BEGAN_RIGHT}, {200, SWIPE_UP_RIGHT},   {260, TOUCH_ENDED_RIGHT},
        {300, SWIPE_DOWN_RIGHT}, {320, SWIPE_DOWN_LEFT},   {330, TOUCH_BEGAN_LEFT}, {420, TOUCH_ENDED_LEFT},
    };
    for (const auto& [frame, action] : script) run.harness.at(frame, [action] { HeroRun::gesture(action); });
    for (int lane : {1, 3, 0}) {
        run.harness.at(100 + 80 * lane, [&run, lane] {
            ActionEntity* enemy = ActionEntity::createWithType(BIRDO);
            run.layer->getEntityLayer()->addEntity(enemy, 0, -1);
            const float y = run.hero->getFlightLanes()[static_cast<size_t>(lane)];
            enemy->setPosition({900.0f, y + run.hero->getCollisionCenter().y - enemy->getCollisionCenter().y});
        });
    }
    run.harness.run(480);
    EXPECT_FALSE(run.layer->getEntityLayer()->getAllEntitiesWithType(SHURIKEN).empty());
    return run.harness.traceHash();
}

TEST(FlyingLevelTest, TheSameScriptGivesTheSameTraceTwiceAndInEveryProcess) {
    const uint64_t first = playFlyingLevel();
    EXPECT_EQ(playFlyingLevel(), first);
    testsupport::restartProcess();
    const uint64_t again = playFlyingLevel();
    EXPECT_EQ(again, first);
    EXPECT_EQ(host::TraceWriter::hashText(first), FLYING_LEVEL_TRACE_HASH);
}

}  // namespace
}  // namespace morvane

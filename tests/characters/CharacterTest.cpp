#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GraphicsManager.h"
#include "characters/Character.h"
#include "characters/CharacterData.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CharacterState.h"
#include "characters/CharacterStateJumping.h"
#include "characters/Ghost.h"
#include "characters/SpineCache.h"
#include "data/PlayerData.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/ControlManager.h"
#include "run/DamageArea.h"
#include "run/FXLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "skeleton/Bone.h"
#include "stages/Ground.h"
#include "tests/support/HeroRun.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using testsupport::HeroRun;
using Type = CharacterState::Type;

class CharacterTest : public ::testing::Test, public HeroRun {};

// The gestures on foot, checked on the trace: idle, walking, running; a jump, a second jump refused
// at 0.1 s and taken from 0.15 s, no third; a quick fall landing with two land sounds; a slide of
// one second.
TEST_F(CharacterTest, GesturesOnAFlatLevel) {
    open();
    harness.run(2);
    EXPECT_EQ(tracedState(), Type::IDLE);
    EXPECT_FLOAT_EQ(hero->getPositionY(), groundHeight());
    EXPECT_FLOAT_EQ(hero->getPositionX(), 0.2f * 1024);
    startRunning();
    harness.run(1);
    EXPECT_EQ(tracedState(), Type::RUNNING);

    gesture(TAP_LEFT);
    EXPECT_EQ(hero->getStateType(), Type::JUMPING);
    EXPECT_FLOAT_EQ(metres(hero->getLinearVelocity().y), 45.0f);
    harness.run(6);
    gesture(TAP_LEFT);
    EXPECT_EQ(hero->getStateType(), Type::JUMPING) << "refused at 0.1 s";
    harness.run(3);
    gesture(TAP_LEFT);
    EXPECT_EQ(hero->getStateType(), Type::DOUBLE_JUMPING);
    harness.run(1);
    EXPECT_EQ(tracedState(), Type::DOUBLE_JUMPING);
    gesture(TAP_LEFT);
    EXPECT_EQ(hero->getStateType(), Type::DOUBLE_JUMPING) << "no third jump";

    gesture(SWIPE_DOWN_LEFT);
    EXPECT_EQ(hero->getStateType(), Type::QUICK_FALLING);
    gesture(TAP_LEFT);
    EXPECT_EQ(hero->getStateType(), Type::QUICK_FALLING) << "the double jump is spent";
    const size_t landsBefore = count("sfx_land.ogg");
    for (int i = 0; i < 120 && hero->getStateType() == Type::QUICK_FALLING; ++i) harness.run(1);
    EXPECT_EQ(hero->getStateType(), Type::RUNNING);
    EXPECT_EQ(count("sfx_land.ogg") - landsBefore, 2u);
    EXPECT_FLOAT_EQ(hero->getPositionY(), groundHeight());

    gesture(SWIPE_DOWN_LEFT);
    ASSERT_EQ(hero->getStateType(), Type::SLIDING);
    EXPECT_EQ(count("sfx_slide.ogg"), 1u);
    // Sixty steps of 1/60 s add up to just under 1 s in single precision: the slide ends in the 61st.
    harness.run(60);
    EXPECT_EQ(tracedState(), Type::SLIDING);
    EXPECT_GT(hero->getPositionX(), 0.2f * 1024);
    harness.run(1);
    EXPECT_EQ(tracedState(), Type::RUNNING);
    EXPECT_EQ(hero->getStamina(), Character::MAX_STAMINA) << "never spent";
}

// Walking off into the air still allows one jump; a swipe down while jumping keeps it, while
// double jumping it does not; a slash that hits in a quick fall bounces into an ordinary fall.
TEST_F(CharacterTest, AirJumpsAndQuickFalls) {
    open();
    startRunning();
    hero->setPositionY(hero->getPositionY() + 300);
    harness.run(1);
    ASSERT_EQ(hero->getStateType(), Type::FALLING);
    gesture(TAP_LEFT);
    EXPECT_EQ(hero->getStateType(), Type::DOUBLE_JUMPING);

    hero->getStateMachine()->setState(CharacterStateJumping::createWithActor(hero, 1.0f));
    gesture(SWIPE_DOWN_LEFT);
    ASSERT_EQ(hero->getStateType(), Type::QUICK_FALLING);
    hero->getCurrentState()->slashedEntity(nullptr);
    EXPECT_EQ(hero->getStateType(), Type::FALLING);
    EXPECT_FLOAT_EQ(metres(hero->getLinearVelocity().y), 0.7f * 45.0f);
    gesture(TAP_LEFT);
    EXPECT_EQ(hero->getStateType(), Type::DOUBLE_JUMPING) << "the quick fall kept the second jump";
}

// A stomp jumps at half, the big power at 0.7 of the vertical speed; the big power also refuses the
// slide, and so does a hero away from its anchor.
TEST_F(CharacterTest, JumpSpeedsAndSlideRefusals) {
    open();
    startRunning();
    const struct {
        float factor;
        bool big;
        float speed;
    } rows[] = {{1.0f, false, 45.0f}, {0.5f, false, 22.5f}, {1.0f, true, 31.5f}};
    for (const auto& row : rows) {
        hero->setPower(row.big ? Character::BIG : Character::NORMAL);
        hero->getStateMachine()->setState(CharacterStateJumping::createWithActor(hero, row.factor));
        EXPECT_FLOAT_EQ(metres(hero->getLinearVelocity().y), row.speed) << row.factor << " " << row.big;
        hero->startRun();
    }
    hero->setPower(Character::BIG);
    gesture(SWIPE_DOWN_LEFT);
    EXPECT_EQ(hero->getStateType(), Type::WALKING) << "no slide under the big power";
    hero->setPower(Character::NORMAL);
    hero->setPositionX(hero->getPositionX() + 10);
    gesture(SWIPE_DOWN_LEFT);
    EXPECT_EQ(hero->getStateType(), Type::WALKING) << "no slide away from the anchor";
}

// Right-half taps slash 1, 2, 3 and 1 again while each starts before the last has finished; two
// taps within 0.2 s give one; touch-began codes never slash; a finished combo starts over.
TEST_F(CharacterTest, SlashCombo) {
    open();
    startRunning();
    const CharacterSkeleton* body = hero->getSkeleton();
    ASSERT_NE(body, nullptr);
    const std::string expected[] = {body->spineAnimationSlash01(), body->spineAnimationSlash02(),
                                    body->spineAnimationSlash03(), body->spineAnimationSlash01()};
    for (const std::string& animation : expected) {
        gesture(TAP_RIGHT);
        EXPECT_EQ(hero->getLastSlashAnimation(), animation);
        ASSERT_EQ(strikes().size(), 1u);
        EXPECT_EQ(strikes().front()->damage, hero->getDamage());
        harness.run(6);
        gesture(SWIPE_UP_RIGHT);
        EXPECT_EQ(hero->getLastSlashAnimation(), animation) << "within the cooldown";
        harness.run(9);
        EXPECT_TRUE(strikes().empty()) << "the strike has closed";
    }
    ControlManager::getInstance()->send(TOUCH_BEGAN_RIGHT, false);
    EXPECT_TRUE(strikes().empty());
    harness.run(30);
    EXPECT_TRUE(hero->getLastSlashAnimation().empty());
    gesture(TAP_RIGHT);
    EXPECT_EQ(hero->getLastSlashAnimation(), expected[0]);
    EXPECT_GE(count("sfx_slash_air_01.ogg") + count("sfx_slash_air_02.ogg") + count("sfx_slash_air_03.ogg"), 4u);
}

// A strike that lands (as the action layer's pass deals it) cuts the entity with its material's
// sound, bounces a jumping hero up at 0.7 of a jump, and closes without the sound of a miss.
TEST_F(CharacterTest, AStrikeThatLands) {
    open();
    startRunning();
    gesture(TAP_LEFT);
    harness.run(20);
    ASSERT_EQ(hero->getStateType(), Type::JUMPING);
    gesture(TAP_RIGHT);
    ASSERT_EQ(strikes().size(), 1u);
    ActionEntity* enemy = ActionEntity::createWithType(16);
    layer->getEntityLayer()->addEntity(enemy, 0, -1);
    // The swordman survives the blow, so only the cut joins the front effects (not its death's).
    enemy->hp = 1000;
    const size_t cuts = layer->getFrontFXLayer()->getChildrenCount();
    EXPECT_TRUE(strikes().front()->damageEntity(enemy, 1.0f).hit);
    EXPECT_FLOAT_EQ(metres(hero->getLinearVelocity().y), 0.7f * 45.0f);
    EXPECT_EQ(layer->getFrontFXLayer()->getChildrenCount(), cuts + 1) << "the cut";
    const size_t flesh =
        count("sfx_slash_flesh_01.ogg") + count("sfx_slash_flesh_02.ogg") + count("sfx_slash_flesh_03.ogg");
    EXPECT_EQ(flesh, 1u);
    const size_t misses = count("sfx_slash_air_01.ogg") + count("sfx_slash_air_02.ogg") + count("sfx_slash_air_03.ogg");
    harness.run(10);
    EXPECT_TRUE(strikes().empty());
    EXPECT_EQ(count("sfx_slash_air_01.ogg") + count("sfx_slash_air_02.ogg") + count("sfx_slash_air_03.ogg"), misses);
}

// Under the big power a strike reaches 12 m ahead with a radius of 9.6 m and may hit 100 times.
TEST_F(CharacterTest, ABigStrike) {
    open();
    startRunning();
    hero->setPower(Character::BIG);
    harness.run(1);
    gesture(TAP_RIGHT);
    ASSERT_EQ(strikes().size(), 1u);
    DamageArea* area = strikes().front();
    EXPECT_NEAR(metres(area->getPositionX() - hero->getRefPoint().x), 12.0f, 1e-3);
    EXPECT_EQ(area->numLeft, 100);
    EXPECT_EQ(area->damage, 3 * hero->getDamage());
    harness.run(1);
    EXPECT_NEAR(metres(area->getCollisionRadius()), 9.6f, 1e-3);
}

// The big power: a 0.8 s warp at 0.001 while the hero grows to three times its size with the
// controls off, 5.4 s of power, four blinks, then the dust; invulnerable until the dust has played.
TEST_F(CharacterTest, TheBigPowerGrowsTheHeroAndWearsOff) {
    open();
    startRunning();
    const float radius = hero->getCollisionRadius();
    hero->setPower(Character::BIG);
    EXPECT_FALSE(ControlManager::getInstance()->getIsEnabled());
    EXPECT_TRUE(hero->isInvulnerable);
    ASSERT_EQ(scene->getWarps().size(), 1u);
    EXPECT_FLOAT_EQ(scene->getWarps().front().scale, 0.001f);
    EXPECT_EQ(count("sfx_power_big.ogg"), 1u);
    harness.run(60);
    EXPECT_TRUE(ControlManager::getInstance()->getIsEnabled());
    EXPECT_NEAR(hero->getCollisionRadius(), radius * 3 * Character::BIG_POWER_RADIUS, 1e-3);
    harness.run(6 * 60);
    EXPECT_EQ(count("sfx_power_big_off.ogg"), 1u);
    EXPECT_EQ(hero->getPower(), Character::BIG) << "until the dust has played";
    EXPECT_TRUE(hero->isInvulnerable);
    harness.run(60);
    EXPECT_EQ(hero->getPower(), Character::NORMAL);
    EXPECT_FALSE(hero->isInvulnerable);
    EXPECT_NEAR(hero->getCollisionRadius(), radius, 1e-3);
}

// Ending the power at once runs the rest of its course in that call: the controls come back and the
// power's end follows.
TEST_F(CharacterTest, EndingThePowerAtOnceRestoresTheControls) {
    open();
    startRunning();
    hero->setPower(Character::BIG);
    hero->setPower(Character::NORMAL);
    EXPECT_TRUE(ControlManager::getInstance()->getIsEnabled());
    EXPECT_EQ(count("sfx_power_big_off.ogg"), 1u);
    EXPECT_EQ(hero->getPower(), Character::NORMAL);
}

// The same gestures on the same seed give the same trace, in one process or two.
TEST(CharacterRunTest, TheSameGesturesGiveTheSameTrace) {
    auto play = [] {
        HeroRun run;
        run.open();
        run.state->setState(RUNNING);
        run.hero->startRun();
        const std::pair<int, PlayerAction> script[] = {{40, TAP_LEFT},        {50, TAP_LEFT},         {60, TAP_RIGHT},
                                                       {70, SWIPE_DOWN_LEFT}, {120, SWIPE_DOWN_LEFT}, {150, TAP_RIGHT},
                                                       {160, TAP_RIGHT},      {175, TAP_RIGHT}};
        for (const auto& [frame, action] : script) run.harness.at(frame, [action] { HeroRun::gesture(action); });
        run.harness.run(240);
        return run.harness.traceHash();
    };
    const uint64_t first = play();
    testsupport::restartProcess();
    EXPECT_EQ(play(), first);
}

// The run's entries: idle before the run, a drop after a revive that calls back on landing and
// allows no second jump, a stomp's half jump.
TEST_F(CharacterTest, TheRunsEntriesIntoTheStates) {
    open();
    startRunning();
    hero->bounce(0.5f);
    EXPECT_EQ(hero->getStateType(), Type::JUMPING);
    EXPECT_FLOAT_EQ(metres(hero->getLinearVelocity().y), 22.5f);
    hero->setPositionY(hero->getPositionY() + 400);
    int landed = 0;
    hero->enterQuickFallingState([&landed] { ++landed; });
    gesture(TAP_LEFT);
    EXPECT_EQ(hero->getStateType(), Type::QUICK_FALLING) << "no second jump";
    for (int i = 0; i < 120 && landed == 0; ++i) harness.run(1);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(hero->getStateType(), Type::RUNNING);
    hero->enterIdleState();
    EXPECT_EQ(hero->getStateType(), Type::IDLE);
    EXPECT_GT(hero->getTimeToFinishBodyAnimation(), 0.0f);
}

// The bird form: the bird skeleton with the root as shadow bone, a lower collider, no scrolling
// with the world, the pick-up circle at 1.8 and the flying state; a big power still growing ends
// first, so the controls are not left off; starting the run keeps it flying.
TEST_F(CharacterTest, BecomingABird) {
    open();
    startRunning();
    // A flying level's run loads the bird.
    SpineCache::getInstance()->addSkeletonData(CharacterSkeleton::SKELETON_BIRD, "");
    hero->setPower(Character::BIG);
    ASSERT_FALSE(ControlManager::getInstance()->getIsEnabled());
    hero->becomeBird(0.75f);
    EXPECT_TRUE(ControlManager::getInstance()->getIsEnabled());
    EXPECT_TRUE(hero->getIsBird());
    EXPECT_EQ(hero->getStateType(), Type::FLYING);
    ASSERT_NE(hero->getSkeleton(), nullptr);
    EXPECT_EQ(hero->getSkeleton()->getSkeletonName(), CharacterSkeleton::SKELETON_BIRD);
    EXPECT_EQ(hero->getSkeleton()->getParent(), hero);
    EXPECT_FALSE(hero->scrollsWithWorld);
    EXPECT_EQ(hero->getBaseCollisionCenter(), engine::Vec2(0.0f, 1.15f));
    EXPECT_FLOAT_EQ(hero->getCollectibleNodeScale(), 1.8f);
    EXPECT_EQ(hero->getGhost()->getSpineSkeleton(), hero->getSkeleton());
    EXPECT_NE(hero->getBirdFaceDirection(), 0.0f);
    harness.run(2);
    EXPECT_NEAR(metres(hero->getCollisionCenter().y), 1.15f, 1e-3);
    hero->startRun();
    EXPECT_EQ(hero->getStateType(), Type::FLYING);
}

// A hit: the run hears of it, a 0.4 s warp at 0.1 stuns the hero (gestures are ignored), then five
// blinks of 0.3 s before it can be hurt again. A blow of 0 takes nothing and is no hit at all.
TEST_F(CharacterTest, AHitStunsThenBlinks) {
    open();
    startRunning();
    const int full = hero->hp;
    ASSERT_GT(full, 10);
    hero->drainHP(0, false, 16);
    EXPECT_EQ(hero->getHitsReceived(), 0);
    EXPECT_FALSE(hero->getIsHitStunned());
    EXPECT_TRUE(scene->getWarps().empty());

    hero->drainHP(10, false, 16);
    EXPECT_EQ(hero->hp, full - 10);
    EXPECT_EQ(state->getLife(), full - 10);
    EXPECT_EQ(hero->getHitsReceived(), 1);
    EXPECT_TRUE(hero->isInvulnerable);
    ASSERT_EQ(scene->getWarps().size(), 1u);
    EXPECT_FLOAT_EQ(scene->getWarps().front().scale, 0.1f);
    EXPECT_EQ(count("sfx_hit.ogg"), 1u);
    // Over the display: the red flash, three circles and the burst.
    const std::vector<engine::Node*>& flashes = scene->getOverlayLayer()->getChildren();
    ASSERT_EQ(flashes.size(), 5u);
    auto* red = dynamic_cast<engine::LayerColor*>(flashes[0]);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(red->getOpacity(), 100);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(static_cast<engine::Sprite*>(flashes[i])->getSpriteFrameName(), "circle.png");
    EXPECT_EQ(static_cast<engine::Sprite*>(flashes[4])->getSpriteFrameName(), "hit.png");
    harness.run(1);
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getTimeScale(), 0.1f);
    gesture(TAP_LEFT);
    EXPECT_EQ(hero->getStateType(), Type::RUNNING) << "stunned";
    EXPECT_EQ(hero->drainHP(10, false, 16).hit, false) << "invulnerable";
    harness.run(23);
    EXPECT_FALSE(hero->getIsHitStunned()) << "the warp is over";
    EXPECT_TRUE(hero->isInvulnerable);
    int hidden = 0;
    for (int frame = 0; frame < 89; ++frame) {
        harness.run(1);
        hidden += hero->getSkeleton()->isVisible() ? 0 : 1;
    }
    EXPECT_EQ(hidden, 5 * 9);
    EXPECT_TRUE(hero->isInvulnerable);
    harness.run(2);
    EXPECT_FALSE(hero->isInvulnerable);
    EXPECT_TRUE(hero->getSkeleton()->isVisible());
    EXPECT_TRUE(scene->getOverlayLayer()->getChildren().empty()) << "the flashes have gone";
    gesture(TAP_LEFT);
    EXPECT_EQ(hero->getStateType(), Type::JUMPING);
}

// Without ground the hero falls out of the world, dies in the step it reaches the bottom and the
// run moves to its ending.
TEST_F(CharacterTest, APitKills) {
    open(false);
    state->setState(RUNNING);
    hero->startRun();
    for (int i = 0; i < 300 && state->getPhase() == RUNNING; ++i) harness.run(1);
    EXPECT_EQ(hero->getStateType(), Type::DYING);
    EXPECT_TRUE(hero->isOutOfHP);
    EXPECT_EQ(state->getPhase(), ENDING);
    EXPECT_FALSE(hero->areCollisionsEnabled);
    EXPECT_EQ(count("sfx_voice_male_death.ogg"), 1u);
    EXPECT_LE(hero->getPositionY(), -0.5f * 768);
}

// The common step: gravity scale 3 reaches the same -45 m/s three times sooner; a hero right of its
// anchor drifts back at 10 m/s^2 and stops exactly there.
TEST_F(CharacterTest, CommonPhysics) {
    open(false);
    harness.run(1);
    CharacterState* idle = hero->getCurrentState();
    ASSERT_NE(idle, nullptr);
    for (float scale : {1.0f, 3.0f}) {
        hero->setPosition(hero->getSpawnPosition().x, 5000);
        hero->setLinearVelocity(engine::Vec2::ZERO);
        int steps = 0;
        while (metres(hero->getLinearVelocity().y) > -45.0f + 1e-3f && steps < 1000) {
            idle->commonUpdate(1.0f / 60.0f, scale, true);
            ++steps;
        }
        EXPECT_EQ(steps, scale == 1.0f ? 22 : 8) << scale;
        EXPECT_FLOAT_EQ(metres(hero->getLinearVelocity().y), -45.0f);
    }
    const float anchor = hero->getSpawnPosition().x;
    hero->setPosition(anchor + 50, 5000);
    hero->setLinearVelocity(engine::Vec2::ZERO);
    idle->commonUpdate(1.0f / 60.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(metres(hero->getLinearVelocity().x), -10.0f / 60.0f);
    for (int i = 0; i < 600 && hero->getPositionX() > anchor; ++i) idle->commonUpdate(1.0f / 60.0f, 0.0f, true);
    EXPECT_EQ(hero->getPositionX(), anchor);
    EXPECT_EQ(hero->getLinearVelocity().x, 0.0f);
}

// The hero walks below 75 and runs from it, switching whenever the run's speed crosses it.
TEST_F(CharacterTest, WalksAndRunsByTheRunsSpeed) {
    open();
    hero->startRun();
    for (float speed : {50.0f, 75.0f, 74.9f, 300.0f, 0.0f}) {
        state->setSpeed(speed);
        harness.run(1);
        EXPECT_EQ(hero->getStateType(), speed < GameState::WALK_SPEED ? Type::WALKING : Type::RUNNING) << speed;
    }
    state->setSpeed(100);
    harness.run(1);
    EXPECT_FLOAT_EQ(hero->getSkeleton()->getTimeScale(), 1.12f) << "running plays faster";
}

// A hero moving down a little below the surface but within the ground's tolerance stands on it;
// one below the world's bottom loses all its points, unless invulnerable: then it dies in the first
// step after.
TEST_F(CharacterTest, LandingWithinTheToleranceAndFallingOutOfTheWorld) {
    open();
    harness.run(1);
    // Kept: the death below replaces it.
    const engine::RefPtr<CharacterState> idle(hero->getCurrentState());
    const Ground::HeightInfo ground = layer->getGroundHeightForX(hero->getPositionX());
    ASSERT_GT(ground.tolerance, 0.5f);
    hero->setPositionY(ground.height - 0.5f * ground.tolerance);
    hero->setLinearVelocity({0, -1});
    EXPECT_TRUE(idle->commonUpdate(1.0f / 60.0f, 1.0f, true).onGround);
    EXPECT_FLOAT_EQ(hero->getPositionY(), ground.height);
    hero->setPositionY(ground.height - 2.0f * ground.tolerance);
    hero->setLinearVelocity({0, -1});
    EXPECT_FALSE(idle->commonUpdate(1.0f / 60.0f, 1.0f, true).onGround);
    EXPECT_LT(hero->getPositionY(), ground.height - ground.tolerance);

    const int full = hero->hp;
    hero->setIsInvulnerable(true);
    hero->setPositionY(-0.5f * 768 - 10);
    EXPECT_TRUE(idle->commonUpdate(1.0f / 60.0f, 1.0f, true).fellOut);
    EXPECT_EQ(hero->hp, full);
    hero->setIsInvulnerable(false);
    idle->commonUpdate(1.0f / 60.0f, 1.0f, true);
    EXPECT_EQ(hero->hp, 0);
    EXPECT_EQ(hero->getStateType(), Type::DYING);
}

// The common effects of the skeleton's events: each sprite on its layer, scrolling with the world or
// fixed, with its sound; a name outside the table shows nothing.
TEST_F(CharacterTest, CommonEventEffects) {
    open();
    harness.run(1);
    CharacterState* idle = hero->getCurrentState();
    const struct {
        const char* event;
        bool front;
        const char* frame;  // the first new sprite's
        bool fixed;
        const char* sound;  // "" for none
    } rows[] = {
        {"HOP", true, "cfx_jump.png", false, "sfx_jump.ogg"},
        {"LAND", true, "cfx_land.png", false, "sfx_land.ogg"},
        {"DASH", true, "cfx_dash.png", false, ""},
        {"SWISH!", true, "cfx_slash_02.png", true, ""},
        {"MOTION_RUN", true, "cfx_motion.png", false, ""},
        {"SLASH_01", true, "cfx_slash_02.png", true, ""},
        {"STEP", false, nullptr, false, ""},
    };
    for (const auto& row : rows) {
        FXLayer* fx = row.front ? layer->getFrontFXLayer() : layer->getBackFXLayer();
        const size_t before = fx->getChildrenCount();
        idle->addCommonEventFX(row.event);
        ASSERT_GT(fx->getChildrenCount(), before) << row.event;
        auto* sprite = dynamic_cast<engine::Sprite*>(fx->getChildren()[before]);
        ASSERT_NE(sprite, nullptr) << row.event;
        if (row.frame) {
            EXPECT_EQ(sprite->getSpriteFrameName(), row.frame) << row.event;
        }
        EXPECT_EQ(fx->isNonUpdatable(sprite), row.fixed) << row.event;
        if (*row.sound) {
            EXPECT_GE(count(row.sound), 1u) << row.event;
        }
    }
    const size_t front = layer->getFrontFXLayer()->getChildrenCount();
    idle->addCommonEventFX("NOTHING");
    EXPECT_EQ(layer->getFrontFXLayer()->getChildrenCount(), front);
    harness.run(90);
    EXPECT_EQ(layer->getFrontFXLayer()->getChildrenCount(), 0u) << "every effect removes itself";
    EXPECT_EQ(layer->getBackFXLayer()->getChildrenCount(), 0u);
}

// Motion streaks sit 2.4 collision radii behind the hero for the slide, 0.8 behind for running and
// jumping and 0.8 ahead for falling, give or take 0.4 radii, at their angle.
TEST_F(CharacterTest, MotionStreaksBehindOrAhead) {
    open();
    harness.run(1);
    CharacterState* idle = hero->getCurrentState();
    const float r = hero->getCollisionRadius();
    const struct {
        const char* event;
        float dx;
        float angle;
    } rows[] = {{"MOTION_SLIDE", -2.4f, 0},
                {"MOTION_RUN", -0.8f, 0},
                {"MOTION_JUMP", -0.8f, -70},
                {"MOTION_FALL", 0.8f, 70},
                {"MOTION_QUICKFALL", 0.8f, 70}};
    for (const auto& row : rows) {
        for (int draw = 0; draw < 5; ++draw) {
            FXLayer* fx = layer->getFrontFXLayer();
            const size_t before = fx->getChildrenCount();
            idle->addCommonEventFX(row.event);
            ASSERT_GT(fx->getChildrenCount(), before);
            auto* streak = static_cast<engine::Sprite*>(fx->getChildren()[before]);
            const float dx = streak->getPositionX() - hero->getRefPoint().x;
            EXPECT_GE(dx, (row.dx - 0.4f) * r - 1e-3f) << row.event;
            EXPECT_LE(dx, (row.dx + 0.4f) * r + 1e-3f) << row.event;
            EXPECT_FLOAT_EQ(streak->getRotation(), row.angle) << row.event;
        }
    }
}

// A state without its hero answers and steps as nothing.
TEST(CharacterStateTest, AStateWithoutAHeroDoesNothing) {
    engine::RefPtr<CharacterState> state(CharacterStateJumping::createWithActor(nullptr, 1.0f));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->getCharacter(), nullptr);
    state->start();
    state->update(1.0f / 60.0f);
    EXPECT_FALSE(state->performAction(TAP_LEFT, true));
    EXPECT_EQ(state->staminaForAction(TAP_LEFT, true), 0);
    state->finish();
}

// A shortfall of the level's stat lowers it by a tenth a point, never below a tenth, in whole numbers.
TEST(CharacterStatsTest, ShortfallOfTheLevelsStat) {
    const struct {
        int base, current, required, result;
    } rows[] = {{100, 10, 10, 100}, {100, 12, 10, 100}, {100, 7, 10, 70}, {90, 7, 10, 63},
                {100, 0, 10, 10},   {100, 0, 30, 10},   {7, 6, 7, 6},     {100, -5, 2000000000, 10}};
    for (const auto& row : rows)
        EXPECT_EQ(Character::withShortfall(row.base, row.current, row.required), row.result)
            << row.base << " " << row.current << " " << row.required;
}

// The level's toughness, not its plain stat, is what the hero is measured against.
TEST_F(CharacterTest, AHeroFarBelowTheLevelsToughnessKeepsATenthOfItsLife) {
    engine::ValueMap level = testsupport::runLevel("PRIMARY_MODE", "1", "1");
    level["toughness_required"] = 1000;
    level["toughness"] = 0;
    open(true, level);
    ASSERT_GT(hero->calculateMaxHP(), 0);
    EXPECT_EQ(hero->maxHP(), hero->calculateMaxHP() / 10);
    EXPECT_EQ(hero->hp, hero->maxHP());
    EXPECT_EQ(hero->getDamage(), hero->calculateDamage()) << "no strength asked for";
}

// The after-images come only at the high performance level, and only while jumping, sliding or
// falling fast; the shadow follows the skeleton's shadow bone.
TEST_F(CharacterTest, TheGhostTrailsOnlyAtHighPerformance) {
    GraphicsManager::getInstance()->setPerformance(GraphicsManager::LOW);
    open();
    EXPECT_EQ(hero->getGhost(), nullptr);
    GraphicsManager::getInstance()->setPerformance(GraphicsManager::HIGH);
    Character* second = dynamic_cast<Character*>(ActionEntity::createWithType(1));
    ASSERT_NE(second, nullptr);
    layer->getEntityLayer()->removeChild(hero);
    hero = second;
    layer->addCharacter(hero);
    ASSERT_NE(hero->getGhost(), nullptr);
    startRunning();
    EXPECT_FALSE(hero->getGhost()->isActive());
    gesture(TAP_LEFT);
    EXPECT_TRUE(hero->getGhost()->isActive());
    harness.run(8);
    EXPECT_GT(hero->getGhost()->getChildrenCount(), 0u) << "copies every 0.07 s";
    for (int i = 0; i < 120 && hero->getStateType() != Type::RUNNING; ++i) harness.run(1);
    EXPECT_FALSE(hero->getGhost()->isActive());

    const CharacterSkeleton* body = hero->getSkeleton();
    const skeleton::Bone* shadow = body->findBone(body->spineBoneShadow());
    ASSERT_NE(shadow, nullptr);
    EXPECT_NEAR(hero->getShadowPositionX(), hero->getPositionX() + body->getScaleX() * shadow->getWorldX(), 1e-3);
}

// One draw in ten of 0..9 from the shared stream doubles the damage.
TEST_F(CharacterTest, ACriticalRollIsTheDrawZero) {
    open();
    engine::random::seed(77);
    std::vector<float> rolls;
    for (int i = 0; i < 200; ++i) rolls.push_back(hero->rollCritic());
    engine::random::seed(77);
    int doubled = 0;
    for (float roll : rolls) {
        const bool zero = engine::random::uniformInt(0, 9) == 0;
        EXPECT_EQ(roll, zero ? 2.0f : 1.0f);
        doubled += zero ? 1 : 0;
    }
    EXPECT_GT(doubled, 0);
}

}  // namespace
}  // namespace morvane

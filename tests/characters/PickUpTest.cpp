/*
 * Collects the pick-ups of a run one by one and checks what they give: currency, life, size,
 * stamina or points. Most tests spawn an entity in an EnemyArena, may change its state, and take
 * it through collect(), then read the result from the hero or the game state. Others let frames
 * run to check movement, such as bounces, flaps and homing. Tests that touch the tutorial or
 * navigation singletons set the values around the part that needs them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/NavigationManager.h"
#include "characters/Character.h"
#include "characters/CollectibleBird.h"
#include "characters/CollectibleCoin.h"
#include "characters/CollectibleLife.h"
#include "characters/CollectibleThrown.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/Collected.h"
#include "run/GUILayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/LevelLoader.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/EnemyArena.h"
#include "tests/support/HeroRun.h"
#include "tests/support/RunFixtures.h"
#include "ui/GameLabel.h"

using morvane::CollectibleCoin;
using morvane::CollectibleLife;
using testsupport::EnemyArena;

namespace {

constexpr int COIN = 46;
constexpr int GEM = 47;
constexpr int LIFE = 48;
constexpr int BURST = 49;
constexpr int BIRD = 50;
constexpr int STAMINA = 51;
constexpr int SOUP = 52;
constexpr float FRAME = 1.0f / 60.0f;

// A pick-up is collected by killing it: draining its whole maximum in one call makes its death
// hand out the reward.
morvane::LifeProtocol::HPDrain collect(morvane::ActionEntity* pickUp) {
    return pickUp->drainHP(pickUp->maxHP(), false, 1);
}

}  // namespace

TEST(PickUpTest, CoinsAndGemsAddTheirValues) {
    struct Case {
        int type;
        int kind;
        int coins;
        int gems;
        int recorded;
    };
    for (const Case& c :
         {Case{COIN, 0, 1, 0, 1}, Case{COIN, 1, 5, 0, 5}, Case{COIN, 2, 10, 0, 10}, Case{GEM, 0, 0, 1, 0}}) {
        // A new arena for each case keeps the totals at zero, so the expected sums are those of
        // one pick-up.
        EnemyArena arena;
        auto* pickUp = arena.spawn(c.type, 600.0f);
        // A gem is not a CollectibleCoin, so the cast gives null and its kind is left alone.
        if (auto* coin = dynamic_cast<CollectibleCoin*>(pickUp)) coin->setCoinType(c.kind);
        EXPECT_TRUE(collect(pickUp).killed);
        EXPECT_EQ(arena.state()->getMainCurrency(), c.coins);
        EXPECT_EQ(arena.state()->getHardCurrency(), c.gems);
        // Asserted because the next line reads the first record. A gem is recorded too, but with
        // the value 0.
        ASSERT_EQ(arena.state()->getCollected().size(), 1u);
        EXPECT_EQ(arena.state()->getCollected()[0]->value, c.recorded);
        EXPECT_EQ(arena.count(c.type), 0);
    }
}

TEST(PickUpTest, ACoinBouncesWhileItRollsAndOnAFlyingLevelOnlyDrifts) {
    EnemyArena arena;
    auto* coin = arena.spawn(COIN, 600.0f);
    coin->setPositionY(EnemyArena::GROUND + 40.0f);
    coin->setLinearVelocity({EnemyArena::metres(20.0f), -EnemyArena::metres(30.0f)});
    // The speed turns upwards in the frame of the bounce; the count ends the wait after 60 frames
    // if that never happens.
    int frames = 0;
    while (coin->getLinearVelocity().y <= 0.0f && frames++ < 60) arena.run(1);
    // 80 % of 20 is 16. Half of the 30 it fell with is 15, so the bound of 14 below leaves some
    // room.
    EXPECT_NEAR(coin->getLinearVelocity().x, EnemyArena::metres(16.0f), 1.0f) << "80 % of the forward speed";
    EXPECT_GT(coin->getLinearVelocity().y, EnemyArena::metres(14.0f)) << "half the falling speed, upwards";
    coin->setPositionY(EnemyArena::GROUND + 30.0f);
    coin->setLinearVelocity({EnemyArena::metres(2.0f), -EnemyArena::metres(30.0f)});
    arena.run(3);
    EXPECT_EQ(coin->getLinearVelocity(), engine::Vec2::ZERO) << "at or below 5 % it stops dead";

    EnemyArena flying([](engine::ValueMap& level) { level["flying"] = true; });
    auto* drifting = flying.spawn(COIN, 600.0f);
    drifting->setPositionY(400.0f);
    drifting->setLinearVelocity({100.0f, 50.0f});
    flying.run(1);
    // The height stays although the coin was given an upward speed of 50; the forward speed loses
    // one sixtieth in the frame, from 100 to about 98.3.
    EXPECT_EQ(drifting->getPositionY(), 400.0f);
    EXPECT_FLOAT_EQ(drifting->getLinearVelocity().x, 100.0f * (1.0f - FRAME));
}

TEST(PickUpTest, SushiHealsItsShareOfTheMaximum) {
    struct Case {
        int maximum, level, life;
    };
    // The last case uses level 4, one past the four sushi levels, and expects no healing.
    for (const Case& c : {Case{199, 3, 49}, Case{100, 0, 2}, Case{50, 1, 3}, Case{25, 2, 3}, Case{199, 4, 0}})
        EXPECT_EQ(CollectibleLife::getLife(c.maximum, c.level), c.life) << c.maximum << " " << c.level;
    EnemyArena arena;
    // A low start leaves room for the healing, which is 7 points here.
    arena.getHero()->hp = 10;
    auto* sushi = dynamic_cast<CollectibleLife*>(arena.spawn(LIFE, 600.0f, 2));
    sushi->setLevel(CollectibleLife::TUNA);
    collect(sushi);
    EXPECT_EQ(arena.getHero()->hp, 17);
}

TEST(PickUpTest, ABurstInTheBasicsTutorialLaysOneSushiOfEachLevel) {
    EnemyArena arena;
    auto* tutorials = morvane::TutorialManager::getInstance();
    // The tutorial has to be on before the spawn, because the burst lays its sushi as it is added.
    // It is switched off again straight after, ahead of the checks.
    tutorials->running = true;
    tutorials->currentId = morvane::TutorialManager::BASICS;
    arena.spawn(BURST, 900.0f);
    tutorials->running = false;
    tutorials->currentId = morvane::TutorialManager::NONE;
    std::vector<int> levels;
    for (morvane::ActionEntity* sushi : arena.ofType(LIFE))
        levels.push_back(dynamic_cast<CollectibleLife*>(sushi)->getLevel());
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 3}));
}

TEST(PickUpTest, TheBirdFlapsHardNoMoreOftenThanItMay) {
    // Several seeds are tried because the flapping depends on chance; the limit has to hold for
    // each of them.
    for (const uint32_t seed : {5u, 6u, 7u}) {
        EnemyArena arena(nullptr, seed);
        auto* bird = dynamic_cast<morvane::CollectibleBird*>(arena.spawn(BIRD, 100.0f, 1));
        // Read before the first frame, while none of the allowance has been used.
        const int allowed = bird->getHardFlapsLeft();
        int flaps = 0;
        bool wasHard = false;
        for (int frame = 0; frame < 240; ++frame) {
            arena.run(1);
            // Counts only the change from soft to hard, so a flap that lasts many frames counts
            // once.
            if (bird->getIsFlappingHard() && !wasHard) ++flaps;
            wasHard = bird->getIsFlappingHard();
            // Puts the bird back to the left at 0.85 * 1024 = 870.4, so that it stays in the arena
            // for the whole 240 frames.
            if (bird->getPositionX() > 0.85f * 1024.0f) bird->setPositionX(100.0f);
        }
        EXPECT_LE(flaps, allowed) << seed;
        EXPECT_GE(bird->getLinearVelocity().x, EnemyArena::metres(5.0f) - 0.01f);
    }
}

TEST(PickUpTest, OnAWinCoinsFlyToTheHeroWithinASecond) {
    EnemyArena arena;
    auto* coin = dynamic_cast<morvane::CollectibleThrown*>(arena.spawn(COIN, 900.0f));
    coin->setPositionY(300.0f);
    coin->autoCollect();
    EXPECT_TRUE(coin->isAutoCollecting());
    // One second is 60 frames; the extra one allows for rounding in the summed time.
    arena.run(61);
    EXPECT_LT(coin->getPosition().distance(arena.getHero()->getRefPoint()), 60.0f);
}

TEST(PickUpTest, TheSoupMakesTheHeroBigAndTheOrbGivesBackStamina) {
    EnemyArena arena;
    auto* soup = arena.spawn(SOUP, 600.0f);
    EXPECT_TRUE(dynamic_cast<morvane::Collectible*>(soup)->isPowerUp);
    collect(soup);
    EXPECT_EQ(arena.getHero()->power, 1);
    auto* orb = arena.spawn(STAMINA, 600.0f, 1);
    const float before = orb->getPosition().distance(arena.getHero()->getRefPoint());
    arena.run(30);
    // The orb comes to the hero by itself: in half a second the gap closes by about 10 metres.
    EXPECT_NEAR(before - orb->getPosition().distance(arena.getHero()->getRefPoint()), EnemyArena::metres(10.0f), 10.0f);
    collect(orb);
    EXPECT_EQ(arena.getHero()->staminaRefills, 1);
}

TEST(PickUpTest, OnAFlyingLevelABurstLaysItsSushiOnTheHerosFlightLanes) {
    // Uses a full hero run here, since the expected heights come from the hero's own flight lanes.
    testsupport::HeroRun run;
    engine::ValueMap level = testsupport::runLevel("PRIMARY_MODE", "1", "1");
    // The flag has to be in the level before the run is opened with it.
    level["flying"] = true;
    run.open(true, level);
    const std::vector<float>& lanes = run.hero->getFlightLanes();
    ASSERT_FALSE(lanes.empty());
    morvane::ActionEntity* burst = morvane::ActionEntity::createWithType(BURST);
    run.layer->getEntityLayer()->addEntity(burst, 0, -1);
    for (morvane::ActionEntity* sushi : run.layer->getEntityLayer()->getCollectibles()) {
        if (sushi->getType() != LIFE) continue;
        // A sushi is placed a fifth of its collision radius below its lane, so that much is added
        // back before comparing.
        const float y = sushi->getPositionY() + 0.2f * sushi->getCollisionRadius();
        EXPECT_NE(std::find_if(lanes.begin(), lanes.end(), [y](float lane) { return std::fabs(lane - y) < 0.01f; }),
                  lanes.end())
            << y;
    }
    // Also makes sure the loop above had sushi to check.
    EXPECT_GT(run.layer->getEntityLayer()->countEntitiesWithType(LIFE), 2);
}

// In a tournament a sushi also wins the run its level's points, shown as a label on the display.
TEST(PickUpTest, InATournamentASushiWinsItsPointsWithTheirLabel) {
    EnemyArena arena;
    morvane::NavigationManager* navigation = morvane::NavigationManager::getInstance();
    const auto mode = navigation->mode;
    // The mode lives in a singleton shared with other tests, so the old one is kept and put back
    // at the end.
    navigation->mode = morvane::LevelLoader::Info::TOURNAMENT_MODE;
    morvane::GUILayer* display = arena.harness.scene()->getGUILayer();
    ASSERT_NE(display, nullptr);
    // Indexed by sushi level: level 3 is worth 5 points, not 4.
    const std::vector<int> points = {1, 2, 3, 5};
    for (int level = 0; level < 4; ++level) {
        auto* sushi = dynamic_cast<CollectibleLife*>(arena.spawn(LIFE, 600.0f, 2));
        sushi->setLevel(level);
        const int before = arena.state()->getPoints();
        // The display may hold other children already, so the label shows up as a growth by one,
        // and is then found by its text.
        const size_t count = display->getChildrenCount();
        collect(sushi);
        const std::string text = std::to_string(points[static_cast<size_t>(level)]);
        EXPECT_EQ(arena.state()->getPoints() - before, points[static_cast<size_t>(level)]);
        ASSERT_EQ(display->getChildrenCount(), count + 1);
        const auto& shown = display->getChildren();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&text](engine::Node* child) {
                                    auto* label = dynamic_cast<morvane::GameLabel*>(child);
                                    return label && label->getString() == text;
                                }))
            << "level " << level;
    }
    navigation->mode = mode;
}

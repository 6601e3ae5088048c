/*
 * Plays a tournament rival inside a full hero run and checks its label, its reaction to hits and
 * what its death pays. The fixture registers the skeleton data first, setRoster then puts players
 * into the EventsData singleton, and addRival builds the entity by type number and places it in
 * the run. The roster has to be loaded before the rival is made, because the label depends on
 * whether it holds bots. Velocities come back in points and are compared in metres.
 */
#include <gtest/gtest.h>

#include "app/NavigationManager.h"
#include "app/ScreenMetrics.h"
#include "characters/CollectibleLife.h"
#include "characters/SpineCache.h"
#include "characters/SpineSkeleton.h"
#include "data/EventsData.h"
#include "enemies/EnemyTournamentPlayer.h"
#include "engine/base/RefPtr.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/GUILayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "tests/support/HeroRun.h"
#include "ui/GameLabel.h"

namespace morvane {
namespace {

using testsupport::HeroRun;

constexpr int RIVAL = 37;
constexpr int LIFE = 48;

class EnemyTournamentPlayerTest : public ::testing::Test, public HeroRun {
protected:
    void SetUp() override {
        open();
        SpineCache::getInstance()->addSkeletonData(EnemyTournamentPlayer::SKELETON, "");
    }
    // A roster of three, bots as told.
    static void setRoster(bool bots) {
        EventsData::Tournament tournament;
        for (int i = 0; i < 3; ++i) {
            EventsData::Player player;
            player.ident = i;
            // Player 0 stays human even in a roster with bots, so with bots set only idents 1 and
            // 2 can become the rival.
            player.is_bot = bots && i > 0;
            player.name = "Rival with a rather long name " + std::to_string(i);
            player.country_code = i == 1 ? "NP.png" : "XX.png";
            tournament.players.push_back(player);
        }
        // The roster goes through its value map form and back, so the rival reads what the loader
        // produced and not the struct filled above.
        EventsData::getInstance()->loadTournamentFromValueMap(EventsData::valueMapFromTournament(tournament));
    }
    EnemyTournamentPlayer* addRival() {
        auto* rival = dynamic_cast<EnemyTournamentPlayer*>(ActionEntity::createWithType(RIVAL));
        EXPECT_NE(rival, nullptr);
        // EXPECT_NE records a failure but runs on, and an ASSERT cannot return a value. The null
        // goes to the caller, whose own ASSERT ends the test.
        if (!rival) return nullptr;
        layer->getEntityLayer()->addEntity(rival, 0, -1);
        rival->setPosition({700.0f, rival->getSpawnPositionY(0, 0.0f)});
        return rival;
    }
    // Dividing by the points-per-metre ratio turns a body's speed in points per second into metres
    // per second.
    static float mps(float points) { return points / getPTMRatio(); }
};

// A bot of the roster shows its flag and name, the name no wider than three collision radii; a
// roster of humans gives a rival without them.
TEST_F(EnemyTournamentPlayerTest, TheRivalsLabelComesFromABot) {
    setRoster(true);
    EnemyTournamentPlayer* rival = addRival();
    ASSERT_NE(rival, nullptr);
    engine::Node* info = rival->infoNode.get();
    ASSERT_NE(info, nullptr);
    // Children are not told apart: one whose box is within three radii is enough, with 0.01 left
    // for rounding.
    bool scaled = false;
    for (engine::Node* child : info->getChildren())
        scaled = scaled || child->getBoundingBox().size.width <= 3.0f * rival->getCollisionRadius() + 0.01f;
    EXPECT_TRUE(scaled);
    setRoster(false);
    EnemyTournamentPlayer* unnamed = addRival();
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->infoNode.get(), nullptr);
}

// It never moves towards the hero by itself; a hit makes it leap ahead at (40, 45) m/s every time
// without making it invulnerable; killed it pays its 50 and goes within a second.
TEST_F(EnemyTournamentPlayerTest, RunsOnTheSpotLeapsOnHitsAndFalls) {
    setRoster(true);
    EnemyTournamentPlayer* rival = addRival();
    ASSERT_NE(rival, nullptr);
    // This reference keeps the rival alive once the layer lets go of it, so that isErased can
    // still be read at the end.
    const engine::RefPtr<EnemyTournamentPlayer> keep(rival);
    harness.run(30);
    EXPECT_GE(rival->getLinearVelocity().x, 0.0f);
    EXPECT_EQ(rival->mainCurrencyReward, 50);
    // The second hit comes five steps after the first and must again give exactly 40 and 45, which
    // shows that the leap sets the velocity and does not add to it.
    for (int hit = 0; hit < 2; ++hit) {
        rival->drainHP(1, false, 1);
        EXPECT_NEAR(mps(rival->getLinearVelocity().x), 40.0f, 1e-3);
        EXPECT_NEAR(mps(rival->getLinearVelocity().y), 45.0f, 1e-3);
        EXPECT_FALSE(rival->isInvulnerable);
        harness.run(5);
    }
    // Draining exactly the hit points that are left makes this the killing hit, whatever the two
    // hits above took.
    rival->drainHP(rival->hp, false, 1);
    EXPECT_TRUE(rival->isOutOfHP);
    ASSERT_FALSE(scene->getWarps().empty()) << "it falls into the warp hit";
    EXPECT_EQ(scene->getWarps().front().scale, 0.01f);
    // At 60 steps to the second this would be a full second of normal time. The warp slows the
    // run, so the rival is still there now and gone only by step 150.
    harness.run(60);
    EXPECT_FALSE(rival->isErased) << "the slowed time holds its fall";
    harness.run(90);
    EXPECT_TRUE(rival->isErased);
}

// In a tournament what a kill or a sushi pays is points, counted by the run and floating as a number
// on the display where the entity is seen.
TEST_F(EnemyTournamentPlayerTest, InATournamentTheRivalsAndTheSushisPointsFloatOnTheDisplay) {
    NavigationManager::getInstance()->mode = LevelLoader::Info::TOURNAMENT_MODE;
    SpineCache::getInstance()->addSkeletonData("spine_sushi_02", "");
    setRoster(true);
    const struct {
        AEClassification::Type type;
        int points;
    } cases[] = {{RIVAL, 50}, {LIFE, 5}};
    GUILayer* display = scene->getGUILayer();
    ASSERT_NE(display, nullptr);
    for (const auto& c : cases) {
        ActionEntity* entity = ActionEntity::createWithType(c.type);
        ASSERT_NE(entity, nullptr);
        // The cast gives null for the rival, so only the sushi gets a level. TUNA is the level for
        // which the table expects 5 points.
        if (auto* sushi = dynamic_cast<CollectibleLife*>(entity)) sushi->setLevel(CollectibleLife::TUNA);
        layer->getEntityLayer()->addEntity(entity, 0, -1);
        entity->setPosition({600.0f, 300.0f});
        // The place is worked out before the kill, while the entity is certain to exist. It goes
        // through world space because the number is a child of the display and not of the entity
        // layer.
        const engine::Vec2 seen =
            display->convertToNodeSpace(layer->getEntityLayer()->convertToWorldSpace(entity->getRefPoint()));
        // Both cases share one run, so the points are compared as a difference: 50 from the rival,
        // then 5 more for the sushi.
        const int before = state->getPoints();
        entity->drainHP(entity->hp, false, 1);
        EXPECT_EQ(state->getPoints() - before, c.points) << c.type;
        // The label is recognised by its text alone, and if several children match, the last one
        // is taken.
        GameLabel* number = nullptr;
        for (engine::Node* child : display->getChildren()) {
            auto* label = dynamic_cast<GameLabel*>(child);
            if (label && label->getString() == std::to_string(c.points)) number = label;
        }
        ASSERT_NE(number, nullptr) << c.type;
        EXPECT_NEAR(number->getPosition().x, seen.x, 1.0f);
        EXPECT_NEAR(number->getPosition().y, seen.y, 1.0f);
        harness.run(90);
    }
}

}  // namespace
}  // namespace morvane

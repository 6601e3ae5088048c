#include <gtest/gtest.h>

#include "app/ScreenMetrics.h"
#include "characters/SpineCache.h"
#include "characters/SpineSkeleton.h"
#include "data/EventsData.h"
#include "enemies/EnemyTournamentPlayer.h"
#include "engine/base/RefPtr.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "tests/support/HeroRun.h"

namespace morvane {
namespace {

using testsupport::HeroRun;

constexpr int RIVAL = 37;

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
            player.is_bot = bots && i > 0;
            player.name = "Rival with a rather long name " + std::to_string(i);
            player.country_code = i == 1 ? "NP.png" : "XX.png";
            tournament.players.push_back(player);
        }
        EventsData::getInstance()->loadTournamentFromValueMap(EventsData::valueMapFromTournament(tournament));
    }
    EnemyTournamentPlayer* addRival() {
        auto* rival = dynamic_cast<EnemyTournamentPlayer*>(ActionEntity::createWithType(RIVAL));
        EXPECT_NE(rival, nullptr);
        if (!rival) return nullptr;
        layer->getEntityLayer()->addEntity(rival, 0, -1);
        rival->setPosition({700.0f, rival->getSpawnPositionY(0, 0.0f)});
        return rival;
    }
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
    const engine::RefPtr<EnemyTournamentPlayer> keep(rival);
    harness.run(30);
    EXPECT_GE(rival->getLinearVelocity().x, 0.0f);
    EXPECT_EQ(rival->mainCurrencyReward, 50);
    for (int hit = 0; hit < 2; ++hit) {
        rival->drainHP(1, false, 1);
        EXPECT_NEAR(mps(rival->getLinearVelocity().x), 40.0f, 1e-3);
        EXPECT_NEAR(mps(rival->getLinearVelocity().y), 45.0f, 1e-3);
        EXPECT_FALSE(rival->isInvulnerable);
        harness.run(5);
    }
    rival->drainHP(rival->hp, false, 1);
    EXPECT_TRUE(rival->isOutOfHP);
    harness.run(60);
    EXPECT_TRUE(rival->isErased);
}

}  // namespace
}  // namespace morvane

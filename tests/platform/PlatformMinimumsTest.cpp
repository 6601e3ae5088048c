/*
 * Pins the names that analytics receives for heroes, missions and ranks, and the least that ads
 * and ratings must do. The analytics tests are tables of input and exact output, where unknown
 * input gives an empty part instead of an error. The ad and ratings tests work on shared
 * singletons, so their steps depend on order.
 */
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "host/JavaSideStandIn.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsHelper.h"
#include "platform/Bridge.h"
#include "platform/RatingsManager.h"
#include "run/GameData.h"
#include "tests/support/TestEnvironment.h"

using morvane::AdManager;
using morvane::AnalyticsHelper;
using morvane::DailyMission;
using morvane::RatingsManager;

TEST(AnalyticsHelper, HeroAnalyticsNames) {
    const std::pair<const char*, const char*> names[] = {
        {"CHARACTER_C1_01", "senji"}, {"CHARACTER_C1_02", "kira"},  {"CHARACTER_C2_01", "hana"},
        {"CHARACTER_C2_02", "tetsu"}, {"CHARACTER_C3_01", "shiro"}, {"CHARACTER_C3_02", "bonzu"},
        {"CHARACTER_C3_03", "akane"}, {"CHARACTER_T_01", "kanchi"}, {"CHARACTER_T_02", "ginje"},
        {"CHARACTER_T_03", "asimo"},  {"CHARACTER_C1_03", ""},      {"", ""},
    };
    for (const auto& [key, name] : names) EXPECT_EQ(AnalyticsHelper::getCharacterAnalyticsName(key), name) << key;
}

TEST(AnalyticsHelper, DailyMissionIdsByKind) {
    // Kinds 11 and 13 share the name of kind 0. Kind 14 has no name, yet the ident is still
    // appended, which leaves "_2". Kinds 5 and 12 are not in this table.
    const std::pair<int, const char*> kinds[] = {
        {0, "CompleteMissions_2"},
        {1, "GetCoins_2"},
        {2, "DoCriticals_2"},
        {3, "KillEnemies_2"},
        {4, "KillEnemiesJumping_2"},
        {6, "OpenChests_2"},
        {7, "BuyCards_2"},
        {8, "SellCards_2"},
        {9, "Upgrade_2"},
        {10, "GetSushies_2"},
        {11, "CompleteMissions_2"},
        {13, "CompleteMissions_2"},
        {14, "_2"},
    };
    for (const auto& [type, id] : kinds) {
        DailyMission mission;
        mission.type = static_cast<DailyMission::Type>(type);
        mission.ident = 2;
        EXPECT_EQ(AnalyticsHelper::getDailyMissionId(mission), id) << type;
    }
}

TEST(AnalyticsHelper, RankMissionIdNamesRankHeroAndLevel) {
    morvane::GameData::getInstance()->load(engine::FileUtils::getInstance()->getValueMapFromFile("data/data.plist"));
    DailyMission mission;
    mission.type = DailyMission::GET_RANK;
    mission.rank = morvane::Rank::S;
    mission.character_id = 4;
    mission.world = "2";
    mission.level = "5";
    mission.ident = 3;
    // The parts in order: rank S as "4-s", character 4 as "kira", world 2, level 5, then the ident
    // 3 after the underscore.
    EXPECT_EQ(AnalyticsHelper::getDailyMissionId(mission), "GetRank.4-s.kira.2.5_3");
    // The number in the name runs against the enum value: 0 gives "4-s" and 3 gives "1-c". Values
    // on either side of that range give an empty name.
    const std::pair<int, const char*> ranks[] = {{0, "4-s"}, {1, "3-a"}, {2, "2-b"}, {3, "1-c"}, {4, ""}, {-1, ""}};
    for (const auto& [rank, name] : ranks) {
        EXPECT_EQ(AnalyticsHelper::getMissionRank(static_cast<morvane::Rank>(rank)), name);
    }
}

TEST(AdManager, WithoutAHostNoAdEverReportsBack) {
    AdManager* ads = AdManager::getInstance();
    // Counted before init(), so the consent call belongs to creating the manager and not to
    // initialising it.
    EXPECT_EQ(testsupport::javaSide().journal().count("admob_gdpr"), 1u);
    ads->init();
    EXPECT_EQ(testsupport::javaSide().journal().count("admob_init"), 1u);
    EXPECT_EQ(AdManager::getSplashPlacementId(), "splash");

    morvane::Bridge::registerHost(nullptr);
    std::vector<AdManager::AdState> outcomes;
    // The video comes before the splash because the splash leaves the main loop paused, after
    // which the check that a video does not pause could no longer pass.
    ads->showAd("chest", [&outcomes](AdManager::AdState state) { outcomes.push_back(state); });
    testsupport::stepFrames(60);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(engine::Director::getInstance()->isMainLoopPaused()) << "a video that never loads never pauses";
    // A null callback is accepted here. The outcome list can therefore grow only through the
    // callback of the first ad, which must stay silent for these 60 frames too.
    ads->showAd(AdManager::getSplashPlacementId(), nullptr);
    testsupport::stepFrames(60);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(engine::Director::getInstance()->isMainLoopPaused());
    // Puts the recording host back in place of the null one registered above.
    testsupport::javaSide().install();
}

TEST(RatingsManager, RemembersWhetherTheRequestWasShown) {
    EXPECT_FALSE(RatingsManager::hasBeenShown());
    RatingsManager::setHasBeenShown(true);
    // The true value has to survive the restart, so it cannot live in memory alone. The later
    // change to false is read back at once.
    testsupport::restartProcess();
    EXPECT_TRUE(RatingsManager::hasBeenShown());
    RatingsManager::setHasBeenShown(false);
    EXPECT_FALSE(RatingsManager::hasBeenShown());
}

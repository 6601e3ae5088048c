/*
 * Drives the daily mission dialog through real presses and checks what the player would see and
 * what gets stored. Every test first puts a mission set into DataManager and has DailyMissionData
 * load it, then opens the dialog, which must therefore come second. Claims are judged by the
 * profile's balances, the pending cards, the mission state and the reported events. The data
 * managers are singletons shared by the tests, so balances, missions and the sign-in flag are set
 * explicitly where a test depends on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DailyMissionData.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/base/Random.h"
#include "run/GameData.h"
#include "tests/support/PopupFixture.h"
#include "tests/support/WallClock.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

DailyMission stored(int ident, DailyMission::State state, int prizeType, int prizeCount) {
    DailyMission made;
    made.type = DailyMission::KILL_ENEMIES;
    made.ident = ident;
    made.target = 60;
    // Progress follows the state so that a mission is never contradictory: an OPEN one stands at
    // 10 of 60, while DONE and CLAIMED ones have reached 60 of 60.
    made.current = state == DailyMission::OPEN ? 10 : 60;
    made.state = state;
    made.prize_type = prizeType;
    made.prize_count = prizeCount;
    return made;
}

// The helpers are static because they work on the singletons and on the popup passed in; the
// fixture adds no state of its own.
class PopupDailyMissionTest : public testsupport::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        testsupport::loadSampleBalance();
        profile()->load();
    }
    // The missions as stored, renewed in an hour, read back as at launch.
    static void useMissions(const std::vector<DailyMission>& set) {
        engine::ValueVector list;
        for (const DailyMission& m : set) list.emplace_back(m.getValueMap());
        DataManager::getInstance()->setValueMapForKey(DailyMissionData::missionsKey(), {{"missions_vector", list}});
        // The stored time lies an hour ahead of the test clock, far beyond what a test runs
        // through, so the set stays the one written here.
        DataManager::getInstance()->setDoubleForKey(DailyMissionData::timestampKey(),
                                                    testsupport::wallClockNow() + testsupport::HOUR);
        // Loading comes after both keys are written. It also replaces whatever set an earlier test
        // or loop pass left in the singleton.
        DailyMissionData::getInstance()->load();
    }
    // Reaches the button through two user objects: the row carries a holder node, and the holder
    // carries the button. Gives null when the row is missing or a link is absent or of another
    // type, which is why tests that read the button assert on it first.
    static ScalableItem* claimButton(Popup* popup, int ident) {
        engine::Node* row = popup->getDailyMissionRow(ident);
        engine::Node* holder = row ? dynamic_cast<engine::Node*>(row->getUserObject()) : nullptr;
        return holder ? dynamic_cast<ScalableItem*>(holder->getUserObject()) : nullptr;
    }
    // Compares whole strings, not parts of them. With prizes of 10 and 1000 on show, "x10" counts
    // once because "x1000" is a different text.
    static int count(Popup* popup, const std::string& text) {
        std::vector<std::string> texts;
        collectTexts(popup, texts);
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    // One entry for each claim event, repeats included, so the size tells how many claims were
    // reported and not how many different missions were claimed.
    static std::vector<std::string> questIds() {
        std::vector<std::string> ids;
        for (const auto& event : testsupport::analyticsEvents("quest_reclamada")) {
            ids.push_back(testsupport::textParameter(event, "questID"));
        }
        return ids;
    }
};

// Only the DONE mission may be claimed. OPEN and CLAIMED rows both have a disabled button, and the
// cover text is what tells a claimed row from an unfinished one.
TEST_F(PopupDailyMissionTest, RowsFollowTheirStates) {
    useMissions({stored(1, DailyMission::OPEN, DailyMission::COINS, 500),
                 stored(2, DailyMission::DONE, DailyMission::GEMS, 10),
                 stored(3, DailyMission::CLAIMED, DailyMission::COINS, 1000)});
    Popup* popup = open(request(Popup::DAILY_MISSION));
    ASSERT_NE(popup, nullptr);
    const struct {
        int ident;
        bool enabled;
    } rows[] = {{1, false}, {2, true}, {3, false}};
    for (const auto& row : rows) {
        ScalableItem* button = claimButton(popup, row.ident);
        ASSERT_NE(button, nullptr) << row.ident;
        EXPECT_EQ(button->isEnabled(), row.enabled) << row.ident;
    }
    EXPECT_EQ(count(popup, "REWARD CLAIMED"), 1) << "only the claimed row is covered";
    EXPECT_EQ(count(popup, "x500"), 1);
    EXPECT_EQ(count(popup, "x10"), 1);
}

TEST_F(PopupDailyMissionTest, FirstRowHangsBelowTheHeaderAndLaterRowsBelowThePreviousButton) {
    useMissions({stored(1, DailyMission::OPEN, DailyMission::COINS, 500),
                 stored(2, DailyMission::OPEN, DailyMission::PREMIUM_CHESTS, 1),
                 stored(3, DailyMission::OPEN, DailyMission::GEMS, 10)});
    Popup* popup = open(request(Popup::DAILY_MISSION));
    ASSERT_NE(popup, nullptr);
    ScalableItem* first = claimButton(popup, 1);
    ScalableItem* chest = claimButton(popup, 2);
    ScalableItem* plain = claimButton(popup, 3);
    ASSERT_TRUE(first && chest && plain);
    // Distance from the bottom edge of the upper node to the top edge of the lower one, with y
    // growing upwards; an overlap comes out negative. For a button 100 high, an upper bottom edge
    // at 300 and a lower top edge at 274 give 26, which is the 0.26 expected above a chest row.
    auto gap = [](engine::Node* upper, engine::Node* lower) {
        return upper->getBoundingBox().getMinY() - lower->getBoundingBox().getMaxY();
    };
    const float height = first->getBoundingBox().size.height;
    EXPECT_NEAR(gap(first, chest), 0.26f * height, 0.5f) << "a chest row keeps a wider gap";
    // The wide gap belongs above the chest row only: the plain row that follows it goes back to
    // 0.08 of the button height.
    EXPECT_NEAR(gap(chest, plain), 0.08f * height, 0.5f);
}

TEST_F(PopupDailyMissionTest, ClaimPaysOnceSavesAndCoversTheRow) {
    const struct {
        int prizeType;
        int coins;
        int gems;
    } cases[] = {{DailyMission::COINS, 500, 0}, {DailyMission::GEMS, 0, 10}};
    for (const auto& c : cases) {
        // Clears the balances for each case. Without it the 500 coins of the first case would
        // still be there in the gems case, which expects 0 coins.
        hold(0, 0);
        useMissions({stored(1, DailyMission::DONE, c.prizeType, c.prizeType == DailyMission::COINS ? 500 : 10)});
        Popup* popup = open(request(Popup::DAILY_MISSION));
        ASSERT_NE(popup, nullptr);
        ScalableItem* button = claimButton(popup, 1);
        ASSERT_NE(button, nullptr);
        // Two presses with no frame between them: a claim that paid on each press would leave 1000
        // coins instead of 500.
        press(button);
        press(button);
        stepFrames(20);
        EXPECT_EQ(profile()->getMainCurrency(), c.coins) << c.prizeType;
        EXPECT_EQ(profile()->getHardCurrency(), c.gems) << c.prizeType;
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(count(popup, "REWARD CLAIMED"), 1);
        // Reads the missions back from storage first, so the check covers what was saved and not
        // merely the state held in memory.
        DailyMissionData::getInstance()->load();
        EXPECT_EQ(DailyMissionData::getInstance()->getMissionByIdent(1).state, DailyMission::CLAIMED) << "saved";
        // Closes the dialog and lets a frame pass, so that the next case opens its own dialog
        // without this one in place.
        popup->dismiss(false);
        stepFrames(1);
    }
    // Four presses over the two cases, but one event per case.
    EXPECT_EQ(questIds().size(), 2u);
}

TEST_F(PopupDailyMissionTest, AnOpenMissionPaysNothingWhateverIsPressed) {
    useMissions({stored(1, DailyMission::OPEN, DailyMission::GEMS, 10)});
    hold(0, 0);
    Popup* popup = open(request(Popup::DAILY_MISSION));
    ASSERT_NE(popup, nullptr);
    ScalableItem* button = claimButton(popup, 1);
    ASSERT_NE(button, nullptr);
    button->setEnabled(true);  // a stale button state must not pay
    press(button);
    EXPECT_EQ(profile()->getHardCurrency(), 0);
    EXPECT_EQ(DailyMissionData::getInstance()->getMissionByIdent(1).state, DailyMission::OPEN);
    // The refused press must leave no trace at all: no gems, no state change and no claim event.
    EXPECT_TRUE(questIds().empty());
}

TEST_F(PopupDailyMissionTest, AChestGivesGoldInItsRangeAndFiveCardsHeroFirst) {
    useMissions({stored(1, DailyMission::DONE, DailyMission::PREMIUM_CHESTS, 1)});
    // Up to a level whose shop offers heroes.
    while (profile()->getGlobalLevel() < GameData::getInstance()->getNumOfGlobalLevels()) {
        // Climbs one step at a time and stops at the first level whose offer holds a character, or
        // at the last level if none does. The hero check at the end relies on such a level being
        // reached.
        const std::vector<Card::Id> offered =
            GameData::getInstance()->getShopAvailableCardsForLevel(profile()->getGlobalLevel());
        if (std::any_of(offered.begin(), offered.end(),
                        [](Card::Id id) { return Card::typeWithId(id) == Card::Type::CHARACTER; })) {
            break;
        }
        // The requirement table is asked with the level less one, so a profile at level 3 adds the
        // amount returned for 2.
        profile()->addXP(GameData::getInstance()->getRequiredXPForGlobalLevel(profile()->getGlobalLevel() - 1));
    }
    hold(0, 0);
    // A fixed seed makes the gold and the cards drawn the same on each run.
    engine::random::seed(7);
    Popup* popup = open(request(Popup::DAILY_MISSION));
    ASSERT_NE(popup, nullptr);
    press(claimButton(popup, 1));
    const GameData* data = GameData::getInstance();
    // The balance started at 0, so it equals the chest's gold. Both ends of the range are allowed.
    EXPECT_GE(profile()->getMainCurrency(), data->premiumChestMinGold);
    EXPECT_LE(profile()->getMainCurrency(), data->premiumChestMaxGold);
    const PlayerData::PendingCards pending = profile()->getPendingCards();
    // This has to be an assert, as reading the first card below would throw on an empty list. The
    // expected number comes from ShopData, so the test follows a change there.
    ASSERT_EQ(pending.cards.size(),
              static_cast<size_t>(ShopData::getNumCardsWithChestType(ShopData::ChestType::PREMIUM)));
    EXPECT_EQ(Card::typeWithId(pending.cards.at(0)->getId()), Card::Type::CHARACTER);
}

TEST_F(PopupDailyMissionTest, NoCloudIconWithoutSignInAndOneWhileSignedIn) {
    for (bool signedIn : {false, true}) {
        useMissions({stored(1, DailyMission::DONE, DailyMission::COINS, 500)});
        DataManager::getInstance()->signedIn = signedIn;
        Popup* popup = open(request(Popup::DAILY_MISSION));
        ASSERT_NE(popup, nullptr);
        press(claimButton(popup, 1));
        // Looks at the direct children of the content layer only. The search from position 0
        // accepts just those frame names that begin with "cloud_", not ones that contain it
        // further on.
        bool cloud = false;
        for (engine::Node* child : popup->getContentLayer()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getSpriteFrameName().rfind("cloud_", 0) == 0) cloud = true;
        }
        EXPECT_EQ(cloud, signedIn);
        popup->dismiss(false);
        stepFrames(1);
    }
    // The flag lives in a singleton that outlasts this test, so it is put back for the tests that
    // follow.
    DataManager::getInstance()->signedIn = false;
}

TEST_F(PopupDailyMissionTest, RenewedMissionsReplaceTheDialog) {
    useMissions({stored(1, DailyMission::CLAIMED, DailyMission::COINS, 500)});
    Popup* popup = open(request(Popup::DAILY_MISSION));
    ASSERT_NE(popup, nullptr);
    // A weak reference turns null when the dialog is destroyed, which a plain pointer could not
    // show. It must be taken before the renewal, while the dialog is still alive.
    engine::WeakRef<Popup> old(popup);
    DailyMissionData::getInstance()->newMissions();
    stepFrames(70);
    EXPECT_EQ(old.get(), nullptr);
    Popup* fresh = Popup::getTopPopup();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getConfig().type, Popup::DAILY_MISSION);
    // The stored set held ident 1 alone, so a row for 4 proves that the new dialog was built from
    // the renewed missions.
    EXPECT_NE(fresh->getDailyMissionRow(4), nullptr) << "the new set's rows";
}

}  // namespace
}  // namespace morvane

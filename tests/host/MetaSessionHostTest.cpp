/*
 * Plays sessions of shop, armory and tournament through the skyreave command, from profiles and
 * tap scripts that the tests write themselves. A profile seeds the save folder, the script taps at
 * fixed frames, and checks registered for the frame before a tap look up the live button and
 * confirm that it lies under the tap. Counters show that the checks ran to their end. The longer
 * test also takes a snapshot of the player's belongings near the end and compares it with a second
 * launch that has the save folder alone to go by.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "characters/CharacterData.h"
#include "data/EventsData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "dialogs/NormalizedItem.h"
#include "dialogs/Popup.h"
#include "engine/scene/Director.h"
#include "host/SkyreaveCommand.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "meta/ArmoryLayer.h"
#include "meta/CardNode.h"
#include "meta/CardsLayer.h"
#include "meta/EventsLayer.h"
#include "meta/EventsPrizeLayer.h"
#include "meta/ShopLayer.h"
#include "tests/support/FrameChecks.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ScalableItem.h"

namespace {

using morvane::MenuScene;
using morvane::MenuTopLayer;

// Builds one stored level entry. For example, levelState("1 - 2", 2) gives the key "WORLDSTATE_1 -
// 1 - 2" with state 2, the state used here for a won level; 1 is used for an open one.
std::string levelState(const std::string& worldAndLevel, int state) {
    return "<key>WORLDSTATE_1 - " + worldAndLevel + "</key><dict><key>state</key><integer>" + std::to_string(state) +
           "</integer><key>unlocked</key><false/><key>completed</key><false/><key>rank</key><integer>1</"
           "integer><key>rank_updated</key><false/></dict>\n";
}

// A player with every tutorial done and 500 gems who has won the story levels before `next`, which
// is open: past level 1-3 the shop is open on the menu, past 2-1 every mode is.
std::string profileText(const std::vector<std::string>& won, const std::string& next, const std::string& extra = "") {
    // The extra text goes in unchanged inside the top dictionary, so it must consist of whole key
    // and value pairs.
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>NAVIGATIONMANAGER_CHARACTER</key><string>CHARACTER_C1_01</string>\n"
        "<key>PLAYERDATA_HARD_CURRENCY</key><integer>500</integer>\n" +
        extra;
    // Marks the ids 1 to 8 as done, from TUTORIALMANAGER_1_DONE to TUTORIALMANAGER_8_DONE, so that
    // no tutorial gets in the way of the scripted taps.
    for (int id = 1; id <= 8; ++id) text += "<key>TUTORIALMANAGER_" + std::to_string(id) + "_DONE</key><true/>\n";
    for (const std::string& level : won) text += levelState(level, 2);
    return text + levelState(next, 1) + "</dict>\n</plist>\n";
}

// Levels 1-1 to 1-3 are written with state 2 and 1-4 with state 1, which is enough for the shop.
std::string profileText() { return profileText({"1 - 1", "1 - 2", "1 - 3"}, "1 - 4"); }

// Past story level 2-1 with the starter hero unlocked (level 1, nothing worn), the rating prompt
// answered and the tournament seen before.
std::string allModesProfile() {
    return profileText({"1 - 1", "1 - 2", "1 - 3", "1 - 4", "1 - 5", "1 - 6", "1 - 7", "1 - 8", "2 - 1"}, "2 - 2",
                       "<key>PLAYERDATA_CHARACTERS_DATA</key><dict><key>CHARACTER_C1_01</key><dict><key>id</key>"
                       "<string>CHARACTER_C1_01</string><key>level</key><integer>1</integer><key>armour</key>"
                       "<dict/></dict></dict>\n"
                       "<key>RATINGSMANAGER_RATING_KEY</key><true/>\n"
                       "<key>EVENTSDATA_FIRST_TIME_KEY</key><false/>\n");
}

// A save folder with the profile to seed it and the script, written where the session reads them.
struct Session {
    // Paths, not contents. The save itself goes into a folder named save below the root, next to
    // the two input files.
    std::string root, profile, script;
    // The skyreave program's report of the session, played on the save folder with the log quiet.
    std::string play() const {
        testsupport::LogCapture quiet;
        std::ostringstream out, err;
        // A failed run is recorded with its error text, and the report is still returned for the
        // caller to print.
        EXPECT_EQ(
            host::SkyreaveCommand::run({"--script", script, "--save", root + "/save", "--profile", profile}, out, err),
            0)
            << err.str();
        return out.str();
    }
};
Session writeSession(const std::string& profileText, const std::string& scriptText) {
    Session session{testsupport::saveFolder(), "", ""};
    session.profile = session.root + "/meta-profile.plist";
    session.script = session.root + "/meta.txt";
    // Both streams are temporaries, closed at the end of their statements, so the files are
    // complete before the session reads them.
    std::ofstream(session.profile) << profileText;
    std::ofstream(session.script) << scriptText;
    return session;
}

// The bounding box is given in the parent's space, so its corners are converted through the parent
// and the node must have one. Taking the size from the converted corners lets the scale of the
// parents count.
engine::Rect worldBox(engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 low = node->getParent()->convertToWorldSpace(engine::Vec2(box.getMinX(), box.getMinY()));
    const engine::Vec2 high = node->getParent()->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

MenuTopLayer* topBar() {
    MenuScene* menu = MenuScene::searchMenuScene();
    return menu ? menu->getTopLayer() : nullptr;
}

morvane::ShopLayer* openShop() {
    // Null when there is no menu, when nothing is open on it or when another screen is open.
    return dynamic_cast<morvane::ShopLayer*>(topBar() ? topBar()->getMainMenuModalLayer() : nullptr);
}

// Each tap of the script lands on the button it means: checked on the live screen the frame before.
void expectUnder(morvane::ScalableItem* button, const engine::Vec2& tap) {
    // A lookup that found nothing arrives here as null and fails the test; the lambda that called
    // this helper still goes on.
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(worldBox(button).containsPoint(tap)) << tap.x << " " << tap.y;
}

// From the menu of a player past level 1-3 with gems, the shop's mode button opens the shop, its chests
// tab shows the chests and the gem chest asks to be bought, all by scripted taps in the skyreave program.
const char* const kToTheShopsChests =
    "# The shop's mode button once the menu is in.\n"
    "240 tap 696 702\n"
    "# The chests tab.\n"
    "330 tap 166 65\n"
    "# The gem chest, which asks to be bought.\n"
    "400 tap 793 194\n"
    "470 end\n";

}  // namespace

TEST(MetaSessionHost, FromTheMenuTheShopButtonLeadsToTheGemChestsPurchase) {
    const Session session = writeSession(profileText(), kToTheShopsChests);
    testsupport::restartProcess();
    testsupport::FrameChecks checks;
    // Raised as the last step of each check. An assertion that fails in the lambda returns before
    // that, so a total of 3 means that the three checks ran to their end.
    int checked = 0;
    checks.at(239, [&checked] {
        MenuTopLayer* bar = topBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->isLocked(MenuTopLayer::SHOP));
        expectUnder(bar->getButton(MenuTopLayer::SHOP), engine::Vec2(696, 702));
        ++checked;
    });
    checks.at(329, [&checked] {
        morvane::ShopLayer* shop = openShop();
        ASSERT_NE(shop, nullptr);
        expectUnder(shop->getTabButton(morvane::ShopLayer::CHESTS_TAB), engine::Vec2(166, 65));
        ++checked;
    });
    checks.at(399, [&checked] {
        morvane::ShopLayer* shop = openShop();
        ASSERT_NE(shop, nullptr);
        // The tap at 330 has switched the tab by now; on another tab the gem chest's button would
        // not be the thing to tap.
        EXPECT_EQ(shop->getTab(), morvane::ShopLayer::CHESTS);
        EXPECT_EQ(MenuScene::searchMenuScene()->getCurrentModal(), MenuScene::SHOP);
        expectUnder(shop->getChestButton(morvane::ShopData::ChestType::PREMIUM), engine::Vec2(793, 194));
        ++checked;
    });
    const std::string played = session.play();
    EXPECT_NE(played.find(": scene MenuScene"), std::string::npos) << played;
    EXPECT_EQ(checked, 3) << played;
    // The dialog has to come on the very frame of the tap, 400, and not just at some later point.
    EXPECT_NE(played.find("frame 400: dialog shown buyChest"), std::string::npos) << played;
}

namespace {

using morvane::Card;
using morvane::CardsLayer;

// The main button of the dialog on top when it is of that type.
morvane::ScalableItem* dialogButton(morvane::Popup::Type type) {
    morvane::Popup* popup = morvane::Popup::getTopPopup();
    // Another dialog on top gives null, so a tap meant for the purchase cannot pass on some other
    // dialog's button.
    return popup && popup->getConfig().type == type ? popup->getMainButton() : nullptr;
}

CardsLayer* revealIn(engine::Node* node) {
    // The running scene may be null, as may the result of the whole search.
    if (!node) return nullptr;
    if (auto* reveal = dynamic_cast<CardsLayer*>(node)) return reveal;
    for (engine::Node* child : node->getChildren()) {
        if (CardsLayer* reveal = revealIn(child)) return reveal;
    }
    return nullptr;
}

CardsLayer* liveReveal() { return revealIn(engine::Director::getInstance()->getRunningScene()); }

template <typename Screen>
Screen* openMode() {
    // One lookup for the armory and the tournament screen alike; the wrong screen gives null.
    return dynamic_cast<Screen*>(topBar() ? topBar()->getMainMenuModalLayer() : nullptr);
}

// What the first session leaves in the save, read again by the second.
struct Kept {
    // The defaults cannot pass for real readings: a count of -1 shows that the snapshot was not
    // taken.
    int coins = -1;
    int gems = -1;
    int tickets = -1;
    Card::Id chestPiece = Card::NONE;
    size_t inventoryArmour = 0;
};

Kept readKept() {
    Kept kept;
    morvane::PlayerData* profile = morvane::PlayerData::getInstance();
    kept.coins = profile->getMainCurrency();
    kept.gems = profile->getHardCurrency();
    kept.tickets = morvane::EventsData::getInstance()->getAvailableTickets();
    // The piece stays NONE when the hero is missing from the profile or wears nothing on the
    // chest.
    if (morvane::CharacterData* hero = profile->getCharacterData(Card::CHARACTER_C1_01)) {
        if (Card* piece = hero->getArmour(Card::ArmourType::CHEST)) kept.chestPiece = piece->getId();
    }
    kept.inventoryArmour = morvane::Inventory::getInstance()->getArmourCards(morvane::Inventory::UNSORTED).size();
    return kept;
}

// The whole way, by scripted taps in the skyreave program: the shop's gem chest bought, its five cards
// revealed one by one, the chest piece it gave equipped in the armory, a tournament entered at the
// medium difficulty and its run won by taps, the run's reward cards all turned on its results, the
// tournament's time run out and its results with the rivals' standings and the prize card; then a
// second launch on the same save keeps all of it.
std::string wholeWayScript() {
    // The frames and positions here are repeated by the checks in the test that plays this script,
    // so a change to one needs the same change in the other.
    std::string script =
        "# The shop, its chests tab, the gem chest and its purchase.\n"
        "240 tap 696 702\n330 tap 166 65\n400 tap 793 194\n460 tap 728 228\n"
        "# The five cards as they lie, then the continue button.\n"
        "600 tap 215 397\n630 tap 353 416\n660 tap 512 422\n690 tap 671 416\n720 tap 809 397\n800 tap 512 138\n"
        "# The armory, its chest tab, the equip button above the currency bar and the dialog's confirmation.\n"
        "880 tap 512 702\n960 tap 721 589\n1020 tap 912 104\n1080 tap 728 228\n"
        "# The tournament, rank up, the medium difficulty.\n"
        "1160 tap 880 702\n1240 tap 748 169\n1300 tap 543 200\n"
        "# The run: a jump and a strike in turn.\n";
    // One tap every 6 frames, the side changing each time: 1360 at x 800, 1366 at x 200, 1372 at x
    // 800 again. The last one is at 2788 (1360 + 6 * 238), which leaves the screen alone before
    // the tap at 2900.
    for (int frame = 1360, i = 0; frame < 2790; frame += 6, ++i)
        script += std::to_string(frame) + (i % 2 ? " tap 200 400\n" : " tap 800 400\n");
    // The clock step at 3440 stands between the check of the run's points at 3430 and that of the
    // results at 3639. It moves the tournament past its end without playing the time in frames.
    script +=
        "# The stage-clear panel closes; the run's reward cards are all turned on the results, then the\n"
        "# continue button; back on the tournament screen its time runs out.\n"
        "2900 tap 512 600\n3060 tap 174 422\n3090 tap 512 422\n3120 tap 850 422\n3260 tap 512 138\n"
        "3440 clock +302400\n"
        "# The results, the prize card and the continue button.\n"
        "3640 tap 512 384\n3700 tap 512 422\n3760 tap 512 138\n3940 end\n";
    return script;
}

}  // namespace

TEST(MetaSessionHost, AChestBoughtRevealedAndEquippedATournamentPlayedAndARelaunchKeepingAllOfIt) {
    const Session session = writeSession(allModesProfile(), wholeWayScript());
    testsupport::restartProcess();
    testsupport::FrameChecks checks;
    int checked = 0;
    int gemsBeforeChest = 0;
    // Registers a check for the frame before the tap, so tapOn(460, ...) looks at frame 459. The
    // button is passed as a function because no screen exists yet at registration; it is looked up
    // when the frame comes.
    const auto tapOn = [&checks, &checked](uint64_t frame, std::function<morvane::ScalableItem*()> button,
                                           engine::Vec2 tap) {
        checks.at(frame - 1, [&checked, button, tap] {
            expectUnder(button(), tap);
            ++checked;
        });
    };
    // Read at 459, before the tap at 460 confirms the purchase, so the amount is still unspent.
    // This reading does not raise the counter.
    checks.at(459, [&gemsBeforeChest] { gemsBeforeChest = morvane::PlayerData::getInstance()->getHardCurrency(); });
    tapOn(460, [] { return dialogButton(morvane::Popup::BUY_CHEST); }, {728, 228});
    const engine::Vec2 cardTaps[] = {{215, 397}, {353, 416}, {512, 422}, {671, 416}, {809, 397}};
    // Gives the frames 600, 630, 660, 690 and 720 of the script, one card each, from left to
    // right.
    for (size_t i = 0; i < 5; ++i) {
        tapOn(
            600 + 30 * i,
            [i] {
                CardsLayer* reveal = liveReveal();
                // The number of cards is checked before the index is used. The cast gives both
                // returns the same pointer type, which a lambda without a declared return type
                // requires.
                if (!reveal || reveal->getCardNodes().size() != 5) return static_cast<morvane::ScalableItem*>(nullptr);
                CardsLayer::ItemInfo* info = reveal->infoOf(reveal->getCardNodes()[i]);
                return info ? info->button : nullptr;
            },
            cardTaps[i]);
    }
    // After the fifth card and before the continue button at 800: the reveal may close, no card is
    // left pending and the gems are fewer than before the purchase.
    checks.at(799, [&checked, &gemsBeforeChest] {
        CardsLayer* reveal = liveReveal();
        ASSERT_NE(reveal, nullptr);
        EXPECT_TRUE(reveal->canClose());
        EXPECT_TRUE(morvane::PlayerData::getInstance()->getPendingCards().cards.empty()) << "every card granted";
        EXPECT_LT(morvane::PlayerData::getInstance()->getHardCurrency(), gemsBeforeChest);
        expectUnder(reveal->getContinueButton(), {512, 138});
        ++checked;
    });
    tapOn(880, [] { return topBar() ? topBar()->getButton(MenuTopLayer::ARMORY) : nullptr; }, {512, 702});
    tapOn(960,
          [] {
              auto* armory = openMode<morvane::ArmoryLayer>();
              return armory ? armory->getTab(Card::ArmourType::CHEST) : nullptr;
          },
          {721, 589});
    checks.at(1019, [&checked] {
        auto* armory = openMode<morvane::ArmoryLayer>();
        ASSERT_NE(armory, nullptr);
        // A single card is asserted, since the next line takes the first one. The hero starts with
        // nothing worn, so the list holds just what the chest gave.
        ASSERT_EQ(armory->getCardList().size(), 1u) << "the chest piece from the chest, nothing worn";
        EXPECT_EQ(armory->getCardList().at(0)->getClass(), Card::Class::SWORDMAN);
        EXPECT_TRUE(armory->getEquipButton()->isEnabled());
        expectUnder(armory->getEquipButton(), {912, 104});
        ++checked;
    });
    tapOn(1080, [] { return dialogButton(morvane::Popup::CHANGE_ARMOUR); }, {728, 228});
    checks.at(1159, [&checked] {
        // Read after the confirmation at 1080, so this shows that the dialog did equip the piece.
        EXPECT_NE(readKept().chestPiece, Card::NONE) << "the hero wears the chest's piece";
        expectUnder(topBar()->getButton(MenuTopLayer::TOURNAMENT), {880, 702});
        ++checked;
    });
    tapOn(1240,
          [] {
              auto* tournament = openMode<morvane::EventsLayer>();
              return tournament ? tournament->getRankUpButton() : nullptr;
          },
          {748, 169});
    // Taken one frame before the tap that enters the run, to be compared once the run is over.
    int ticketsBeforeRun = -1;
    checks.at(1299, [&checked, &ticketsBeforeRun] {
        auto* tournament = openMode<morvane::EventsLayer>();
        ASSERT_NE(tournament, nullptr);
        // The first of the three buttons is the one tapped; the run's report line, checked at the
        // end, must then name the medium difficulty.
        ASSERT_EQ(tournament->getDifficultyButtons().size(), 3u);
        expectUnder(tournament->getDifficultyButtons()[0], {543, 200});
        ticketsBeforeRun = morvane::EventsData::getInstance()->getAvailableTickets();
        ++checked;
    });
    int pointsAfterRun = -1;
    const engine::Vec2 rewardTaps[] = {{174, 422}, {512, 422}, {850, 422}};
    // The frames are 3060, 3090 and 3120. Asking for three cards keeps these checks apart from the
    // chest's reveal of five.
    for (size_t i = 0; i < 3; ++i) {
        tapOn(
            3060 + 30 * i,
            [i] {
                CardsLayer* reveal = liveReveal();
                if (!reveal || reveal->getCardNodes().size() != 3) return static_cast<morvane::ScalableItem*>(nullptr);
                CardsLayer::ItemInfo* info = reveal->infoOf(reveal->getCardNodes()[i]);
                return info ? info->button : nullptr;
            },
            rewardTaps[i]);
    }
    checks.at(3259, [&checked] {
        CardsLayer* reveal = liveReveal();
        ASSERT_NE(reveal, nullptr) << "the run's reward cards on its results";
        EXPECT_TRUE(reveal->canClose()) << "every card turned";
        expectUnder(reveal->getContinueButton(), {512, 138});
        ++checked;
    });
    // Ten frames before the clock is moved, so the ticket count and the points belong to the run
    // alone. The ticket must be gone: if 1299 read 3, this must read 2.
    checks.at(3430, [&checked, &pointsAfterRun, &ticketsBeforeRun] {
        morvane::EventsData* events = morvane::EventsData::getInstance();
        EXPECT_EQ(events->getAvailableTickets(), ticketsBeforeRun - 1) << "the run took a ticket";
        pointsAfterRun = events->getLocalPlayer().points;
        EXPECT_GT(pointsAfterRun, 0) << "the won run's points went to the tournament";
        EXPECT_NE(openMode<morvane::EventsLayer>(), nullptr) << "back on the tournament screen";
        ++checked;
    });
    int finalPosition = -1;
    checks.at(3639, [&checked, &finalPosition] {
        morvane::EventsLayer* tournament = openMode<morvane::EventsLayer>();
        ASSERT_NE(tournament, nullptr);
        morvane::EventsPrizeLayer* results = nullptr;
        // The results are a child of the tournament screen, so the screen itself must still be
        // open underneath.
        for (engine::Node* child : tournament->getChildren()) {
            if (auto* shown = dynamic_cast<morvane::EventsPrizeLayer*>(child)) results = shown;
        }
        ASSERT_NE(results, nullptr) << "the finished tournament's results";
        const morvane::EventsData::Tournament finished = morvane::EventsData::getInstance()->loadTournamentForPrizes();
        finalPosition = morvane::EventsPrizeLayer::finalPosition(finished);
        // Counts the bots that scored. A count of 0 would mean that the rivals stood still while
        // the clock was moved.
        int rivalsWithPoints = 0;
        for (const morvane::EventsData::Player& player : finished.players) {
            if (player.is_bot && player.points > 0) ++rivalsWithPoints;
        }
        EXPECT_GT(rivalsWithPoints, 0) << "the rivals' progress over the tournament's time";
        // The position counts from 1 and must lie within the first ten.
        EXPECT_GE(finalPosition, 1);
        EXPECT_LE(finalPosition, 10);
        ++checked;
    });
    tapOn(3700,
          [] {
              CardsLayer* reveal = liveReveal();
              // The prize reveal is looked up as the others were, but any number of cards will do,
              // as the first one is tapped.
              if (!reveal || reveal->getCardNodes().empty()) return static_cast<morvane::ScalableItem*>(nullptr);
              CardsLayer::ItemInfo* info = reveal->infoOf(reveal->getCardNodes()[0]);
              return info ? info->button : nullptr;
          },
          {512, 422});
    tapOn(3760, [] { return liveReveal() ? liveReveal()->getContinueButton() : nullptr; }, {512, 138});
    Kept kept;
    // The last frame before the script ends at 3940. The snapshot waits until the reveal is closed
    // and nothing is pending, so that all gains are in it.
    checks.at(3939, [&checked, &kept] {
        EXPECT_EQ(liveReveal(), nullptr);
        EXPECT_EQ(morvane::EventsData::getInstance()->loadTournamentForPrizes().timestamp, 0) << "its prize given";
        EXPECT_TRUE(morvane::PlayerData::getInstance()->getPendingCards().cards.empty());
        kept = readKept();
        ++checked;
    });
    const std::string played = session.play();
    // Counted checks: 1 for the purchase, 5 for the chest's cards, 8 from the continue button up
    // to the difficulty, 3 for the reward cards and 6 from there to the end, together 23. The gem
    // reading at 459 is left out.
    EXPECT_EQ(checked, 23) << played;
    // A medium tournament level, drawn at random, won.
    const size_t result = played.find("run result 3 - medium - ");
    // Asserted, because substr throws when it is given npos as a start.
    ASSERT_NE(result, std::string::npos) << played;
    // The text is cut at the end of the line, so a win reported elsewhere in the session does not
    // count.
    EXPECT_NE(played.substr(result, played.find('\n', result) - result).find(" won "), std::string::npos) << played;
    // Without this, two snapshots with no piece at all would compare as equal further down.
    ASSERT_NE(kept.chestPiece, Card::NONE);

    // A second process on the same save: everything is as the first one left it.
    testsupport::restartProcess();
    testsupport::FrameChecks again;
    Kept relaunched;
    // Within the 300 frames of this launch. If the frame did not come, the defaults would stay and
    // the comparisons would fail.
    again.at(290, [&relaunched] { relaunched = readKept(); });
    std::ostringstream out2, err2;
    // No profile is given this time, so the values can come from the save folder alone.
    EXPECT_EQ(host::SkyreaveCommand::run({"--script", "none", "--frames", "300", "--save", session.root + "/save"},
                                         out2, err2),
              0)
        << err2.str();
    EXPECT_NE(out2.str().find(": scene MenuScene"), std::string::npos) << out2.str();
    EXPECT_EQ(relaunched.chestPiece, kept.chestPiece);
    EXPECT_EQ(relaunched.coins, kept.coins);
    EXPECT_EQ(relaunched.gems, kept.gems);
    EXPECT_EQ(relaunched.inventoryArmour, kept.inventoryArmour);
    // Tickets may have grown by the second launch but must not be fewer; the other values have to
    // match exactly.
    EXPECT_GE(relaunched.tickets, kept.tickets);
}

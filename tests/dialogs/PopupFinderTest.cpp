/*
 * Checks the finder, the list in a dialog that shows where a card can be obtained: the shop,
 * chests and levels. SetUp builds a small catalogue of three levels that all reward the same hero,
 * and swaps the FinderJumps functions for ones that write to a list. A test then opens a dialog,
 * presses rows and reads that list to see which jump was made, if any. The last test uses a
 * material dialog instead and follows its shop row while the shelf changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NavigationManager.h"
#include "characters/CharacterData.h"
#include "data/ShopData.h"
#include "dialogs/FinderJumps.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/PopupFixture.h"
#include "tests/support/WallClock.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

// openFinder must run before rows or rowTitled, since both go through the finder pointer it sets.
// The jumps list starts empty for each test because the framework builds a new fixture object
// every time.
class PopupFinderTest : public testsupport::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        testsupport::loadSampleBalance();
        profile()->load();
        engine::ValueMap root = testsupport::catalogueRoot(
            {{"PRIMARY_MODE", "1", "1"}, {"PRIMARY_MODE", "1", "2"}, {"SECONDARY_MODE", "2", "3"}});
        engine::ValueVector& levels = root["levels"].asValueVector();
        // The same hero sits in a different reward slot of each level, so a finder that read only
        // the first slot would miss two of the three rows.
        levels.at(0).asValueMap()["reward1"] = "CHARACTER_C1_01";
        levels.at(1).asValueMap()["reward2"] = "CHARACTER_C1_01";
        levels.at(2).asValueMap()["reward3"] = "CHARACTER_C1_01";
        LevelLoader::getInstance()->loadLevels(root);
        WorldState::getInstance()->load();
        // Only level 1-1 is given a state. From this the tests expect 1-1 and 1-2 to be open and
        // challenge 2-3 to be locked.
        testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "1", "1", 2);
        FinderJumps::toLevelMap = [this] { jumps.push_back("map"); };
        FinderJumps::toShop = [this](Card::Id id) { jumps.push_back("shop " + std::to_string(id)); };
        FinderJumps::toChests = [this](int kind) { jumps.push_back("chests " + std::to_string(kind)); };
    }
    void TearDown() override {
        // The recording functions hold a pointer to this fixture, while FinderJumps outlives it.
        // Left in place, a later jump would write into a destroyed object.
        FinderJumps::toLevelMap = nullptr;
        FinderJumps::toShop = nullptr;
        FinderJumps::toChests = nullptr;
        PopupFixture::TearDown();
    }
    // A dialog holding only the finder of `card` (the other-cards dialog has none of its own).
    Popup* openFinder(Card* card) {
        Popup::Config config = request(Popup::OTHER);
        config.card = card;
        Popup* popup = open(config);
        Scroll* scroll = popup->addScroll(popup->addDescriptionBackground(1.2f, 1.64f), false);
        // The first node is added to the scroll before addFinder runs, as arguments are evaluated
        // before the call.
        finder = popup->addFinder(card, scroll, popup->addFirstNode(scroll));
        return popup;
    }
    // The rows of the finder in order: their title and whether they can be pressed.
    std::vector<std::pair<std::string, bool>> rows() const {
        std::vector<std::pair<std::string, bool>> found;
        // Rows sit two levels down, inside the finder's children. Anything there that is not a
        // ScalableItem is skipped, and a row without text is kept with an empty title so that the
        // count and order stay true.
        for (engine::Node* child : finder->getChildren()) {
            for (engine::Node* item : child->getChildren()) {
                auto* row = dynamic_cast<ScalableItem*>(item);
                if (!row) continue;
                std::vector<std::string> texts;
                collectTexts(row, texts);
                found.emplace_back(texts.empty() ? "" : texts[0], row->isEnabled());
            }
        }
        return found;
    }
    // Matches the first text of an item exactly and returns the first hit. Null means that no item
    // has the title, or that the one that has it is not a ScalableItem.
    ScalableItem* rowTitled(const std::string& title) const {
        for (engine::Node* child : finder->getChildren()) {
            for (engine::Node* item : child->getChildren()) {
                std::vector<std::string> texts;
                collectTexts(item, texts);
                if (!texts.empty() && texts[0] == title) return dynamic_cast<ScalableItem*>(item);
            }
        }
        return nullptr;
    }
    // The same card that SetUp puts into the level rewards, which is why the three levels appear
    // in its finder.
    static Card* hero() { return Card::createDefault(Card::CHARACTER_C1_01); }

    engine::Node* finder = nullptr;
    std::vector<std::string> jumps;
};

TEST_F(PopupFinderTest, BeforeTheChestTutorialTheShopAndChestsAreLockedAndLevelsFollowTheirState) {
    Popup* popup = openFinder(hero());
    ASSERT_NE(popup, nullptr);
    const auto found = rows();
    // At least four rows are needed before the code below may take the first one and step back
    // three from the end.
    ASSERT_GE(found.size(), 4u);
    EXPECT_EQ(found.front(), (std::pair<std::string, bool>{"SHOP", false}));
    const std::vector<std::pair<std::string, bool>> levels(found.end() - 3, found.end());
    EXPECT_EQ(levels, (std::vector<std::pair<std::string, bool>>{
                          {"WORLD 1 LEVEL 1", true}, {"WORLD 1 LEVEL 2", true}, {"CHALLENGE 2 LEVEL 3", false}}));
    // Covers the rows between the shop and the three levels. Adding 3 to the index avoids
    // subtracting from an unsigned size; with six rows it visits 1 and 2, leaving 0 for the shop
    // and 3 to 5 for the levels.
    for (size_t i = 1; i + 3 < found.size(); ++i) EXPECT_FALSE(found[i].second) << found[i].first;
}

TEST_F(PopupFinderTest, AnOpenLevelRowClosesTheDialogsSetsTheLevelAndJumpsToTheMap) {
    Popup* below = open(request(Popup::OTHER));
    Popup* popup = openFinder(hero());
    // Links the two dialogs into a chain, so that a jump from the upper one has to close the lower
    // one as well.
    popup->addModalBlurable(below);
    engine::WeakRef<Popup> belowAlive(below);
    ScalableItem* row = rowTitled("WORLD 1 LEVEL 1");
    ASSERT_NE(row, nullptr);
    press(row);
    stepFrames(1);
    EXPECT_EQ(Popup::getTopPopup(), nullptr);
    EXPECT_EQ(belowAlive.get(), nullptr) << "the whole chain closes";
    EXPECT_EQ(NavigationManager::getInstance()->worldId, "1");
    EXPECT_EQ(NavigationManager::getInstance()->levelId, "1");
    EXPECT_EQ(jumps, std::vector<std::string>{"map"});
    const std::vector<std::string> events = eventTexts("useGUI", "guiInteractor");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().rfind("atajo_", 0), 0u);
    // The event text must start with "atajo_" and contain the world and level as "_1-1"; what lies
    // between them is left open.
    EXPECT_NE(events.back().find("_1-1"), std::string::npos) << events.back();
}

TEST_F(PopupFinderTest, ALockedRowCannotBePressed) {
    openFinder(hero());
    // A press on either locked row must neither jump nor close the dialog.
    press(rowTitled("CHALLENGE 2 LEVEL 3"));
    press(rowTitled("SHOP"));
    EXPECT_TRUE(jumps.empty());
    EXPECT_NE(Popup::getTopPopup(), nullptr);
}

TEST_F(PopupFinderTest, AShelfRerollFlipsTheShopRowInPlace) {
    TutorialManager::getInstance()->setTutorialDone(4);
    ShopData* shop = ShopData::getInstance();
    // Rerolls first and then takes a card from the resulting shelf, so the shop row is known to
    // start enabled.
    shop->userRerollCards();
    const Card::Id shelved = shop->getShelf().at(0).ident;
    Card* card = Card::createDefault(shelved);
    ASSERT_NE(card, nullptr);
    Popup::Config config = request(Popup::MATERIAL);
    config.card = card;
    Popup* popup = open(config);
    ScalableItem* before = popup->getSelectedShopItem();
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(before->isEnabled()) << "on the shelf";
    // The position is copied now because the reroll may replace the row; afterwards the old
    // pointer is only compared, never read.
    const engine::Vec2 place = before->getPosition();
    // One reroll may draw the same card again, so this repeats until the card has left the shelf,
    // with 50 tries as the limit that keeps the loop finite.
    for (int guard = 0; guard < 50; ++guard) {
        shop->userRerollCards();
        bool still = false;
        for (const ShopData::CardInfo& info : shop->getShelf()) still = still || info.ident == shelved;
        if (!still) break;
    }
    ScalableItem* after = popup->getSelectedShopItem();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_FALSE(after->isEnabled());
    // The replacement must be a new, disabled item at the very same spot, so the list does not
    // shift under the player.
    EXPECT_EQ(after->getPosition(), place);
    press(after);
    EXPECT_TRUE(jumps.empty());
}

}  // namespace
}  // namespace morvane

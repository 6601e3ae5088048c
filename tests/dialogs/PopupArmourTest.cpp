/*
 * Drives the armour dialogs of the popup class: material requirements, sale prices, material and
 * armour sales, and the grid of owned copies. The tests build a dialog by hand around one block,
 * then read the block's labels, slots and height before and after a sale. Sales started from a
 * nested dialog go through that dialog's result callback, and the dialog underneath is expected to
 * redraw itself. Inventory, profile and navigation are shared singletons, so the grid tests empty
 * the inventory before they fill it. Frames have to be stepped between a press and the next lookup
 * of the top popup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NavigationManager.h"
#include "data/DailyMissionData.h"
#include "data/Inventory.h"
#include "engine/render/SpriteFrameCache.h"
#include "meta/CardNode.h"
#include "run/GameData.h"
#include "tests/support/PopupFixture.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class PopupArmourTest : public testsupport::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_armory.plist");
        // Fixed here so that the sale prices below can be worked out by hand, whatever the loaded
        // balance says.
        GameData::getInstance()->sellPriceReduction = 0.5f;
    }
    static Card* weapon(int level) {
        Card* card = Card::createDefault(Card::getCardId("ARMOUR_WEAPON_C1_01"));
        // Counting starts at 1 because a default card is already at level 1: weapon(1) makes no
        // upgrade, weapon(3) makes two.
        for (int i = 1; i < level; ++i) card->upgradeLevel();
        return card;
    }
    static Card::Id material() { return Card::getCardId("MATERIAL_WEAPON_01"); }
    static void giveMaterials(int count) {
        for (int i = 0; i < count; ++i) Inventory::getInstance()->addCard(Card::createDefault(material()));
    }
    // A dialog of `type` whose scroll holds what `fill` adds; `block` is the block it answered.
    template <typename Fill>
    Popup* openWith(Popup::Type type, Fill fill) {
        // The order matters: the scroll needs the background it lies on, and the block needs the
        // first node it is placed after. Both members are overwritten, so a second call in the
        // same test makes the helpers look at the new dialog.
        Popup* popup = open(request(type));
        scroll = popup->addScroll(popup->addDescriptionBackground(1.2f, 1.64f), false);
        block = fill(popup, scroll, popup->addFirstNode(scroll));
        return popup;
    }
    std::vector<std::string> blockTexts() const {
        std::vector<std::string> texts;
        collectTexts(block, texts);
        return texts;
    }
    int slots(const std::string& name) const {
        int found = 0;
        // The comparison adds 1 for a match and 0 otherwise. Direct children are the ones looked
        // at, so slots must hang straight from the block.
        for (engine::Node* child : block->getChildren()) found += child->getName() == name;
        return found;
    }

    Scroll* scroll = nullptr;
    engine::Node* block = nullptr;
};

TEST_F(PopupArmourTest, SellPriceIsTheShopPriceTimesTheReductionTruncated) {
    // 155 x 0.5 is 77.5, and the fraction is dropped rather than rounded up to 78.
    EXPECT_EQ(Popup::sellPrice(Card::createDefault(Card::CHARACTER_C1_01)), 77) << "155 x 0.5";
    EXPECT_EQ(Popup::sellPrice(nullptr), 0);
}

TEST_F(PopupArmourTest, MaterialsShowHaveAndNeedAndTheTopLevelShowsNone) {
    giveMaterials(1);
    openWith(Popup::ARMOUR,
             [](Popup* popup, Scroll* s, engine::Node* first) { return popup->addMaterials(weapon(1), s, first); });
    std::vector<std::string> texts = blockTexts();
    EXPECT_EQ(texts, (std::vector<std::string>{"COMPONENTS", "1/2"}));

    // A fresh chest is already at its last level in this balance, so there is no requirement to
    // list and a single message takes the place of the heading and the count.
    openWith(Popup::ARMOUR, [](Popup* popup, Scroll* s, engine::Node* first) {
        return popup->addMaterials(Card::createDefault(Card::getCardId("ARMOUR_CHEST_C1_01")), s, first);
    });
    EXPECT_EQ(blockTexts(), (std::vector<std::string>{"MAXIMUM LEVEL REACHED"}));
}

TEST_F(PopupArmourTest, AMaterialSalePaysOnlyForCopiesGivenUp) {
    giveMaterials(3);
    // The balance starts at zero, which lets the later checks read the whole balance as the
    // proceeds of the sale.
    hold(0, 0);
    Card* sold = Card::createDefault(material());
    const int price = Popup::sellPrice(sold);
    // Two of three copies go, which leaves one in the inventory and pays twice the unit price. The
    // sale is reported as one event, not one per copy.
    EXPECT_TRUE(Popup::sellMaterials(sold, 2));
    EXPECT_EQ(Inventory::getInstance()->numCards(material(), 1), 1);
    EXPECT_EQ(profile()->getMainCurrency(), 2 * price);
    EXPECT_EQ(testsupport::analyticsEvents("sell").size(), 1u);
    EXPECT_FALSE(Popup::sellMaterials(sold, 2)) << "only one left";
    // A refused sale must change neither side: after asking for two with one left, and for a
    // negative number, the balance and the count are the same as before.
    EXPECT_FALSE(Popup::sellMaterials(sold, -1));
    EXPECT_EQ(profile()->getMainCurrency(), 2 * price);
    EXPECT_EQ(Inventory::getInstance()->numCards(material(), 1), 1);
}

TEST_F(PopupArmourTest, SellingFromTheNestedMaterialDialogUpdatesTheRequirement) {
    giveMaterials(3);
    Popup* armour = openWith(Popup::ARMOUR, [](Popup* popup, Scroll* s, engine::Node* first) {
        return popup->addMaterials(weapon(1), s, first);
    });
    EXPECT_EQ(blockTexts().back(), "3/2");
    std::vector<ScalableItem*> items;
    for (engine::Node* child : block->getChildren()) {
        // The material's button sits one level below the block, inside a child of it, hence the
        // two loops. Exactly one is expected because the weapon asks for a single kind of
        // material.
        for (engine::Node* item : child->getChildren()) {
            if (auto* button = dynamic_cast<ScalableItem*>(item)) items.push_back(button);
        }
    }
    ASSERT_EQ(items.size(), 1u);
    press(items[0]);
    // The nested dialog needs these frames to come up before it can be found on top.
    stepFrames(70);
    Popup* nested = Popup::getTopPopup();
    ASSERT_NE(nested, armour);
    ASSERT_EQ(nested->getConfig().type, Popup::MATERIAL);
    EXPECT_EQ(nested->getConfig().coinPrice, Popup::sellPrice(nested->getConfig().card));
    int done = 0;
    // The callback is called directly with an amount of 2, as a sale of two copies would do. Three
    // owned minus two sold turns "3/2" into "1/2" in the dialog below, and the completion function
    // has to run once.
    nested->getConfig().resultCallback(nested, Popup::Config::Data{2, false}, [&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(blockTexts().back(), "1/2");
}

TEST_F(PopupArmourTest, AWornCopyIsNotSold) {
    Card* worn = weapon(1);
    Inventory::getInstance()->addCard(worn);
    profile()->changeArmour(Card::CHARACTER_C1_01, worn);
    // Makes sure the piece really counts as worn, otherwise the refusal below could have another
    // cause.
    ASSERT_NE(profile()->getCharacterUsingArmour(worn), 0);
    ASSERT_NE(worn, nullptr);
    hold(0, 0);
    EXPECT_FALSE(Popup::sellArmour(worn));
    EXPECT_EQ(profile()->getMainCurrency(), 0);
}

TEST_F(PopupArmourTest, GridSaleSlidesTheRestAndShrinksWhenARowEmpties) {
    // Rows hold four slots and SLOT_1 names those of the second row. Selling one of 5 leaves 4, so
    // the second row goes and its slot count drops to 0. Selling one of 6 leaves 5, so the row
    // stays with its 4 slots, and taking index 1 makes the later cards move up.
    const struct {
        int copies;
        size_t sold;
        int slotsOfLastRow;
    } cases[] = {{5, 4, 0}, {6, 1, 4}};
    for (const auto& c : cases) {
        // Copies left from the previous case would otherwise be listed in the grid too.
        Inventory::getInstance()->erase();
        for (int i = 0; i < c.copies; ++i) Inventory::getInstance()->addCard(weapon(1));
        openWith(Popup::GENERIC_ARMOUR,
                 [](Popup* popup, Scroll* s, engine::Node* first) { return popup->addArmours(weapon(1), s, first); });
        Popup* grid = Popup::getTopPopup();
        ASSERT_EQ(grid->getCardItems().size(), static_cast<size_t>(c.copies));
        EXPECT_EQ(slots("SLOT_1"), 4);
        const float heightBefore = block->getContentSize().height;
        press(grid->getCardItems().at(c.sold));
        stepFrames(70);
        Popup* sell = Popup::getTopPopup();
        ASSERT_EQ(sell->getConfig().type, Popup::ARMOUR);
        EXPECT_TRUE(sell->getConfig().sellMode);
        // The completion function closes the sale dialog, as its owner would. User input must stay
        // blocked from here until the cards have moved, because a press in between would hit a
        // grid whose items are changing.
        sell->getConfig().resultCallback(sell, Popup::Config::Data{}, [sell] { sell->dismiss(false); });
        EXPECT_FALSE(NavigationManager::getInstance()->isUserInteractionEnabled()) << "while the grid moves";
        stepFrames(150);
        EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled()) << c.copies;
        EXPECT_EQ(grid->getCardItems().size(), static_cast<size_t>(c.copies - 1));
        EXPECT_EQ(slots("SLOT_1"), c.slotsOfLastRow) << c.copies;
        // The block gets lower exactly when a row was removed; with 5 cards left the height must
        // not shrink.
        EXPECT_EQ(block->getContentSize().height < heightBefore, c.slotsOfLastRow == 0) << c.copies;
        grid->dismiss(false);
        stepFrames(1);
    }
}

// With the one copy sold the grid has nothing left to show, so it answers its own opener instead
// of moving cards. Input must be enabled again on this path as well.
TEST_F(PopupArmourTest, SellingTheLastCopyTellsTheOpener) {
    Inventory::getInstance()->erase();
    Inventory::getInstance()->addCard(weapon(1));
    openWith(Popup::GENERIC_ARMOUR,
             [](Popup* popup, Scroll* s, engine::Node* first) { return popup->addArmours(weapon(1), s, first); });
    Popup* grid = Popup::getTopPopup();
    ASSERT_EQ(grid->getCardItems().size(), 1u);
    press(grid->getCardItems().at(0));
    stepFrames(70);
    Popup* sell = Popup::getTopPopup();
    sell->getConfig().resultCallback(sell, Popup::Config::Data{}, [sell] { sell->dismiss(false); });
    stepFrames(60);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].type, Popup::GENERIC_ARMOUR);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
}

}  // namespace
}  // namespace morvane

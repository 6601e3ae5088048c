/*
 * Opens the complete card dialogs as the game requests them and checks what they are built of: how
 * many buttons, whether the main one can be pressed, how tall the background is and how many
 * copies are listed. The outcome depends on the request's type and flags together with the
 * inventory and the worn armour, so these are set up first. The cards are kept alive by the
 * fixture class because they are used across many frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Inventory.h"
#include "engine/base/RefVector.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/support/PopupFixture.h"

namespace morvane {
namespace {

class PopupCardDialogsTest : public testsupport::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_armory.plist");
    }
    // Held by the test: the table outlives the frames that drain the autorelease pool.
    Card* card(const std::string& text) { return held(Card::createDefault(Card::getCardId(text))); }
    // Takes a reference in kept and hands the same pointer back, so that a card can be created and
    // used in one expression. The pointer stays valid as long as the test object does.
    Card* held(Card* made) {
        kept.pushBack(made);
        return made;
    }
    engine::RefVector<Card*> kept;
    static size_t buttons(Popup* popup) { return popup->getButtonMenu()->getChildrenCount(); }
};

TEST_F(PopupCardDialogsTest, ButtonsByKindAndRequest) {
    // The worn and the spare piece are the same kind of card but two objects. Only the first is
    // put on, so the two sale rows below differ in nothing else, and the dialog has to tell the
    // objects apart to disable one sale and allow the other.
    Card* worn = card("ARMOUR_WEAPON_C1_01");
    Inventory::getInstance()->addCard(worn);
    profile()->changeArmour(Card::CHARACTER_C1_01, worn);
    Card* spare = card("ARMOUR_WEAPON_C1_01");
    Inventory::getInstance()->addCard(spare);
    // One copy of this material is owned and none of MATERIAL_WEAPON_05, which is why the button
    // is enabled for the first and disabled for the second.
    Inventory::getInstance()->addCard(card("MATERIAL_WEAPON_01"));
    const struct {
        const char* name;
        Popup::Type type;
        Card* card;
        bool upgradeMode, sellMode, canUpgrade;
        int quantity;
        size_t buttons;
        // Refers to the first button in the menu and is not looked at in the rows with no buttons.
        bool mainEnabled;
    } cases[] = {
        {"hero from the map", Popup::BLUEPRINT, card("CHARACTER_C1_01"), false, false, false, 0, 0, false},
        {"hero to upgrade", Popup::BLUEPRINT, card("CHARACTER_C1_01"), true, false, false, 0, 1, false},
        {"worn piece for sale", Popup::ARMOUR, worn, false, true, false, 0, 1, false},
        {"spare piece for sale", Popup::ARMOUR, spare, false, true, false, 0, 1, true},
        {"piece to upgrade", Popup::ARMOUR, spare, true, false, true, 0, 1, true},
        {"piece to equip", Popup::CHANGE_ARMOUR, spare, false, false, false, 0, 1, true},
        {"owned material", Popup::MATERIAL, card("MATERIAL_WEAPON_01"), false, false, false, 0, 1, true},
        {"missing material", Popup::MATERIAL, card("MATERIAL_WEAPON_05"), false, false, false, 0, 1, false},
        {"coins", Popup::OTHER, held(Card::createDefault(Card::MAIN_CURRENCY)), false, false, false, 0, 0, false},
        {"last copy on the shelf", Popup::BUY_CARD, card("CHARACTER_C1_01"), false, false, false, 1, 1, true},
        {"three on the shelf", Popup::BUY_CARD, card("ARMOUR_WEAPON_C1_01"), false, false, false, 3, 2, true},
    };
    for (const auto& c : cases) {
        Popup::Config config = request(c.type);
        config.card = c.card;
        config.upgradeMode = c.upgradeMode;
        config.sellMode = c.sellMode;
        config.canUpgrade = c.canUpgrade;
        config.quantity = c.quantity;
        Popup* popup = open(config);
        ASSERT_NE(popup, nullptr) << c.name;
        EXPECT_EQ(buttons(popup), c.buttons) << c.name;
        if (c.buttons > 0) {
            auto* first = dynamic_cast<ScalableItem*>(popup->getButtonMenu()->getChildren().at(0));
            ASSERT_NE(first, nullptr) << c.name;
            EXPECT_EQ(first->isEnabled(), c.mainEnabled) << c.name;
        }
        // A second buy button makes sense from two copies upwards: 3 on the shelf give buy one and
        // buy all, a single copy gives one button.
        if (c.type == Popup::BUY_CARD) {
            EXPECT_EQ(popup->getSecondBuyButton() != nullptr, c.buttons == 2) << c.name;
        }
        // Closed and given a frame to go, so that the next request does not open on top of this
        // dialog.
        popup->dismiss(false);
        testsupport::stepFrames(1);
    }
}

TEST_F(PopupCardDialogsTest, TheHeroDialogFromTheMapIsTallerThanTheOneToUpgrade) {
    float heights[2] = {};
    for (bool upgrade : {false, true}) {
        Popup::Config config = request(Popup::BLUEPRINT);
        config.card = card("CHARACTER_C1_01");
        config.upgradeMode = upgrade;
        Popup* popup = open(config);
        // The flag serves as the index: 0 holds the height opened from the map, 1 the height
        // opened for an upgrade.
        heights[upgrade] = popup->getDescriptionBackground()->getContentSize().height;
        popup->dismiss(false);
        testsupport::stepFrames(1);
    }
    // Comparing the ratio, about 1.281, keeps the check independent of the screen size, which
    // scales both heights alike.
    EXPECT_NEAR(heights[0] / heights[1], 1.64f / 1.28f, 0.001f);
}

TEST_F(PopupCardDialogsTest, TheCopiesDialogListsEveryOwnedCopy) {
    for (int i = 0; i < 3; ++i) Inventory::getInstance()->addCard(card("ARMOUR_WEAPON_C1_01"));
    Popup::Config config = request(Popup::GENERIC_ARMOUR);
    config.card = card("ARMOUR_WEAPON_C1_01");
    Popup* popup = open(config);
    // The card in the request names the kind and is not itself in the inventory, so three copies
    // are listed and not four.
    EXPECT_EQ(popup->getCardItems().size(), 3u);
    EXPECT_EQ(buttons(popup), 0u);
}

}  // namespace
}  // namespace morvane

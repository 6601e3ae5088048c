/*
 * Drives the armory screen from a profile and an inventory to its visible result. A test sets up
 * heroes and cards, opens the layer as a modal on the fixture's scene, steps frames until it has
 * settled, and then works the tabs, arrows, equip button and card button. Confirmations go through
 * the topmost popup, which answerTop resolves; the outcome is read back from the hero, the coins,
 * the recorded events and the sprites in the card area. Cards are compared by pointer, since two
 * cards can share an id. Animations run only while frames are stepped, 60 to the second, so what a
 * test sees depends on how many it has stepped.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "characters/CharacterData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/render/Sprite.h"
#include "meta/ArmoryLayer.h"
#include "meta/CardNode.h"
#include "meta/CharacterScroll.h"
#include "meta/UpgradeCharacterLayer.h"
#include "run/GameData.h"
#include "tests/support/MetaFixture.h"
#include "tests/support/TouchProbe.h"
#include "ui/GameLabel.h"
#include "ui/MenuLock.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using testsupport::stepFrames;
using Slot = Card::ArmourType;

constexpr Card::Id kHero = 3;       // swordman, unlocked by each test
constexpr Card::Id kClassMate = 4;  // swordman, locked from the start
constexpr Card::Id kWeapon = 20;    // the swordmen's first weapon, two levels
// The better of the two weapons: the list puts it before kWeapon, and a kWeapon that outgrows its
// second level turns into it.
constexpr Card::Id kWeapon2 = 21;
// The heroes wear nothing in this slot at the start, which makes it the case for an empty slot.
constexpr Card::Id kHelmet = 35;

class ArmoryLayerTest : public testsupport::MetaFixture {
protected:
    void SetUp() override {
        // The unlock writes to the profile, so the base set-up has to run first.
        MetaFixture::SetUp();
        unlock(kHero);
    }
    // The layer takes no hero argument: it shows the character set in NavigationManager, so that
    // call must come before create(). Returns null when creation fails, which callers assert on
    // before they use the layer. The 70 frames, a little over a second, let the opening play
    // before a test looks at the widgets.
    ArmoryLayer* open(Card::Id hero = kHero) {
        NavigationManager::getInstance()->setCharacter(hero);
        ArmoryLayer* armory = ArmoryLayer::create();
        if (!armory) return nullptr;
        armory->addAsModal(scene);
        stepFrames(70);
        return armory;
    }
    static CharacterData* hero(Card::Id id) { return profile()->getCharacterData(id); }
    // The first level costs one blueprint, so the blueprint must be in the profile before the
    // level is raised. In the other order the hero would still be locked.
    static void unlock(Card::Id id) {
        profile()->addBlueprint(id);
        profile()->upgradeCharacterLevel(id);
    }
    // Returns the very card the inventory was given, so that a test can look for that object in a
    // tab's list.
    static Card* toInventory(Card::Id id) {
        Card* card = Card::createDefault(id);
        Inventory::getInstance()->addCard(card);
        return card;
    }
    // changeActiveCategoryItem returns false for the tab that is already open, and the cards are
    // then left as they are. Both calls are needed for a new tab: the first marks it, the second
    // fills the list for its slot.
    static void showTab(ArmoryLayer* armory, Slot slot) {
        if (armory->changeActiveCategoryItem(armory->getTab(slot))) armory->changeCategoryCard(slot, false);
    }
    static std::vector<Card*> list(ArmoryLayer* armory) { return armory->getCardList().raw(); }
    // The materials the armour's upgrade from that level needs, with copies to spare.
    static void stockMaterials(Card::Id armour, int level) {
        // The levels count from 1 and the material steps from 0, so the upgrade from level 1 reads
        // step 0.
        const auto materials = GameData::getInstance()->getArmour(armour).materialsWithLevel(level - 1);
        for (size_t n = 0; n < materials.ids.size(); ++n) {
            // Three more than needed: an amount of 2 puts five copies in the inventory.
            for (int copy = 0; copy < materials.amounts[n] + 3; ++copy) {
                Inventory::getInstance()->addCard(Card::createDefault(materials.ids[n]));
            }
        }
    }
    // The sprites of that frame in the card area.
    static std::vector<engine::Sprite*> spritesOf(ArmoryLayer* armory, const std::string& frame) {
        // Looks only at the direct children of the card area, and the cast passes over those that
        // are no sprites. The pointers hold until the next frame is stepped, as an animation may
        // remove its sprite then.
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : armory->getCardArea()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getSpriteFrameName() == frame) found.push_back(sprite);
        }
        return found;
    }
};

// The widgets stand on the frame as it is drawn, the buttons in their menus where the paper and the
// card's background put them.
TEST_F(ArmoryLayerTest, TheWidgetsStandOnTheDrawnFrame) {
    ArmoryLayer* armory = open();
    ASSERT_NE(armory, nullptr);
    // A bounding box is given in the space of the node's parent, and the widgets have different
    // parents. Sending the low and the high corner through the parent brings them all into world
    // space, where they can be compared.
    const auto worldBox = [](engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 low = node->getParent()->convertToWorldSpace(engine::Vec2(box.getMinX(), box.getMinY()));
        const engine::Vec2 high = node->getParent()->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    const engine::Rect frame = worldBox(armory->getFrameNode());
    const engine::Rect background = worldBox(armory->getCardArea()->getParent());
    const struct {
        engine::Node* widget;
        engine::Rect within;
    } cases[] = {{armory->getEquipButton(), frame},
                 {armory->getHeroStrip(), frame},
                 {armory->getTab(Slot::NONE), frame},
                 {armory->getLeftArrow(), background},
                 {armory->getRightArrow(), background}};
    // Only the centre has to lie within the box, so a widget may overhang its edge.
    for (const auto& c : cases) {
        const engine::Rect box = worldBox(c.widget);
        EXPECT_TRUE(c.within.containsPoint(engine::Vec2(box.getMidX(), box.getMidY())))
            << box.getMidX() << " " << box.getMidY();
    }
    const engine::Rect equip = worldBox(armory->getEquipButton());
    // The equip button's menu lies on the paper.
    const engine::Rect paper = worldBox(armory->getEquipButton()->getParent()->getParent());
    // The position is a share of the paper's size: on a paper 500 wide that starts at x 100, the
    // centre belongs at 100 + 0.77 x 500 = 485, give or take one unit.
    EXPECT_NEAR(equip.getMidX(), paper.getMinX() + 0.77f * paper.size.width, 1.0f);
    EXPECT_NEAR(equip.getMidY(), paper.getMinY() + 0.14f * paper.size.height, 1.0f);
}

TEST_F(ArmoryLayerTest, ATabListsTheWornPieceTheClassMatesPiecesAndTheInventoryOfTheClassBestFirst) {
    unlock(kClassMate);
    // The lesser weapon goes in first, so the expected order better, common can't come from the
    // order of adding.
    Card* common = toInventory(kWeapon);
    Card* better = toInventory(kWeapon2);
    toInventory(50);  // a saiwoman's weapon: another class
    // The right class but the wrong slot, so it must stay out of the weapon tab.
    toInventory(kHelmet);
    ArmoryLayer* armory = open();
    ASSERT_NE(armory, nullptr);
    EXPECT_EQ(armory->getHero()->getId(), kHero);
    ASSERT_EQ(list(armory).size(), 1u);
    EXPECT_EQ(list(armory)[0]->getId(), kHero) << "the hero tab shows the hero's card";

    showTab(armory, Slot::WEAPON);
    // The hero's own weapon and common have the same id; comparing pointers is what tells the worn
    // piece at the front from the spare at the end.
    EXPECT_EQ(list(armory), (std::vector<Card*>{hero(kHero)->getArmour(Slot::WEAPON),
                                                hero(kClassMate)->getArmour(Slot::WEAPON), better, common}));
    EXPECT_EQ(armory->getIndex(), 0);
    ASSERT_NE(armory->getCardButton(), nullptr);
    EXPECT_NE(armory->getWeaponTab(), nullptr);
    EXPECT_NE(armory->getHelmetTab(), nullptr);
    EXPECT_FALSE(armory->getEquipButton()->isEnabled()) << "the hero wears the first card";

    showTab(armory, Slot::BOOTS);
    EXPECT_TRUE(list(armory).empty());
    // An index of -1 stands for no card shown. The label then takes the place of the card, and
    // there is no card button to press.
    EXPECT_EQ(armory->getIndex(), -1);
    ASSERT_NE(armory->getEmptyLabel(), nullptr);
    EXPECT_EQ(armory->getEmptyLabel()->getString(), "No pieces for this slot yet");
    EXPECT_EQ(armory->getCardButton(), nullptr);
}

TEST_F(ArmoryLayerTest, ALockedHeroSeesOnlyItsOwnPieceBehindALockedEquipButton) {
    // This weapon fits the class and would be listed for an unlocked hero, so its absence below
    // comes from the lock alone.
    toInventory(kWeapon2);
    ArmoryLayer* armory = open(kClassMate);
    ASSERT_NE(armory, nullptr);
    EXPECT_NE(armory->getLock(), nullptr);
    showTab(armory, Slot::WEAPON);
    EXPECT_EQ(list(armory), std::vector<Card*>{hero(kClassMate)->getArmour(Slot::WEAPON)});
    // With neither a worn helmet nor a listed one the tab is empty, and the equip button stays
    // disabled without a card too.
    showTab(armory, Slot::HELMET);
    EXPECT_TRUE(list(armory).empty());
    EXPECT_FALSE(armory->getEquipButton()->isEnabled());
}

TEST_F(ArmoryLayerTest, TheArrowsHideAtTheEndsAndBothHideWithOneCard) {
    // Two spares and the worn weapon make three cards, at indexes 0 to 2. The class-mate is still
    // locked and adds none.
    toInventory(kWeapon2);
    toInventory(kWeapon);
    ArmoryLayer* armory = open();
    ASSERT_NE(armory, nullptr);
    EXPECT_FALSE(armory->getLeftArrow()->isEnabled());
    EXPECT_FALSE(armory->getRightArrow()->isEnabled()) << "one card";
    showTab(armory, Slot::WEAPON);
    ASSERT_EQ(list(armory).size(), 3u);
    // The steps build on one another from index 0. The row without an arrow checks the start, and
    // the second to last presses right at the last card, where the index must stay 2 and not wrap
    // to 0.
    const struct {
        ScalableItem* arrow;
        int index;
        bool left, right;
    } steps[] = {{nullptr, 0, false, true},
                 {armory->getRightArrow(), 1, true, true},
                 {armory->getRightArrow(), 2, true, false},
                 {armory->getRightArrow(), 2, true, false},
                 {armory->getLeftArrow(), 1, true, true}};
    for (const auto& step : steps) {
        if (step.arrow) step.arrow->activate();
        EXPECT_EQ(armory->getIndex(), step.index);
        EXPECT_EQ(armory->getLeftArrow()->isEnabled(), step.left) << step.index;
        EXPECT_EQ(armory->getRightArrow()->isEnabled(), step.right) << step.index;
    }
    // The last step went back to index 1, and the card on show must have moved with the index.
    EXPECT_EQ(armory->getCard()->getCard(), list(armory)[1]);
}

TEST_F(ArmoryLayerTest, TheOpenTabAgainChangesNothing) {
    ArmoryLayer* armory = open();
    ASSERT_NE(armory, nullptr);
    showTab(armory, Slot::WEAPON);
    // The node itself is kept for comparison: a rebuilt card would be another object even if it
    // looked the same.
    CardNode* shown = armory->getCard();
    EXPECT_FALSE(armory->changeActiveCategoryItem(armory->getWeaponTab()));
    // The button is pressed as well, so the rule holds for a tap and not just for the direct call.
    armory->getWeaponTab()->activate();
    EXPECT_EQ(armory->getCard(), shown);
}

TEST_F(ArmoryLayerTest, EquippingCostsFourUpgradePricesOfEveryWornPieceThatMoves) {
    unlock(kClassMate);
    Card* spare = toInventory(kWeapon2);
    Card* helmet = toInventory(kHelmet);
    GameData* data = GameData::getInstance();
    // Both heroes wear kWeapon at level 1, so one price serves for either. With an upgrade price
    // of 50, sending one worn piece to the bag costs 4 x 50 = 200, and a swap, which moves two
    // worn pieces, costs 400.
    const int wornPrice = 4 * data->getUpgradeCardPrice(kWeapon, 1);
    // With a price of 0 the free and the paid cases below could not be told apart.
    ASSERT_GT(wornPrice, 0);
    EXPECT_EQ(ArmoryLayer::equipPrice(hero(kHero), helmet), 0) << "into an empty slot";
    EXPECT_EQ(ArmoryLayer::equipPrice(hero(kHero), spare), wornPrice) << "the worn piece goes to the bag";
    EXPECT_EQ(ArmoryLayer::equipPrice(hero(kHero), hero(kClassMate)->getArmour(Slot::WEAPON)), 2 * wornPrice)
        << "the class-mate's piece and the worn one swap";
    EXPECT_EQ(ArmoryLayer::equipPrice(hero(kHero), hero(kHero)->getArmour(Slot::WEAPON)), 0) << "worn already";
    EXPECT_EQ(ArmoryLayer::equipPrice(hero(kClassMate), spare), wornPrice);
}

// One way of equipping: the tab to open, the card's place in that tab's list, and the transaction
// type the event must carry.
struct EquipCase {
    const char* name;
    Slot slot;
    size_t index;
    const char* type;
};

TEST_F(ArmoryLayerTest, EquippingThroughTheDialogMovesTheCardsChargesAndReports) {
    unlock(kClassMate);
    toInventory(kHelmet);
    // The helmet moves no worn piece, so it costs nothing and reports OTHER with no spent line.
    // Index 1 of the weapon tab is the class-mate's weapon, right after the hero's own; it has a
    // price and reports LOSS with one spent line.
    const EquipCase cases[] = {
        {"an inventory card into an empty slot", Slot::HELMET, 0, "OTHER"},
        {"a class-mate's piece onto the hero", Slot::WEAPON, 1, "LOSS"},
    };
    for (const EquipCase& c : cases) {
        ArmoryLayer* armory = open();
        ASSERT_NE(armory, nullptr);
        showTab(armory, c.slot);
        ASSERT_GT(list(armory).size(), c.index) << c.name;
        Card* card = list(armory)[c.index];
        // The worn piece, the wearer and the price are read before the dialog is answered.
        // Afterwards the hero wears the card, so the wearer would be the hero and the price 0.
        Card* worn = hero(kHero)->getArmour(c.slot);
        const Card::Id wearer = profile()->getCharacterUsingArmour(card);
        const int price = ArmoryLayer::equipPrice(hero(kHero), card);
        while (armory->getIndex() < static_cast<int>(c.index)) armory->getRightArrow()->activate();
        // The button is enabled only for a card the hero does not wear, so the arrows must have
        // reached the wanted index by now.
        ASSERT_TRUE(armory->getEquipButton()->isEnabled()) << c.name;
        const int coins = profile()->getMainCurrency();
        armory->getEquipButton()->activate();
        ASSERT_NE(Popup::getTopPopup(), nullptr);
        EXPECT_EQ(Popup::getTopPopup()->getConfig().coinPrice, price) << c.name;
        EXPECT_EQ(Popup::getTopPopup()->getConfig().secondCard, worn) << c.name;
        ASSERT_TRUE(answerTop(Popup::CHANGE_ARMOUR)) << c.name;
        stepFrames(70);
        EXPECT_EQ(hero(kHero)->getArmour(c.slot), card) << c.name;
        // NONE means the card came from the inventory. Only a card taken from another hero leaves
        // a slot there for the old piece to fill.
        if (wearer != Card::NONE) {
            EXPECT_EQ(hero(wearer)->getArmour(c.slot), worn) << c.name << ": swapped";
        }
        EXPECT_EQ(profile()->getMainCurrency(), coins - price) << c.name;
        EXPECT_FALSE(armory->getEquipButton()->isEnabled()) << c.name;
        const Event event = lastEvent("heroEquip");
        EXPECT_EQ(stringOf(event, "transactionType"), c.type) << c.name;
        EXPECT_EQ(linesOf(event, "productsSpent").size(), price > 0 ? 1u : 0u) << c.name;
        // The next pass opens a layer of its own, so this one leaves the scene first.
        armory->removeFromParent();
        stepFrames(1);
    }
}

TEST_F(ArmoryLayerTest, UpgradingACardRaisesItsLevelOrMovesItToTheNextTier) {
    ArmoryLayer* armory = open();
    ASSERT_NE(armory, nullptr);
    showTab(armory, Slot::WEAPON);
    Card* weapon = hero(kHero)->getArmour(Slot::WEAPON);
    stockMaterials(kWeapon, 1);
    ASSERT_TRUE(weapon->canUpgradeLevel());
    // The materials came in after the tab was drawn, so the card is shown again in place to take
    // them into account.
    armory->showCurrentCard(ArmoryLayer::NO_MOVE);
    const int coins = profile()->getMainCurrency();
    // The price belongs to the level before the upgrade, so it is taken while the card is still at
    // level 1.
    const int price = GameData::getInstance()->getUpgradeCardPrice(kWeapon, 1);
    armory->getCardButton()->activate();
    ASSERT_TRUE(answerTop(Popup::ARMOUR));
    EXPECT_EQ(weapon->getLevel(), 2);
    EXPECT_EQ(profile()->getMainCurrency(), coins - price);
    EXPECT_EQ(stringOf(lastEvent("itemUpgrade"), "transactionType"), "PAY");
    EXPECT_NE(armory->getCardArea()->getChildByName("STAR_2"), nullptr);
    // The burst is gone again by the end, so a single look after 120 frames would miss it. Looking
    // after every frame catches it whenever the star lands.
    bool exploded = false;
    for (int frame = 0; frame < 120; ++frame) {
        stepFrames(1);
        exploded = exploded || !spritesOf(armory, ArmoryLayer::STAR_EXPLOSION_FRAME).empty();
    }
    EXPECT_TRUE(exploded) << "the star bursts where it lands";
    EXPECT_TRUE(spritesOf(armory, ArmoryLayer::STAR_EXPLOSION_FRAME).empty());

    // Only the tier change below is skipped; the checks of the level upgrade have already run.
    if (!weapon->canUpgradeLevel()) GTEST_SKIP() << "the sample balance has no second step's materials";
    // The weapon has two levels, so the step from level 2 leads to the next tier.
    ASSERT_TRUE(profile()->willChangeTier(weapon).changes);
    armory->showCurrentCard(ArmoryLayer::NO_MOVE);
    EXPECT_NE(armory->getCardArea()->getChildByName("STARBLEND_0"), nullptr) << "the stars pulse before a new tier";
    armory->getCardButton()->activate();
    ASSERT_TRUE(answerTop(Popup::ARMOUR));
    // The same Card object takes on the next tier's id, so the pointer held since the start stays
    // good.
    EXPECT_EQ(weapon->getId(), kWeapon2);
    EXPECT_EQ(stringOf(lastEvent("itemUpgrade"), "transactionType"), "BUY");
    EXPECT_EQ(linesOf(lastEvent("itemUpgrade"), "productsReceived").size(), 1u);
    stepFrames(120);
}

TEST_F(ArmoryLayerTest, ATierChangeShowsTheNextTiersCardThenBurstsIntoTwentyFiveSparks) {
    // Both animations are loaded before the layer opens, so they are in place when the tier change
    // starts.
    GraphicsManager::getInstance()->preloadAnimation(ArmoryLayer::TIER_CHANGE_ANIMATION,
                                                     "armory_upgrade_armour_card_01", 6, 0.05f);
    GraphicsManager::getInstance()->preloadAnimation(ArmoryLayer::SPARK_ANIMATION, "armory_upgrade_armour_card_02", 9,
                                                     0.05f);
    Card* weapon = hero(kHero)->getArmour(Slot::WEAPON);
    stockMaterials(kWeapon, 1);
    // Raises the weapon to level 2 without the screen, so the first upgrade confirmed there is
    // already the tier change. Materials for both steps are needed, each stocked before its own
    // upgrade.
    profile()->upgradeCardLevel(weapon);
    stockMaterials(kWeapon, 2);
    ASSERT_TRUE(weapon->canUpgradeLevel());
    ASSERT_TRUE(profile()->willChangeTier(weapon).changes);
    ArmoryLayer* armory = open();
    ASSERT_NE(armory, nullptr);
    showTab(armory, Slot::WEAPON);
    stepFrames(60);
    armory->getCardButton()->activate();
    ASSERT_TRUE(answerTop(Popup::ARMOUR));
    ASSERT_EQ(weapon->getId(), kWeapon2);
    EXPECT_EQ(spritesOf(armory, ArmoryLayer::TIER_CHANGE_FRAME).size(), 1u);
    // Counts the cards in the card area other than the one the layer calls its own. It asks the
    // layer anew on each call, so it still works once the card on show has been replaced.
    const auto previews = [armory] {
        int count = 0;
        for (engine::Node* child : armory->getCardArea()->getChildren()) {
            if (dynamic_cast<CardNode*>(child) && child != armory->getCard()) ++count;
        }
        return count;
    };
    EXPECT_EQ(previews(), 1) << "the next tier's card over the old one";
    // The sparks seen in the frame before. These pointers are only compared, never followed, as a
    // spark may have left since.
    std::set<engine::Sprite*> live;
    int sparks = 0, big = 0, glows = 0;
    for (int frame = 0; frame < 180; ++frame) {
        stepFrames(1);
        std::set<engine::Sprite*> now;
        for (engine::Sprite* spark : spritesOf(armory, ArmoryLayer::SPARK_FRAME)) {
            now.insert(spark);
            // A spark lives for several frames but counts once, in the frame it first appears. Its
            // scale is read then too, before it has been on show for long.
            if (live.count(spark)) continue;
            ++sparks;
            if (spark->getScaleX() >= 2.0f) ++big;
            EXPECT_EQ(spark->getBlendFunc(), engine::BlendFunc::ADDITIVE);
        }
        live = now;
        // Counts frames, not sprites: half a second is 30 frames, and the check for 29 leaves one
        // frame of slack.
        if (!spritesOf(armory, ArmoryLayer::BURST_GLOW_FRAME).empty()) ++glows;
    }
    EXPECT_EQ(previews(), 0);
    EXPECT_TRUE(spritesOf(armory, ArmoryLayer::TIER_CHANGE_FRAME).empty());
    // 25 in all with 8 at double size or more leaves 17 smaller ones for the later waves.
    EXPECT_EQ(sparks, 25);
    EXPECT_EQ(big, 8) << "the first wave is the larger";
    EXPECT_GE(glows, 29) << "the glow grows and fades for half a second";
    EXPECT_TRUE(spritesOf(armory, ArmoryLayer::SPARK_FRAME).empty());
}

// The confirmed unlock is celebrated first; the level rises when the celebration is tapped away, and
// only then does the padlock open before the first star.
TEST_F(ArmoryLayerTest, UnlockingAHeroCelebratesThenOpensThePadlockBeforeTheStarAndBalancesTheInputBlock) {
    ArmoryLayer* armory = open(kClassMate);
    ASSERT_NE(armory, nullptr);
    ASSERT_NE(armory->getLock(), nullptr);
    // The blueprint arrives after the layer opened, so the lock is still shown while the profile
    // already allows the upgrade.
    profile()->addBlueprint(kClassMate);
    ASSERT_TRUE(profile()->canUpgradeCharacter(kClassMate));
    armory->getCardButton()->activate();
    ASSERT_TRUE(answerTop(Popup::BLUEPRINT));
    // The celebration is a child of the scene and not of the armory, so it is looked for there.
    UpgradeCharacterLayer* celebration = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* shown = dynamic_cast<UpgradeCharacterLayer*>(child)) celebration = shown;
    }
    ASSERT_NE(celebration, nullptr);
    EXPECT_EQ(celebration->getStep().level, 0) << "the step from the level before the upgrade";
    // The count is 1 while the celebration covers the armory and must be back at 0 after the tap.
    // Until then the level, the padlock and the event must not have moved.
    EXPECT_EQ(armory->getBlurCount(), 1);
    EXPECT_EQ(hero(kClassMate)->getLevel(), 0);
    EXPECT_NE(armory->getLock(), nullptr);
    EXPECT_FALSE(lastEvent("heroUnlock").has_value());

    // 176 frames, close to three seconds, before the celebration accepts a tap; an earlier tap
    // would not close it.
    stepFrames(16 + 160);
    ASSERT_TRUE(celebration->canTap());
    testsupport::tapAt({100, 100});
    stepFrames(30);
    EXPECT_EQ(hero(kClassMate)->getLevel(), 1);
    EXPECT_EQ(armory->getLock(), nullptr);
    EXPECT_EQ(armory->getBlurCount(), 0);
    // The celebration is gone, but the padlock and the star still have to play, so input stays
    // blocked past the rise of the level.
    EXPECT_TRUE(armory->isHeroUpgradeBlockingInput());
    EXPECT_EQ(stringOf(lastEvent("heroUnlock"), "transactionType"), "LOSS");
    // Four seconds for the padlock and the star. Both the layer's own block and the one in
    // NavigationManager must be released by then, or the screen would stay dead to taps.
    stepFrames(240);
    EXPECT_FALSE(armory->isHeroUpgradeBlockingInput());
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
}

TEST_F(ArmoryLayerTest, AHeroUpgradeTheProfileRefusesReportsNothingAndFreesTheInput) {
    ArmoryLayer* armory = open(kClassMate);
    ASSERT_NE(armory, nullptr);
    // No blueprint was added, so the popup still opens and can be confirmed, but the profile turns
    // the upgrade down.
    ASSERT_FALSE(profile()->canUpgradeCharacter(kClassMate));
    armory->getCardButton()->activate();
    ASSERT_TRUE(answerTop(Popup::BLUEPRINT));
    stepFrames(70);
    EXPECT_EQ(hero(kClassMate)->getLevel(), 0);
    EXPECT_FALSE(lastEvent("heroUnlock").has_value());
    // The refusal plays no celebration that could free the input later, so the block has to be
    // released on this path as well.
    EXPECT_FALSE(armory->isHeroUpgradeBlockingInput());
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
}

}  // namespace
}  // namespace morvane

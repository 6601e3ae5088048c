/*
 * Checks the parts a card dialog is put together from: the card with its badge or stack, the stats
 * with their comparisons, the strip of heroes who can use a piece, the text about the cost of a
 * change, and the preview that turns a card to its next tier. The fixture replaces the first
 * class's weapons in the balance with small known numbers, reloads the data that depends on it and
 * opens a popup with a scroll and a first node. The tests then add one part at a time and search
 * the node tree for what it produced. Hero levels, inventory and worn armour are shared state that
 * the expected texts depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/LocalizableManager.h"
#include "characters/CharacterData.h"
#include "data/Inventory.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "meta/ArmoryStat.h"
#include "meta/BlueprintsBar.h"
#include "meta/CardNode.h"
#include "run/GameData.h"
#include "tests/support/PopupFixture.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

constexpr Card::Id kHero = 3;
constexpr Card::Id kWeapon = 20;      // class 1, first tier, two levels
constexpr Card::Id kNextWeapon = 21;  // its next tier
constexpr Card::Id kTopWeapon = 24;   // the last tier
constexpr Card::Id kMaterial = 142;
const auto kNoShift = Popup::NO_SHIFT;

// One armour row per level: strength, toughness, dexterity.
Value weapon(const std::string& name, const std::vector<std::array<int, 3>>& rows) {
    // Stats and materials get one entry per row, so both lists have the same length and the
    // position in them stands for the level. Two rows therefore make a weapon with two levels.
    ValueVector stats, materials;
    for (const auto& row : rows) {
        stats.emplace_back(ValueMap{{"strength", row[0]}, {"toughness", row[1]}, {"dexterity", row[2]}});
        materials.emplace_back(ValueMap{{"MATERIAL_WEAPON_01", 1}});
    }
    return Value(
        ValueMap{{"name", name}, {"type", "WEAPON"}, {"class", "C"}, {"stats", stats}, {"materials", materials}});
}

class PopupCardPanelTest : public testsupport::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        loadSheets({"texture_cards_02.plist", "texture_armory.plist"});
        // The class 1 weapons with stats that differ from level to level and tier to tier.
        ValueMap balance = testsupport::profileBalance({100, 200, 300, 400});
        ValueVector& armours = balance["armours"].asValueVector();
        // The existing rows have to go first, otherwise the balance would hold two entries with
        // the same name. remove_if moves the rows to keep to the front and erase cuts off the
        // rest.
        armours.erase(std::remove_if(armours.begin(), armours.end(),
                                     [](const Value& row) {
                                         // Searching backwards from position 0 can only match at
                                         // the very start, so this tests for a prefix and is true
                                         // for all tiers of that weapon.
                                         return row.asValueMap().at("name").asString().rfind("ARMOUR_WEAPON_C1", 0) ==
                                                0;
                                     }),
                      armours.end());
        // Strength grows 5, 7, 9 from the first level over the second to the next tier, so a label
        // tells which level it was read from. The last tier has dexterity alone, which makes it
        // easy to see that stats at zero are left out.
        armours.push_back(weapon("ARMOUR_WEAPON_C1_01", {{5, 0, 0}, {7, 0, 0}}));
        armours.push_back(weapon("ARMOUR_WEAPON_C1_02", {{9, 0, 0}}));
        armours.push_back(weapon("ARMOUR_WEAPON_C1_05", {{0, 0, 4}}));
        // The balance comes first, then the inventory and the player data, so that both are loaded
        // against the replaced weapons.
        GameData::getInstance()->load(balance);
        Inventory::getInstance()->load();
        PlayerData::getInstance()->load();
        popup = open(request(static_cast<Popup::Type>(13)));
        // A fatal failure here makes the test framework skip the test body, which uses this
        // pointer without asking.
        ASSERT_NE(popup, nullptr);
        scroll = popup->addScroll(popup->addDescriptionBackground(1.2f, 1.64f), false);
        first = popup->addFirstNode(scroll);
    }

    // Raises a fresh card step by step. Ask for a level that the card's rows provide; kWeapon has
    // two, the next tier has one.
    static Card* card(Card::Id id, int level = 1) {
        Card* made = Card::createDefault(id);
        while (made->getLevel() < level) made->upgradeLevel();
        return made;
    }
    // Moves the hero of the profile up or down, and at most one of the loops does anything. Level
    // 0 stands for a hero who is still locked. The change stays in the profile, so a test sets the
    // level it needs before it reads anything from the hero.
    static void setHeroLevel(Card::Id id, int level) {
        CharacterData* hero = profile()->getCharacterData(id);
        while (hero->getLevel() < level) hero->upgradeLevel();
        while (hero->getLevel() > level) hero->downgradeLevel();
    }
    // A popup of its own for a request changed by `change`.
    Popup* openWith(void (*change)(Popup::Config&)) {
        popup->dismiss(false);
        testsupport::stepFrames(1);
        Popup::Config config = request(static_cast<Popup::Type>(13));
        change(config);
        popup = open(config);
        scroll = popup->addScroll(popup->addDescriptionBackground(1.2f, 1.64f), false);
        first = popup->addFirstNode(scroll);
        return popup;
    }

    // Walks the tree depth first, the node itself before its children, and appends to found.
    // Matches come out in child order, and a list that already holds something is extended, not
    // cleared.
    template <typename T>
    static void collect(engine::Node* node, std::vector<T*>& found) {
        if (auto* match = dynamic_cast<T*>(node)) found.push_back(match);
        for (engine::Node* child : node->getChildren()) collect(child, found);
    }
    // "type:number" of every stat, comparing ones marked with '>'.
    static std::vector<std::string> statTexts(engine::Node* block) {
        std::vector<ArmoryStat*> stats;
        collect(block, stats);
        std::vector<std::string> texts;
        for (ArmoryStat* stat : stats) {
            texts.push_back(std::to_string(stat->getType()) + (stat->isComparing() ? ">" : ":") +
                            stat->getLabel()->getString());
        }
        return texts;
    }
    // The arrows between stats and the strip's frames are the block's own sprites.
    static size_t directSprites(engine::Node* block) {
        const auto& children = block->getChildren();
        // Looks at direct children only, so sprites inside a stat's own node do not add to the
        // number of arrows.
        return static_cast<size_t>(std::count_if(children.begin(), children.end(), [](engine::Node* child) {
            return dynamic_cast<engine::Sprite*>(child) != nullptr;
        }));
    }
    // The badge has no name to ask for, so it is recognised by elimination: a sprite that is not
    // the shadow and has something inside it, such as a label. Null means that the card shows no
    // badge.
    static engine::Node* badgeOf(CardNode* node) {
        for (engine::Node* child : node->getChildren()) {
            if (child != node->getChildByName("modal_popup_card_shadow.png") && dynamic_cast<engine::Sprite*>(child) &&
                !child->getChildren().empty()) {
                return child;
            }
        }
        return nullptr;
    }

    Popup* popup = nullptr;
    Scroll* scroll = nullptr;
    engine::Node* first = nullptr;
};

TEST_F(PopupCardPanelTest, BadgesByKindAndTheQuantityOfAMaterial) {
    const struct {
        Card::Id id;
        bool showLevel;
        bool quantity;
        std::vector<std::string> texts;
    } cases[] = {
        {kMaterial, false, true, {"x0"}},
        {kWeapon, true, false, {"1"}},
        {kWeapon, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CardNode* node = popup->addCardNode(card(c.id), Card::NONE, false, c.showLevel);
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->getScale(), 1.3f);
        engine::Node* badge = badgeOf(node);
        ASSERT_EQ(badge != nullptr, !c.texts.empty());
        std::vector<std::string> texts;
        if (badge) collectTexts(badge, texts);
        EXPECT_EQ(texts, c.texts);
        // A quantity can be updated on a material's card alone. The weapon's badge holds a level,
        // so the call must return null there instead of writing a number over it.
        EXPECT_EQ(Popup::updateQuantityLabel(node, 5) != nullptr, c.quantity);
    }
    // The count is read when the card is built, so a new card is needed to see "x3" in place of
    // "x0".
    for (int i = 0; i < 3; ++i) Inventory::getInstance()->addCard(card(kMaterial));
    CardNode* node = popup->addCardNode(card(kMaterial), Card::NONE, false, false);
    std::vector<std::string> texts;
    collectTexts(badgeOf(node), texts);
    EXPECT_EQ(texts, std::vector<std::string>{"x3"});
    CardNode* hero = popup->addCardNode(card(kHero), Card::NONE, false, false);
    EXPECT_EQ(Popup::updateQuantityLabel(hero, 2), nullptr);
}

TEST_F(PopupCardPanelTest, AStackedCardHasTwoTurnedCopiesBehindItAndAHeroCardItsBlueprintBar) {
    CardNode* node = popup->addCardNode(card(kHero), Card::NONE, true, false);
    ASSERT_NE(node, nullptr);
    // A stacked card is drawn at 1.1, smaller than the 1.3 of a single one.
    EXPECT_FLOAT_EQ(node->getScale(), 1.1f);
    std::vector<std::pair<int, float>> copies;
    for (engine::Node* child : node->getChildren()) {
        // The back of the card is a card node too and a child of the same parent, so it has to be
        // left out to find the two copies.
        if (dynamic_cast<CardNode*>(child) && child != node->getBack()) {
            copies.emplace_back(child->getLocalZOrder(), child->getRotation());
        }
    }
    // Negative orders put the copies behind the card, and the one furthest back is turned the
    // most: 12 degrees at -2, 6 degrees at -1.
    EXPECT_EQ(copies, (std::vector<std::pair<int, float>>{{-2, 12.0f}, {-1, 6.0f}}));
    std::vector<BlueprintsBar*> bars;
    collect(popup, bars);
    ASSERT_EQ(bars.size(), 1u);
    // The bar and the card may hang from different parents, so the positions are compared in world
    // space. A smaller y is lower on the screen.
    EXPECT_LT(bars[0]->getParent()->convertToWorldSpace(bars[0]->getPosition()).y,
              node->getParent()->convertToWorldSpace(node->getPosition()).y);
}

TEST_F(PopupCardPanelTest, AnArmourCardCountsTheInventoryAndTheUnlockedHeroesWearingTheSameCard) {
    // The hero must be unlocked for the worn piece to count, and the level has to be set before
    // the starting number is taken.
    setHeroLevel(kHero, 1);
    Card* worn = profile()->getCharacterData(kHero)->getArmour(Card::ArmourType::CHEST);
    ASSERT_NE(worn, nullptr);
    CardNode* node = popup->addCardNode(card(worn->getId()), Card::NONE, false, false);
    const int before = Popup::numCards(node);
    Inventory::getInstance()->addCard(card(worn->getId()));
    // The starting number includes the chest the hero wears. One copy in the inventory raises it
    // by 1, and locking the hero takes the worn one out again, which leads back to the starting
    // number.
    EXPECT_EQ(Popup::numCards(node), before + 1);
    setHeroLevel(kHero, 0);
    EXPECT_EQ(Popup::numCards(node), before);
}

TEST_F(PopupCardPanelTest, HeroStatsCompareWithTheNextLevelOnlyWhenThereIsOne) {
    // Hero 3's rows: strength 0, 1, 30; toughness and dexterity 1.
    const struct {
        int level;
        bool sellMode;
        std::vector<std::string> stats;
        size_t arrows;
    } cases[] = {
        {1, false, {"0:0", "1:1", "2:1", "0>1", "1:1", "2:1"}, 3},
        {3, false, {"0:30", "1:1", "2:1"}, 0},
        {0, false, {"0:0", "1:1", "2:1"}, 0},
        {1, true, {"0:0", "1:1", "2:1"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        setHeroLevel(kHero, c.level);
        // This is the last case, so replacing the popup here does not carry the sale flag into
        // another one.
        if (c.sellMode) openWith([](Popup::Config& config) { config.sellMode = true; });
        engine::Node* block = popup->addStats(card(kHero), nullptr, scroll, first);
        std::vector<std::string> stats = statTexts(block);
        // Both lists are sorted because the order in which current and next stats are added is not
        // what is being tested. Repeated texts stay in, so the number of stats is still compared.
        std::sort(stats.begin(), stats.end());
        std::vector<std::string> expected = c.stats;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(stats, expected);
        EXPECT_EQ(directSprites(block), c.arrows);
        // The new block has to begin where the first node ends, which is what stacks the parts of
        // a dialog without a gap.
        EXPECT_NEAR(block->getBoundingBox().getMaxY(), first->getBoundingBox().getMinY(), 0.5f);
    }
}

TEST_F(PopupCardPanelTest, ArmourStatsCompareWithTheNextLevelTheNextTierOrTheOtherCard) {
    openWith([](Popup::Config& config) { config.upgradeMode = true; });
    // The comparison goes to the next level while there is one: 5 against 7. From level 2, the end
    // of the tier, it goes to the next tier: 7 against 9. Given another card it compares with that
    // card, 5 against 9 and not 5 against 7, and with an equal card there is nothing to compare.
    const struct {
        const char* name;
        Card::Id id;
        int level;
        Card::Id other;
        std::vector<std::string> stats;
    } cases[] = {
        {"next level", kWeapon, 1, Card::NONE, {"0:5", "0>7"}},
        {"next tier", kWeapon, 2, Card::NONE, {"0:7", "0>9"}},
        {"last tier, its one stat", kTopWeapon, 1, Card::NONE, {"2:4"}},
        {"an equal card", kWeapon, 1, kWeapon, {"0:5"}},
        {"another card", kWeapon, 1, kNextWeapon, {"0:5", "0>9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Holds the second card while the stats are built, and stays null for the rows without
        // one.
        engine::RefPtr<Card> other(c.other == Card::NONE ? nullptr : card(c.other));
        engine::Node* block = popup->addStats(card(c.id, c.level), other.get(), scroll, first);
        EXPECT_EQ(statTexts(block), c.stats);
        // One stat gives 0 arrows and a pair gives 1. No row has an empty list, so the unsigned
        // subtraction cannot wrap around.
        EXPECT_EQ(directSprites(block), c.stats.size() - 1) << "an arrow between two stats";
    }
    openWith([](Popup::Config& config) { config.upgradeMode = false; });
    // The weapon does have a second level with strength 7, but outside upgrade mode it is not
    // shown.
    EXPECT_EQ(statTexts(popup->addStats(card(kWeapon), nullptr, scroll, first)), std::vector<std::string>{"0:5"});
}

TEST_F(PopupCardPanelTest, EveryStatOpensItsHelpBubble) {
    setHeroLevel(kHero, 1);
    engine::Node* block = popup->addStats(card(kHero), nullptr, scroll, first);
    std::vector<ArmoryStat*> stats;
    collect(block, stats);
    // Three current stats and three of the next level, as the hero at level 1 still has one ahead.
    ASSERT_EQ(stats.size(), 6u);
    // The bubble is added to the scene and not to the popup, so the scene's children are counted.
    const size_t before = scene->getChildrenCount();
    press(stats[0]);
    testsupport::stepFrames(5);
    EXPECT_GT(scene->getChildrenCount(), before) << "a bubble over the scene";
}

TEST_F(PopupCardPanelTest, TheUsableByStripShowsTheHeroesOfTheCardsClassRightToLeft) {
    engine::Node* block = popup->addEquippable(card(kWeapon), scroll, first);
    std::vector<std::string> texts;
    collectTexts(block, texts);
    EXPECT_EQ(texts, std::vector<std::string>{"USABLE BY"});
    std::vector<float> xs;
    for (engine::Node* child : block->getChildren()) {
        // Sprites with something inside are the hero frames; plain ones belong to the strip
        // itself. The positions are collected in the order the frames were added, so a first x
        // greater than the second means the strip is filled from the right.
        if (dynamic_cast<engine::Sprite*>(child) && !child->getChildren().empty()) xs.push_back(child->getPositionX());
    }
    ASSERT_EQ(xs.size(), 2u) << "heroes 3 and 4, the class 1 heroes of the balance";
    EXPECT_GT(xs[0], xs[1]);
}

TEST_F(PopupCardPanelTest, TheChangeCostTextNamesTheWearers) {
    setHeroLevel(kHero, 1);
    CharacterData* hero = profile()->getCharacterData(kHero);
    Card* chest = hero->getArmour(Card::ArmourType::CHEST);
    Card* wristband = hero->getArmour(Card::ArmourType::WRISTBAND);
    // The same kind of card as the worn chest but another object. The wearer is found by the
    // object, so nobody is found for this one and the text in the last case carries no name.
    engine::RefPtr<Card> unworn(card(chest->getId()));
    const std::string name = LocalizableManager::getInstance()->getStringForKey("CHARACTER_C1_01");
    // The text depends on two questions: is the piece worn by somebody else, and does this hero
    // already wear one in its place. Both sentences appear if both are true. If neither is, the
    // plain question is asked and the 120 coins are not mentioned.
    const struct {
        Card* elsewhere;
        Card* current;
        std::string text;
    } cases[] = {
        {chest, wristband,
         name + " takes off the piece worn now and " + name + " loses this one. Take it from " + name +
             " for 120 coins?"},
        {chest, nullptr, name + " loses this piece. Take it from " + name + " for 120 coins?"},
        {nullptr, wristband, name + " takes off the piece worn now. Equip this one for 120 coins?"},
        {nullptr, nullptr, "Equip this piece?"},
        {unworn.get(), nullptr, " loses this piece. Take it from  for 120 coins?"},
    };
    for (const auto& c : cases) {
        engine::Node* block = popup->addChangeArmourCost(c.elsewhere, c.current, 120, scroll, first);
        std::vector<std::string> texts;
        collectTexts(block, texts);
        EXPECT_EQ(texts, std::vector<std::string>{c.text});
        EXPECT_FLOAT_EQ(block->getContentSize().width, scroll->getContentSize().width);
    }
}

TEST_F(PopupCardPanelTest, ANextTierPreviewTurnsToItAndBackEveryCycle) {
    // Level 2 is the last level of this weapon, the point from which the next step is a new tier.
    CardNode* node = popup->addCardNode(card(kWeapon, 2), kNextWeapon, false, true);
    ASSERT_NE(node, nullptr);
    engine::Node* shadow = node->getChildByName("modal_popup_card_shadow.png");
    engine::Node* badge = badgeOf(node);
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(badge, nullptr);
    // The card is drawn at 1.3, and the inverse on the badge brings it back to its own size on
    // screen.
    const float badgeScale = 1.0f / 1.3f;
    auto soundsOfLanding = [] {
        // Counts over all sounds played so far, so the number stays at 1 while the card turns back
        // and reaches 2 with the second cycle.
        const std::vector<std::string> sounds = playedSounds();
        return std::count(sounds.begin(), sounds.end(), "sfx_card_double_face.ogg");
    };
    struct Moment {
        float seconds;
        uint8_t shadow;
        uint8_t badge;
        float badgeScale;
        long landings;
        bool shaking;  // the landing shakes the popup for 0.8 s
    };
    // A common card: five flips from 0.75 s, turning for 1.06 s, the shadow back at 1.96 s and the
    // landing then (each flip hands over to the next a frame or two late); back at 5.75 s in one
    // flip of 1 s; the next cycle at 9.5 s.
    const Moment moments[] = {
        {0.7f, 255, 255, badgeScale, 0, false},     {1.1f, 0, 0, 1.5f * badgeScale, 0, false},
        {1.9f, 0, 0, 1.5f * badgeScale, 0, false},  {2.4f, 255, 0, 1.5f * badgeScale, 1, true},
        {6.2f, 0, 0, 1.5f * badgeScale, 1, false},  {7.2f, 255, 255, badgeScale, 1, false},
        {10.0f, 0, 0, 1.5f * badgeScale, 1, false}, {11.2f, 255, 0, 1.5f * badgeScale, 2, true},
    };
    int frames = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.seconds);
        // Moments are turned into frames at 60 per second and the difference is stepped: 0.7 s is
        // frame 42 and 1.1 s is frame 66, so 24 frames lie between them. Working from absolute
        // frames keeps rounding from adding up over the list.
        const int due = static_cast<int>(m.seconds * 60);
        testsupport::stepFrames(due - frames);
        frames = due;
        EXPECT_EQ(shadow->getOpacity(), m.shadow);
        EXPECT_EQ(badge->getOpacity(), m.badge);
        EXPECT_NEAR(badge->getScale(), m.badgeScale, 1e-3f);
        EXPECT_EQ(soundsOfLanding(), m.landings);
        // The popup rests at the origin, so a position away from it shows that the shake is
        // running.
        EXPECT_EQ(popup->getPosition() != engine::Vec2::ZERO, m.shaking);
    }
    EXPECT_TRUE(node->isUpgradeable()) << "glowing since a second after the landing";
}

TEST_F(PopupCardPanelTest, WithoutANextTierTheCardStaysStill) {
    CardNode* node = popup->addCardNode(card(kWeapon), Card::NONE, false, true);
    // 200 frames are a little over 3.3 s, long enough for a preview to have started at 0.75 s and
    // landed at about 2 s, had one been set up.
    testsupport::stepFrames(200);
    EXPECT_EQ(node->getQueuedFlips(), 0u);
    EXPECT_EQ(node->getChildByName("modal_popup_card_shadow.png")->getOpacity(), 255);
    EXPECT_FALSE(node->isUpgradeable());
}

TEST_F(PopupCardPanelTest, OpeningACardDialogNamesTheCard) {
    engine::RefPtr<Card> material(card(kMaterial));
    Popup::sendCardInspectEvent(material.get());
    // The recorded value puts a fixed prefix before a name derived from the card. Comparing the
    // whole list also shows that opening the dialog reports one event and not several.
    EXPECT_EQ(eventTexts("useGUI", "guiInteractor"), std::vector<std::string>{"inspeccionar_MATERIAL_shared-1-water"});
}

}  // namespace
}  // namespace morvane

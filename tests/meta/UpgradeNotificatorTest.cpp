/*
 * Checks when an upgrade badge is lit, by changing the player profile, the inventory or the event
 * data and reading the badge back. Badges are built through badge() for one fixed hero and hang in
 * an empty scene on a newly loaded profile. Apart from the pulse test, isShown() is read with no
 * frame stepped in between, so a change has to reach the existing badges within the call that
 * makes it. Cards are made by id text and level, then either put in the inventory or handed to the
 * badge directly.
 */
#include <gtest/gtest.h>

#include "characters/CharacterData.h"
#include "data/EventsData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "meta/UpgradeNotificator.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/UiTest.h"

namespace morvane {
namespace {

using Kind = UpgradeNotificator::Kind;
constexpr Card::Id kHero = 3;  // a swordman: weapon 20, chest 25, wristband 30 and magic 45, no helmet

class UpgradeNotificatorTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        loadSheets({"texture_cards_01.plist"});
        testsupport::loadProfile();
        scene = testsupport::runEmptyScene();
    }
    // The log is read before the base teardown. A badge drawn with a frame missing from the sheet
    // loaded in SetUp() would fail here, whichever test built it.
    void TearDown() override {
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        UiTest::TearDown();
    }
    // The scene keeps the badge alive after this returns, so a test holds the raw pointer without
    // owning it. A null from create() is passed on for the test to assert on.
    UpgradeNotificator* badge(int kind, Card* card = nullptr, Card::ArmourType slot = Card::ArmourType::NONE,
                              std::vector<Card*> cards = {}) {
        UpgradeNotificator::Config config;
        config.kind = kind;
        config.hero = hero();
        config.card = card;
        config.slot = slot;
        config.cards = std::move(cards);
        UpgradeNotificator* made = UpgradeNotificator::create(config);
        if (made) scene->addChild(made);
        return made;
    }
    static PlayerData* profile() { return PlayerData::getInstance(); }
    static CharacterData* hero() { return profile()->getCharacterData(kHero); }
    // Blueprint first: it is what makes the locked hero able to go up, and the level-up then
    // unlocks it.
    static void unlockHero() {
        profile()->addBlueprint(kHero);
        profile()->upgradeCharacterLevel(kHero);
    }
    // Cards start at level 1, so level 3 means two upgradeLevel() calls. Nothing here keeps a
    // reference: the caller gives the card to the inventory or wraps it in a RefPtr.
    static Card* card(const char* text, int level = 1) {
        Card* made = Card::createDefault(Card::getCardId(text));
        for (int i = 1; i < level; ++i) made->upgradeLevel();
        return made;
    }

    engine::Scene* scene = nullptr;
};

// All three badges exist before the profile changes, so the later checks prove that they are told
// about it and do not just evaluate themselves when created.
TEST_F(UpgradeNotificatorTest, AHeroThatCanGoUpShowsTheHeroBadgesAsTheProfileChanges) {
    UpgradeNotificator* heroBadge = badge(Kind::HERO_UPGRADE);
    UpgradeNotificator* anyBadge = badge(Kind::HERO_ANY_UPGRADE);
    UpgradeNotificator* menuBadge = badge(Kind::ANY_UPGRADE);
    ASSERT_NE(heroBadge, nullptr);
    EXPECT_FALSE(heroBadge->isShown());
    EXPECT_FALSE(anyBadge->isShown());
    profile()->addBlueprint(kHero);  // a locked hero that can be unlocked
    EXPECT_TRUE(heroBadge->isShown());
    EXPECT_TRUE(anyBadge->isShown());
    EXPECT_TRUE(menuBadge->isShown());
    profile()->upgradeCharacterLevel(kHero);
    EXPECT_FALSE(heroBadge->isShown());
}

// The same helmet lights the slot of an unlocked hero in the next test, so the lock alone keeps
// both badges dark here.
TEST_F(UpgradeNotificatorTest, ALockedHeroShowsSlotBadgesNever) {
    Inventory::getInstance()->addCard(card("ARMOUR_HELMET_C1_01"));
    EXPECT_FALSE(badge(Kind::SLOT_UPGRADE, nullptr, Card::ArmourType::HELMET)->isShown());
    EXPECT_FALSE(badge(Kind::HERO_ANY_UPGRADE)->isShown());
}

TEST_F(UpgradeNotificatorTest, AnEmptySlotWithAClassMateCardShowsTheSlotAndTheArrowBadges) {
    unlockHero();
    UpgradeNotificator* slot = badge(Kind::SLOT_UPGRADE, nullptr, Card::ArmourType::HELMET);
    // Held by a RefPtr because the card is used on its own first and enters the inventory later.
    engine::RefPtr<Card> helmet(card("ARMOUR_HELMET_C1_01"));
    // BETTER_THAN_SLOT judges the cards listed in its config, so it lights up while the helmet is
    // still outside the inventory. SLOT_UPGRADE has to wait for addCard().
    UpgradeNotificator* arrow = badge(Kind::BETTER_THAN_SLOT, nullptr, Card::ArmourType::HELMET, {helmet.get()});
    EXPECT_FALSE(slot->isShown());
    EXPECT_TRUE(arrow->isShown());
    Inventory::getInstance()->addCard(helmet.get());
    EXPECT_TRUE(slot->isShown()) << "told by the inventory";
    EXPECT_FALSE(badge(Kind::SLOT_UPGRADE, nullptr, Card::ArmourType::BOOTS)->isShown());
}

TEST_F(UpgradeNotificatorTest, OnlyAStrictlyBetterPieceOfTheSameSlotAndClassCounts) {
    unlockHero();
    // Class and slot are checked before strength counts: the C2 weapon is raised to level 3 and
    // still loses, while a C1 weapon wins with one extra level or a higher id. An equal piece is
    // not better.
    struct Case {
        const char* card;
        int level;
        bool better;
    } cases[] = {
        {"ARMOUR_WEAPON_C1_01", 1, false},  // the very piece the hero wears
        {"ARMOUR_WEAPON_C1_01", 2, true},   // same id, higher level
        {"ARMOUR_WEAPON_C1_05", 1, true},   // higher id
        {"ARMOUR_WEAPON_C2_01", 3, false},  // another class
        {"ARMOUR_CHEST_C1_01", 1, false},   // another slot, the same as worn there
    };
    for (const Case& c : cases) {
        engine::RefPtr<Card> piece(card(c.card, c.level));
        EXPECT_EQ(badge(Kind::BETTER_CARD, piece.get())->isShown(), c.better) << c.card << " " << c.level;
    }
    engine::RefPtr<Card> chest(card("ARMOUR_CHEST_C1_01"));
    EXPECT_FALSE(badge(Kind::BETTER_THAN_SLOT, nullptr, Card::ArmourType::WEAPON, {chest.get()})->isShown())
        << "a piece of another slot is not comparable";
}

TEST_F(UpgradeNotificatorTest, AWornPieceWithItsMaterialsShowsItsSlotBadge) {
    unlockHero();
    UpgradeNotificator* weapon = badge(Kind::SLOT_UPGRADE, nullptr, Card::ArmourType::WEAPON);
    EXPECT_FALSE(weapon->isShown());
    engine::RefPtr<Card> materials(card("MATERIAL_WEAPON_01"));
    materials->setValue(2);
    Inventory::getInstance()->addCard(materials.get());
    Inventory::getInstance()->addCard(card("MATERIAL_WEAPON_01"));
    EXPECT_TRUE(weapon->isShown());
    // Shows that the slot is lit by a card that can be upgraded, as no better weapon was added.
    EXPECT_FALSE(weapon->find().upgradeableCards.empty());
    EXPECT_TRUE(badge(Kind::ANY_UPGRADE)->isShown());
}

TEST_F(UpgradeNotificatorTest, NewsBadgesFollowUpdateAllNotificators) {
    UpgradeNotificator* tournament = badge(Kind::TOURNAMENT);
    // The kind is a plain int in the config, so a number without a badge rule can be passed; it
    // has to stay dark.
    UpgradeNotificator* unknown = badge(8);
    EXPECT_TRUE(tournament->isShown()) << "a first tournament is news";
    EXPECT_FALSE(unknown->isShown());
    EventsData::getInstance()->setNotFirstTime();
    UpgradeNotificator::updateAllNotificators();
    EXPECT_FALSE(tournament->isShown());
}

TEST_F(UpgradeNotificatorTest, ABadgeStaysBrightWhileItsButtonFades) {
    UpgradeNotificator* made = badge(Kind::HERO_UPGRADE);
    // The badge gets four times the opacity, capped at 255: 63 gives 252, while 64 would give 256,
    // which wraps to 0 in a uint8_t without the cap.
    const struct { uint8_t opacity, badge; } cases[] = {{0, 0}, {1, 4}, {63, 252}, {64, 255}, {255, 255}};
    for (const auto& c : cases) {
        made->setOpacity(c.opacity);
        EXPECT_EQ(made->getBadge()->getOpacity(), c.badge) << int(c.opacity);
    }
}

TEST_F(UpgradeNotificatorTest, TheBadgePulsesHalfASecondInAndLeavesTheListWhenFreed) {
    const size_t before = UpgradeNotificator::getAllNotificators().size();
    {
        // The RefPtr keeps the badge alive past removeFromParent(), so it is freed at the closing
        // brace at the earliest, and the list is read after one more frame.
        engine::RefPtr<UpgradeNotificator> made(badge(Kind::HERO_UPGRADE));
        EXPECT_EQ(UpgradeNotificator::getAllNotificators().size(), before + 1);
        EXPECT_FLOAT_EQ(made->getBadge()->getScale(), UpgradeNotificator::BADGE_SCALE);
        testsupport::stepFrames(30 + 24);  // 0.5 s, then one beat up
        EXPECT_NEAR(made->getBadge()->getScale(), UpgradeNotificator::BADGE_BEAT_SCALE, 1e-4);
        made->removeFromParent();
    }
    testsupport::stepFrames(1);
    EXPECT_EQ(UpgradeNotificator::getAllNotificators().size(), before);
    profile()->addBlueprint(kHero);  // would reach a freed badge
}

}  // namespace
}  // namespace morvane

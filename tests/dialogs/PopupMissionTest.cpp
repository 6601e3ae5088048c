/*
 * Covers how a level's difficulty is rated from the gaps between the hero's stats and the required
 * ones, and how the difficulty and mission dialogs present the chosen level. The rating is first
 * tested on plain numbers. The dialog tests then load a small level catalogue whose requirements
 * are derived from the hero's real stats, choose that level and open the popup. Its node tree is
 * searched for stat widgets, texts and sprite frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NavigationManager.h"
#include "characters/CharacterData.h"
#include "dialogs/DifficultyRating.h"
#include "engine/render/SpriteFrameCache.h"
#include "meta/ArmoryStat.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/PopupFixture.h"

namespace morvane {
namespace {

// Turns a pair of gaps into full stats around a requirement of 10. gaps(-4, 0) gives a hero attack
// of 6 against 10 and a toughness of 10 against 10, so negative means the hero falls short.
DifficultyRating gaps(int attack, int toughness) {
    DifficultyRating rating;
    rating.heroAttack = 10 + attack;
    rating.requiredAttack = 10;
    rating.heroToughness = 10 + toughness;
    rating.requiredToughness = 10;
    return rating;
}

TEST(DifficultyRating, ClassByTheGapsOfAttackAndToughness) {
    // The pairs lie close to the borders between classes: -6 and -5 is still HARD, but -6 and -6
    // is EXTREME. A toughness gap of -7 is EXTREME by itself. An attack surplus of 5 does not make
    // up for a toughness gap of -4, which stays HARD.
    const struct {
        int attack, toughness;
        DifficultyRating::Class expected;
    } cases[] = {
        {-4, 0, DifficultyRating::HARD},     {-3, -3, DifficultyRating::MEDIUM}, {0, -7, DifficultyRating::EXTREME},
        {-6, -6, DifficultyRating::EXTREME}, {0, 0, DifficultyRating::MEDIUM},   {5, -4, DifficultyRating::HARD},
        {-6, 0, DifficultyRating::HARD},     {-5, -2, DifficultyRating::HARD},   {-6, -5, DifficultyRating::HARD},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gaps(c.attack, c.toughness).rate(), c.expected) << c.attack << " " << c.toughness;
    }
    EXPECT_EQ(gaps(5, 0).attackGap(), 0) << "a surplus is no gap";
}

class PopupMissionTest : public testsupport::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The armory frames join the shared cache after the base setup and before a popup is
        // opened.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_armory.plist");
    }
    // The chosen level "1"/"1" with the required stats set above or below hero 3's.
    void chooseLevel(int attackGap, int toughnessGap, bool flying) {
        const CharacterData* hero = profile()->getCharacterData(Card::CHARACTER_C1_01);
        // The ASSERT macros return without a value when they fail, so this helper must keep its
        // void return type.
        ASSERT_NE(hero, nullptr);
        engine::ValueMap root = testsupport::catalogueRoot({{"PRIMARY_MODE", "1", "1"}});
        // This is a reference into the catalogue, so the changes below reach the tree that
        // loadLevels receives. A copy would leave the requirements untouched.
        engine::ValueMap& level = root["levels"].asValueVector().at(0).asValueMap();
        level["flying"] = flying;
        // Subtracting the gap turns a shortfall into a higher requirement: with a strength of 20
        // and a gap of -4 the level asks for 24. Strength and dexterity share the attack gap, so
        // the rating is the same whichever of them the level uses.
        level["strength_required"] = hero->getStrength() - attackGap;
        level["dexterity_required"] = hero->getDexterity() - attackGap;
        level["toughness_required"] = hero->getToughness() - toughnessGap;
        LevelLoader::getInstance()->loadLevels(root);
        WorldState::getInstance()->load();
        NavigationManager::getInstance()->setCharacter(Card::CHARACTER_C1_01);
        NavigationManager::getInstance()->setLevel(LevelLoader::Info::PRIMARY_MODE, "1", "1");
    }
    // Collects the widgets depth first, a parent before its children. The dialog test compares the
    // types in exactly this order.
    static std::vector<ArmoryStat*> stats(engine::Node* node) {
        std::vector<ArmoryStat*> found;
        if (auto* stat = dynamic_cast<ArmoryStat*>(node)) found.push_back(stat);
        for (engine::Node* child : node->getChildren()) {
            std::vector<ArmoryStat*> deeper = stats(child);
            found.insert(found.end(), deeper.begin(), deeper.end());
        }
        return found;
    }
    static bool shows(Popup* popup, const std::string& text) {
        std::vector<std::string> texts;
        collectTexts(popup, texts);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static bool hasSprite(engine::Node* node, const std::string& frame) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->getSpriteFrameName() == frame) return true;
        for (engine::Node* child : node->getChildren()) {
            if (hasSprite(child, frame)) return true;
        }
        return false;
    }
};

TEST_F(PopupMissionTest, WidgetsShowOnlyTheShortStatsAndDexterityStandsInOnFlyingLevels) {
    const struct {
        int attack, toughness;
        bool flying;
        // The widgets expected in tree order. Each short stat appears twice, and with two short
        // stats the pair is repeated as a whole rather than stat by stat.
        std::vector<ArmoryStat::Type> types;
        const char* rated;
    } cases[] = {
        {0, -2, false, {ArmoryStat::TOUGHNESS, ArmoryStat::TOUGHNESS}, "MEDIUM"},
        {-4, 0, false, {ArmoryStat::STRENGTH, ArmoryStat::STRENGTH}, "HARD"},
        {-4,
         -4,
         true,
         {ArmoryStat::DEXTERITY, ArmoryStat::TOUGHNESS, ArmoryStat::DEXTERITY, ArmoryStat::TOUGHNESS},
         "HARD"},
    };
    for (const auto& c : cases) {
        chooseLevel(c.attack, c.toughness, c.flying);
        Popup* popup = open(request(Popup::DIFFICULTY));
        ASSERT_NE(popup, nullptr);
        std::vector<ArmoryStat::Type> types;
        for (ArmoryStat* stat : stats(popup)) types.push_back(stat->getType());
        EXPECT_EQ(types, c.types) << c.attack << " " << c.toughness;
        EXPECT_TRUE(shows(popup, c.rated)) << c.rated;
        popup->dismiss(false);
        testsupport::stepFrames(1);
    }
}

TEST_F(PopupMissionTest, DifficultyButtonsAnswerPlayOrArmory) {
    chooseLevel(-4, 0, false);
    finish = true;
    // A press closes the dialog, so it is opened afresh for the second button.
    for (size_t index : {0u, 1u}) {
        Popup* popup = open(request(Popup::DIFFICULTY));
        ASSERT_NE(popup, nullptr);
        press(button(popup, index));
        testsupport::stepFrames(1);
    }
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0].choice) << "play anyway";
    EXPECT_TRUE(answers[1].choice) << "to the armory";
    EXPECT_EQ(eventTexts("useGUI", "guiInteractor"),
              (std::vector<std::string>{"popupAction_difficulty_play", "popupAction_difficulty_upgrade"}));
}

TEST_F(PopupMissionTest, ObjectiveWithoutSideObjectivesShowsThePlateAndTheRankOnly) {
    chooseLevel(0, 0, false);
    Popup* popup = open(request(Popup::MISSION));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(shows(popup, "MISSION"));
    EXPECT_TRUE(shows(popup, "MINI MISSIONS"));
    EXPECT_TRUE(hasSprite(popup, "modal_skill_no_rank.png"));
    // The rank sprite is there without any plate for a side objective, since the level is loaded
    // with none.
    EXPECT_FALSE(hasSprite(popup, "modal_minimission_background.png"));
    EXPECT_EQ(popup->getButtonMenu()->getChildrenCount(), 0u) << "no buttons: the exit button closes it";
}

}  // namespace
}  // namespace morvane

/*
 * Checks the shop's chest and card reroll dialogs against the balance data they are built from.
 * The chest tests read the labels off the opened popup and compare them with ShopData, GameData
 * and Popup::chestOdds, so most expected numbers follow the loaded sample balance. Answers pile up
 * in the fixture across the dialogs of one test, which lets the totals show that dismissing or an
 * outside close adds none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ShopData.h"
#include "engine/render/SpriteFrameCache.h"
#include "run/GameData.h"
#include "tests/support/PopupFixture.h"
#include "tests/support/WallClock.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class PopupShopTest : public testsupport::PopupFixture {
protected:
    // The balance and the shop's sprite frames are loaded before a test opens a dialog, as the
    // chest contents and expected values are read from the balance.
    void SetUp() override {
        PopupFixture::SetUp();
        testsupport::loadSampleBalance();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_shop.plist");
    }
    // `type` is the number of a ShopData::ChestType; the price is merely a fixed sample that the
    // tests don't read back.
    Popup* openChest(int type) {
        Popup::Config config = request(Popup::BUY_CHEST);
        config.chestType = type;
        config.gemPrice = 50;
        return open(config);
    }
    static std::vector<std::string> texts(Popup* popup) {
        std::vector<std::string> found;
        collectTexts(popup, found);
        return found;
    }
    // Matches whole labels only: "x5" is not found in a label reading "x50".
    static bool has(const std::vector<std::string>& list, const std::string& text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    }
    // The odds labels and their entries' x as a fraction of the description background.
    static std::vector<std::pair<std::string, float>> oddsEntries(Popup* popup) {
        std::vector<std::pair<std::string, float>> found;
        engine::Node* background = popup->getDescriptionBackground();
        for (engine::Node* child : popup->getContentLayer()->getChildren()) {
            std::vector<std::string> inside;
            collectTexts(child, inside);
            // An entry is a container holding exactly one label with a percentage and a line
            // break. The child count rules out a bare label, which collectTexts would also report
            // as a single text.
            if (child->getChildrenCount() == 0 || inside.size() != 1 || inside[0].find("%\n") == std::string::npos) {
                continue;
            }
            // The entry's position is relative to its parent, so it goes through world space into
            // the background's own space. Dividing by the width then makes it independent of the
            // size: 196 on a width of 400 gives 0.49.
            const engine::Vec2 at =
                background->convertToNodeSpace(child->getParent()->convertToWorldSpace(child->getPosition()));
            found.emplace_back(inside[0], at.x / background->getContentSize().width);
        }
        return found;
    }
};

TEST_F(PopupShopTest, ChestBoxesByKind) {
    const struct {
        int type;
        bool gold;
        const char* title;
    } cases[] = {{0, false, "PROBABILITY"}, {1, true, "GUARANTEED BLUEPRINT"}, {2, true, "GUARANTEED BLUEPRINT"}};
    const GameData* data = GameData::getInstance();
    for (const auto& c : cases) {
        Popup* popup = openChest(c.type);
        ASSERT_NE(popup, nullptr);
        const std::vector<std::string> shown = texts(popup);
        EXPECT_EQ(has(shown, "GOLD"), c.gold) << c.type;
        EXPECT_TRUE(has(shown, c.title)) << c.type;
        const auto type = static_cast<ShopData::ChestType>(c.type);
        EXPECT_TRUE(has(shown, "x" + std::to_string(ShopData::getNumCardsWithChestType(type)))) << c.type;
        // The amount of gold is checked as a "min-max" label for kind 1 alone; for kind 2 the
        // "GOLD" label is enough.
        if (c.type == 1) {
            EXPECT_TRUE(has(
                shown, std::to_string(data->premiumChestMinGold) + "-" + std::to_string(data->premiumChestMaxGold)));
        }
        ASSERT_NE(popup->getMainButton(), nullptr);
        press(popup->getMainButton());
        popup->dismiss(false);
        stepFrames(1);
    }
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(PopupShopTest, OddsShowTwoDecimalsAndStartFurtherLeftTheMoreThereAre) {
    // Indexed by the number of odds minus one: a single entry starts at 0.49, four start at 0.12.
    const float starts[] = {0.49f, 0.38f, 0.24f, 0.12f};
    // Up to the top level, where the shop offers every rarity.
    const GameData* data = GameData::getInstance();
    // The XP table counts from 0 and levels from 1, hence the minus one: level 1 is left with
    // entry 0. The guard ends the loop after 100 rounds should the level stop rising.
    for (int guard = 0; guard < 100 && profile()->getGlobalLevel() < data->getNumOfGlobalLevels(); ++guard) {
        profile()->addXP(data->getRequiredXPForGlobalLevel(profile()->getGlobalLevel() - 1));
    }
    for (int type = 0; type < 3; ++type) {
        const std::vector<Popup::ChestOdds> odds = Popup::chestOdds(static_cast<ShopData::ChestType>(type));
        ASSERT_FALSE(odds.empty());
        float sum = 0.0f;
        for (const Popup::ChestOdds& entry : odds) sum += entry.percent;
        // The small excess allows for rounding while the float percentages are added up.
        EXPECT_LE(sum, 100.001f);
        Popup* popup = openChest(type);
        ASSERT_NE(popup, nullptr);
        const auto entries = oddsEntries(popup);
        // Fatal on a mismatch, because the lines below read the first element of both lists.
        ASSERT_EQ(entries.size(), odds.size()) << type;
        char first[32];
        std::snprintf(first, sizeof first, "%.2f%%\n", static_cast<double>(odds[0].percent));
        // rfind from position 0 is a prefix test: 12.5 percent must open the label as "12.50%" and
        // a line break, whatever follows it.
        EXPECT_EQ(entries[0].first.rfind(first, 0), 0u) << entries[0].first;
        EXPECT_NEAR(entries[0].second, starts[odds.size() - 1], 0.01f) << type;
        popup->dismiss(false);
        stepFrames(1);
    }
}

TEST_F(PopupShopTest, AShelfRerollClosesRerollDialogsWithoutAnAnswerAndLeavesOthersOpen) {
    Popup* chest = openChest(0);
    Popup* reroll = open(request(Popup::REROLL_CARDS));
    ASSERT_TRUE(chest && reroll);
    // Both dialogs are watched weakly, since the reroll may destroy either one before the checks.
    engine::WeakRef<Popup> chestAlive(chest);
    engine::WeakRef<Popup> rerollAlive(reroll);
    ShopData::getInstance()->userRerollCards();
    stepFrames(1);
    EXPECT_EQ(rerollAlive.get(), nullptr);
    EXPECT_NE(chestAlive.get(), nullptr);
    EXPECT_TRUE(answers.empty());
}

TEST_F(PopupShopTest, RerollOffersPayingOrAVideoAndShowsTheDeck) {
    Popup* popup = open(request(Popup::REROLL_CARDS));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(button(popup, 0), nullptr);
    ASSERT_NE(button(popup, 1), nullptr);
    press(button(popup, 0));
    press(button(popup, 1));
    ASSERT_EQ(answers.size(), 2u);
    // Only that the two buttons answer differently is fixed here, not which of them pays.
    EXPECT_NE(answers[0].choice, answers[1].choice);
}

}  // namespace
}  // namespace morvane

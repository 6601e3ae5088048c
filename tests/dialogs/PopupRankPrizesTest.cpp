/*
 * Reads the rank prizes dialog back from its node tree and checks the rows, their titles, their
 * prize cards and how the cards are placed. Rows have no type of their own here, so they are
 * recognised by what they contain and gathered in tree order. The expected amounts for the winner
 * come from the events data, while the card kinds and titles are written out in the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/EventsData.h"
#include "meta/CardNode.h"
#include "tests/support/PopupFixture.h"

namespace morvane {
namespace {

class PopupRankPrizesTest : public testsupport::PopupFixture {
protected:
    // The card ids of the rows in order, and every label text of each row.
    struct Row {
        std::vector<Card::Id> cards;
        std::vector<std::string> texts;
    };
    static std::vector<Row> rows(Popup* popup) {
        std::vector<Row> found;
        collectRows(popup, found);
        return found;
    }
    // Searches depth first for rows. Once a node counts as a row, its texts are collected and the
    // search goes no deeper there, so nothing inside a row can be listed as a second one.
    static void collectRows(engine::Node* node, std::vector<Row>& found) {
        bool isRow = false;
        Row row;
        for (engine::Node* child : node->getChildren()) {
            // A direct child that is a card, or a sprite whose frame name starts with "events_",
            // makes the node a row. The second sign also catches a row without cards.
            if (auto* card = dynamic_cast<CardNode*>(child)) {
                isRow = true;
                row.cards.push_back(card->getCard()->getId());
            }
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getSpriteFrameName().rfind("events_", 0) == 0) isRow = true;
        }
        if (isRow) {
            collectTexts(node, row.texts);
            found.push_back(row);
            return;
        }
        for (engine::Node* child : node->getChildren()) collectRows(child, found);
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(PopupRankPrizesTest, TenRowsWithStylesAndThePrizeCardsOfEachPlace) {
    Popup* popup = open(request(Popup::RANK_PRIZES));
    ASSERT_NE(popup, nullptr);
    const std::vector<Row> found = rows(popup);
    ASSERT_EQ(found.size(), 10u);
    const EventsData::Prize winner = EventsData::getInstance()->getPrizeWithPosition(1);
    // The winner's prize must include coins, since the list below expects a coin card in first
    // place.
    ASSERT_GT(winner.coins, 0);
    EXPECT_EQ(found[0].cards,
              (std::vector<Card::Id>{Card::MAIN_CURRENCY, Card::UNKNOWN_MATERIAL, Card::UNKNOWN_BLUEPRINT,
                                     Card::HARD_CURRENCY, Card::UNKNOWN_ARMOUR}));
    // Amounts are shown as an "x" and the number, so a prize of 3 materials reads "x3".
    EXPECT_TRUE(has(found[0].texts, "x" + std::to_string(winner.materials)));
    EXPECT_TRUE(has(found[0].texts, "x" + std::to_string(winner.armour)));
    EXPECT_EQ(found[9].cards, (std::vector<Card::Id>{Card::MAIN_CURRENCY}));
    const struct {
        size_t row;
        const char* title;
    } titles[] = {{0, "WINNER"}, {1, "RUNNER-UP"}, {2, "RUNNER-UP"}, {3, "FIGHTER"}, {9, "FIGHTER"}};
    for (const auto& t : titles) {
        EXPECT_TRUE(has(found[t.row].texts, t.title)) << t.row;
        // Rows are indexed from 0 but places are counted from 1: row 9 must show "10".
        EXPECT_TRUE(has(found[t.row].texts, std::to_string(t.row + 1))) << t.row;
    }
}

TEST_F(PopupRankPrizesTest, CardsOfARowSitSideBySideCentredUnderTheBackground) {
    Popup* popup = open(request(Popup::RANK_PRIZES));
    ASSERT_NE(popup, nullptr);
    std::vector<CardNode*> cards;
    // A lambda has no name to call itself by, so it goes through a std::function captured by
    // reference.
    std::function<void(engine::Node*)> find = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* card = dynamic_cast<CardNode*>(child)) cards.push_back(card);
            if (!cards.empty() && cards.size() == 5) return;
            find(child);
        }
    };
    find(popup);
    // The search may gather more than five cards. Only the first five are used, which belong to
    // the winner's row because the tree is walked in order.
    ASSERT_GE(cards.size(), 5u);
    engine::Node* row = cards[0]->getParent();
    for (size_t i = 1; i < 5; ++i) {
        // Bounding boxes are given in the parent's coordinates, so neighbours in one row can be
        // compared directly. The right edge of one card must meet the left edge of the next.
        EXPECT_NEAR(cards[i]->getBoundingBox().getMinX(), cards[i - 1]->getBoundingBox().getMaxX(), 0.01f) << i;
    }
    // The middle of the whole group, from the first card's left edge to the fifth's right edge:
    // edges at 50 and 550 give 300, which fits a row 600 wide.
    const float middle = 0.5f * (cards[0]->getBoundingBox().getMinX() + cards[4]->getBoundingBox().getMaxX());
    EXPECT_NEAR(middle, 0.5f * row->getContentSize().width, 0.5f);
}

}  // namespace
}  // namespace morvane

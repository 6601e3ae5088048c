/*
 * Tests two labels that colour themselves from data: a price that turns red while the player holds
 * less than it costs, and a score made of a fixed number of digit slots with dim leading zeros.
 * The price label listens to the profile singleton, so changing the profile is enough to recolour
 * it, and a destroyed label must no longer be told. The score tests condense the slots into
 * strings with one mark per slot, so text, colour and animation can be compared from left to
 * right.
 */
#include <gtest/gtest.h>

#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/UiTest.h"
#include "ui/PriceLabel.h"
#include "ui/ScoreLabel.h"

namespace morvane {
namespace {

using engine::Color3B;
using Config = GameLabel::Config;

const Color3B kGold{255, 209, 26}, kBrown{135, 90, 15};

class PriceLabelTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        testsupport::loadProfileBalance({100, 200, 300});
        Inventory::getInstance()->load();
        profile()->load();  // 1000 coins, 50 gems, no tournament coins
    }
    static PlayerData* profile() { return PlayerData::getInstance(); }
    // Wants fill and outline both in the warning colours, as hasBaseColours wants both in the base
    // ones, so a half-recoloured label satisfies neither. Both need a label with an outline,
    // because they read its stroke label.
    static bool isRed(PriceLabel* label) {
        return label->getFillLabel()->getColor() == PriceLabel::TOO_EXPENSIVE_FILL &&
               label->getStrokeLabel()->getColor() == PriceLabel::TOO_EXPENSIVE_STROKE;
    }
    static bool hasBaseColours(PriceLabel* label) {
        return label->getFillLabel()->getColor() == kGold && label->getStrokeLabel()->getColor() == kBrown;
    }
    // Takes the currency as an int so that the table can also pass -1 and 3.
    static PriceLabel* make(int price, int currency) {
        return PriceLabel::create("price", price, static_cast<ShopData::Currency>(currency),
                                  Config(kGold, kBrown, false, 1.0f));
    }
};

TEST_F(PriceLabelTest, RedExactlyWhileTheCurrencyHeldIsBelowThePrice) {
    struct Case {
        int currency;
        int price;
        bool red;
    };
    // The profile holds 1000 of currency 0, 50 of 1 and none of 2, and holding exactly the price
    // is enough. For 3 and -1 the amount held counts as 0, so a price of 0 keeps its colours and a
    // price of 1 is red.
    const Case cases[] = {
        {0, 1000, false}, {0, 1001, true}, {1, 50, false}, {1, 51, true},     {2, 0, false},
        {2, 1, true},     {3, 0, false},   {3, 1, true},   {3, 100000, true}, {-1, 1, true},
    };
    for (const Case& c : cases) {
        PriceLabel* label = make(c.price, c.currency);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(isRed(label), c.red) << "currency " << c.currency << " price " << c.price;
        EXPECT_EQ(hasBaseColours(label), !c.red) << "currency " << c.currency << " price " << c.price;
        EXPECT_EQ(label->getString(), "price");
    }
}

TEST_F(PriceLabelTest, FollowsTheProfileWheneverItChanges) {
    PriceLabel* label = make(100, ShopData::GEMS);
    EXPECT_TRUE(isRed(label));
    // 50 + 49 = 99, one short of the price. Nothing is called on the label, so the new colour has
    // to come from the profile's notice.
    profile()->addHardCurrency(49);
    EXPECT_TRUE(isRed(label)) << "99 gems";
    profile()->addHardCurrency(1);
    EXPECT_TRUE(hasBaseColours(label)) << "100 gems";
    profile()->useHardCurrency(1);
    EXPECT_TRUE(isRed(label)) << "back to 99";
}

TEST_F(PriceLabelTest, ANewQuantityIsTestedAtOnceAndLeavesTheText) {
    PriceLabel* label = make(10, ShopData::COINS);
    EXPECT_TRUE(hasBaseColours(label));
    label->setQuantity(5000);
    EXPECT_TRUE(isRed(label));
    // The quantity is the price itself, here 5000 against 1000 coins, and the text given at
    // creation is not rewritten.
    EXPECT_EQ(label->getPrice(), 5000);
    EXPECT_EQ(label->getString(), "price");
}

TEST_F(PriceLabelTest, TaggedTextsAndLabelsWithoutOutlineKeepTheirColoursWhereTheSettersDoNothing) {
    // Both labels cost more than the 50 gems held. The tagged one stays white, while the plain one
    // turns its fill red although it has no outline to recolour.
    PriceLabel* tagged = PriceLabel::create("</t:99;f:CURRENCY_HARD_FILL/>", 100, ShopData::GEMS, Config(kGold, 1.0f));
    EXPECT_EQ(tagged->getFillLabel()->getColor(), Color3B::WHITE);
    PriceLabel* plain = PriceLabel::create("99", 100, ShopData::GEMS, Config(kGold, 1.0f));
    EXPECT_EQ(plain->getFillLabel()->getColor(), PriceLabel::TOO_EXPENSIVE_FILL);
    EXPECT_EQ(plain->getStrokeLabel(), nullptr);
}

TEST_F(PriceLabelTest, AGoneLabelIsNoLongerTold) {
    { engine::RefPtr<PriceLabel> label(make(100, ShopData::GEMS)); }
    // Releases the pool's reference, so the label from the block above is destroyed before the
    // profile changes.
    engine::AutoreleasePool::getInstance()->clear();
    profile()->addHardCurrency(60);  // would reach a freed label if it were still registered
    PriceLabel* live = make(100, ShopData::GEMS);
    EXPECT_TRUE(hasBaseColours(live));
}

// ---- score ----

class ScoreLabelTest : public testsupport::UiTest {
protected:
    static std::string shown(ScoreLabel* label) {
        std::string digits;
        for (GameLabel* slot : label->getSlots()) digits += slot->getString();
        return digits;
    }
    static std::string colours(ScoreLabel* label) {  // z for the zero colour, d for the digit colour
        std::string marks;
        for (GameLabel* slot : label->getSlots()) marks += slot->getFillLabel()->getColor() == kZero ? 'z' : 'd';
        return marks;
    }
    static std::string popping(ScoreLabel* label) {
        std::string marks;
        for (GameLabel* slot : label->getSlots()) marks += slot->getNumberOfRunningActions() > 0 ? 'p' : '.';
        return marks;
    }
    static ScoreLabel* make(int slots) { return ScoreLabel::create(slots, 0.8f, kZero, kDigit, kBrown, 0.5f); }

    static constexpr Color3B kZero{90, 90, 90};
    static constexpr Color3B kDigit{255, 255, 0};
};

TEST_F(ScoreLabelTest, SlotsSitAFixedStepApart) {
    ScoreLabel* label = make(4);
    // A "0" at scale 1 is 20 wide, so the step is 16; a slot at scale 0.5 is 10 x 20.
    ASSERT_EQ(label->getSlots().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        GameLabel* slot = label->getSlots().at(static_cast<size_t>(i));
        EXPECT_EQ(slot->getParent(), label);
        EXPECT_FLOAT_EQ(slot->getPositionX(), i * 16.0f + 5.0f) << i;
        EXPECT_FLOAT_EQ(slot->getPositionY(), 10.0f) << i;
        EXPECT_EQ(slot->getStrokeLabel()->getColor(), kBrown);
    }
    // The step comes from the unscaled digit, 0.8 * 20 = 16, and the last slot adds its scaled
    // width of 10, so the row is 58 wide.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 10.0f + 3 * 16.0f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 20.0f);
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(shown(label), "0000");
    EXPECT_EQ(colours(label), "zzzd");  // score 0: the last slot holds its digit
}

TEST_F(ScoreLabelTest, DigitsAreRightAlignedAfterDimZeros) {
    struct Case {
        int slots;
        int score;
        const char* digits;
        const char* colours;
    };
    // Digits that do not fit are cut from the left, so 12345 in three slots shows 345. A minus
    // sign takes a slot and the digit colour, so -7 leaves one dim zero.
    const Case cases[] = {
        {6, 42, "000042", "zzzzdd"}, {3, 12345, "345", "ddd"}, {3, 0, "000", "zzd"},
        {3, -7, "0-7", "zdd"},       {1, 9, "9", "d"},
    };
    for (const Case& c : cases) {
        ScoreLabel* label = make(c.slots);
        label->setScore(c.score);
        EXPECT_EQ(label->getScore(), c.score);
        EXPECT_EQ(shown(label), c.digits) << c.score;
        EXPECT_EQ(colours(label), c.colours) << c.score;
    }
}

TEST_F(ScoreLabelTest, OnlyChangedDigitsPop) {
    // The label sits in the running scene so that stepping frames advances its pops, and it is
    // fetched back by its tag 7.
    testsupport::runEmptyScene()->addChild(make(6), 0, 7);
    auto* label = static_cast<ScoreLabel*>(engine::Director::getInstance()->getRunningScene()->getChildByTag(7));
    label->setScore(42);
    // Going from 000000 to 000042 changes the last two slots; setting 42 again changes none, and
    // 43 only the last.
    EXPECT_EQ(popping(label), "....pp");
    EXPECT_FLOAT_EQ(label->getSlots().at(5)->getScale(), ScoreLabel::POP_SCALE);
    testsupport::stepFrames(30);  // 0.5 s: the pops end at scale 1
    EXPECT_EQ(popping(label), "......");
    EXPECT_FLOAT_EQ(label->getSlots().at(5)->getScale(), 1.0f);
    label->setScore(42);
    EXPECT_EQ(popping(label), "......");
    label->setScore(43);
    EXPECT_EQ(popping(label), ".....p");
    label->removeFromParent();
}

TEST_F(ScoreLabelTest, OpacityReachesEverySlot) {
    ScoreLabel* label = make(3);
    label->setOpacity(77);
    // The opacity has to pass two levels, from the score label to the slot and on to the slot's
    // fill label.
    for (GameLabel* slot : label->getSlots()) EXPECT_EQ(slot->getFillLabel()->getOpacity(), 77);
}

}  // namespace
}  // namespace morvane

/*
 * Checks that a trophy is recorded as pending when its screen opens, is exchanged for one material
 * card during the animation, and that the screen calls back once when closed. The tests step
 * frames up to the moment the tap is armed and use a counter in the fixture to see whether the
 * close callback ran.
 */
#include <gtest/gtest.h>

#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "meta/CardNode.h"
#include "meta/TrophyLayer.h"
#include "tests/support/MetaFixture.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class TrophyLayerTest : public testsupport::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        loadSheets({"texture_challenge.plist"});
    }
    TrophyLayer* open(Card::Rarity rarity) {
        // The callback captures the fixture, which therefore has to outlive the layer.
        TrophyLayer* layer = TrophyLayer::create(Card::CHARACTER_C1_01, rarity, [this] { ++closed; });
        if (!layer) return nullptr;
        layer->addAsModal(scene);
        return layer;
    }
    static int materials() {
        int count = 0;
        // Adds up copies, not kinds: entries with 2 and 1 copies count as 3.
        for (const auto& entry : Inventory::getInstance()->getMaterials()) count += entry.second;
        return count;
    }
    int closed = 0;
};

TEST_F(TrophyLayerTest, TheTrophyStaysPendingUntilItsMaterialCardIsGrantedOnce) {
    const int before = materials();
    TrophyLayer* layer = open(Card::Rarity::RARE);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(profile()->getPendingTrophy().first, Card::CHARACTER_C1_01);
    // The back button is consumed but must not close the screen yet, which the counter of 0 shows.
    EXPECT_TRUE(layer->didTapAndroidBackButton()) << "taken while the trophy drops";
    stepFrames(60);
    EXPECT_EQ(closed, 0);
    stepFrames(400);
    ASSERT_TRUE(layer->isTapArmed());
    ASSERT_NE(layer->getRewardCard(), nullptr);
    EXPECT_EQ(layer->getRewardCard()->getCard()->getType(), Card::Type::MATERIAL);
    EXPECT_EQ(layer->getRewardCard()->getCard()->getRarity(), Card::Rarity::RARE);
    // The pending mark is cleared and the card granted before any tap, so closing the screen
    // cannot grant it again.
    EXPECT_EQ(profile()->getPendingTrophy().first, Card::NONE);
    EXPECT_EQ(materials(), before + 1);
    EXPECT_EQ(stringOf(lastEvent("trophyChallenge"), "transactionType"), "REWARD");
    // Two taps and a back press arrive together, yet the callback may run just once.
    testsupport::tapAt(engine::Vec2(512, 384));
    testsupport::tapAt(engine::Vec2(512, 384));
    EXPECT_TRUE(layer->didTapAndroidBackButton());
    stepFrames(30);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(materials(), before + 1);
}

TEST_F(TrophyLayerTest, APressBeforeArmingDoesNotCloseWhenReleasedAfter) {
    TrophyLayer* layer = open(Card::Rarity::COMMON);
    ASSERT_NE(layer, nullptr);
    // The touch is held down across the arming: its release alone must not count as a tap.
    engine::Director::getInstance()->getEventDispatcher()->injectTouchBegan(0, engine::Vec2(512, 384));
    stepFrames(460);
    ASSERT_TRUE(layer->isTapArmed());
    engine::Director::getInstance()->getEventDispatcher()->injectTouchEnded(0, engine::Vec2(512, 384));
    stepFrames(10);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(layer->isTapArmed());
}

}  // namespace
}  // namespace morvane

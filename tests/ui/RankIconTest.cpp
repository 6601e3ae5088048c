/*
 * Steps a RankIcon through its animations, 60 frames to a second, and checks where the badge
 * stands, which frame it shows and which other sprites hang on the icon. The fixture loads the
 * sprite frames and starts an empty scene before a test adds an icon to it. Since the movements
 * run on stepped time, the frame counts within one test add up, and inserting or dropping a step
 * shifts the checks after it. Messages go to a shared log, which teardown searches for missing
 * frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/UiTest.h"
#include "ui/RankIcon.h"

namespace morvane {
namespace {

using engine::Sprite;
using engine::Vec2;

// Badges are 96 x 96 and their halves 48 x 96; shown at (48, 48) of the icon, hidden 192 higher.
class RankIconTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_gui.plist");
        scene = testsupport::runEmptyScene();
    }
    void TearDown() override {
        // Checked after every test, so a frame name that cannot be found fails even a test that
        // never looks at that sprite.
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        UiTest::TearDown();
    }
    // Returns null, with nothing added to the scene, when create refuses the rank. Callers that go
    // on to use the icon need a rank with a badge.
    RankIcon* addIcon(Rank rank) {
        RankIcon* icon = RankIcon::create(rank);
        if (icon) scene->addChild(icon);
        return icon;
    }
    // Finds a flash or a half by its frame name. The badge is skipped, so it is never taken for
    // one of them, and null means no such child hangs on the icon now. The cast is unchecked: it
    // relies on the icon's children all being sprites.
    static Sprite* childNamed(RankIcon* icon, const std::string& frame) {
        for (engine::Node* child : icon->getChildren()) {
            auto* sprite = static_cast<Sprite*>(child);
            if (sprite != icon->getBadge() && sprite->getSpriteFrameName() == frame) return sprite;
        }
        return nullptr;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(RankIconTest, EveryRankHasItsThreeFrames) {
    // The last row is a value outside the named ranks and must give three empty names, like NONE.
    // For S the base is "gui_rank_s", so the halves are "gui_rank_s_left.png" and
    // "gui_rank_s_right.png".
    const struct {
        Rank rank;
        const char* letter;  // "" for none
    } rows[] = {{Rank::S, "s"}, {Rank::A, "a"},   {Rank::B, "b"},
                {Rank::C, "c"}, {Rank::NONE, ""}, {static_cast<Rank>(-1), ""}};
    for (const auto& row : rows) {
        const RankIcon::Names names = RankIcon::getNamesWithRank(row.rank);
        const std::string base = std::string("gui_rank_") + row.letter;
        EXPECT_EQ(names.whole, *row.letter ? base + ".png" : "");
        EXPECT_EQ(names.left, *row.letter ? base + "_left.png" : "");
        EXPECT_EQ(names.right, *row.letter ? base + "_right.png" : "");
    }
}

TEST_F(RankIconTest, BadgeStartsOutOfViewAboveItsPlace) {
    RankIcon* icon = addIcon(Rank::B);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getContentSize(), engine::Size(96, 96));
    EXPECT_EQ(icon->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(icon->getBadge()->getSpriteFrameName(), "gui_rank_b.png");
    EXPECT_EQ(icon->getShownPosition(), Vec2(48, 48));
    EXPECT_EQ(icon->getHiddenPosition(), Vec2(48, 240));
    EXPECT_EQ(icon->getBadge()->getPosition(), icon->getHiddenPosition());
}

TEST_F(RankIconTest, RankWithoutBadgeMakesNoIconAndChangesNothing) {
    EXPECT_EQ(RankIcon::create(Rank::NONE), nullptr);
    RankIcon* icon = addIcon(Rank::A);
    icon->changeToRank(Rank::NONE);
    // Half a second is about what a real change needs to drop the badge into view, so a change
    // wrongly begun would have moved it by now.
    testsupport::stepFrames(30);
    EXPECT_EQ(icon->getNames().whole, "gui_rank_a.png");
    EXPECT_EQ(icon->getBadge()->getPosition(), icon->getHiddenPosition());
    // One message comes from create and one from changeToRank.
    EXPECT_EQ(log.count("has no badge"), 2u);
    log.clear();
}

TEST_F(RankIconTest, BecomingVisibleShowsTheBadgeThenLiftsItAway) {
    RankIcon* icon = addIcon(Rank::C);
    icon->interfaceBecomeVisible(1);
    EXPECT_EQ(icon->getBadge()->getPosition(), icon->getShownPosition());
    // 59 frames are just short of the one second asked for, so the badge must not have moved yet.
    // The next 32 cover the last frame of the wait, half a second of lifting and one frame to
    // spare for rounding.
    testsupport::stepFrames(59);
    EXPECT_EQ(icon->getBadge()->getPosition(), icon->getShownPosition());
    testsupport::stepFrames(32);
    EXPECT_EQ(icon->getBadge()->getPosition(), icon->getHiddenPosition());
    // Asked again half way, it starts over from the shown place.
    icon->interfaceBecomeVisible(0);
    testsupport::stepFrames(15);
    icon->interfaceBecomeVisible(0.5f);
    EXPECT_EQ(icon->getBadge()->getPosition(), icon->getShownPosition());
    // A single action shows that the second call replaced the lift already under way. Two at once
    // would both move the badge.
    EXPECT_EQ(icon->getBadge()->getNumberOfRunningActions(), 1u);
}

TEST_F(RankIconTest, ChangingTheRankSplitsTheOldBadgeUnderAFlash) {
    RankIcon* icon = addIcon(Rank::B);
    icon->changeToRank(Rank::S);
    testsupport::stepFrames(31);  // dropped into view: the swap
    EXPECT_EQ(icon->getBadge()->getPosition(), icon->getShownPosition());
    EXPECT_EQ(icon->getBadge()->getSpriteFrameName(), "gui_rank_s.png");
    EXPECT_EQ(icon->getNames().whole, "gui_rank_s.png");
    Sprite* flash = childNamed(icon, RankIcon::FLASH_FRAME);
    Sprite* left = childNamed(icon, "gui_rank_b_left.png");
    Sprite* right = childNamed(icon, "gui_rank_b_right.png");
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The icon drops these sprites when the split ends. The references keep the pointers valid
    // however the steps below fall.
    engine::RefPtr<Sprite> keepFlash(flash), keepLeft(left), keepRight(right);

    testsupport::stepFrames(3);  // 0.05 s: the halves blink towards red
    // Tinting white towards red lowers green and leaves red at 255, so both are checked.
    EXPECT_LT(left->getColor().g, 255);
    EXPECT_EQ(left->getColor().r, 255);
    testsupport::stepFrames(12);
    EXPECT_LT(flash->getOpacity(), 20);
    EXPECT_LT(left->getPositionX(), 48);  // arcing out to each side before they fall
    EXPECT_GT(right->getPositionX(), 48);
    // The two curves mirror each other, so the halves share a height while x and rotation go
    // opposite ways.
    EXPECT_FLOAT_EQ(left->getPositionY(), right->getPositionY());
    EXPECT_LT(left->getRotation(), 0);
    EXPECT_GT(right->getRotation(), 0);
    testsupport::stepFrames(16);  // the split is over
    EXPECT_EQ(childNamed(icon, "gui_rank_b_left.png"), nullptr);
    EXPECT_EQ(childNamed(icon, "gui_rank_b_right.png"), nullptr);
    EXPECT_EQ(childNamed(icon, RankIcon::FLASH_FRAME), nullptr);
    // After a second in view the new badge lifts away.
    testsupport::stepFrames(60 + 32);
    EXPECT_EQ(icon->getBadge()->getPosition(), icon->getHiddenPosition());
}

TEST_F(RankIconTest, HalvesEndWhereTheirCurvesLead) {
    RankIcon* icon = addIcon(Rank::A);
    icon->changeToRank(Rank::C);
    testsupport::stepFrames(31);
    Sprite* left = childNamed(icon, "gui_rank_a_left.png");
    Sprite* right = childNamed(icon, "gui_rank_a_right.png");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Needed here: the halves are read after the icon has removed them, when no parent holds them
    // any more.
    engine::RefPtr<Sprite> keepLeft(left), keepRight(right);
    testsupport::stepFrames(31);
    // From (48, 48) by (-1.5 w, -2 h) and its mirror, turned by -15 and 15 degrees, white again.
    EXPECT_NEAR(left->getPositionX(), 48 - 144, 1e-3);
    // Here w and h are the 96 of the whole badge, not the 48 of a half: 1.5 x 96 = 144 and 2 x 96
    // = 192. The left half ends at (-96, -144) and the right one at (192, -144).
    EXPECT_NEAR(left->getPositionY(), 48 - 192, 1e-3);
    EXPECT_NEAR(right->getPositionX(), 48 + 144, 1e-3);
    EXPECT_NEAR(right->getPositionY(), 48 - 192, 1e-3);
    EXPECT_FLOAT_EQ(left->getRotation(), -15);
    EXPECT_FLOAT_EQ(right->getRotation(), 15);
    EXPECT_EQ(left->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(left->getOpacity(), 0);
    EXPECT_EQ(left->getParent(), nullptr);
}

}  // namespace
}  // namespace morvane

/*
 * Steps a Spinner at 60 frames a second and reads its node tree at chosen moments of a two-second
 * cycle. The fixture puts the spinner in an empty scene, and stepTo() turns absolute times into
 * the frames still to run, so times within a test must not go backwards. A holder node carries the
 * rotation of each leaf, while the sprite inside it carries opacity, scale and shift. Holders
 * exist for only part of a cycle, so a test must index into them at a time when they are there.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/UiTest.h"
#include "ui/Spinner.h"

namespace morvane {
namespace {

class SpinnerTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_logos.plist");
        scene = testsupport::runEmptyScene();
        spinner = Spinner::create();
        ASSERT_NE(spinner, nullptr);
        scene->addChild(spinner);
    }
    void TearDown() override {
        // The streamed front() is evaluated only when the expectation fails, so it does not run on
        // an empty log.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        UiTest::TearDown();
    }
    // Steps until `seconds` after the spinner was added.
    void stepTo(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 1.34 s is 80.4 frames and becomes 80. Counting
        // from the start keeps rounding errors from adding up over several calls.
        const int frame = static_cast<int>(seconds * 60.0f + 0.5f);
        testsupport::stepFrames(frame - stepped);
        stepped = frame;
    }
    engine::Sprite* leaf(size_t i) const {
        return static_cast<engine::Sprite*>(spinner->getChildren().at(i)->getChildren().at(0));
    }

    engine::Scene* scene = nullptr;
    Spinner* spinner = nullptr;
    int stepped = 0;
};

TEST_F(SpinnerTest, SizedLikeOneLeafAtDoubleScale) {
    EXPECT_EQ(spinner->getContentSize(), engine::Size(48, 96));
    EXPECT_EQ(spinner->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(SpinnerTest, LeavesAppearInTurnThenTurnAndLeaveEveryTwoSeconds) {
    stepTo(0.1f);
    ASSERT_EQ(spinner->getChildrenCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        engine::Node* holder = spinner->getChildren().at(i);
        EXPECT_FLOAT_EQ(holder->getRotation(), 72.0f * static_cast<float>(i));
        EXPECT_EQ(holder->getPosition(), engine::Vec2(24, 48));
        EXPECT_EQ(leaf(i)->getOpacity() > 0, i == 0) << i;
    }
    // Each leaf is fully shown 0.25 s after it starts at i * 0.25 s.
    const struct {
        float time;
        size_t shown;
    } appearances[] = {{0.5f, 1}, {0.75f, 2}, {1.0f, 3}, {1.25f, 4}, {1.34f, 5}};
    // The first four rows fall on the frame where one more leaf is due, and still expect it
    // unfinished: at 0.5 s only leaf 0 counts, though leaf 1 is due at 0.25 + 0.25 s. Full opacity
    // without full scale does not count as shown.
    for (const auto& row : appearances) {
        stepTo(row.time);
        for (size_t i = 0; i < 5; ++i) {
            const bool shown = i < row.shown;
            EXPECT_EQ(leaf(i)->getOpacity() == 255 && leaf(i)->getScale() == 1.0f, shown)
                << row.time << " s, leaf " << i;
        }
    }
    stepTo(1.6f);
    ASSERT_EQ(spinner->getChildrenCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_GT(spinner->getChildren().at(i)->getRotation(), 72.0f * static_cast<float>(i)) << i;
        EXPECT_LT(leaf(i)->getOpacity(), 255) << i;
        EXPECT_GT(leaf(i)->getPositionY(), 0.0f) << i;
    }
    stepTo(1.9f);
    EXPECT_EQ(spinner->getChildrenCount(), 0u);
    stepTo(2.1f);
    EXPECT_EQ(spinner->getChildrenCount(), 5u);
    // 1.9 s into the second cycle, which must be as empty as the first was at that point.
    stepTo(3.9f);
    EXPECT_EQ(spinner->getChildrenCount(), 0u);
}

TEST_F(SpinnerTest, ShortShowOnlyFadesTheFirstLeafIn) {
    stepTo(0.2f);
    EXPECT_GT(leaf(0)->getOpacity(), 0);
    EXPECT_LT(leaf(0)->getOpacity(), 255);
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(leaf(i)->getOpacity(), 0) << i;
}

TEST_F(SpinnerTest, StopFreezesEveryLeafAndStartsNoCycle) {
    // All five leaves are shown by now and the holders are not yet gone, so every pose exists.
    // Running on to 4.5 s passes the cycle starts at 2 s and 4 s.
    stepTo(1.5f);
    spinner->stop();
    struct Pose {
        float rotation;
        uint8_t opacity;
        engine::Vec2 position;
    };
    std::vector<Pose> before;
    for (size_t i = 0; i < 5; ++i)
        before.push_back({spinner->getChildren().at(i)->getRotation(), leaf(i)->getOpacity(), leaf(i)->getPosition()});
    stepTo(4.5f);
    ASSERT_EQ(spinner->getChildrenCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(spinner->getChildren().at(i)->getRotation(), before[i].rotation) << i;
        EXPECT_EQ(leaf(i)->getOpacity(), before[i].opacity) << i;
        EXPECT_EQ(leaf(i)->getPosition(), before[i].position) << i;
    }
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace morvane

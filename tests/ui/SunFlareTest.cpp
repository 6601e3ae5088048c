/*
 * Checks where a SunFlare puts its child flares and how far nodes in front of the sun dim them.
 * The fixture supplies a 100 x 100 sun and an occluder tree, both placed under the holder before
 * flare() builds a lens from them. The line and the cover value are computed on request from the
 * current positions, so tests read them without stepping. The children's own positions and
 * opacities follow only when a frame is stepped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "tests/support/SceneryTest.h"
#include "ui/SunFlare.h"

namespace morvane {
namespace {

using engine::Vec2;

class SunFlareTest : public testsupport::SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        sun = engine::Sprite::create();
        sun->setContentSize({100, 100});
        holder->addChild(sun);
        occluders = engine::Node::create();
        holder->addChild(occluders);
        sun->setPosition(300, 500);
    }
    // A plain sprite of w x h with its lower left corner at (x, y), on a layer of the occluders.
    engine::Sprite* cover(float x, float y, float w, float h) {
        // The layer between makes each piece a grandchild of `occluders`, so the tests also need
        // the flare to look below the direct children.
        engine::Node* layer = engine::Node::create();
        occluders->addChild(layer);
        engine::Sprite* piece = engine::Sprite::create();
        piece->setContentSize({w, h});
        piece->setAnchorPoint({0, 0});
        piece->setPosition(x, y);
        layer->addChild(piece);
        return piece;
    }
    SunFlare* flare() {
        SunFlare* made = SunFlare::create(sun, {occluders});
        holder->addChild(made);
        return made;
    }
    engine::Sprite* sun = nullptr;
    engine::Node* occluders = nullptr;
};

TEST_F(SunFlareTest, TwentyFaintWarmFlaresAlongTheLine) {
    SunFlare* lens = flare();
    ASSERT_EQ(lens->getChildrenCount(), 20u);
    int index = 0;
    for (engine::Node* child : lens->getChildren()) {
        const uint8_t base = lens->baseOpacityOf(child);
        // No scale lies between 0.7 and 1.6, so 1.6 separates two kinds: large flares with a base
        // opacity of 15 to 20 and small ones with 40 to 80.
        const bool big = child->getScale() >= 1.6f;
        EXPECT_TRUE(big ? base >= 15 && base <= 20 : base >= 40 && base <= 80) << index;
        EXPECT_TRUE(big ? child->getScale() < 2.0f : child->getScale() >= 0.1f && child->getScale() < 0.7f);
        const int least = index < 10 ? 200 : 100;
        EXPECT_GE(child->getColor().r, least);
        EXPECT_GE(child->getColor().b, least);
        EXPECT_FLOAT_EQ(lens->placeOf(child), index / 20.0f);
        ++index;
    }
    // Places run from 0 to 19 / 20, so the first flare sits on the line's start and none reaches
    // its end.
    testsupport::stepFrames(1);
    const SunFlare::Line line = lens->flareLine();
    for (engine::Node* child : lens->getChildren()) {
        EXPECT_EQ(child->getPosition(), line.start + line.direction * lens->placeOf(child));
        EXPECT_EQ(child->getOpacity(), lens->baseOpacityOf(child)) << "nothing covers the sun";
    }
}

TEST_F(SunFlareTest, TheLineStartsAtTheSunsBoxCornerAwayFromTheCentre) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    SunFlare* lens = flare();
    sun->setPosition(window.width / 2, window.height / 2);
    SunFlare::Line centred = lens->flareLine();
    EXPECT_EQ(centred.start, Vec2(window.width / 2 - 50, window.height / 2 - 50)) << "lower left at the centre";
    // The line ends at its start mirrored through the window's centre, so the direction is the
    // window size minus twice the start: here 100 by 100. The far case below follows the same
    // rule: from -width to 2 x width makes 3 x width.
    EXPECT_EQ(centred.direction, Vec2(window.width / 2 + 50, window.height / 2 + 50) - centred.start);

    sun->setPosition(window.width * 0.9f, window.height * 0.8f);
    SunFlare::Line nearCorner = lens->flareLine();
    EXPECT_EQ(nearCorner.start, Vec2(window.width * 0.9f + 50, window.height * 0.8f + 50));

    sun->setPosition(-window.width, -window.height);
    SunFlare::Line faraway = lens->flareLine();
    EXPECT_EQ(faraway.start, Vec2(-window.width, -window.height)) << "far out: from the sun itself";
    EXPECT_EQ(faraway.direction, Vec2(3 * window.width, 3 * window.height));
}

TEST_F(SunFlareTest, CoverValuesForATableOfPositions) {
    // The sun's box is (250, 450) to (350, 550): 10000 square points, 6500 of which hide the flare.
    const struct {
        float x, y, w, h;
        int cover;
    } cases[] = {
        {250, 450, 100, 65, 0},       // 65 %
        {250, 450, 100, 100, 0},      // all of it
        {250, 450, 100, 32.5f, 127},  // 32.5 %: half
        {300, 500, 100, 100, 156},    // a quarter, past the corner: (1 - 2500 / 6500) x 255
        {100, 100, 50, 50, 255},      // elsewhere
        {350, 450, 100, 100, 255},    // touching only
        {200, 400, 60, 60, 251},      // 10 x 10 of it
    };
    // The cover value is (1 - hidden / 6500) x 255 with the fraction dropped, and 0 from 6500
    // points on: 3250 points give 127.5, so 127, and 100 points give 251.08, so 251. Old pieces go
    // first, since a larger cover left from an earlier row would lower the result.
    for (const auto& c : cases) {
        occluders->removeAllChildren();
        cover(c.x, c.y, c.w, c.h);
        SunFlare* lens = flare();
        EXPECT_EQ(lens->coverOpacity(), c.cover) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        lens->removeFromParent();
    }
}

TEST_F(SunFlareTest, TheMostCoveringNodeDecidesAndMarkedSpritesNeverDim) {
    cover(250, 450, 100, 32.5f);
    engine::Sprite* marked = cover(250, 450, 100, 100);
    // Without the mark this piece would hide the whole sun and give 0; 127 comes from the 32.5 %
    // piece alone.
    marked->setUserObject(SunFlare::UnaffectsSunFlare::create());
    SunFlare* lens = flare();
    EXPECT_EQ(lens->coverOpacity(), 127);
    // Deeper descendants count; the occluder itself does not.
    engine::Sprite* deep = engine::Sprite::create();
    deep->setContentSize({100, 80});
    deep->setAnchorPoint({0, 0});
    // The mark exempts its own sprite but not the children: this one hides 100 x 80 = 8000 points,
    // more than the 6500 needed for 0.
    marked->addChild(deep);
    EXPECT_EQ(lens->coverOpacity(), 0);
    testsupport::stepFrames(1);
    for (engine::Node* child : lens->getChildren()) EXPECT_EQ(child->getOpacity(), 0);

    occluders->removeAllChildren();
    // The occluder's own box now spans the sun, yet one step brings the flares back. Dimming
    // starts from the stored base opacity each time, so a spell at 0 loses nothing.
    occluders->setContentSize({2000, 2000});
    testsupport::stepFrames(1);
    for (engine::Node* child : lens->getChildren()) EXPECT_EQ(child->getOpacity(), lens->baseOpacityOf(child));
}

TEST_F(SunFlareTest, ASunWithoutAnAreaIsNeverCovered) {
    // A sun without an area has no share to hide, so even a 2000 x 2000 piece leaves the value at
    // 255.
    sun->setContentSize({0, 0});
    cover(0, 0, 2000, 2000);
    SunFlare* lens = flare();
    EXPECT_EQ(lens->coverOpacity(), 255);
    EXPECT_EQ(SunFlare::create(nullptr, {}), nullptr);
}

}  // namespace
}  // namespace morvane

/*
 * Checks two animated markers, the combo counter and the hit label, by comparing positions, scales
 * and opacities after a given number of frames at 60 a second. Both add short-lived white effects
 * drawn with additive blending, and the tests find these by their blend function among a node's
 * children. The fixture loads the sprite sheets, shader programs and animations before a marker is
 * created, and fails a test whose log reports one of them missing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/GraphicsManager.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/UiTest.h"
#include "ui/ComboLabel.h"
#include "ui/GameLabel.h"
#include "ui/HitLabel.h"

namespace morvane {
namespace {

using engine::Vec2;

void expectVec(const Vec2& actual, const Vec2& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

class LabelMarkerTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_gui.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_misc.plist");
        for (const char* program : {"shader_color_blink", "shader_blur_h", "shader_blur_v"})
            engine::ProgramCache::getInstance()->loadProgram(program);
        // Six pictures of 0.06 s make one play last 0.36 s, or 21.6 frames, the figure behind the
        // frame counts of the hit marker tests.
        GraphicsManager::getInstance()->preloadAnimation(HitLabel::ARROW_ANIMATION, "misc_arrow", 6, 0.06f);
        GraphicsManager::getInstance()->preloadAnimation(HitLabel::TEXT_ANIMATION, "misc_hit_label", 6, 0.06f);
        scene = testsupport::runEmptyScene();
    }
    void TearDown() override {
        // The log is checked before the base class tears down. Other log lines are tolerated here.
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        EXPECT_EQ(log.count("no program"), 0u);
        EXPECT_EQ(log.count("no animation"), 0u);
        UiTest::TearDown();
    }
    // Additive children of `parent` other than the ones listed.
    static std::vector<engine::Node*> additiveChildren(engine::Node* parent) {
        // Keeps the order of the parent's children, which callers rely on when they take the first
        // entry for the light balls or the arrow and the second for the copy or the text.
        std::vector<engine::Node*> found;
        for (engine::Node* child : parent->getChildren())
            if (child->getBlendFunc() == engine::BlendFunc::ADDITIVE) found.push_back(child);
        return found;
    }

    engine::Scene* scene = nullptr;
};

// ---- combo counter ----

// The combo font advances 30 points a letter on lines 60 high: "0" at 0.62 is 18.6 x 37.2 and
// "COMBO" at 0.25 is 37.5 x 15.
TEST_F(LabelMarkerTest, ComboWordSitsUnderTheNumberAndSlidesRight) {
    ComboLabel* combo = ComboLabel::create();
    ASSERT_NE(combo, nullptr);
    scene->addChild(combo);
    GameLabel* number = combo->getNumberLabel();
    GameLabel* word = combo->getWordLabel();
    EXPECT_EQ(number->getString(), "0");
    EXPECT_EQ(number->getConfig().type, GameLabel::Config::Type::COMBO);
    EXPECT_TRUE(number->isGlowEnabled());
    EXPECT_TRUE(word->isGlowEnabled());
    expectVec(number->getAnchorPoint(), {1, 0.5f}, "number anchor");
    // The anchor is at the right edge, so half the width of 18.6 puts "0" in the middle of the
    // origin. A longer number keeps that edge and grows to the left.
    expectVec(number->getPosition(), {9.3f, 0}, "number centred on the origin");
    EXPECT_EQ(word->getString(), ComboLabel::WORD);
    EXPECT_EQ(word->getLocalZOrder(), INT_MAX);
    EXPECT_FLOAT_EQ(word->getRotation(), 5);
    // Bottom centre of the number (0, -18.6), raised by half and a quarter of the word's 15.
    expectVec(word->getPosition(), {0, -7.35f}, "word under the number");

    // The word's white copy inside it waits 0.105 s, grows to 1.2 and fades in 0.195 s.
    ASSERT_EQ(additiveChildren(word).size(), 1u);
    auto* flash = dynamic_cast<GameLabel*>(additiveChildren(word).front());
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getLocalZOrder(), ComboLabel::FLASH_Z_ORDER);
    EXPECT_EQ(flash->getString(), ComboLabel::WORD);
    EXPECT_FLOAT_EQ(flash->getConfig().scale, ComboLabel::WORD_SCALE);
    // Half of the word's 37.5 x 15, as the copy is a child of the word and uses its coordinates.
    expectVec(flash->getPosition(), {18.75f, 7.5f}, "flash in the middle of the word");
    ASSERT_NE(flash->getFillLabel()->getProgram(), nullptr);
    EXPECT_EQ(flash->getFillLabel()->getProgram()->getName(), ComboLabel::FLASH_PROGRAM);
    testsupport::stepFrames(37);  // 0.6 s and a frame
    // The slide changes x alone: 0.65 * 37.5 = 24.375.
    expectVec(word->getPosition(), {24.375f, -7.35f}, "slid by 65 % of its width");
    EXPECT_TRUE(additiveChildren(word).empty());
}

TEST_F(LabelMarkerTest, EveryComboShowsItsCountFlashesAndPlaysItsSound) {
    ComboLabel* combo = ComboLabel::create();
    scene->addChild(combo);
    const struct {
        int count;
        const char* shown;
        // The rows show the sound number held between 2 and 16: 1 and -3 play 02, while 40 plays
        // 16.
        const char* sound;
    } rows[] = {{1, "1", "sfx_combo_02.ogg"},   {2, "2", "sfx_combo_02.ogg"},   {9, "9", "sfx_combo_09.ogg"},
                {16, "16", "sfx_combo_16.ogg"}, {40, "40", "sfx_combo_16.ogg"}, {-3, "-3", "sfx_combo_02.ogg"}};
    int z = combo->getNumberLabel()->getLocalZOrder();
    for (const auto& row : rows) {
        GameLabel* number = combo->getNumberLabel();
        // Read anew for each count, since a number with more digits may rest elsewhere, and read
        // before newCombo starts the shake.
        const Vec2 rest = number->getPosition();
        combo->newCombo(row.count);
        EXPECT_EQ(number->getString(), row.shown);
        // The number rises by one z step with each combo.
        EXPECT_EQ(number->getLocalZOrder(), ++z) << row.count;
        EXPECT_EQ(playedSounds().back(), row.sound) << row.count;
        EXPECT_EQ(ComboLabel::soundForCount(row.count), row.sound);

        // A white copy of the number beside it and the light balls, both drawn additively.
        const std::vector<engine::Node*> added = additiveChildren(combo);
        ASSERT_EQ(added.size(), 2u) << row.count;
        // The balls at z 0 draw before the copy, which takes the number's z.
        auto* balls = dynamic_cast<engine::Sprite*>(added[0]);
        auto* copy = dynamic_cast<GameLabel*>(added[1]);
        ASSERT_NE(balls, nullptr);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getString(), row.shown);
        EXPECT_EQ(copy->getLocalZOrder(), z);
        expectVec(copy->getPosition(), number->getPosition(), "copy over the number");
        expectVec(copy->getAnchorPoint(), {1, 0.5f}, "copy anchor");
        EXPECT_EQ(balls->getSpriteFrameName(), ComboLabel::LIGHT_BALLS_FRAME);
        EXPECT_EQ(balls->getScale(), 0.0f);

        testsupport::stepFrames(6);  // 0.1 s: the number shakes, the balls grow
        EXPECT_NE(number->getPosition(), rest);
        EXPECT_NEAR(balls->getScale(), 0.125f, 1e-4);
        // The effects have to end before the next row, or leftovers would be counted among its two
        // additive children and its rest position would be taken in mid-shake.
        testsupport::stepFrames(43);  // 0.8 s and a frame: everything is over
        EXPECT_TRUE(additiveChildren(combo).empty()) << row.count;
        expectVec(number->getPosition(), rest, "the shake leaves the number where it was");
    }
}

TEST_F(LabelMarkerTest, DismissFadesTheWholeCounterAndRemovesIt) {
    engine::RefPtr<ComboLabel> combo(ComboLabel::create());
    scene->addChild(combo.get());
    // A combo is started just before the dismissal, so the fade has to work while the shake and
    // the flash are still running.
    combo->newCombo(3);
    combo->dismiss();
    // Half of the fade: 9 of 18 frames bring both labels from 255 to about 127.5. The 10 frames
    // after that end one frame past it.
    testsupport::stepFrames(9);  // 0.15 s
    EXPECT_NEAR(combo->getNumberLabel()->getOpacity(), 127.5, 1);
    EXPECT_NEAR(combo->getWordLabel()->getOpacity(), 127.5, 1);
    testsupport::stepFrames(10);
    EXPECT_EQ(combo->getParent(), nullptr);
    EXPECT_EQ(combo->getNumberLabel()->getOpacity(), 0);
}

// ---- hit marker ----

// The arrow is 64 x 64 and the text 128 x 64, both shown at scale 2.
TEST_F(LabelMarkerTest, HitMarkerPlacesArrowAndTextByOrientation) {
    const struct {
        HitLabel::Orientation orientation;
        float rotation, arrowScaleX;
        Vec2 arrow, text;
    } rows[] = {
        {HitLabel::HORIZONTAL, 0, 2, {-64, 0}, {-256, 0}},
        {HitLabel::DOWNWARD, -90, -2, {0, 64}, {0, 147.2f}},
        {static_cast<HitLabel::Orientation>(7), -90, -2, {0, 64}, {0, 147.2f}},
    };
    for (const auto& row : rows) {
        // The marker is not added to a scene, so the whole layout has to be done by create.
        HitLabel* marker = HitLabel::create(row.orientation, 1);
        ASSERT_NE(marker, nullptr);
        EXPECT_FLOAT_EQ(marker->getArrow()->getRotation(), row.rotation);
        EXPECT_FLOAT_EQ(marker->getArrow()->getScaleX(), row.arrowScaleX);
        EXPECT_FLOAT_EQ(marker->getArrow()->getScaleY(), 2);
        EXPECT_FLOAT_EQ(marker->getText()->getScale(), 2);
        expectVec(marker->getArrow()->getPosition(), row.arrow, "arrow");
        expectVec(marker->getText()->getPosition(), row.text, "text");
    }
}

TEST_F(LabelMarkerTest, HitMarkerLeavesAfterItsPlaysAndBurstsInItsParent) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const struct {
        int repeats;
        int framesBefore;  // frames the marker stays (0.36 s a play)
    } rows[] = {{3, 64}, {1, 21}, {0, 21}};
    // Three plays take 64.8 frames, so the marker is there after 64 and gone after 66; one play
    // takes 21.6, hence 21 and 23. A repeat count of 0 behaves like 1.
    for (const auto& row : rows) {
        engine::Node* parent = engine::Node::create();
        scene->addChild(parent);
        HitLabel* marker = HitLabel::create(HitLabel::HORIZONTAL, row.repeats);
        marker->setPosition(100, 50);
        parent->addChild(marker);
        testsupport::stepFrames(row.framesBefore);
        ASSERT_EQ(marker->getParent(), parent) << row.repeats;
        EXPECT_TRUE(additiveChildren(parent).empty());
        // Nothing but the parent was given the marker to hold, so the pointer must not be used
        // after this step, which removes it.
        testsupport::stepFrames(2);
        ASSERT_EQ(parent->getChildrenCount(), 2u) << row.repeats;
        const std::vector<engine::Node*> bursts = additiveChildren(parent);
        ASSERT_EQ(bursts.size(), 2u);
        auto* arrow = static_cast<engine::Sprite*>(bursts[0]);
        auto* text = static_cast<engine::Sprite*>(bursts[1]);
        EXPECT_EQ(arrow->getSpriteFrame(), frames->getSpriteFrameByName("misc_arrow_06.png"));
        EXPECT_EQ(text->getSpriteFrame(), frames->getSpriteFrameByName("misc_hit_label_06.png"));
        // The bursts belong to the parent, so the marker's own position is added to the offsets:
        // 100 - 64 = 36 for the arrow and 100 - 256 = -156 for the text.
        expectVec(arrow->getPosition(), {36, 50}, "arrow burst");
        expectVec(text->getPosition(), {-156, 50}, "text burst");
        testsupport::stepFrames(31);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        parent->removeFromParent();
    }
}

TEST_F(LabelMarkerTest, BurstsOfADownwardMarkerKeepItsTurnAndMirror) {
    HitLabel* marker = HitLabel::create(HitLabel::DOWNWARD, 1);
    scene->addChild(marker);
    // One play is over after 21.6 frames, so at 23 the marker has given way to its bursts, which
    // are now children of the scene.
    testsupport::stepFrames(23);
    const std::vector<engine::Node*> bursts = additiveChildren(scene);
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_FLOAT_EQ(bursts[0]->getRotation(), -90);
    // Half way through the burst the mirrored arrow has grown from (-2, 2) towards (-4, 4).
    testsupport::stepFrames(14);
    // The mirrored arrow must grow away from zero on the negative side. A burst that lost the sign
    // would turn the arrow round as it appears.
    EXPECT_LT(bursts[0]->getScaleX(), -2.5f);
    EXPECT_GT(bursts[0]->getScaleY(), 2.5f);
    EXPECT_LT(bursts[0]->getOpacity(), 200);
}

}  // namespace
}  // namespace morvane

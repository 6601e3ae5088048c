#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "run/BigCombo.h"
#include "run/Critical.h"
#include "run/LetterBanner.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"

namespace morvane {
namespace {

using engine::Node;
using engine::Sprite;
using engine::Vec2;

constexpr float FRAME = 1.0f / 60.0f;

// Frames that make up `seconds` on the manual clock, rounded to the nearest frame.
int framesFor(float seconds) { return static_cast<int>(seconds / FRAME + 0.5f); }

class LetterBannerTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        for (const char* program : {"shader_color_blink", "shader_hueshift"})
            engine::ProgramCache::getInstance()->loadProgram(program);
        scene = testsupport::runUiScene({"texture_gui.plist"});
    }
    void TearDown() override {
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        EXPECT_EQ(log.count("no program"), 0u);
        UiTest::TearDown();
    }

    static bool isFlash(Node* node) {
        engine::Program* program = node->getProgram();
        return program && program->getName() == LetterBanner::FLASH_PROGRAM;
    }
    // The white copies of the letters: children drawn with the flash program.
    static std::vector<Sprite*> flashes(Node* banner) {
        std::vector<Sprite*> found;
        for (Node* child : banner->getChildren())
            if (isFlash(child)) found.push_back(static_cast<Sprite*>(child));
        return found;
    }
    static std::vector<Sprite*> childrenWithFrame(Node* banner, const std::string& frame) {
        std::vector<Sprite*> found;
        for (Node* child : banner->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            if (sprite && sprite->getSpriteFrameName() == frame && !isFlash(sprite)) found.push_back(sprite);
        }
        return found;
    }
    static std::string spelt(const std::vector<Sprite*>& letters) {
        std::string word;
        for (Sprite* letter : letters) {
            const std::string& name = letter->getSpriteFrameName();
            const std::string stem = name.substr(std::string("gui_combo_").size());
            word += stem == "exc.png" ? '!' : static_cast<char>(stem[0] - 'a' + 'A');
        }
        return word;
    }

    engine::Scene* scene = nullptr;
};

// ---- the combo banner ----

TEST_F(LetterBannerTest, ComboLengthChoosesTheWord) {
    const struct {
        int count;
        const char* word;
        bool god;
    } rows[] = {{4, "", false},        {5, "COOL", false},    {6, "COOL", false},     {7, "GREAT", false},
                {8, "GREAT", false},   {9, "AWESOME", false}, {10, "AWESOME", false}, {11, "MASTER", false},
                {12, "MASTER", false}, {13, "GOD!!", true},   {40, "GOD!!", true},    {-2, "", false}};
    for (const auto& row : rows) {
        BigCombo* banner = BigCombo::create(row.count);
        ASSERT_NE(banner, nullptr) << row.count;
        EXPECT_EQ(spelt(banner->getLetters()), row.word) << row.count;
        EXPECT_EQ(banner->isGod(), row.god) << row.count;
        EXPECT_EQ(BigCombo::wordFor(row.count).size(), banner->getLetters().size()) << row.count;
    }
}

// Letters sit in units of the first letter's frame size (the A is 64 x 80), start invisible and ten
// times too big.
TEST_F(LetterBannerTest, ComboLettersAreLaidOutFromTheTable) {
    BigCombo* banner = BigCombo::create(9);
    const std::vector<Sprite*>& letters = banner->getLetters();
    ASSERT_EQ(letters.size(), 7u);
    const struct {
        float scale, rotation, x, y;
    } rows[] = {{1.5f, 8, -1.3f, 0}, {1, -6, -0.8f, -0.05f}, {1, 3, -0.4f, -0.01f}, {1, 5, 0, -0.03f},
                {1, 1, 0.4f, 0.01f}, {1, -3, 0.8f, -0.01f},  {1.5f, 5, 1.3f, 0.03f}};
    for (size_t i = 0; i < letters.size(); ++i) {
        EXPECT_FLOAT_EQ(letters[i]->getScale(), 10 * rows[i].scale) << i;
        EXPECT_FLOAT_EQ(letters[i]->getRotation(), rows[i].rotation) << i;
        EXPECT_NEAR(letters[i]->getPositionX(), rows[i].x * 64, 1e-3) << i;
        EXPECT_NEAR(letters[i]->getPositionY(), rows[i].y * 80, 1e-3) << i;
        EXPECT_EQ(letters[i]->getOpacity(), 0) << i;
        EXPECT_EQ(letters[i]->getParent(), banner);
    }
}

// Whatever the word's length, every letter flashes white at 0.7 s; the outro sound follows the
// last letter's landing by 0.2 s, and the banner leaves when the letters have flown apart.
TEST_F(LetterBannerTest, ComboFlashesTogetherThenFliesApartAndLeaves) {
    for (int count : {5, 9}) {
        engine::AudioEngine::getInstance()->clearJournal();
        BigCombo* banner = BigCombo::create(count);
        const engine::RefPtr<BigCombo> keep(banner);
        scene->addChild(banner);
        const size_t n = banner->getLetters().size();
        const float step = 0.4f / static_cast<float>(n);
        EXPECT_EQ(playedSounds(), std::vector<std::string>{BigCombo::INTRO_SOUND});

        int frames = 0;
        // Steps on to the frame nearest `seconds` after the banner's creation.
        const auto stepTo = [&frames](float seconds) {
            testsupport::stepFrames(framesFor(seconds) - frames);
            frames = framesFor(seconds);
        };
        stepTo(0.69f);
        const std::vector<Sprite*> copies = flashes(banner);
        ASSERT_EQ(copies.size(), n) << count;
        for (size_t i = 0; i < n; ++i) {
            Sprite* letter = banner->getLetters()[i];
            EXPECT_EQ(letter->getOpacity(), 255) << count << " " << i;
            EXPECT_FLOAT_EQ(copies[i]->getScaleX(), letter->getScaleX()) << count << " " << i;
            EXPECT_FLOAT_EQ(copies[i]->getRotation(), letter->getRotation()) << count << " " << i;
            EXPECT_EQ(copies[i]->getProgramState()->getUniformVec4(LetterBanner::FLASH_COLOR_UNIFORM),
                      engine::Vec4(1, 1, 1, 1));
        }
        stepTo(0.74f);
        for (size_t i = 0; i < n; ++i)
            EXPECT_GT(copies[i]->getScaleX(), banner->getLetters()[i]->getScaleX()) << count << " " << i;

        // The last letter lands at (n - 1) step + 0.3 s and holds 0.2 s.
        const float outro = static_cast<float>(n - 1) * step + 0.5f;
        stepTo(outro - 0.02f);
        EXPECT_EQ(playedSounds().size(), 1u) << count;
        stepTo(outro + 0.02f);
        EXPECT_EQ(playedSounds().back(), BigCombo::OUTRO_SOUND) << count;

        // 0.2 s wait, then 0.5 s of flight with the fade in its last 0.3 s.
        const Vec2 left = banner->getLetters().front()->getPosition();
        stepTo(outro + 0.68f);
        EXPECT_EQ(banner->getParent(), scene) << count;
        EXPECT_LT(banner->getLetters().front()->getPositionX(), 1.9f * left.x) << count;
        EXPECT_LT(banner->getLetters().front()->getOpacity(), 40) << count;
        stepTo(outro + 0.72f);
        EXPECT_EQ(banner->getParent(), nullptr) << count;
    }
}

TEST_F(LetterBannerTest, ComboBelowFiveOnlyPlaysItsIntro) {
    BigCombo* banner = BigCombo::create(4);
    scene->addChild(banner);
    testsupport::stepFrames(framesFor(3.0f));
    EXPECT_EQ(playedSounds(), std::vector<std::string>{BigCombo::INTRO_SOUND});
    EXPECT_EQ(banner->getChildrenCount(), 0u);
    EXPECT_EQ(banner->getParent(), scene);
}

// GOD!!: the outro adds the bright glow behind the letters and light balls inside each; after their
// flight the letters glow out additively, the extra sound plays once and the banner leaves.
TEST_F(LetterBannerTest, GodLeavesInAGlow) {
    BigCombo* banner = BigCombo::create(13);
    const engine::RefPtr<BigCombo> keep(banner);
    scene->addChild(banner);
    const std::vector<Sprite*> letters = banner->getLetters();
    // Five letters: the last lands at 0.62 s and holds to 0.82 s.
    testsupport::stepFrames(framesFor(0.84f));
    EXPECT_EQ(playedSounds().back(), BigCombo::OUTRO_SOUND);
    const std::vector<Sprite*> bright = childrenWithFrame(banner, BigCombo::BRIGHT_FRAME);
    ASSERT_EQ(bright.size(), 1u);
    EXPECT_EQ(bright[0]->getLocalZOrder(), -1);
    for (Sprite* letter : letters) {
        ASSERT_EQ(letter->getChildrenCount(), 1u);
        auto* balls = static_cast<Sprite*>(letter->getChildren().front());
        EXPECT_EQ(balls->getSpriteFrameName(), LetterBanner::LIGHT_BALLS_FRAME);
        EXPECT_EQ(balls->getBlendFunc(), engine::BlendFunc::ADDITIVE);
        EXPECT_FLOAT_EQ(balls->getScale(), 0.5f / letter->getScaleX());
        EXPECT_NE(letter->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    }
    // The flight takes 0.7 s from the outro, then 0.25 s of glow.
    testsupport::stepFrames(framesFor(0.7f));
    for (Sprite* letter : letters) EXPECT_EQ(letter->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(playedSounds().back(), BigCombo::EXTRA_SOUND);
    testsupport::stepFrames(framesFor(0.22f));
    EXPECT_EQ(banner->getParent(), scene);
    testsupport::stepFrames(framesFor(0.05f));
    EXPECT_EQ(banner->getParent(), nullptr);
    size_t extras = 0;
    for (const std::string& sound : playedSounds()) extras += sound == BigCombo::EXTRA_SOUND;
    EXPECT_EQ(extras, 1u);
}

// Where a letter lands: the screen-blended, hue-shifted flare that stays, the combo flare, the
// light balls and two sparks flying apart.
TEST_F(LetterBannerTest, LandingBurstsAtTheOrigin) {
    BigCombo* banner = BigCombo::create(5);
    scene->addChild(banner);
    testsupport::stepFrames(framesFor(0.31f));  // the first letter has landed
    const std::vector<Sprite*> comboFlares = childrenWithFrame(banner, LetterBanner::COMBO_FLARE_FRAME);
    const std::vector<Sprite*> balls = childrenWithFrame(banner, LetterBanner::LIGHT_BALLS_FRAME);
    const std::vector<Sprite*> sparks = childrenWithFrame(banner, LetterBanner::SPARKS_FRAME);
    ASSERT_EQ(comboFlares.size(), 1u);
    ASSERT_EQ(balls.size(), 1u);
    ASSERT_EQ(sparks.size(), 2u);
    const std::vector<Sprite*> flares = childrenWithFrame(banner, LetterBanner::FLARE_FRAME);
    ASSERT_EQ(flares.size(), 1u);
    EXPECT_EQ(flares[0]->getBlendFunc(), LetterBanner::SCREEN);
    EXPECT_EQ(flares[0]->getLocalZOrder(), -1);
    EXPECT_EQ(flares[0]->getProgram()->getName(), "shader_hueshift");
    EXPECT_EQ(balls[0]->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(comboFlares[0]->getLocalZOrder(), -1);
    testsupport::stepFrames(6);
    EXPECT_LT(sparks[0]->getPositionX(), 0.0f);
    EXPECT_GT(sparks[1]->getPositionX(), 0.0f);
    EXPECT_GT(comboFlares[0]->getScale(), 0.0f);
}

// ---- the critical banner ----

TEST_F(LetterBannerTest, CriticalSlidesInFlashesAndLeaves) {
    Critical* banner = engine::createAutoreleased<Critical>();
    ASSERT_NE(banner, nullptr);
    const engine::RefPtr<Critical> keep(banner);
    scene->addChild(banner);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{Critical::SOUND});
    std::vector<Sprite*> letters;
    for (Node* child : banner->getChildren()) letters.push_back(static_cast<Sprite*>(child));
    ASSERT_EQ(spelt(letters), "CRITICAL");
    // The first C is 64 points wide: every letter slides right by that in 0.1 s after its turn.
    const float firstX = letters[0]->getPositionX();
    EXPECT_NEAR(firstX, -1.5f * 64, 1e-3);
    EXPECT_FLOAT_EQ(letters[0]->getScale(), 1.5f);

    testsupport::stepFrames(framesFor(0.29f));
    for (Sprite* letter : letters) EXPECT_EQ(letter->getOpacity(), 255);
    EXPECT_NEAR(letters[0]->getPositionX() - firstX, 64, 64 * 0.2f + 1e-3);  // shaking about its place
    const std::vector<Sprite*> copies = flashes(banner);
    ASSERT_EQ(copies.size(), 8u);
    for (Sprite* copy : copies) EXPECT_EQ(copy->getOpacity(), 255);
    // Bursts land at (64, 0).
    for (Sprite* sparks : childrenWithFrame(banner, LetterBanner::COMBO_FLARE_FRAME))
        EXPECT_EQ(sparks->getPosition(), Vec2(64, 0));
    testsupport::stepFrames(framesFor(0.05f));
    for (Sprite* copy : copies) EXPECT_LT(copy->getOpacity(), 255);

    // The last letter holds to 0.375 s; 0.2 s later every letter turns additive and fades for 0.5 s.
    testsupport::stepFrames(framesFor(0.26f));
    for (Sprite* letter : letters) EXPECT_EQ(letter->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(banner->getParent(), scene);
    testsupport::stepFrames(framesFor(0.5f));
    EXPECT_EQ(banner->getParent(), nullptr);
}

TEST_F(LetterBannerTest, FrameNamesOfLetters) {
    EXPECT_EQ(LetterBanner::frameName('A'), "gui_combo_a.png");
    EXPECT_EQ(LetterBanner::frameName('W'), "gui_combo_w.png");
    EXPECT_EQ(LetterBanner::frameName('!'), "gui_combo_exc.png");
}

}  // namespace
}  // namespace morvane

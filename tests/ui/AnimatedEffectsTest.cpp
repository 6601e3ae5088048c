/*
 * Adds ambient effects to sprites through `addFXs` and checks the children, shader uniforms,
 * actions and sounds that come of it. Particle expectations are worked out from an untouched
 * system of the same description, so they hold when the description's numbers change. Effects that
 * depend on speed are driven by opening a run and stepping frames of 1/60 second. Start positions
 * are therefore read after the effect is added but before the first step, since stepping moves the
 * nodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GraphicsManager.h"
#include "characters/SpineSkeleton.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "tests/support/SceneryTest.h"
#include "ui/AmbientShaders.h"
#include "ui/Lightning.h"
#include "ui/ParticlesCache.h"

namespace morvane {
namespace {

using engine::ParticleSystem;
using engine::Vec2;

class AnimatedEffectsTest : public testsupport::SceneryTest {
protected:
    // A fresh system of the description, as the factory makes it, to compare with.
    static engine::RefPtr<ParticleSystem> reference(const std::string& name) {
        // Nothing parents this system, so the RefPtr is what keeps it alive while the test steps
        // frames.
        return engine::RefPtr<ParticleSystem>(ParticlesCache::getInstance()->getParticlesWithName(name));
    }
    // Null unless the sprite has exactly one child and that child is a particle system, so an
    // extra child fails the test as well.
    static ParticleSystem* onlySystem(ExtendedSprite* sprite) {
        return sprite->getChildrenCount() == 1 ? dynamic_cast<ParticleSystem*>(sprite->getChildren()[0]) : nullptr;
    }
    static engine::Size window() { return engine::Director::getInstance()->getWinSize(); }
};

TEST_F(AnimatedEffectsTest, TheSpeedIsTheOpenRunsAndZeroWithoutOne) {
    // A reader that would answer 250 is in place before any run opens, which shows that
    // `current()` needs an open run as well as a reader.
    RunSpeed::setReader([] { return 250.0f; });
    EXPECT_FALSE(RunSpeed::isRunOpen()) << "no run scene has loaded";
    EXPECT_EQ(RunSpeed::current(), 0);
    openRun(250);
    EXPECT_TRUE(RunSpeed::isRunOpen());
    EXPECT_EQ(RunSpeed::current(), 250);
    RunSpeed::setReader(nullptr);
    EXPECT_EQ(RunSpeed::current(), 0) << "a run whose state has not registered yet stands still";
    closeRun();
    EXPECT_FALSE(RunSpeed::isRunOpen());
}

TEST_F(AnimatedEffectsTest, FirefliesAreThinnedByDepthAndLeanWithTheRunsSpeed) {
    auto plain = reference("particles_fireflies.plist");
    ExtendedSprite* sprite = sceneSprite();
    sprite->addFXs({{exsp::FIREFLIES, 0.5f}});
    ParticleSystem* flies = onlySystem(sprite);
    ASSERT_NE(flies, nullptr);
    // The effect's value acts as a depth here: at 0.5 the count becomes n / 0.5 = 2n, while sizes
    // and alpha are halved.
    EXPECT_EQ(flies->getTotalParticles(), plain->getTotalParticles() * 2) << "count divided by the depth";
    EXPECT_FLOAT_EQ(flies->getStartSize(), plain->getStartSize() * 0.5f);
    EXPECT_FLOAT_EQ(flies->getEndSizeVar(), plain->getEndSizeVar() * 0.5f);
    EXPECT_FLOAT_EQ(flies->getStartColor().a, plain->getStartColor().a * 0.5f);
    EXPECT_FLOAT_EQ(flies->getEndColorVar().a, plain->getEndColorVar().a * 0.5f);
    EXPECT_FLOAT_EQ(flies->getPosVar().y, 0.5f);
    EXPECT_FALSE(flies->isScheduled("FIREFLIES_SCHEDULE")) << "no run, the description's own motion";

    float speed = 300;
    // The reader captures `speed` by reference, so assigning it in the loop below changes what the
    // effect reads on the next frame without opening another run.
    openRun([&speed] { return speed; });
    ExtendedSprite* running = sceneSprite();
    running->addFXs({{exsp::FIREFLIES, 0.5f}});
    ParticleSystem* following = onlySystem(running);
    const Vec2 pos0 = following->getPosition();
    // Up to 90 the expected variance falls in a straight line, 360 - 340 * speed / 90: 0 gives
    // 360, 45 gives 190 and 90 gives 20. The row for 91 pins the jump to 30, which 300 keeps.
    const struct {
        float speed;
        float angleVariance;
    } speeds[] = {{300, 30}, {91, 30}, {90, 20}, {45, 360 - 340 * 0.5f}, {0, 360}};
    for (const auto& s : speeds) {
        speed = s.speed;
        testsupport::stepFrames(1);
        EXPECT_FLOAT_EQ(following->getSpeed(), plain->getSpeed() + 2 * s.speed * 0.5f) << s.speed;
        // The shift is measured from the start position and not added up: after the row for 300,
        // the row for 91 expects pos0.x + 91, not pos0.x + 391.
        EXPECT_FLOAT_EQ(following->getPositionX(), pos0.x + s.speed) << s.speed;
        EXPECT_FLOAT_EQ(following->getAngleVar(), s.angleVariance) << s.speed;
        EXPECT_EQ(following->getGravity(), Vec2(-s.speed * 0.5f, 0)) << s.speed;
    }
}

TEST_F(AnimatedEffectsTest, DensityThinsStarsAndLittleFireflies) {
    auto plainStars = reference("particles_stars.plist");
    auto plainFlies = reference("particles_little_fireflies.plist");
    ExtendedSprite* sky = sceneSprite();
    sky->addFXs({{exsp::STARS, 0.5f}});
    // The cast drops the fraction, as a particle count is whole: 25 stars at density 0.5 would
    // leave 12.
    EXPECT_EQ(onlySystem(sky)->getTotalParticles(), static_cast<int>(plainStars->getTotalParticles() * 0.5f));
    ExtendedSprite* meadow = sceneSprite();
    meadow->addFXs({{exsp::LITTLE_FIREFLIES, 0.5f}});
    ParticleSystem* flies = onlySystem(meadow);
    EXPECT_EQ(flies->getPositionType(), ParticleSystem::PositionType::GROUPED);
    EXPECT_EQ(flies->getTotalParticles(), static_cast<int>(plainFlies->getTotalParticles() * 0.5f));
    EXPECT_FLOAT_EQ(flies->getStartColor().a, plainFlies->getStartColor().a * 0.25f) << "alpha times density squared";
}

TEST_F(AnimatedEffectsTest, SakuraDustAndWindFollowTheSpeedAsTheirRulesSay) {
    float speed = 150;
    openRun([&speed] { return speed; });
    const float sceneWidth = scene->getContentSize().width;

    ExtendedSprite* petals = sceneSprite();
    petals->addFXs({{exsp::SAKURA, 0}});
    ParticleSystem* sakura = onlySystem(petals);
    // Taken before the first step, because the expected shift is relative to it; the same goes for
    // `wind0`.
    const Vec2 sakura0 = sakura->getPosition();

    auto plainDust = reference("particles_dust.plist");
    ExtendedSprite* dusty = sceneSprite();
    dusty->addFXs({{exsp::DUST, 0.5f}});
    ParticleSystem* dust = onlySystem(dusty);
    EXPECT_FLOAT_EQ(dust->getStartColor().a, plainDust->getStartColor().a * 0.125f) << "alpha times depth cubed";

    auto plainWind = reference("particles_wind.plist");
    ExtendedSprite* windy = sceneSprite();
    windy->addFXs({{exsp::WIND, 0.2f}});
    ParticleSystem* wind = onlySystem(windy);
    EXPECT_FLOAT_EQ(wind->getStartColor().a, plainWind->getStartColor().a * 0.7f);
    EXPECT_FLOAT_EQ(wind->getEndColor().a, plainWind->getEndColor().a * 0.7f);
    const Vec2 wind0 = wind->getPosition();

    // One frame is enough for all three systems, since the expected values depend on the current
    // speed and not on elapsed time.
    testsupport::stepFrames(1);
    // At speed 150 the shift is 0.3 of the scene's width, so 300 points in a scene 1000 wide.
    EXPECT_FLOAT_EQ(sakura->getPositionX(), sakura0.x + 0.5f * sceneWidth * 0.6f);
    EXPECT_EQ(sakura->getGravity(), Vec2(-200, -50));
    EXPECT_FLOAT_EQ(dust->getAngleVar(), 180);
    // With depth 0.5 and speed 150, the dust gains 2 * 0.5 * 150 = 150 in speed, and its
    // horizontal gravity changes by -0.5 * 150 = -75.
    EXPECT_FLOAT_EQ(dust->getSpeed(), plainDust->getSpeed() + 150);
    EXPECT_EQ(dust->getGravity(), plainDust->getGravity() + Vec2(-75, 0));
    // The wind's value times the speed is 0.2 * 150 = 30: the particle speed gains twice that, the
    // position four times, and the horizontal gravity loses it once.
    EXPECT_FLOAT_EQ(wind->getSpeed(), plainWind->getSpeed() + 2 * 0.2f * 150);
    EXPECT_FLOAT_EQ(wind->getPositionX(), wind0.x + 4 * 0.2f * 150);
    EXPECT_FLOAT_EQ(wind->getGravity().x, plainWind->getGravity().x - 30);
    // A described vertical gravity of -10 would become -10 * 0.2 - 3 = -5.
    EXPECT_FLOAT_EQ(wind->getGravity().y, plainWind->getGravity().y * 0.2f - 3) << "weak wind falls at a fifth";
}

TEST_F(AnimatedEffectsTest, TheRefractionShaderSamplesTheRefractionTexture) {
    ExtendedSprite* water = sceneSprite();
    water->addFXs({{exsp::REFRACTION_SHADER, 0.03f}});
    engine::ProgramState* state = water->getProgramState();
    ASSERT_EQ(state->getProgram()->getName(), "shader_refraction");
    EXPECT_EQ(state->getUniformTexture("u_refraction"), GraphicsManager::getInstance()->getRefractionTexture());
    EXPECT_NE(state->getUniformTexture("u_refraction"), nullptr) << "the game context keeps it";
    EXPECT_FLOAT_EQ(*state->getUniformFloat("u_intensity"), 0.03f);
    // The value is random, so just its half-open range from 0 up to but not including 100 is
    // checked.
    const float random = *state->getUniformFloat("u_random");
    EXPECT_GE(random, 0);
    EXPECT_LT(random, 100);
    EXPECT_EQ(water->getTexture()->getTexParameters().minFilter, engine::gl::LINEAR);
}

TEST_F(AnimatedEffectsTest, SandFlowsWithTheSpeedAndTheTimeScaleInsideItsOwnRectangle) {
    // Without a run the offset must stay at 0 however many frames pass, even though the shader is
    // attached.
    ExtendedSprite* idle = sceneSprite();
    idle->addFXs({{exsp::SAND_DISPLACEMENT_SHADER, 1}});
    testsupport::stepFrames(30);
    EXPECT_FLOAT_EQ(*idle->getProgramState()->getUniformFloat("u_offset"), 0) << "no run: speed 0";

    openRun(300);
    ExtendedSprite* sand = sceneSprite();
    sand->addFXs({{exsp::SAND_DISPLACEMENT_SHADER, 2}});
    engine::ProgramState* state = sand->getProgramState();
    const engine::Rect rect = sand->getTextureRect();
    const engine::Size sheet = sand->getTexture()->getContentSize();
    // The corner and size are fractions of the whole sheet: a frame starting at x 256 on a sheet
    // 1024 wide gives 0.25.
    EXPECT_EQ(*state->getUniformVec2("u_topLeftCorner"),
              Vec2(rect.origin.x / sheet.width, rect.origin.y / sheet.height));
    EXPECT_EQ(*state->getUniformVec2("u_size"), Vec2(rect.size.width / sheet.width, rect.size.height / sheet.height));
    EXPECT_EQ(sand->getTexture()->getTexParameters().wrapS, engine::gl::REPEAT);
    testsupport::stepFrames(60);
    // One second at value 2 and speed 300 moves the offset by 2 * 0.05 * 300 = 30.
    EXPECT_NEAR(*state->getUniformFloat("u_offset"), 1.0 * 2 * 0.05 * 300, 1e-3);
    engine::Director::getInstance()->setTimeScale(0.5f);
    testsupport::stepFrames(60);
    engine::Director::getInstance()->setTimeScale(1);
    // At half scale, 60 frames amount to 0.5 scaled seconds and the rate of 30 is halved as well,
    // so 7.5 is added and the offset reaches 37.5.
    EXPECT_NEAR(*state->getUniformFloat("u_offset"), 30 + 0.5 * 0.5 * 30, 1e-2) << "scaled time, times the scale";
}

TEST_F(AnimatedEffectsTest, SwayLeansAboutTheBottomCentreAndThenSwingsForEver) {
    ExtendedSprite* grass = sceneSprite();
    const engine::Rect before = grass->getBoundingBox();
    grass->addFXs({{exsp::SWAY, 2}});
    EXPECT_EQ(grass->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(grass->getBoundingBox().origin, before.origin) << "the anchor moves, the picture stays";
    // Seven seconds let the opening lean finish, so that a single running action is left to count.
    testsupport::stepFrames(7 * 60);
    EXPECT_NEAR(grass->getSkewX(), 10 - 20 * 0.0f, 20.0f);
    EXPECT_EQ(grass->getNumberOfRunningActions(), 1u) << "the endless swing";
    float least = 1e9f, most = -1e9f;
    // The lean in any one frame depends on where the swing stands, so the extremes over 30 seconds
    // are compared instead. They must come within half a degree of -10 and 10.
    for (int frame = 0; frame < 30 * 60; ++frame) {
        testsupport::stepFrames(1);
        least = std::min(least, grass->getSkewX());
        most = std::max(most, grass->getSkewX());
    }
    EXPECT_NEAR(least, -10, 0.5f);
    EXPECT_NEAR(most, 10, 0.5f);
}

TEST_F(AnimatedEffectsTest, GlowFlickersInWarmTintsWithinItsBrightness) {
    ExtendedSprite* lamp = sceneSprite();
    lamp->addFXs({{exsp::FLICKERING_GLOW, 0.5f}});
    ASSERT_EQ(lamp->getChildrenCount(), 2u);
    // The order of the children matters: the first is the larger glow at scale 6, the second the
    // smaller at scale 4.
    engine::Node* outer = lamp->getChildren()[0];
    engine::Node* inner = lamp->getChildren()[1];
    EXPECT_FLOAT_EQ(outer->getScale(), 6);
    EXPECT_FLOAT_EQ(inner->getScale(), 4);
    EXPECT_EQ(inner->getPosition(), outer->getPosition());
    // Once the first tints have run, every frame lies between two targets of the ranges.
    // (Each tint starts from where the last one is, so the blue of the first white dies away slowly.)
    testsupport::stepFrames(90);
    for (int frame = 0; frame < 120; ++frame) {
        testsupport::stepFrames(1);
        EXPECT_EQ(outer->getColor().r, 255);
        EXPECT_LE(outer->getColor().b, 2);
        EXPECT_GE(outer->getColor().g, 80);
        EXPECT_LE(outer->getColor().g, 140);
        EXPECT_GE(inner->getColor().g, 160);
        EXPECT_LE(inner->getColor().g, 220);
        // With brightness 0.5 the outer opacity must lie between 49 and 103.5 and the inner one
        // between 74 and 128.5. The extra 1 at each end leaves room for rounding to whole
        // opacities.
        EXPECT_GE(outer->getOpacity(), 100 * 0.5 - 1);
        EXPECT_LE(outer->getOpacity(), (100 + 105) * 0.5 + 1);
        EXPECT_GE(inner->getOpacity(), 150 * 0.5 - 1);
        EXPECT_LE(inner->getOpacity(), (150 + 105) * 0.5 + 1);
    }
}

TEST_F(AnimatedEffectsTest, ThunderStrikesAtItsIntervalWithAFlashAndThreeBolts) {
    openRun(300);
    ExtendedSprite* sky = sceneSprite();
    sky->addFXs({{exsp::THUNDER, 2}});
    const size_t soundsBefore = playedSounds().size();
    // 119 frames end one short of the two-second base, so a strike by now would be early.
    testsupport::stepFrames(119);
    EXPECT_EQ(sky->getChildrenCount(), 0u) << "not before the interval's base";
    int frames = 0;
    // Up to 61 more frames bring the total to 180, three seconds in all. The limit also ends the
    // loop when no strike comes.
    while (sky->getChildrenCount() == 0 && frames < 61) {
        testsupport::stepFrames(1);
        ++frames;
    }
    ASSERT_EQ(sky->getChildrenCount(), 4u) << "within one more second";
    std::vector<float> widths;
    for (engine::Node* child : sky->getChildren()) {
        // Children that are not bolts are taken to be the flash without a check. Four children and
        // three collected widths leave exactly one of them.
        if (auto* bolt = dynamic_cast<Lightning*>(child)) {
            widths.push_back(bolt->getLightningWidth());
            EXPECT_TRUE(bolt->isAutoRemoveFromParent());
            EXPECT_EQ(bolt->getStrikeDestination().y, -window().height);
            // Thinner bolts stray further. In a window 1000 wide, width 2 gives 1000 * 0.4 * (54 /
            // 55 + 0.1), cut to 432, and width 16 gives 330.
            EXPECT_EQ(bolt->getDisplacement(),
                      static_cast<int>(window().width * 0.4f * ((56 - bolt->getLightningWidth()) / 55 + 0.1f)));
            EXPECT_EQ(bolt->getPointCount() > 2, true);
        } else {
            auto* flash = static_cast<engine::Sprite*>(child);
            EXPECT_EQ(flash->getSpriteFrameName(), "hit_flash.png");
            EXPECT_EQ(flash->getOpacity(), 80);
            EXPECT_FLOAT_EQ(flash->getScale(), 8);
        }
    }
    // Compared in child order, so the two thin bolts must have been added before the thick one.
    EXPECT_EQ(widths, (std::vector<float>{2, 2, 16}));
    const std::vector<std::string> sounds = playedSounds();
    ASSERT_EQ(sounds.size(), soundsBefore + 1);
    // rfind with position 0 tests for a prefix, which leaves the rest of the sound's name open.
    EXPECT_EQ(sounds.back().rfind("sfx_thunder_0", 0), 0u) << sounds.back();
    testsupport::stepFrames(2 * 60);
    EXPECT_EQ(sky->getChildrenCount(), 0u) << "flash and bolts remove themselves";
}

TEST_F(AnimatedEffectsTest, ThunderVolumeFollowsTheLevelAndNeverPassesFull) {
    // The middle row shows that the volume is not a straight line: 2.5 is half of 5 but gives 0.4,
    // not 0.5. The row for 9 pins the cap that 5 already reaches.
    const struct {
        float value;
        float volume;
    } cases[] = {{0, 0}, {2.5f, 0.4f}, {5, 1}, {9, 1}};
    openRun(300);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Emptying the journal makes `playedSounds()` start from nothing, so the loop below waits
        // for this sky's own strike.
        audio->clearJournal();
        ExtendedSprite* sky = sceneSprite();
        sky->addFXs({{exsp::THUNDER, c.value}});
        int frames = 0;
        while (playedSounds().empty() && frames < 11 * 60) {
            testsupport::stepFrames(1);
            ++frames;
        }
        ASSERT_FALSE(playedSounds().empty());
        // The strike is due within the value plus one second, with a little slack: for 9 the count
        // must stay below 602. The loop's limit of 660 frames lies beyond that, so a late strike
        // is reported as late.
        EXPECT_LT(frames, static_cast<int>((c.value + 1) * 60) + 2);
        std::string volumeLine;
        // Keeps the last volume entry of the journal; its number is the text after the final
        // space.
        for (const std::string& line : audio->getJournal())
            if (line.rfind("volume ", 0) == 0) volumeLine = line;
        ASSERT_FALSE(volumeLine.empty());
        EXPECT_NEAR(std::stof(volumeLine.substr(volumeLine.rfind(' ') + 1)), c.volume, 1e-4) << volumeLine;
        // Removed so that its later strikes cannot write into the next case's journal.
        sky->removeFromParent();
    }
}

TEST_F(AnimatedEffectsTest, WithoutARunThunderStillStrikesButSilently) {
    ExtendedSprite* sky = sceneSprite();
    sky->addFXs({{exsp::THUNDER, 1}});
    const size_t before = playedSounds().size();
    // The interval is one second plus at most one more, so 121 frames pass the latest moment for
    // the first strike.
    testsupport::stepFrames(2 * 60 + 1);
    EXPECT_EQ(sky->getChildrenCount(), 4u);
    // Compared with the count from before the strike, so a sound played earlier would not matter.
    EXPECT_EQ(playedSounds().size(), before);
}

TEST_F(AnimatedEffectsTest, DragonBodyPartsDriftIntoPlaceAndKeepTheirWayBack) {
    const struct {
        int part;
        const char* skeleton;
        Vec2 relative;
        float rotation;
        // The start offset from the final place, in quarters of the window: {-1, 1} begins a
        // quarter to the left and a quarter above.
        Vec2 quarters;
        float duration;
        float timeScale;
    } parts[] = {{0, "spine_boss_dragon_body_05", {0.55f, 0.83f}, 180, {0, 1}, 5.9f, 0.1f},
                 {3, "spine_boss_dragon_body_04", {0.95f, 0.92f}, 215, {1, 1}, 7.45f, 0.2f},
                 {8, "spine_boss_dragon_body_02", {0.5f, 1.28f}, 165, {-1, 1}, 10.9f, 1},
                 {10, "spine_boss_dragon_body_02", {-0.15f, -0.2f}, 5, {-1, -1}, 10.32f, 1.2f}};
    for (const auto& p : parts) {
        SCOPED_TRACE(p.part);
        ExtendedSprite* backdrop = sceneSprite();
        backdrop->addFXs({{exsp::DRAGON_BODY_ALTERNATE, static_cast<float>(p.part)}});
        ASSERT_EQ(backdrop->getChildrenCount(), 1u);
        auto* body = static_cast<SpineSkeleton*>(backdrop->getChildren()[0]);
        EXPECT_EQ(body->getSkeletonName(), p.skeleton);
        EXPECT_EQ(body->getSkinName(), "SUSANOO");
        EXPECT_FLOAT_EQ(body->getTimeScale(), p.timeScale);
        EXPECT_FLOAT_EQ(body->getRotation(), p.rotation);
        const Vec2 place(p.relative.x * window().width, p.relative.y * window().height);
        // Part 0 rests at 0.83 of the window's height and starts a quarter higher, at 1.08, which
        // is above the top edge.
        const Vec2 start = place + Vec2(p.quarters.x * window().width / 4, p.quarters.y * window().height / 4);
        EXPECT_EQ(body->getPosition(), start);
        // The way back is an action stored as the body's user object and is not run here; its type
        // and its duration, equal to the drift's, are what is checked.
        auto* wayBack = dynamic_cast<engine::MoveTo*>(body->getUserObject());
        ASSERT_NE(wayBack, nullptr);
        EXPECT_FLOAT_EQ(wayBack->getDuration(), p.duration);
        // The cast cuts part frames, so two more are stepped to let the drift finish: 10.32
        // seconds are 619.2 frames, cut to 619, and 621 are run.
        testsupport::stepFrames(static_cast<int>(p.duration * 60) + 2);
        EXPECT_NEAR(body->getPositionX(), place.x, 1e-2);
        EXPECT_NEAR(body->getPositionY(), place.y, 1e-2);
        backdrop->removeFromParent();
    }
    ExtendedSprite* none = sceneSprite();
    // 11 and -1 lie just outside the lowest and highest parts tried above; neither may add a
    // child, not even a default one.
    none->addFXs({{exsp::DRAGON_BODY, 11}, {exsp::DRAGON_BODY, -1}});
    EXPECT_EQ(none->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace morvane

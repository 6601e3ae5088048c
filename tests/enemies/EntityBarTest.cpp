/*
 * Checks when an entity's bar shows, pops, flashes, fades and hides, using a fake entity whose hit
 * points each test sets directly. A frame here is an update of every registered bar followed by
 * one step of the director: the update reads the entity and starts the actions, and the step moves
 * them on. Tests that need the very start of an action call update alone. A bar has to be in the
 * running scene before it reads hit points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/EntityBar.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/UiTest.h"

namespace morvane {
namespace {

using engine::Vec2;

// What a bar reads of an entity of the run, with its hit points set by the test.
class FakeEntity : public engine::Node {
public:
    // The node is autoreleased, so the scene's reference is what keeps it alive after SetUp.
    static FakeEntity* create() { return engine::createAutoreleased<FakeEntity>(); }
    // The offset of 3 tells the shadow's x from the node's own: an entity at 400 must put its bar
    // at 403.
    float getShadowPositionX() const { return getPositionX() + 3; }
    // The bar's height is the entity's y plus this 40 times the y multiplier, so y 100 with
    // multiplier 2 gives 180.
    Vec2 getRefPoint() const { return getPosition() + Vec2(0, 40); }
    float getEntityBarWidthMult() const { return widthMult; }
    float getEntityBarYPositionMult() const { return yPositionMult; }
    int maxHP() const { return maximum; }

    int hp = 100;
    int maximum = 100;
    float widthMult = 1.0f;
    float yPositionMult = 2.0f;
};

// The run's sheets; the heads-up display's part played by the test: a layer holding the bars,
// each updated once a frame.
class EntityBarTest : public testsupport::UiTest {
protected:
    // The sheets and the flash program are loaded before any test creates a bar, and the entity is
    // already in the scene at (400, 100), the position the expected numbers start from.
    void SetUp() override {
        UiTest::SetUp();
        for (const char* sheet : {"texture_gui.plist", "texture_modal.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        engine::ProgramCache::getInstance()->loadProgram(ClippingBar::FLASH_PROGRAM);
        scene = testsupport::runEmptyScene();
        entity = FakeEntity::create();
        entity->setPosition(400, 100);
        scene->addChild(entity);
    }
    void TearDown() override {
        // Any line logged during a test fails it, so each case also checks that the bar works
        // without complaint.
        EXPECT_EQ(log.lines(), std::vector<std::string>());
        UiTest::TearDown();
    }
    // Adding the bar to the running scene makes it enter, and registering it makes frames() update
    // it. Tests that need a bar outside the scene call EntityBar::create themselves.
    EntityBar* addBar(EntityBar::Type type = EntityBar::LIFE) {
        EntityBar* bar = EntityBar::create(entity, type);
        if (bar) scene->addChild(bar);
        bars.push_back(bar);
        return bar;
    }
    // The update comes before the step, so a pop begun in this frame has already moved on by one
    // step when the call returns.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            for (EntityBar* bar : bars) bar->update(1.0f / 60.0f);
            testsupport::stepFrames(1);
        }
    }
    // Children of the bar beyond its frame and fill: the flashes.
    static size_t flashes(EntityBar* bar) { return bar->getChildrenCount() - 2; }

    engine::Scene* scene = nullptr;
    FakeEntity* entity = nullptr;
    std::vector<EntityBar*> bars;
};

TEST_F(EntityBarTest, IsBuiltHiddenFullAndFollowsItsEntity) {
    // The multipliers are set before the bar is created, since the scale is checked straight after
    // creation, without an update.
    entity->widthMult = 1.5f;
    entity->yPositionMult = 1.4f;
    EntityBar* bar = EntityBar::create(entity, EntityBar::LIFE);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(bar->isReady());
    EXPECT_TRUE(bar->isAssociatedEntity(entity));
    EXPECT_FALSE(bar->isAssociatedEntity(scene));
    EXPECT_FLOAT_EQ(bar->getLastFraction(), 1.0f);
    EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 100.0f);
    EXPECT_FLOAT_EQ(bar->getBar()->getAlphaThresold(), 0.95f);
    EXPECT_FLOAT_EQ(bar->getFrame()->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(bar->getBar()->getScaleX(), 1.5f);
    const float frameHeight = bar->getFrame()->getContentSize().height;
    EXPECT_EQ(bar->getFrame()->getPosition(), Vec2(0, frameHeight / 2));
    EXPECT_EQ(bar->getBar()->getPosition(), Vec2(0, frameHeight / 2)) << "centred on the frame";

    scene->addChild(bar);
    bars.push_back(bar);
    EXPECT_TRUE(bar->isReady());
    frames(1);
    EXPECT_EQ(bar->getPosition(), Vec2(403, 100 + 1.4f * 40));
}

TEST_F(EntityBarTest, AnEntityThatIsNeverHitNeverShowsItsBar) {
    EntityBar* bar = addBar();
    for (int i = 0; i < 200; ++i) {
        // Over 200 frames the entity moves from 400 to 0, so the bar must end at x 3 without ever
        // having shown.
        entity->setPosition(entity->getPosition() + Vec2(-2, 0));
        frames(1);
        ASSERT_FALSE(bar->isVisible()) << i;
    }
    EXPECT_EQ(bar->getPosition(), Vec2(3, 100 + 2 * 40));
}

TEST_F(EntityBarTest, EveryHitShowsItPopsItFromFullOpacityFadesItAndFlashes) {
    EntityBar* bar = addBar();
    frames(1);
    entity->hp = 60;
    // Only the update runs here, without a step, so the pop is seen at its starting scale and full
    // opacity.
    bar->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 60.0f);
    EXPECT_EQ(flashes(bar), 1u);
    EXPECT_FLOAT_EQ(bar->getScale(), 0.5f) << "the pop starts small";
    EXPECT_EQ(bar->getBar()->getOpacity(), 255);
    EXPECT_EQ(bar->getFrame()->getOpacity(), 255);
    testsupport::stepFrames(1);
    frames(1);
    EXPECT_TRUE(bar->isVisible());

    // An elastic rise to 1.2 over 0.5 s, then back to 1 in 0.1 s; the fade to 50 takes 0.6 s.
    frames(28);
    // The hit is now 1 + 1 + 28 = 30 steps old, which is 0.5 s: the rise is at its peak while the
    // fade still has 0.1 s to go. Six more steps finish both.
    EXPECT_NEAR(bar->getScale(), 1.2f, 0.01f);
    EXPECT_GT(bar->getBar()->getOpacity(), 50);
    frames(6);
    EXPECT_FLOAT_EQ(bar->getScale(), 1.0f);
    EXPECT_EQ(bar->getBar()->getOpacity(), 50);
    EXPECT_EQ(bar->getFrame()->getOpacity(), 50);

    entity->hp = 30;
    bar->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bar->getScale(), 0.5f) << "a later hit pops again";
    EXPECT_EQ(bar->getBar()->getOpacity(), 255) << "from full opacity";
    EXPECT_EQ(flashes(bar), 1u) << "a new flash; the first has gone";
    // These 36 frames last the whole 0.6 s of pop and fade. The bar stays visible afterwards
    // because the entity is still below its maximum.
    frames(36);
    EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 30.0f);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(EntityBarTest, HealedBackToFullItPopsOnceMoreAndHides) {
    EntityBar* bar = addBar();
    frames(1);
    entity->hp = 50;
    // Forty frames outlast the 36 of the first pop, so a scale of 0.5 after healing can only come
    // from a new one.
    frames(40);
    const size_t flashed = flashes(bar);
    entity->hp = 100;
    bar->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bar->getScale(), 0.5f) << "one more pop";
    EXPECT_EQ(flashes(bar), flashed) << "healing does not flash";
    testsupport::stepFrames(1);
    frames(1);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 100.0f);
}

TEST_F(EntityBarTest, KeepsInsideTheTopOfTheScreen) {
    EntityBar* bar = addBar();
    const float top = engine::Director::getInstance()->getWinSize().height;
    const float half = bar->getFrame()->getContentSize().height / 2;
    // Unlimited, the bar would sit at top - 50 + 80, which is 30 above the screen. It is held half
    // a frame height below the top, so its upper edge just touches.
    entity->setPosition(200, top - 50);
    frames(1);
    EXPECT_FLOAT_EQ(bar->getPositionY(), top - half);
    // Here the wanted height is top - 120, below the limit, so the bar follows the entity again.
    entity->setPosition(200, top - 200);
    frames(1);
    EXPECT_FLOAT_EQ(bar->getPositionY(), top - 200 + 80);
}

TEST_F(EntityBarTest, AnInvisibleEntityHidesItsBar) {
    EntityBar* bar = addBar();
    frames(1);
    entity->hp = 40;
    frames(2);
    EXPECT_TRUE(bar->isVisible());
    // The hit points stay at 40 throughout, so the bar comes back with the entity and needs no new
    // hit to show.
    entity->setVisible(false);
    frames(1);
    EXPECT_FALSE(bar->isVisible());
    entity->setVisible(true);
    frames(1);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(EntityBarTest, AnEntityAtNoHitPointsShowsAnEmptyBar) {
    EntityBar* bar = addBar();
    frames(1);
    entity->hp = 0;
    frames(2);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 0.0f);
    // Unclamped, -20 of 100 would give a fraction of -0.2; it has to be held at 0.
    entity->hp = -20;  // overkill reads as empty too
    frames(1);
    EXPECT_FLOAT_EQ(bar->getLastFraction(), 0.0f);
}

TEST_F(EntityBarTest, AnEntityWithoutMaximumNeverDividesByZero) {
    // Dividing 0 by 0 would give NaN. With no maximum the bar keeps the full fraction it was
    // created with and stays hidden.
    entity->maximum = 0;
    entity->hp = 0;
    EntityBar* bar = addBar();
    frames(5);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->getLastFraction(), 1.0f);
    EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 100.0f);
    EXPECT_FALSE(std::isnan(bar->getBar()->getPercentage()));
}

TEST_F(EntityBarTest, ABarThatHasNotEnteredFollowsButDoesNotReadHitPoints) {
    // The bar is never added to the scene. Its update still places it at (403, 180), but the drop
    // to 10 must leave fraction and fill untouched.
    EntityBar* bar = EntityBar::create(entity, EntityBar::LIFE);
    entity->hp = 10;
    bar->update(1.0f / 60.0f);
    EXPECT_EQ(bar->getPosition(), Vec2(403, 180));
    EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 100.0f);
    EXPECT_FLOAT_EQ(bar->getLastFraction(), 1.0f);
}

TEST_F(EntityBarTest, AnEntityThatGoesAwayLeavesItsBarHidden) {
    EntityBar* bar = addBar();
    frames(1);
    entity->hp = 40;
    frames(2);
    EXPECT_TRUE(bar->isVisible());
    // Leaving the scene drops the parent's reference, and the test clears its own pointer as well.
    // The bar still gets two updates and must hide, although the last hit points it saw were 40.
    entity->removeFromParent();
    entity = nullptr;
    frames(2);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(EntityBarTest, AStaminaBarStaysHidden) {
    EntityBar* bar = addBar(EntityBar::STAMINA);
    EXPECT_EQ(bar->getType(), EntityBar::STAMINA);
    frames(1);
    // The same drop would show a life bar, so only the type can keep this one hidden.
    entity->hp = 10;
    frames(3);
    EXPECT_FALSE(bar->isVisible());
}

}  // namespace
}  // namespace morvane

/*
 * Runs the animated menu background frame by frame and checks what it draws, plays, pays and asks
 * for. build() sets the effects level, starts an empty scene and puts a new layer in it; the tests
 * then step frames and read the results from counters and journals. Those are the pass counts of
 * the render targets, the audio journal, the player's coins and the calls made to the Java side.
 * Many checks are about timing, with 60 frames taken as one second. Blurring the menu stands for
 * another screen covering it, which must silence the layer without stopping its show.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GraphicsManager.h"
#include "characters/CharacterData.h"
#include "characters/CharacterSkeleton.h"
#include "data/IdleData.h"
#include "data/PlayerData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/JavaSideStandIn.h"
#include "menus/MenuBottomLayer.h"
#include "menus/MenuBottomLayerDummy.h"
#include "menus/MenuCoin.h"
#include "meta/BottomBar.h"
#include "meta/ChestConveyorBelt.h"
#include "tests/support/BundledGame.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using Dummy = MenuBottomLayer::Dummy;

// Counts the journal entries that begin with "play " and the given name. It is a prefix match, so
// a longer sound name with the same start is counted too.
size_t plays(const std::string& sound) {
    size_t count = 0;
    for (const std::string& entry : engine::AudioEngine::getInstance()->getJournal()) {
        count += entry.find("play " + sound) == 0;
    }
    return count;
}

class MenuBottomLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useBundledGame();
        GraphicsManager::getInstance()->preloadResources(ResourcesManager::MENU, true);
    }

    MenuBottomLayer* build(GraphicsManager::Performance level = GraphicsManager::LOW) {
        // The level has to be set before the layer is created, because the layer decides then
        // whether it gets a scene target. A second call in the same test starts a new scene and
        // moves the member to the new layer, so pointers taken from the first one are out of date.
        GraphicsManager::getInstance()->setPerformance(level);
        engine::Scene* scene = testsupport::runEmptyScene();
        layer = MenuBottomLayer::create();
        scene->addChild(layer);
        return layer;
    }

    int coins() const { return PlayerData::getInstance()->getMainCurrency(); }

    MenuBottomLayer* layer = nullptr;
};

TEST_F(MenuBottomLayerTest, TheDrawingPathFollowsTheBlurAndTheEffectsLevel) {
    build(GraphicsManager::LOW);
    EXPECT_EQ(layer->getSceneTarget(), nullptr) << "no scene target at the lowest level";
    testsupport::stepFrames(1);
    EXPECT_EQ(layer->getBlurTargetA()->getPassCount(), 0u) << "plain drawing";
    layer->addBlur();
    testsupport::stepFrames(1);
    // At the lowest level a blurred frame costs one pass in each of the two targets.
    EXPECT_EQ(layer->getBlurTargetA()->getPassCount(), 1u);
    EXPECT_EQ(layer->getBlurTargetB()->getPassCount(), 1u);
    EXPECT_EQ(layer->getBlurTargetB()->getSprite()->getColor(), engine::Color3B(100, 100, 100)) << "darkened";
    layer->removeBlur();
    testsupport::stepFrames(1);
    // The counters only add up, so an unchanged 1 after another frame means that plain drawing is
    // back.
    EXPECT_EQ(layer->getBlurTargetA()->getPassCount(), 1u);

    build(GraphicsManager::HIGH);
    ASSERT_NE(layer->getSceneTarget(), nullptr);
    testsupport::stepFrames(1);
    EXPECT_EQ(layer->getSceneTarget()->getPassCount(), 1u) << "the bloom chain";
    // This is a new layer whose counters start at zero, so the numbers are for one frame: one pass
    // for the scene and two in each blur target.
    EXPECT_EQ(layer->getBlurTargetA()->getPassCount(), 2u);
    EXPECT_EQ(layer->getBlurTargetB()->getPassCount(), 2u);
    EXPECT_TRUE(layer->getBarHost()->isVisible()) << "the bar is drawn sharp on top";
}

// The last bloom pass sets the glow and the radial blur; both menu programs read every one of them.
TEST_F(MenuBottomLayerTest, TheBloomProgramsDeclareEveryUniformTheLastPassSets) {
    const struct {
        GraphicsManager::Performance level;
        const char* program;
    } cases[] = {{GraphicsManager::HIGH, "shader_menu"}, {GraphicsManager::MEDIUM, "shader_menu_low"}};
    for (const auto& c : cases) {
        // A new capture for each round, made before the layer, so a complaint is laid to the right
        // program.
        testsupport::LogCapture log;
        build(c.level);
        // The last pass sets its uniforms while drawing, so a frame has to run before they can be
        // read.
        testsupport::stepFrames(1);
        ASSERT_NE(layer->getSceneTarget(), nullptr) << c.program;
        engine::Sprite* picture = layer->getSceneTarget()->getSprite();
        ASSERT_NE(picture->getProgramState(), nullptr) << c.program;
        EXPECT_EQ(picture->getProgram()->getName(), c.program);
        std::set<std::string> declared, set;
        for (const auto& uniform : picture->getProgram()->getDeclaredUniforms()) declared.insert(uniform.first);
        for (const auto& uniform : picture->getProgramState()->getUniforms()) set.insert(uniform.first);
        // Checks one direction only: a uniform that is set must be declared, while one that is
        // declared but not set passes.
        for (const std::string& name : set) EXPECT_TRUE(declared.count(name)) << c.program << " " << name;
        // Keeps the loop above from passing on an empty set.
        EXPECT_EQ(set.size(), 5u) << c.program;
        EXPECT_EQ(log.count("declares no uniform"), 0u) << c.program;
    }
}

TEST_F(MenuBottomLayerTest, EachCyclePaysOnceTwoSecondsAfterTheLastDummyBreaks) {
    // A fixed seed makes the show run the same way each time. The source is global, so it is taken
    // out again at the end.
    engine::random::setSeedSource([] { return uint64_t{42}; });
    const int before = coins();
    const int prize = IdleData::getInstance()->getMainCurrencyPerDummies();
    build();
    ASSERT_EQ(layer->getDummies().size(), 4u);
    Dummy* responder = nullptr;
    for (Dummy* dummy : layer->getDummies()) {
        if (dummy->isResponder()) {
            EXPECT_EQ(responder, nullptr) << "exactly one responder";
            responder = dummy;
        }
    }
    ASSERT_NE(responder, nullptr);
    // The pops start 0.2 s apart; the slashes once the last is 40 % into its pop.
    bool broken = false;
    int frames = 0;
    // The hero turning invisible marks the start of the slashes. The limit of 600 frames, ten
    // seconds, turns a show that never gets there into a failure instead of an endless loop.
    while (!broken && frames < 600) {
        testsupport::stepFrames(1);
        ++frames;
        broken = !layer->getHero()->isVisible();
    }
    ASSERT_TRUE(broken) << "the hero vanished into the slash run";
    // One second is enough for the slashes to break every dummy, but still short of the two
    // seconds the payment waits after the last break.
    testsupport::stepFrames(60);
    for (Dummy* dummy : layer->getDummies()) EXPECT_EQ(dummy->getSkeleton(), nullptr) << "every dummy broke";
    EXPECT_EQ(coins(), before) << "not yet";
    // Three seconds have now passed since the hero vanished. The last dummy broke within the first
    // of them, so its two-second wait is over by now.
    testsupport::stepFrames(120);
    EXPECT_EQ(coins(), before + prize);
    testsupport::stepFrames(600);
    EXPECT_GE(coins(), before + prize) << "later cycles pay too";
    // Only whole prizes may be added: with a prize of 5, two cycles give 10, and 10 % 5 is 0. The
    // divisor becomes 1 for a prize of 0, because a remainder by zero is undefined.
    EXPECT_EQ((coins() - before) % (prize > 0 ? prize : 1), 0);
    engine::random::setSeedSource(nullptr);
}

TEST_F(MenuBottomLayerTest, ABlurredMenuKeepsTheShowGoingSilently) {
    build();
    layer->addBlur();
    // Cleared after the blur is on, so sounds from building the layer don't count against it.
    engine::AudioEngine::getInstance()->clearJournal();
    bool slashed = false;
    for (int frame = 0; frame < 240; ++frame) {
        testsupport::stepFrames(1);
        // The hero is hidden for only part of a cycle, so every frame is looked at and a single
        // sighting is kept.
        slashed = slashed || !layer->getHero()->isVisible();
    }
    EXPECT_EQ(plays("sfx_dummy_pop"), 0u);
    EXPECT_EQ(plays("sfx_dummy_destroy"), 0u);
    EXPECT_EQ(plays("sfx_currency_main_rebound"), 0u);
    EXPECT_EQ(plays("sfx_land"), 0u);
    // Without this the silence could simply mean that the show had stopped.
    EXPECT_TRUE(slashed) << "the hero still slashes";
    layer->removeBlur();
    engine::AudioEngine::getInstance()->clearJournal();
    testsupport::stepFrames(240);
    // The two sounds are added because four seconds may catch either phase of the cycle first.
    EXPECT_GT(plays("sfx_dummy_pop") + plays("sfx_dummy_destroy"), 0u);
}

TEST_F(MenuBottomLayerTest, ConsecutiveBreaksAlternateTheCutSets) {
    std::vector<int> sets;
    // The sequence belongs to the class and not to one dummy, so starting at 1 needs a run in
    // which no dummy has broken yet.
    for (int i = 0; i < 5; ++i) sets.push_back(Dummy::nextCutSet());
    EXPECT_EQ(sets, (std::vector<int>{1, 2, 1, 2, 1}));
}

TEST_F(MenuBottomLayerTest, EveryFreshProcessStartsFromTheFirstCutSet) {
    // Each round takes three sets: two before the restart and one in the check. Without a reset
    // the first check would still see 1, after 1 and 2, but the second would come after 1, 2, 1,
    // 2, 1 and get 2.
    for (int restart = 0; restart < 3; ++restart) {
        Dummy::nextCutSet();
        Dummy::nextCutSet();
        testsupport::restartProcess();
        EXPECT_EQ(Dummy::nextCutSet(), 1) << "after restart " << restart + 1;
    }
}

TEST_F(MenuBottomLayerTest, ASlashTurnsTheHeroByTheTableOfOrientations) {
    const struct {
        int from, to;
        const char* trail;
        // A negative scale mirrors the hero. The size itself is 1.5 in each row, so only the sign
        // carries the turn.
        float rotation, heroScaleX;
    } cases[] = {{-1, 0, "horizontal", 0, 1.5f}, {-1, 3, "diagonal", 60, -1.5f}, {0, 2, "vertical", 90, -1.5f},
                 {2, 1, "diagonal", -60, -1.5f}, {3, 2, "horizontal", 0, 1.5f},  {1, 3, "vertical", -90, 1.5f}};
    for (const auto& row : cases) {
        const MenuBottomLayer::Slash slash = MenuBottomLayer::slashBetween(row.from, row.to);
        ASSERT_NE(slash.trail, nullptr);
        EXPECT_STREQ(slash.trail, row.trail) << row.from << row.to;
        EXPECT_EQ(slash.rotation, row.rotation) << row.from << row.to;
        EXPECT_EQ(slash.heroScaleX, row.heroScaleX) << row.from << row.to;
    }
    // A null trail is the answer for "no slash", so a caller has to test it before using the other
    // values.
    EXPECT_EQ(MenuBottomLayer::slashBetween(2, 2).trail, nullptr) << "never between one orientation";
}

TEST_F(MenuBottomLayerTest, ACoinStaysWithinItsSpeedsAndReboundsOffTheFloor) {
    build();
    MenuCoin* coin = MenuCoin::create(layer, 2.0f, 768.0f, 100.0f, 0.0f, 1024.0f);
    ASSERT_NE(coin, nullptr);
    layer->addChild(coin);
    // Speeds are given in coin heights per second, so the limits scale with the size of the coin.
    const float h = coin->getCoinHeight();
    ASSERT_GT(h, 0.0f);
    coin->setPosition(engine::Vec2(500.0f, 400.0f));
    coin->setVelocity(engine::Vec2(0.0f, 1000.0f * h));
    coin->update(1.0f / 60.0f);
    EXPECT_LE(coin->getVelocity().y, MenuCoin::MAX_RISE * h);
    coin->setVelocity(engine::Vec2(0.0f, -1000.0f * h));
    coin->update(1.0f / 60.0f);
    // Falling is negative, so the limit is a lower bound here.
    EXPECT_GE(coin->getVelocity().y, -MenuCoin::MAX_FALL * h);

    coin->setPosition(engine::Vec2(500.0f, 100.0f));
    coin->setVelocity(engine::Vec2(10.0f * h, -10.0f * h));
    // Gravity acts for the 1/60 s step before the coin meets the floor, and the rebound then turns
    // the speed round and halves it. With a GRAVITY of 60, for example, -10h becomes -11h and the
    // coin leaves at 5.5h.
    const float falling = -10.0f * h - MenuCoin::GRAVITY * h / 60.0f;
    coin->update(1.0f / 60.0f);
    EXPECT_NEAR(coin->getVelocity().y, -0.5f * falling, 1e-3f);
    // The sideways speed is cut twice in this one step, by the air and by the floor.
    EXPECT_NEAR(coin->getVelocity().x, 10.0f * h * MenuCoin::AIR_DRAG * MenuCoin::FLOOR_DRAG, 1e-3f);
    EXPECT_FLOAT_EQ(MenuCoin::reboundVolume(h + 2.0f, h), 1.0f);
    EXPECT_FLOAT_EQ(MenuCoin::reboundVolume(h, h), 0.25f);
}

TEST_F(MenuBottomLayerTest, ACloudLeavingTheLeftEdgeComesBackBeyondTheRight) {
    build();
    ASSERT_FALSE(layer->getClouds().empty());
    engine::Sprite* cloud = layer->getClouds().front();
    const float half = cloud->getBoundingBox().size.width * 0.5f;
    // Leaves just 0.01 of the cloud inside the left edge, so the slightest drift takes it out.
    cloud->setPositionX(-half + 0.01f);
    testsupport::stepFrames(2);
    // The cloud comes back with its left side at the layer's right edge, out of sight. The
    // tolerance, a thousandth of the width or about 1 in 1024, allows for the drift in the second
    // frame.
    EXPECT_NEAR(cloud->getPositionX(), layer->getContentSize().width + half, layer->getContentSize().width * 0.001f);
}

TEST_F(MenuBottomLayerTest, AnotherHeroShowsOnlyAtTheNextLanding) {
    build();
    CharacterSkeleton* first = layer->getHero();
    ASSERT_NE(first, nullptr);
    // changeCharacter() takes no argument, so the choice has to be stored before the call.
    NavigationManager::getInstance()->setCharacter(Card::CHARACTER_C2_02);
    layer->changeCharacter();
    EXPECT_EQ(layer->getHero(), first);
    layer->goIdle();
    // The hero is fetched again because a landing may put another skeleton in place; the pointer
    // in first must not be relied on from here.
    ASSERT_NE(layer->getHero(), nullptr);
    EXPECT_EQ(layer->getHero()->getCardId(), Card::CHARACTER_C2_02);
}

// The belt of free chests stands on the bar host at the layer's right edge, above the currency bar;
// it scrolls its arrows and belt through its displacement program, and hides with the shop locked.
TEST_F(MenuBottomLayerTest, TheChestBeltStandsAboveTheCurrencyBarAndHidesWithTheShop) {
    testsupport::LogCapture log;
    build();
    ChestConveyorBelt* belt = layer->getChestBelt();
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->getParent(), layer->getBarHost());
    const engine::Rect box = belt->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMaxX(), layer->getContentSize().width);
    BottomBar* currencies = BottomBar::getInstance();
    ASSERT_NE(currencies, nullptr);
    EXPECT_GT(box.getMinY(), currencies->getBoundingBox().getMaxY());
    // The belt's program has to have drawn before the log can show a uniform it lacks.
    testsupport::stepFrames(3);
    EXPECT_EQ(log.count("declares no uniform"), 0u);
    ScalableItem* chest = belt->getFrontChestButton();
    ASSERT_NE(chest, nullptr);
    const engine::Size size = chest->getContentSize();
    const engine::Vec2 shown = chest->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height));
    // The corners of the belt and the middle of the chest are both converted to world coordinates,
    // since the two nodes have different origins.
    const engine::Vec2 low = belt->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 high =
        belt->convertToWorldSpace(engine::Vec2(belt->getContentSize().width, belt->getContentSize().height));
    EXPECT_TRUE(engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y).containsPoint(shown))
        << "the front chest is drawn on the belt: " << shown.x << " " << shown.y;
    layer->enableChestConveyorBelt(false);
    EXPECT_FALSE(belt->isVisible());
    EXPECT_FALSE(layer->getDailyButton()->isEnabled());
    layer->enableChestConveyorBelt(true);
    EXPECT_TRUE(belt->isVisible());
}

// The readiness answer has one slot: a screen over the menu asking for its video must get it.
TEST_F(MenuBottomLayerTest, TheBeltAsksForItsVideoOnlyWhileNothingCoversTheMenu) {
    build();
    // Counts all the questions put to the Java side so far, so a test has to compare it with an
    // earlier reading.
    auto asks = [] { return testsupport::javaSide().journal().count("admob_is_ad_ready"); };
    size_t before = asks();
    // Two and a half seconds, which holds at least two questions at one a second.
    testsupport::stepFrames(150);
    EXPECT_GE(asks(), before + 2) << "about once a second";
    layer->addBlur();
    before = asks();
    // Three seconds would hold about three questions if the blur didn't stop them.
    testsupport::stepFrames(180);
    EXPECT_EQ(asks(), before) << "silent while covered";
    layer->removeBlur();
    // A little over one second, enough for one question once the menu is free again.
    testsupport::stepFrames(70);
    EXPECT_GT(asks(), before);
}

// The hero's scarf waves at 0.4 of the body's speed, also after a landing.
TEST_F(MenuBottomLayerTest, TheScarfWavesSlowerThanTheBody) {
    build();
    for (bool landed : {false, true}) {
        if (landed) {
            layer->goIdle();
            testsupport::stepFrames(240);
        }
        // Fetched in each round, because the landing may have replaced the skeleton.
        CharacterSkeleton* hero = layer->getHero();
        ASSERT_NE(hero, nullptr);
        // The scarf plays on a track of its own, which is what lets its speed differ from the
        // body's. The entry is null when nothing plays there.
        auto scarf = hero->getCurrent(hero->spineTrackScarf());
        ASSERT_NE(scarf, nullptr) << landed;
        EXPECT_FLOAT_EQ(scarf->getTimeScale(), MenuBottomLayer::SCARF_TIME_SCALE) << landed;
    }
}

}  // namespace
}  // namespace morvane

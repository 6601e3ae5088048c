/*
 * Plays the end-of-level victory show in a complete run and checks, tick by tick, what it
 * collects, draws and counts. A test opens the run, starts it, hands the hero's state machine a
 * victory state, and then advances the harness by a fixed number of ticks between checks. Progress
 * is read from outside: the state's slash count, the scene's count of finished shows, and the
 * child counts of the effect and shadow layers. The tick numbers are tied to the show's timing at
 * 60 ticks a second, so a change of pace moves the points at which the checks hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/GraphicsManager.h"
#include "app/StateMachine.h"
#include "characters/Character.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CharacterStateVictory.h"
#include "characters/CollectibleThrown.h"
#include "characters/SpineCache.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "run/GameScene.h"
#include "tests/support/HeroRun.h"
#include "ui/ShadowLayer.h"

using morvane::CharacterStateVictory;
using testsupport::HeroRun;

namespace {

constexpr int COIN = 46;
constexpr int GEM = 47;

// A hero run plus the victory state under test. The pointer stays null until a test sets it,
// either through win() or by hand when the hero must first be swapped or transformed.
struct Victory : HeroRun {
    CharacterStateVictory* victory = nullptr;

    // The pick-ups are added before the state is set, so that the landing finds something to
    // collect. Without them the loop over the collectibles in the first test could pass without
    // checking anything.
    void win() {
        open();
        startRunning();
        for (const int type : {COIN, GEM}) {
            morvane::ActionEntity* pickUp = morvane::ActionEntity::createWithType(type);
            layer->getEntityLayer()->addEntity(pickUp, 0, -1);
            pickUp->setPosition(900.0f, 400.0f);
        }
        victory = CharacterStateVictory::createWithActor(hero);
        hero->getStateMachine()->setState(victory);
    }
    int shows() const { return scene->getVictoryShowsFinished(); }
};

}  // namespace

TEST(VictoryTest, TheSwordmanLandsCollectsEverythingAndEndsWithTheFruitOnce) {
    Victory run;
    run.win();
    run.harness.run(2);
    ASSERT_TRUE(run.victory->getHasLanded());
    // Two ticks are enough for the landing, and from then on each collectible must be flying to
    // the hero by itself.
    for (morvane::ActionEntity* pickUp : run.layer->getEntityLayer()->getCollectibles())
        EXPECT_TRUE(dynamic_cast<morvane::CollectibleThrown*>(pickUp)->isAutoCollecting()) << pickUp->getType();
    run.harness.run(2);
    EXPECT_FLOAT_EQ(run.hero->getSkeleton()->getTimeScale(), CharacterStateVictory::TIME_FACTOR)
        << "the hero's own step keeps the show's pace";
    EXPECT_EQ(run.shows(), 0);
    run.harness.run(200);
    EXPECT_EQ(run.shows(), 1) << "a second after the pieces start to fall";
    EXPECT_EQ(run.victory->getSlashCount(), 4);
    // By now more than 800 ticks have passed. A second ending, from a late event or from the
    // watchdog, would raise the count to 2.
    run.harness.run(600);
    EXPECT_EQ(run.shows(), 1) << "exactly once, the watchdog too";
}

// The fruit show's four "SLASH" events: the first two and the fourth show their cuts (each a picture,
// its copy and the cut line), the third none.
TEST(VictoryTest, TheFruitShowCutsOnTheFirstSecondAndFourthSlash) {
    Victory run;
    run.win();
    // Holds references and not bare pointers: a node that has left the layer stays alive, so its
    // address can't be reused by a new node and be mistaken for one already seen.
    std::vector<engine::RefPtr<engine::Node>> seen;
    // Each new cut picture with the number of "SLASH" events so far.
    std::vector<std::pair<std::string, int>> cuts;
    // One tick at a time, so each new picture is paired with the slash count of the tick in which
    // it appeared. The 600 tick limit makes a show that never ends fail at the check below instead
    // of looping forever.
    for (int frame = 0; frame < 600 && run.shows() == 0; ++frame) {
        run.harness.run(1);
        for (engine::Node* child : run.layer->getFrontFXLayer()->getChildren()) {
            if (std::any_of(seen.begin(), seen.end(), [child](const auto& node) { return node.get() == child; }))
                continue;
            seen.emplace_back(child);
            const auto* sprite = dynamic_cast<engine::Sprite*>(child);
            const std::string frameName = sprite ? sprite->getSpriteFrameName() : "";
            // rfind with position 0 tests the prefix only. Nodes that aren't sprites have an empty
            // name and are dropped here as well.
            if (frameName.rfind("cfx_slash_0", 0) != 0) continue;
            // A cut's copy arrives under the same slash count as its picture, so only the first of
            // them is recorded. A third slash that showed a cut would add an entry with 3 and fail
            // the comparison.
            if (cuts.empty() || cuts.back().second != run.victory->getSlashCount())
                cuts.emplace_back(frameName, run.victory->getSlashCount());
        }
    }
    EXPECT_EQ(run.shows(), 1);
    EXPECT_EQ(run.victory->getSlashCount(), 4);
    EXPECT_EQ(cuts, (std::vector<std::pair<std::string, int>>{
                        {"cfx_slash_02.png", 1}, {"cfx_slash_03.png", 2}, {"cfx_slash_01.png", 4}}));
}

TEST(VictoryTest, AShowWhoseClosingEventNeverComesIsEndedByTheWatchdog) {
    Victory run;
    run.win();
    run.harness.run(2);
    // As if the skeleton had lost its events.
    run.hero->getSkeleton()->setEventListener(nullptr);
    // Seconds turned into ticks. Two ticks have already run, so the first check falls 8 ticks
    // before the limit (2 + watchdog - 10) and the second one 12 ticks after it.
    const int watchdog = static_cast<int>(CharacterStateVictory::WATCHDOG_TIME * 60.0f);
    run.harness.run(watchdog - 10);
    EXPECT_EQ(run.shows(), 0);
    run.harness.run(20);
    EXPECT_EQ(run.shows(), 1);
}

TEST(VictoryTest, TheSaiwomansDummyTakesHerSaisAndTheShowEndsWithHerVictory) {
    Victory run;
    run.open();
    // The run loads the chosen hero's skeleton only.
    morvane::GraphicsManager::getInstance()->preloadSpine(morvane::CharacterSkeleton::SKELETON_SAIWOMAN, "");
    auto* saiwoman = dynamic_cast<morvane::Character*>(morvane::ActionEntity::createWithType(3));
    ASSERT_NE(saiwoman, nullptr);
    // The swap happens between open() and startRunning(), so the run starts with her as its hero.
    // run.hero is updated too, since the fixture's helpers work through it.
    run.hero->removeFromParentAndCleanup(true);
    run.layer->addCharacter(saiwoman);
    run.hero = saiwoman;
    run.startRunning();
    const size_t before = run.layer->getFrontFXLayer()->getChildrenCount();
    run.victory = CharacterStateVictory::createWithActor(saiwoman);
    saiwoman->getStateMachine()->setState(run.victory);
    run.harness.run(30);
    EXPECT_EQ(run.layer->getFrontFXLayer()->getChildrenCount(), before + 1) << "the dummy";
    run.harness.run(20);
    EXPECT_GE(run.layer->getFrontFXLayer()->getChildrenCount(), before + 2) << "her sais over it";
    EXPECT_EQ(run.shows(), 0);
    // This brings the total to 30 + 20 + 70 = 120 ticks, two seconds after the state was set.
    run.harness.run(70);
    EXPECT_EQ(run.victory->getSlashCount(), 2) << "two throws";
    EXPECT_EQ(run.shows(), 1) << "the victory animation has completed after the dummy";
    run.harness.run(600);
    EXPECT_EQ(run.shows(), 1);
}

// The bird comes down with a shadow under it (a flying level has none), its dash dust on the way
// (at 0.4 of the 0.8 s landing), then jumps with a step dust at each of its two hops, and the jump's
// end ends the show, long before the watchdog.
TEST(VictoryTest, TheBirdLandsWithItsShadowAndDustsAndItsJumpEndsTheShow) {
    Victory run;
    run.open();
    run.startRunning();
    morvane::SpineCache::getInstance()->addSkeletonData(morvane::CharacterSkeleton::SKELETON_BIRD, "");
    run.hero->becomeBird(0.0f);
    run.harness.run(1);
    morvane::FXLayer* front = run.layer->getFrontFXLayer();
    morvane::FXLayer* back = run.layer->getBackFXLayer();
    morvane::ShadowLayer* shadows = run.layer->getShadowLayer();
    const auto shadowed = [shadows, &run] {
        const auto& all = shadows->getShadows();
        return std::count_if(all.begin(), all.end(),
                             [&run](engine::Sprite* shadow) { return shadow->getUserObject() == run.hero; });
    };
    // Takes away any shadow the hero already has, so the count of 1 after setState proves that
    // entering the state adds it.
    shadows->removeShadowForCollisionNode(run.hero);
    const size_t frontBefore = front->getChildrenCount();
    run.victory = CharacterStateVictory::createWithActor(run.hero);
    run.hero->getStateMachine()->setState(run.victory);
    EXPECT_EQ(shadowed(), 1);
    // 0.4 of 0.8 s is 0.32 s, or 19.2 ticks: after 18 ticks there is no dust yet, after 20 there
    // is.
    run.harness.run(18);
    EXPECT_EQ(front->getChildrenCount(), frontBefore);
    run.harness.run(2);
    EXPECT_EQ(front->getChildrenCount(), frontBefore + 1) << "the dash dust";
    int dusts = 0;
    size_t shown = back->getChildrenCount();
    for (int frame = 0; frame < 120; ++frame) {
        run.harness.run(1);
        // Counts the ticks in which the layer grew, not its size at the end, because a dust may
        // have been removed again by then. Two dusts born in the same tick would count as one.
        dusts += back->getChildrenCount() > shown ? 1 : 0;
        shown = back->getChildrenCount();
    }
    EXPECT_EQ(dusts, 2);
    EXPECT_EQ(run.shows(), 1);
}

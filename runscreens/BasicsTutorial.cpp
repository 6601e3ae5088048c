/*
 * Runs the basics lesson as a table of steps: perform() picks the function for an index, and that
 * function sets up hints and bubbles, then returns. The waiting is left to the callbacks given to
 * Kit::watch, which compare the run's state with a goal and call endStep(false) once it is met.
 * The step functions keep no state of their own between steps, so what has to outlast a step lives
 * in the manager or the run.
 */
#include "runscreens/BasicsTutorial.h"

#include <iterator>
#include <string>

#include "runscreens/TutorialManager.h"
#include "runscreens/TutorialRun.h"
#include "runscreens/TutorialStepKit.h"
#include "runscreens/TutorialStepLayer.h"
#include "ui/SpeechBubble.h"
#include "ui/SwallowTouchesLayer.h"

namespace morvane {
namespace {

using Kit = TutorialStepKit;

constexpr AEClassification::Type kSushi = 48;
constexpr AEClassification::Type kBurstOfLives = 49;
constexpr AEClassification::Type kSoup = 52;
constexpr AEClassification::Type kBarrel = 63;
constexpr AEClassification::Type kDummy = 65;

// A move to make: its hint, its text and the hero state that shows it made.
struct Move {
    const char* ftue;
    int gesture;
    // The double jump uses the same gesture 0 as the jump and differs from it by this flag.
    bool twice;
    const char* text;
    const char* schedule;
    // Compared for equality with getHeroStateType(), so passing through another state does not end
    // the step.
    int state;
};

void waitForMove(TutorialManager* manager, const Move& move) {
    Kit::ftue(move.ftue);
    manager->gestureAnimation(move.gesture, false, move.twice);
    Kit::addBubble(manager->getStepLayer(), move.text);
    // The callback outlives this call, so it captures the plain number and not the reference to
    // move.
    const int state = move.state;
    Kit::watch(manager, move.schedule, [state](TutorialManager* m, TutorialRun& run) {
        if (run.getHeroStateType() == state) m->endStep(false);
    });
}

void confirm(TutorialManager* manager, const char* ftue) {
    Kit::ftue(ftue);
    manager->confirmationStep(TutorialManager::tutorialBubbleConfig());
}

void sushi(TutorialManager* manager) {
    const std::string key = "TUTORIAL_SUSHI %d";
    Kit::ftue("Tutorial_Sushi_Start");
    GameLabel* counter = Kit::addCounterBubble(manager->getStepLayer(), key, BasicsTutorial::SUSHI_TO_COLLECT);
    // Sushi taken before the step count too.
    Kit::watch(manager, "SUSHIES_SCHEDULE", [counter, key](TutorialManager* m, TutorialRun& run) {
        // With one sushi already taken, the first check changes the counter from the 4 it was
        // created with to 3. Several can be taken between two checks, which makes remaining
        // negative, hence the <= 0 test below.
        const int remaining = BasicsTutorial::SUSHI_TO_COLLECT - run.countCollected(kSushi);
        Kit::setCount(counter, key, remaining);
        if (remaining <= 0) m->endStep(false);
    });
}

void strikes(TutorialManager* manager, TutorialRun& run) {
    const std::string key = "TUTORIAL_DUMMY_SLASH %d";
    Kit::ftue("Tutorial_Strike_Start");
    manager->gestureAnimation(5, false, false);
    // Only strikes: touches on the left half go nowhere.
    SwallowTouchesLayer* swallow = SwallowTouchesLayer::create();
    // Without the layer the step still runs, only with the left half left open to touches.
    if (swallow) {
        swallow->setSwallowType(SwallowTouchesLayer::LEFT_HALF);
        manager->getStepLayer()->addChild(swallow);
    }
    manager->dummyHitOrientation = 0;
    // Progress made before the step counts towards the three: with before at 1 the counter opens
    // at 2, and the step ends when progress reaches 3. Inside the callback, before only tells
    // whether anything was struck during this step.
    const int before = run.getMissionProgress();
    GameLabel* counter =
        Kit::addCounterBubble(manager->getStepLayer(), key, BasicsTutorial::DUMMIES_TO_STRIKE - before);
    Kit::watch(manager, "DUMMIES_SCHEDULE", [counter, key, before](TutorialManager* m, TutorialRun& r) {
        const int progress = r.getMissionProgress();
        if (progress > before) Kit::ftue("Tutorial_Strike_1");
        const int remaining = BasicsTutorial::DUMMIES_TO_STRIKE - progress;
        Kit::setCount(counter, key, remaining);
        if (remaining <= 0) m->endStep(false);
    });
}

// Barrels to smash while big, one at once and then one every 200 m of the whole process; the step
// ends when the power wears off.
void whileBig(TutorialManager* manager, TutorialRun& run) {
    // The next mark is set from where the barrel was actually spawned, not from a fixed grid: a
    // spawn at 350 m sets it to 550, and if the next check past it comes at 553 m, the one after
    // is 753.
    if (manager->nextBarrelDistance < run.getDistance()) {
        run.spawnBeyondWindow(kBarrel);
        manager->nextBarrelDistance = run.getDistance() + BasicsTutorial::BARREL_EVERY_METERS;
    }
    if (run.getHeroPower() == 0) manager->endStep(false);
}

// A soup is brought until one is taken; then the big power's own text and its barrels.
void bigPower(TutorialManager* manager) {
    Kit::ftue("Tutorial_Gigant_Start");
    SpeechBubble* first = Kit::addBubble(manager->getStepLayer(), "TUTORIAL_POWER_01");
    // The bubble belongs to the step layer and may be gone before the callback needs it; the weak
    // reference then yields null and the removal is skipped.
    engine::WeakRef<SpeechBubble> firstBubble(first);
    Kit::watch(manager, "POWERS_INSTANTIATE_SCHEDULE", [firstBubble](TutorialManager* m, TutorialRun& run) {
        const int collected = run.countCollected(kSoup);
        // A soup is spawned only while the run counts none, so repeated checks do not pile them up
        // and a missed one is replaced.
        if (collected == 0) {
            if (run.countCollectibles(kSoup) == 0) run.spawnBeyondWindow(kSoup);
            return;
        }
        if (SpeechBubble* bubble = firstBubble.get()) bubble->removeFromParentAndCleanup(true);
        Kit::addBubble(m->getStepLayer(), "TUTORIAL_POWER_02");
        TutorialStepLayer* layer = m->getStepLayer();
        // This watch has to stop here: its next check would find the soup still counted, add the
        // second bubble again and start another whileBig watch. The captured bubble is not used
        // past this point.
        layer->unschedule("POWERS_INSTANTIATE_SCHEDULE");
        Kit::watch(m, "POWERS_SCHEDULE", whileBig);
    });
}

const Move kJump{"Tutorial_Jump_Start", 0, false, "TUTORIAL_JUMP", "JUMP_SCHEDULE", TutorialRun::JUMPING};
const Move kDoubleJump{"Tutorial_DoubleJump_Start", 0, true, "TUTORIAL_DOUBLE_JUMP", "DOUBLE_JUMP_SCHEDULE",
                       TutorialRun::DOUBLE_JUMPING};
const Move kSlide{"Tutorial_Slide_Start", 2, false, "TUTORIAL_SLIDE", "SLIDE_SCHEDULE", TutorialRun::SLIDING};

using Step = void (*)(TutorialManager* manager, TutorialRun& run);

// By step index; every step past the table ends the tutorial.
const Step kSteps[] = {
    [](TutorialManager* m, TutorialRun&) { Kit::holdInputForASecond(m); },
    [](TutorialManager* m, TutorialRun&) { waitForMove(m, kJump); },
    [](TutorialManager* m, TutorialRun&) { confirm(m, "Tutorial_Jump_End"); },
    [](TutorialManager* m, TutorialRun&) { waitForMove(m, kDoubleJump); },
    [](TutorialManager* m, TutorialRun&) { confirm(m, "Tutorial_DoubleJump_End"); },
    [](TutorialManager* m, TutorialRun&) { waitForMove(m, kSlide); },
    [](TutorialManager* m, TutorialRun&) { confirm(m, "Tutorial_Slide_End"); },
    [](TutorialManager* m, TutorialRun&) { sushi(m); },
    [](TutorialManager* m, TutorialRun& run) {
        confirm(m, "Tutorial_Sushi_End");
        // Every burst goes, but sushi inside the action window stays.
        run.removeAllEntitiesWithType(kBurstOfLives, ActionEntity::REMOVED);
        run.removeAllEntitiesOutsideActionWindow(kSushi);
    },
    [](TutorialManager* m, TutorialRun& run) { strikes(m, run); },
    [](TutorialManager* m, TutorialRun& run) {
        confirm(m, "Tutorial_Strike_End");
        run.removeAllEntitiesOutsideActionWindow(kDummy);
    },
    [](TutorialManager* m, TutorialRun&) { bigPower(m); },
    [](TutorialManager* m, TutorialRun&) { confirm(m, "Tutorial_Gigant_End"); },
    [](TutorialManager* m, TutorialRun&) { m->endStep(false); },
    [](TutorialManager* m, TutorialRun&) { m->endStep(false); },
};
// Fifteen entries for 16 steps: indices 0 to 14 run a function, and index 15 reaches end() through
// the range check in perform().
static_assert(std::size(kSteps) == BasicsTutorial::STEPS - 1, "the last step ends the tutorial");

}  // namespace

void BasicsTutorial::perform(TutorialManager* manager, int index) {
    // The local shared pointer keeps the run alive while the step function works on a plain
    // reference to it.
    std::shared_ptr<TutorialRun> run = manager->getRun();
    if (!run || index < 0 || index >= int(std::size(kSteps))) return manager->end();
    kSteps[index](manager, *run);
}

}  // namespace morvane

/*
 * Runs the flight lesson as a table of step functions picked by index. Most steps set up a
 * gesture, a bubble or a marker and hand Kit::watch a check that ends the step once the player has
 * done what was asked; confirmation steps sit between some of them. Steps share state through the
 * run: the swipe locks set by the first flying step last until the lane changes release them. The
 * interface hidden in the first step comes back in the finishing one.
 */
#include "runscreens/FlightTutorial.h"

#include <iterator>
#include <string>

#include "app/LocalizableManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "run/GameLayer.h"
#include "runscreens/TutorialManager.h"
#include "runscreens/TutorialRun.h"
#include "runscreens/TutorialStepKit.h"
#include "runscreens/TutorialStepLayer.h"
#include "ui/GameLabel.h"

namespace morvane {
namespace {

using Kit = TutorialStepKit;
using engine::Vec2;

constexpr float kMarkerPulseSeconds = 0.2f;

void confirm(TutorialManager* manager) { manager->confirmationStep(TutorialManager::tutorialBubbleConfig()); }

// "TUTORIAL_FLIGHT_HERE", pulsing at the flight limit the hero is to reach.
void addMarker(TutorialManager* manager, float x) {
    TutorialStepLayer* layer = manager->getStepLayer();
    GameLabel* marker = GameLabel::create(LocalizableManager::getInstance()->getStringForKey("TUTORIAL_FLIGHT_HERE"),
                                          GameLabel::Config(0.7f));
    // Without a label or a step layer there is just no marker; the step can still be completed,
    // since it depends on the line and not on this text.
    if (!marker || !layer) return;
    marker->setGlow(true);
    layer->addChild(marker);
    marker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kMarkerPulseSeconds, 0.95f), engine::ScaleTo::create(kMarkerPulseSeconds, 1.0f))));
    // Stands at the limit itself, while the line to cross lies five metres before it, so the hero
    // completes the step before reaching the text.
    marker->setPosition(x, 0.5f * layer->getContentSize().height);
    marker->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    marker->setLineHeightWithFactor(0.7f);
}

// Flying forward (holding) past a line short of the front limit, or back (lifting) past one short of
// the rear limit.
void flyTo(TutorialManager* manager, TutorialRun& run, bool forward) {
    manager->gestureAnimation(forward ? 11 : 13, true, false);
    // Locks both swipes so the hero stays in its lane while learning to fly forward. The backward
    // step comes next and relies on the same locks, so it doesn't set them again.
    if (forward) {
        run.setPreventSwipeUp(true);
        run.setPreventSwipeDown(true);
    }
    const float limit = forward ? run.getMaxFlightX() : run.getMinFlightX();
    // The inset points back toward the middle from either end. If five metres were 100 units, a
    // front limit of 800 would put the line at 700, passed at x >= 700, and a rear limit of 200
    // would put it at 300, passed at x <= 300.
    const float line =
        Kit::metersFrom(limit, forward ? -FlightTutorial::LINE_INSET_METERS : FlightTutorial::LINE_INSET_METERS);
    manager->addLine(line, true);
    Kit::addBubble(manager->getStepLayer(), forward ? "TUTORIAL_FLIGHT" : "TUTORIAL_FLIGHT_REVERSE");
    addMarker(manager, limit);
    Kit::watch(manager, forward ? "FLIGHT_SCHEDULE" : "FLIGHT_REVERSE_SCHEDULE",
               [forward, line](TutorialManager* m, TutorialRun& r) {
                   const float x = r.getHeroX();
                   if (forward ? x >= line : x <= line) m->endStep(false);
               });
}

// One lane change the way shown; afterwards swipe up is held back again after the climb, and both
// are let go after the dive.
void changeLane(TutorialManager* manager, TutorialRun& run, bool up) {
    manager->gestureAnimation(up ? 6 : 7, true, false);
    if (up) run.setPreventSwipeUp(false);
    else run.setPreventSwipeDown(false);
    // The starting lane is remembered and any other lane ends the step. The direction needs no
    // test, because the opposite swipe is still locked.
    const int lane = run.getFlightLane();
    Kit::addBubble(manager->getStepLayer(), up ? "TUTORIAL_FLIGHT_SWIPE_UP" : "TUTORIAL_FLIGHT_SWIPE_DOWN");
    Kit::watch(manager, "SLIDE_SCHEDULE", [up, lane](TutorialManager* m, TutorialRun& r) {
        if (r.getFlightLane() == lane) return;
        // After the climb `up` is true, so swiping up is locked again and the dive step can only
        // go down. After the dive it is false, and the next line frees the other swipe as well.
        r.setPreventSwipeUp(up);
        if (!up) r.setPreventSwipeDown(false);
        m->endStep(false);
    });
}

// Behind the hero, reaching from it to the window's right edge.
engine::Sprite* addCrosshair(TutorialRun& run) {
    engine::Node* hero = run.getHero();
    engine::Sprite* crosshair = engine::Sprite::createWithSpriteFrameName(FlightTutorial::CROSSHAIR_FRAME);
    // A missing frame or one without width would make the scale below divide by nothing useful, so
    // the step then runs without a crosshair.
    if (!hero || !crosshair || crosshair->getContentSize().width <= 0.0f) return nullptr;
    hero->addChild(crosshair, -1);
    crosshair->setScale((GameLayer::ActionWindow().size.width - run.getMinFlightX()) /
                        crosshair->getContentSize().width);
    // Measured after scaling, since the offset needs the size on screen. With a window 1000 wide,
    // a rear limit of 200 and a frame 400 wide, the scale is 2, the width 800 and the centre 400
    // to the right of the hero's collision centre.
    const engine::Size size = crosshair->getBoundingBox().size;
    crosshair->setPosition(run.getHeroCollisionCentre() + Vec2(0.5f * size.width, 0.2f * size.height));
    return crosshair;
}

void autofire(TutorialManager* manager, TutorialRun& run) {
    const std::string key = "TUTORIAL_FLIGHT_AUTOFIRE %d";
    GameLabel* counter = Kit::addCounterBubble(manager->getStepLayer(), key, FlightTutorial::KILLS_TO_MAKE);
    engine::WeakRef<engine::Sprite> crosshair(addCrosshair(run));
    Kit::watch(manager, "SUSHIES_SCHEDULE", [counter, key, crosshair](TutorialManager* m, TutorialRun& r) {
        // With two kills recorded the bubble shows 1. The test below accepts zero or less, so
        // several kills between two checks still end the step.
        const int remaining = FlightTutorial::KILLS_TO_MAKE - r.countKills();
        Kit::setCount(counter, key, remaining);
        if (remaining > 0) return;
        // The crosshair hangs on the hero and not on the step layer, so it has to be removed here.
        // The weak reference covers a sprite that was never made or has already gone.
        if (engine::Sprite* sprite = crosshair.get()) sprite->removeFromParentAndCleanup(true);
        m->endStep(false);
    });
}

void firstDelay(TutorialManager* manager, TutorialRun& run) {
    run.changeInterfaceVisibility(false, true);
    Kit::holdInputForASecond(manager);
}

// Restores the interface hidden by firstDelay and records the tutorial as done before ending it.
void finish(TutorialManager* manager, TutorialRun& run) {
    run.changeInterfaceVisibility(true, true);
    manager->setTutorialDone(TutorialManager::FLIGHT);
    manager->end();
}

using Step = void (*)(TutorialManager* manager, TutorialRun& run);

// By step index; every step past the table finishes the tutorial.
const Step kSteps[] = {
    firstDelay,
    [](TutorialManager* m, TutorialRun& run) { flyTo(m, run, true); },
    [](TutorialManager* m, TutorialRun& run) { flyTo(m, run, false); },
    [](TutorialManager* m, TutorialRun&) { confirm(m); },
    [](TutorialManager* m, TutorialRun& run) { changeLane(m, run, true); },
    [](TutorialManager* m, TutorialRun&) { confirm(m); },
    [](TutorialManager* m, TutorialRun& run) { changeLane(m, run, false); },
    [](TutorialManager* m, TutorialRun&) { confirm(m); },
    autofire,
    [](TutorialManager* m, TutorialRun&) { confirm(m); },
};
// The table holds 10 steps, 0 to 9, and index 10 is the finishing one, which makes 11. Adding a
// step means raising STEPS too.
static_assert(std::size(kSteps) == FlightTutorial::STEPS - 1, "the last step finishes the tutorial");

}  // namespace

// The local shared pointer keeps the run alive while the step uses it. Without a run the tutorial
// ends but is not marked done here; an index outside the table, negative ones included, finishes
// it normally.
void FlightTutorial::perform(TutorialManager* manager, int index) {
    std::shared_ptr<TutorialRun> run = manager->getRun();
    if (!run) return manager->end();
    if (index < 0 || index >= int(std::size(kSteps))) return finish(manager, *run);
    kSteps[index](manager, *run);
}

}  // namespace morvane

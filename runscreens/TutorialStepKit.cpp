/*
 * Gives the in-run tutorial steps their bubbles, counters, per-frame watches and first delay.
 * Bubbles and schedules are put on the step layer, so they go when nextStep replaces it. A watch
 * is handed the manager and the run each frame, so it can read the run's state and end the step
 * through the manager.
 */
#include "runscreens/TutorialStepKit.h"

#include "app/LocalizableManager.h"
#include "app/ScreenMetrics.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "platform/AnalyticsManager.h"
#include "runscreens/TutorialManager.h"
#include "runscreens/TutorialRun.h"
#include "runscreens/TutorialStepLayer.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/SpeechBubble.h"

namespace morvane {
namespace {

constexpr float kFirstDelaySeconds = 1.0f;

SpeechBubble* addBubbleWith(engine::Layer* stepLayer, GameLabel* label) {
    if (!stepLayer || !label) return nullptr;
    SpeechBubble* bubble = SpeechBubble::create(label, TutorialManager::tutorialBubbleConfig());
    if (!bubble) return nullptr;
    stepLayer->addChild(bubble);
    setPositionWithPadding(bubble, engine::Vec2(0, 0), true, PaddingRelative::TOP);
    return bubble;
}

std::string counterText(const std::string& key, int count) {
    return LocalizableManager::getInstance()->getFormattedStringForKey(key, {count});
}

}  // namespace

SpeechBubble* TutorialStepKit::addBubble(engine::Layer* stepLayer, const std::string& key) {
    return addBubbleWith(stepLayer, GameLabel::create(LocalizableManager::getInstance()->getStringForKey(key),
                                                      TutorialManager::stepLabelConfig()));
}

GameLabel* TutorialStepKit::addCounterBubble(engine::Layer* stepLayer, const std::string& key, int count) {
    GameLabel* counter = GameLabel::create("", TutorialManager::stepLabelConfig());
    if (!counter) return nullptr;
    // The text is filled in before the bubble is built round the label. The returned label is what
    // later setCount calls need.
    setCount(counter, key, count);
    addBubbleWith(stepLayer, counter);
    return counter;
}

void TutorialStepKit::setCount(GameLabel* counter, const std::string& key, int count) {
    if (counter) counter->setString(counterText(key, count));
}

void TutorialStepKit::watch(TutorialManager* manager, const std::string& key, Watch watch) {
    engine::Layer* layer = manager->getStepLayer();
    if (!layer) return;
    // The schedule keeps its own copy of `watch` and runs until the layer goes or endStep(true)
    // clears the layer's callbacks. The run is locked afresh in each call, so the schedule itself
    // never keeps it alive between frames.
    layer->schedule(
        [manager, watch = std::move(watch)](float) {
            // The run goes with its scene, and the step layer with it; a run that is gone stops nothing.
            if (std::shared_ptr<TutorialRun> run = manager->getRun()) watch(manager, *run);
        },
        key);
}

void TutorialStepKit::holdInputForASecond(TutorialManager* manager) {
    manager->afterDelay(kFirstDelaySeconds, [manager](TutorialStepLayer*) { manager->endStep(false); });
}

void TutorialStepKit::ftue(const std::string& step) { AnalyticsManager::getInstance()->sendFtueEvent(step); }

// With 32 points to the metre, 5 metres from x = 100 gives 100 + 160 = 260; a negative `meters`
// goes left.
float TutorialStepKit::metersFrom(float x, float meters) { return x + meters * getPTMRatio(); }

}  // namespace morvane

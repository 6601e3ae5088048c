/*
 * Runs one tutorial at a time as a chain of numbered steps and keeps the done flags in the data
 * store. start sets the state and calls nextStep, which swaps in a fresh step layer and hands the
 * step to TutorialSteps; whatever ends that step comes back through endStep to nextStep. The chain
 * stops in end, or in stepLayerLost when the host scene takes the layer away. Both clear running,
 * and nextStep does nothing without it, so a late call has no effect on a stopped tutorial.
 */
#include "runscreens/TutorialManager.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/GameFlow.h"
#include "app/GraphicsManager.h"
#include "app/LocalizableManager.h"
#include "app/Utilities.h"
#include "data/DataManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "runscreens/TutorialHints.h"
#include "runscreens/TutorialSpawnGate.h"
#include "runscreens/TutorialStepLayer.h"
#include "runscreens/TutorialSteps.h"
#include "ui/BubbleLayer.h"
#include "ui/FullscreenMask.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

TutorialManager* instance = nullptr;

DataManager* store() { return DataManager::getInstance(); }

using engine::Vec2;

// The tick takes 1.25 + 0.25 = 1.5 seconds in all and the next step starts only after it, so these
// two also set the pause after a confirmed step.
constexpr float kTickInSeconds = 1.25f;
constexpr float kTickOutSeconds = 0.25f;
constexpr float kTickStartScale = 4.0f;
constexpr float kTickRestScale = 2.0f;
constexpr float kCloudPopSeconds = 0.5f;
constexpr float kCloudElasticPeriod = 0.3f;
constexpr float kCloudFadeSeconds = 0.25f;
constexpr float kCloudShowSeconds = 0.5f;
constexpr const char* kCloudSaveFrame = "cloud_save.png";
constexpr const char* kCloudOkFrame = "cloud_ok.png";
constexpr const char* kCloudFailFrame = "cloud_fail.png";

void placeAtTop(engine::Node* node) { setPositionWithPadding(node, Vec2(0, 0), true, PaddingRelative::TOP); }

// The saved icon floats a moment before it fades; the failed one fades at once.
void answerCloudIcon(engine::Sprite* icon, bool saved) {
    icon->setSpriteFrame(saved ? kCloudOkFrame : kCloudFailFrame);
    if (saved) {
        // The frame is swapped first, so the distance is a fifth of the new picture's height as
        // now scaled: 20 for a box 100 high. The saved icon is gone after 0.5 + 0.25 = 0.75
        // seconds.
        Utilities::floatingAction(icon, 0.2f * icon->getBoundingBox().size.height, 0.1f);
        icon->runAction(engine::Sequence::create(engine::DelayTime::create(kCloudShowSeconds),
                                                 engine::FadeTo::create(kCloudFadeSeconds, 0),
                                                 engine::RemoveSelf::create()));
        return;
    }
    icon->runAction(
        engine::Sequence::create(engine::FadeTo::create(kCloudFadeSeconds, 0), engine::RemoveSelf::create()));
}

}  // namespace

TutorialManager* TutorialManager::getInstance() {
    if (!instance) {
        instance = new TutorialManager();
        engine::registerSingleton(instance, "TutorialManager");
    }
    return instance;
}

// The store and the cloud section share this key, id 3 giving TUTORIALMANAGER_3_DONE; a changed
// format would leave flags already stored unread.
std::string TutorialManager::tutorialKey(int id) { return "TUTORIALMANAGER_" + std::to_string(id) + "_DONE"; }

bool TutorialManager::isTutorialDone(int id) const { return store()->getBoolForKey(tutorialKey(id), false); }

void TutorialManager::setTutorialDone(int id) { store()->setBoolForKey(tutorialKey(id), true); }

// Runs the other way from the done flags: a missing key reads true and setFirstBossAidUsed stores
// false.
bool TutorialManager::isFirstBossAidUsed() const { return store()->getBoolForKey(firstBossAidKey(), true); }

void TutorialManager::setFirstBossAidUsed() { store()->setBoolForKey(firstBossAidKey(), false); }

void TutorialManager::erase() {
    // Deleting rather than writing false lets each key fall back to its own default: false for the
    // done flags, true for the first-boss-aid key.
    for (int id = FIRST_ID; id <= LAST_ID; ++id) store()->deleteValueForKey(tutorialKey(id));
    store()->deleteValueForKey(firstBossAidKey());
}

engine::ValueMap TutorialManager::getCloudDictionary() const {
    engine::ValueMap section;
    // Every key is written, stored or not, so an empty store gives eight false flags and one true.
    for (int id = FIRST_ID; id <= LAST_ID; ++id) section[tutorialKey(id)] = isTutorialDone(id);
    section[firstBossAidKey()] = isFirstBossAidUsed();
    return section;
}

// Must name the same keys as getCloudDictionary writes: one missing here would be saved but
// neither checked nor loaded.
std::vector<std::string> TutorialManager::cloudKeys() {
    std::vector<std::string> keys;
    for (int id = FIRST_ID; id <= LAST_ID; ++id) keys.push_back(tutorialKey(id));
    keys.push_back(firstBossAidKey());
    return keys;
}

void TutorialManager::loadCloudDictionary(engine::ValueMap dictionary) {
    const std::vector<std::string> keys = cloudKeys();
    // All types are checked before anything is stored. If key 1 held a boolean and key 2 a string,
    // a single pass would already have stored key 1 when it met key 2.
    for (const std::string& key : keys) {
        auto found = dictionary.find(key);
        if (found != dictionary.end() && found->second.getType() != engine::Value::Type::BOOLEAN) {
            engine::Log::line("TutorialManager: cloud section refused, \"" + key + "\" is no flag");
            return;
        }
    }
    // Only the flags the section holds change; other keys in it are not ours and are left alone.
    for (const std::string& key : keys) {
        auto found = dictionary.find(key);
        if (found != dictionary.end()) store()->setBoolForKey(key, found->second.asBool());
    }
}

bool TutorialManager::canInstantiateEntities(AEClassification::Category category) const {
    if (!running) return true;
    if (!TutorialSpawnGate::allows(running, currentId, currentStep, static_cast<int>(category))) return false;
    // The fixed table is asked first and the step's own list second, and a category must pass
    // both: in tutorial 1, step 7, category 5 passes the table but is still refused while held
    // back.
    return std::find(heldBackCategories.begin(), heldBackCategories.end(), category) == heldBackCategories.end();
}

GameLabel::Config TutorialManager::stepLabelConfig() {
    return GameLabel::Config(engine::Color3B::WHITE, engine::Color3B(101, 101, 101), false, 0.5f);
}

SpeechBubble::Config TutorialManager::tutorialBubbleConfig() {
    SpeechBubble::Config config(0.5f * engine::Director::getInstance()->getWinSize().width);
    config.tail.shown = false;
    config.tail.horizontal = SpeechBubble::Config::Tail::UNDER_POSITION;
    config.tail.vertical = SpeechBubble::Config::Tail::BY_WINDOW_HALF;
    config.keepBodyOffTail = false;
    return config;
}

TutorialStepLayer* TutorialManager::getStepLayer() const { return _stepLayer.get(); }

void TutorialManager::start(int id) {
    if (isTutorialDone(id) || running) return;
    GraphicsManager::getInstance()->preloadTexture(TUTORIAL_TEXTURE, false);
    currentId = static_cast<Id>(id);
    // nextStep returns at once unless running is set, and it picks the host scene by currentId, so
    // both come first. A stopped tutorial leaves currentStep at -1, which makes the first step 0.
    running = true;
    nextStep();
}

TutorialManager::Id TutorialManager::tutorialForLevel(LevelLoader::Info::Mode mode, const std::string& world,
                                                      const std::string& level) {
    if (mode == LevelLoader::Info::TUTORIAL_MODE) return BASICS;
    // World and level are compared as text, so "2" and "3" match while "03" does not.
    if (mode == LevelLoader::Info::PRIMARY_MODE && world == "2" && level == "3") return FLIGHT;
    return NONE;
}

void TutorialManager::startForLevel(LevelLoader::Info::Mode mode, const std::string& world, const std::string& level) {
    const Id id = tutorialForLevel(mode, world, level);
    if (id != NONE) start(id);
}

void TutorialManager::removeStepLayer() {
    TutorialStepLayer* layer = _stepLayer.get();
    // Removal makes the layer's onExit call stepLayerLost unless forget has cleared the callback.
    // With the reference already dropped, even such a call would be ignored as not coming from the
    // current layer.
    _stepLayer.reset();
    if (!layer) return;
    layer->forget();
    layer->removeFromParentAndCleanup(true);
}

void TutorialManager::nextStep() {
    if (!running) return;
    ++currentStep;
    removeStepLayer();
    engine::Node* host = TutorialSteps::hostScene(currentId);
    if (!host) {
        engine::Log::line("TutorialManager: tutorial " + std::to_string(currentId) + " has no scene, given up");
        stepLayerLost(nullptr);
        return;
    }
    TutorialStepLayer* layer = TutorialStepLayer::create([this](TutorialStepLayer* lost) { stepLayerLost(lost); });
    if (!layer) return;
    _stepLayer = layer;
    host->addChild(layer, STEP_LAYER_Z_ORDER);
    GameFlow::tutorialDidStep(currentId, currentStep);
    // Must stay last: a step may call end or nextStep from inside perform, which removes `layer`.
    // Observers also hear of the step before the end notice when a tutorial finishes in its first
    // step.
    TutorialSteps::perform(this, currentId, currentStep);
}

void TutorialManager::stepLayerLost(TutorialStepLayer* layer) {
    // A call from a layer already replaced must not stop the tutorial that now runs on a newer
    // one.
    if (layer && layer != _stepLayer.get()) return;
    // Its scene is gone: nothing of the tutorial can go on, and a tutorial left running would make
    // every price free and swallow the back key for the rest of the process.
    _stepLayer.reset();
    // Remembered so that the notice goes out only for a tutorial that ran, and after the state is
    // cleared: an observer that looks sees none running.
    const bool wasRunning = running;
    running = false;
    currentStep = -1;
    releaseHeldBackCategories();
    if (wasRunning) GameFlow::tutorialDidStep(currentId, GameFlowObserver::TUTORIAL_GIVEN_UP);
}

void TutorialManager::endStep(bool confirmed) {
    TutorialStepLayer* layer = _stepLayer.get();
    if (!confirmed || !layer) {
        nextStep();
        return;
    }
    engine::Sprite* tick = engine::Sprite::createWithSpriteFrameName(TICK_FRAME);
    // The step's watches and delayed actions stop here, or a condition that stays true could end
    // the step again during the 1.5 second tick and skip a step.
    layer->unscheduleAllCallbacks();
    layer->stopAllActions();
    if (!tick) {
        nextStep();
        return;
    }
    layer->addChild(tick);
    setRelativePosition(tick, Vec2(0.5f, 0.5f));
    tick->setOpacity(0);
    tick->setScale(kTickStartScale);
    AudioManager::getInstance()->playSFX(TICK_SFX);
    tick->runAction(engine::Sequence::create(
        engine::EaseAction::create(engine::Spawn::create(engine::FadeTo::create(kTickInSeconds, 255),
                                                         engine::ScaleTo::create(kTickInSeconds, kTickRestScale)),
                                   engine::EaseType::BounceOut),
        engine::CallFuncN::create(
            [](engine::Node* node) { static_cast<engine::Sprite*>(node)->setBlendFunc(engine::BlendFunc::ADDITIVE); }),
        engine::Spawn::create(engine::FadeTo::create(kTickOutSeconds, 0),
                              engine::ScaleTo::create(kTickOutSeconds, kTickStartScale)),
        engine::CallFunc::create([this] { nextStep(); })));
}

void TutorialManager::confirmationStep(SpeechBubble::Config config) {
    engine::Layer* layer = _stepLayer.get();
    if (!layer) return;
    GameLabel* label =
        GameLabel::create(LocalizableManager::getInstance()->getStringForKey("TUTORIAL_WELL_DONE"), stepLabelConfig());
    // The bubble is optional: without it the tick still ends the step. When shown it stays through
    // the tick, as both lie on the layer that nextStep removes.
    if (SpeechBubble* bubble = SpeechBubble::create(label, config)) {
        layer->addChild(bubble);
        placeAtTop(bubble);
    }
    endStep(true);
}

// A step that finishes its tutorial must set the done flag before this call, or the cloud save
// started here may go out without it. Called while nothing runs, it sends no notice but still
// saves when signed in.
void TutorialManager::end() {
    const bool wasRunning = running;
    running = false;
    currentStep = -1;
    releaseHeldBackCategories();
    removeStepLayer();
    if (wasRunning) GameFlow::tutorialDidStep(currentId, GameFlowObserver::TUTORIAL_ENDED);
    if (store()->signedIn) showCloudSave();
}

void TutorialManager::showCloudSave() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kCloudSaveFrame);
    if (icon && scene) {
        scene->addChild(icon);
        setPositionWithPadding(icon, Vec2(0, 0), true, PaddingRelative::BOTTOM_LEFT);
        icon->setScale(0);
        icon->runAction(engine::EaseAction::create(engine::ScaleTo::create(kCloudPopSeconds, 1.0f),
                                                   engine::EaseType::ElasticOut, kCloudElasticPeriod));
    }
    // The icon is kept until the answer, which may come after it left its scene.
    engine::RefPtr<engine::Sprite> kept(icon);
    store()->cloudSave([kept](bool saved) {
        if (kept) answerCloudIcon(kept.get(), saved);
    });
}

void TutorialManager::didDismiss(ModalLayer* layer, bool) {
    if (dynamic_cast<BubbleLayer*>(layer)) endStep(false);
}

void TutorialManager::afterDelay(float delay, std::function<void(TutorialStepLayer* layer)> then) {
    TutorialStepLayer* layer = _stepLayer.get();
    if (!layer) return;
    // Input is blocked from this call until just before `then` runs, so `then` may hold it again.
    // If endStep(true) stops the layer's actions first, `then` is dropped and the block stays
    // until the layer leaves the tree.
    layer->holdInput();
    layer->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                              engine::CallFunc::create([layer, then = std::move(then)] {
                                                  layer->releaseInput();
                                                  then(layer);
                                              })));
}

void TutorialManager::highlightItem(ScalableItem* item, engine::Node* uncover, float delay, ArrowDirection direction) {
    if (!item || !item->isEnabled()) {
        // The previous press did not open what this step points at (or the button cannot be
        // pressed): no step could follow, so the tutorial stops, not done, and runs another time.
        engine::Log::line("TutorialManager: tutorial " + std::to_string(currentId) + " step " +
                          std::to_string(currentStep) + " has nothing to press, given up");
        end();
        return;
    }
    item->registerOneTimeTutorialCallback([this] { endStep(false); });
    // Held weakly because the menu may drop the nodes during the delay; if the item is gone
    // nothing is drawn, while a lost `uncover` only costs its hole.
    engine::WeakRef<ScalableItem> target(item);
    engine::WeakRef<engine::Node> also(uncover);
    afterDelay(delay, [target, also, direction](TutorialStepLayer* layer) {
        ScalableItem* pressed = target.get();
        if (!pressed) return;
        std::vector<engine::Node*> holes{pressed};
        if (also.get() && also.get() != pressed) holes.push_back(also.get());
        FullscreenMask* mask = FullscreenMask::create(holes, 0.5f, true, Utilities::isUltraWideDevice() ? 0.9f : 1.0f);
        if (mask) {
            mask->setTouchableItem(pressed);
            layer->addChild(mask);
            mask->setOpacity(150);
        }
        addTutorialArrow(layer, pressed, direction);
    });
}

void TutorialManager::showHelpBubble(engine::Node* node, const std::string& text, float delay) {
    engine::WeakRef<engine::Node> target(node);
    afterDelay(delay, [this, target, text](TutorialStepLayer* layer) {
        BubbleLayer* bubble = BubbleLayer::create(target.get(), text, true, 1.0f, 0.26f, 0.35f, [] {});
        if (!bubble) return;
        layer->addChild(bubble);
        // This link brings the dismissal back through didDismiss to endStep; without it,
        // dismissing the bubble would not move the tutorial on.
        bubble->setDelegate(this);
    });
}

void TutorialManager::gestureAnimation(int action, bool wholeScreen, bool twice) {
    TutorialHints::gestureAnimation(_stepLayer.get(), action, wholeScreen, twice);
}

void TutorialManager::addLine(float position, bool vertical) {
    TutorialHints::addLine(_stepLayer.get(), position, vertical);
}

engine::Sprite* TutorialManager::addTutorialArrow(engine::Node* parent, engine::Node* target,
                                                  ArrowDirection direction) {
    return TutorialHints::addArrow(parent, target, static_cast<int>(direction));
}

void TutorialManager::holdBackCategory(AEClassification::Category category) {
    // Holds are not counted: a category held twice is listed once, and one
    // releaseHeldBackCategories lifts every hold.
    if (std::find(heldBackCategories.begin(), heldBackCategories.end(), category) == heldBackCategories.end())
        heldBackCategories.push_back(category);
}

}  // namespace morvane

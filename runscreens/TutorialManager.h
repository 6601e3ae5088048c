#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/ModalLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "run/AEClassification.h"
#include "run/LevelLoader.h"
#include "ui/GameLabel.h"
#include "ui/SpeechBubble.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

class ScalableItem;
class TutorialRun;
class TutorialStepLayer;

// The guided tutorials: which are done (kept in the store and carried in the cloud save), which one
// runs and its steps. A running tutorial shows its current step on a layer of its own above
// everything in its host scene (the run scene for the in-run tutorials, the menu scene for the
// others); each step either ends at once or leaves a schedule, an action or a bubble that ends it.
// A tutorial whose host scene goes away while it runs is given up: it stops running, stays not done
// and its step's input block is given back.
class TutorialManager final : public ModalLayer::Delegate {
public:
    enum Id : int {
        NONE = 0,
        BASICS = 1,
        FIRST_PLAY = 2,
        WEAPON_UPGRADE = 3,
        CHESTS = 4,
        EQUIP_ARMOUR = 5,
        FLIGHT = 6,
        SECONDARY_MODE = 7,
        TOURNAMENTS = 8,
    };
    static constexpr int FIRST_ID = 1;
    static constexpr int LAST_ID = 8;
    // Where an arrow sits beside the node it points at.
    enum ArrowDirection : int { LEFT = 0, ABOVE = 1, RIGHT = 2, BELOW = 3 };
    static constexpr int STEP_LAYER_Z_ORDER = 2147483647;
    static constexpr const char* TICK_FRAME = "tutorial_ok.png";
    static constexpr const char* TICK_SFX = "sfx_tutorial_ok.ogg";
    static constexpr const char* TUTORIAL_TEXTURE = "texture_tutorial";

    static TutorialManager* getInstance();

    // "TUTORIALMANAGER_%d_DONE" with the id.
    static std::string tutorialKey(int id);
    static std::string firstBossAidKey() { return "TUTORIALMANAGER_FIRST_BOSS_AID"; }

    bool isTutorialDone(int id) const;
    void setTutorialDone(int id);
    void setCurrentTutorialDone() { setTutorialDone(currentId); }
    // True while nothing is stored.
    bool isFirstBossAidUsed() const;
    void setFirstBossAidUsed();
    // Deletes the eight done keys and the first-boss-aid key.
    void erase();

    // The "tutorial" section of the cloud save: the nine storage keys with their flags.
    engine::ValueMap getCloudDictionary() const;
    // Stores the flags such a section holds and leaves the others as they are; keys that are none of
    // the nine are ignored. A section holding one of the nine as anything but a boolean is refused
    // whole with one log line and changes nothing.
    void loadCloudDictionary(engine::ValueMap dictionary);

    // Starts the tutorial unless it is done or one runs already (the request is dropped).
    void start(int id);
    // The tutorial a level teaches once it runs: the basics in the tutorial mode, flight in story
    // level 2-3; NONE for any other.
    static Id tutorialForLevel(LevelLoader::Info::Mode mode, const std::string& world, const std::string& level);
    // What the run scene calls when its run begins running: that level's tutorial, if any.
    void startForLevel(LevelLoader::Info::Mode mode, const std::string& world, const std::string& level);
    // Replaces the step layer by a fresh one and performs the next step.
    void nextStep();
    // Unconfirmed: the next step at once; confirmed: the success tick plays first.
    void endStep(bool confirmed);
    // "TUTORIAL_WELL_DONE" in a bubble at the top, then the tick.
    void confirmationStep(SpeechBubble::Config config);
    // Stops the tutorial (its done flag is the steps' business) and saves to the cloud when signed in.
    void end();

    // The menu steps' two actions. After `delay` (input blocked meanwhile) the screen darkens but for
    // `item` (and `uncover`), an arrow points at it and only it can be pressed; its press ends the
    // step after its own work. A missing or disabled item gives the tutorial up, with one log line.
    void highlightItem(ScalableItem* item, engine::Node* uncover, float delay, ArrowDirection direction);
    // After `delay`, a bubble at `node` with the text; its dismissal ends the step.
    void showHelpBubble(engine::Node* node, const std::string& text, float delay);
    // Runs `then` after `delay` on the step layer, with input blocked until then (and given back if
    // the layer goes first).
    void afterDelay(float delay, std::function<void(TutorialStepLayer* layer)> then);

    // The step's drawing (on the step layer): a gesture hint and a guide line.
    void gestureAnimation(int action, bool wholeScreen, bool twice);
    void addLine(float position, bool vertical);
    // An animated arrow beside `target`, added to `parent`.
    static engine::Sprite* addTutorialArrow(engine::Node* parent, engine::Node* target, ArrowDirection direction);

    // A dismissed bubble ends the step.
    void willAddAsModal(ModalLayer*) override {}
    void didAddAsModal(ModalLayer*) override {}
    void willDismiss(ModalLayer*) override {}
    void didDismiss(ModalLayer* layer, bool flag) override;

    // The run the in-run tutorials read; the run scene hands it over while it is open.
    void setRun(const std::shared_ptr<TutorialRun>& run) { _run = run; }
    std::shared_ptr<TutorialRun> getRun() const { return _run.lock(); }
    TutorialStepLayer* getStepLayer() const;
    int getCurrentStep() const { return currentStep; }

    // The step texts and the bubbles of the in-run tutorials.
    static GameLabel::Config stepLabelConfig();
    static SpeechBubble::Config tutorialBubbleConfig();

    // The spawn gate: false while a running tutorial step holds the category back.
    bool canInstantiateEntities(AEClassification::Category category) const;
    // Set by the running step, emptied when it ends.
    void holdBackCategory(AEClassification::Category category);
    void releaseHeldBackCategories() { heldBackCategories.clear(); }

    bool running = false;
    Id currentId = NONE;
    // The hit marker's orientation of a struck training dummy.
    uint8_t dummyHitOrientation = 0;
    int currentStep = -1;
    // Where the big-power step brings its next barrel; kept for the whole process.
    float nextBarrelDistance = 0.0f;
    std::vector<AEClassification::Category> heldBackCategories;

private:
    TutorialManager() = default;

    void performStep();
    void removeStepLayer();
    void stepLayerLost(TutorialStepLayer* layer);
    void showCloudSave();

    // The nine keys of the cloud section, in its order.
    static std::vector<std::string> cloudKeys();

    engine::WeakRef<TutorialStepLayer> _stepLayer;
    std::weak_ptr<TutorialRun> _run;
};

}  // namespace morvane

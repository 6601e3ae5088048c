/*
 * Runs one level from loading to its results screen. load() builds the game state, the HUD and the
 * world, and update() then moves them each frame in bounded steps. Phase changes in the game state
 * steer the rest: onPhaseChanged starts the music, the defeat, the results or the revive, and
 * those methods set the next phase in turn. A finished mission enters through onMissionUpdated and
 * leads to the victory cutscene. Slow motion is a shared list of warps, counted in real time, that
 * sets the engine's time scale.
 */
#include "run/GameScene.h"

#include <algorithm>
#include <cmath>

#include "app/AudioManager.h"
#include "app/GameFlow.h"
#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "characters/BirdMorph.h"
#include "characters/Character.h"
#include "characters/CharacterData.h"
#include "data/DailyMissionData.h"
#include "data/DataManager.h"
#include "data/EventsData.h"
#include "data/PlayerData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "menus/StoryLayer.h"
#include "meta/UpgradeCharacterLayer.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsHelper.h"
#include "platform/Bridge.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/CollisionChecker.h"
#include "run/FXLayer.h"
#include "run/GUILayer.h"
#include "run/GameData.h"
#include "run/GameLayer.h"
#include "run/GameMission.h"
#include "run/GameState.h"
#include "run/LevelLoader.h"
#include "run/RunPreloads.h"
#include "run/RunTrace.h"
#include "run/WorldState.h"
#include "runscreens/DummyAndroidPauseLayer.h"
#include "runscreens/FinishLayer.h"
#include "runscreens/HeroTutorialRun.h"
#include "runscreens/PauseLayer.h"
#include "runscreens/TutorialManager.h"
#include "stages/GroundGenerator.h"
#include "stages/ParallaxLayer.h"
#include "ui/RunSpeed.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

using Mode = LevelLoader::Info::Mode;
using Value = AnalyticsManager::Value;

constexpr const char* kScreenName = "juego";
// The context is switched to in-run by load and by leaving the pause, and to outside by pauseGame
// and endMission.
constexpr int kAnalyticsOutsideRun = 0;
constexpr int kAnalyticsInRun = 1;
// Single-precision machine epsilon: a zoom duration at or below it counts as immediate.
constexpr float ZOOM_EPSILON = 1.1920929e-7f;
// Shortest time, in engine seconds, that the camera stays marked as moving, even for an immediate
// zoom.
constexpr float ZOOM_SETTLE = 0.1f;
constexpr float VICTORY_ZOOM_TIME = 0.02f;
constexpr float VICTORY_FLASH_TIME = 0.01f;
constexpr float VICTORY_FLASH_OUT = 0.6f;
constexpr float VICTORY_DEFAULT_ZOOM_TIME = 0.6f;
// The display and the dialogue before a level wait this long.
constexpr float DIALOGUE_DELAY = 1.0f;
constexpr float MISSION_CARD_DELAY = 0.5f;
constexpr float FIRST_CLEAR_XP = 1.0f;
constexpr float REPLAY_XP = 0.1f;
constexpr int REVIVE_BLINKS = 10;
constexpr AEClassification::Type LOG_PROP = 66;
// The first-time events of the first story levels.
constexpr int FIRST_LEVELS = 8;

int heroClassOf(const Character*) { return 1; }

// Starts fully transparent, so adding it shows nothing until a fade runs. The caller adds it to a
// layer and ends its actions with RemoveSelf.
engine::LayerColor* whiteFlash() {
    engine::LayerColor* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    flash->setOpacity(0);
    return flash;
}

}  // namespace

// The run that loaded last. It is set by load, not by create, and does not keep the scene alive.
GameScene* GameScene::_current = nullptr;

namespace {

// A function-local static is built on first use, so screens can be installed before there is a
// scene, and they stay installed from one run to the next.
GameScene::Screens& screens() {
    static GameScene::Screens current;
    return current;
}

}  // namespace

GameScene* GameScene::create() { return engine::createAutoreleased<GameScene>(); }

bool GameScene::init() {
    if (!engine::Scene::init()) return false;
    NavigationManager::getInstance()->setScreen(kScreenName);
    warpSoundOn = false;
    reviveHP = 0;
    continued = false;
    return true;
}

GameScene::~GameScene() {
    // If another scene has loaded in the meantime, the pointer and the speed reader already belong
    // to it and have to stay.
    if (_current == this) {
        _current = nullptr;
        RunSpeed::setReader(nullptr);
    }
    // The state may be held elsewhere and outlive the scene; it must not go on notifying a
    // destroyed observer.
    if (gameState) gameState->removeObserver(this);
    // Pending warp callbacks are dropped unrun, and a run left inside a warp leaves the engine at full
    // speed for what comes next.
    if (!warps.empty()) {
        if (engine::Director* director = engine::Director::peekInstance()) director->setTimeScale(1.0f);
        if (warpSoundOn) AudioManager::getInstance()->exitWarpTime();
    }
    warps.clear();
    // Every set a level may load goes, so no run leaves its enemies' pieces cached for the next.
    RunPreloads::unloadAll();
}

GameScene* GameScene::searchGameScene() { return _current; }

// Without a loaded run the request is dropped silently, so an observer has to register after load
// has made the game state.
void GameScene::addObserver(GameStateObserver* observer, bool onlyAttach) {
    if (_current && _current->gameState) _current->gameState->addObserver(observer, onlyAttach);
}

void GameScene::removeObserver(GameStateObserver* observer) {
    if (_current && _current->gameState) _current->gameState->removeObserver(observer);
}

void GameScene::setScreens(Screens value) { screens() = std::move(value); }

const GameScene::Screens& GameScene::getScreens() { return screens(); }

ActionLayer* GameScene::getActionLayer() const {
    // The layer that holds the run's entities; the world's unless another took them.
    const ActionEntityLayer* entities = gameState ? gameState->getEntityLayer() : nullptr;
    // The parent may be missing or of another class; the cast then gives null and the world's own
    // layer is used.
    if (auto* holder = entities ? dynamic_cast<ActionLayer*>(entities->getParent()) : nullptr) return holder;
    return gameLayer ? gameLayer->getActionLayer() : nullptr;
}

// Loading

void GameScene::load() {
    // Set before anything is built, so that whatever load creates can already reach this run
    // through searchGameScene.
    _current = this;
    AnalyticsManager::getInstance()->contextHasChanged(kAnalyticsInRun);
    GraphicsManager::getInstance()->preloadResources(ResourcesManager::GAME, true);
    AudioManager::getInstance()->preloadResources(ResourcesManager::GAME, true);
    // One id per load. A revive keeps it, so the second "missionStarted" event of a continued run
    // carries the same id as the first.
    missionId = Bridge::getInstance()->generate_uuid();
    const NavigationManager* navigation = NavigationManager::getInstance();
    // Taken before the run can change it: creditVictory marks the level COMPLETED, yet the
    // analytics need to know whether it was already cleared when the run began.
    levelStateAtStart =
        WorldState::getInstance()->getLevelData(navigation->mode, navigation->worldId, navigation->levelId).state;
    CollisionChecker::getInstance()->enable(true);
    // Both slots are set before the scene starts observing the state, so the first phase change
    // already finds its handler.
    setSlot(PHASE, IntChange([this](int oldPhase, int newPhase) { onPhaseChanged(oldPhase, newPhase); }));
    setMissionSlot([this](GameMission*) { onMissionUpdated(); });
    gameState = GameState::create();
    if (!gameState) return;
    gameState->addObserver(this, false);
    // The ambient effects flow with the run's speed while this run is open.
    RunSpeed::setReader([state = gameState.get()] { return state->getSpeed(); });
    // The generator is a singleton and can outlast this run, hence the weak reference: once the
    // state is gone the distance reads 0.
    GroundGenerator::getInstance()->setCourse(
        {gameState->getStage(), gameState->getLevelInfo().linkableInfo,
         [weak = engine::WeakRef<GameState>(gameState.get())] { return weak ? weak->getDistance() : 0.0f; }});

    RunPreloads::preload(gameState->getLevelInfo());

    engine::Layer* overlay = engine::Layer::create();
    // The overlay sits at 2, the HUD at 1 and the world at 0, so a flash added to the overlay
    // covers both of the others.
    addChild(overlay, 2, 2);
    overlayLayer = overlay;
    // With a dialogue to show, the HUD gets the same one-second delay that openDialogueBeforeLevel
    // waits.
    const bool dialogueFirst = StoryLayer::needsDisplay(StoryLayer::BEFORE_LEVEL);
    GUILayer* hud = GUILayer::create(dialogueFirst ? DIALOGUE_DELAY : 0.0f, MISSION_CARD_DELAY);
    addChild(hud, 1, 1);
    guiLayer = hud;
    // Silence until the phase goes from BEFORE_START to INTRO, where onPhaseChanged starts the
    // level's music.
    AudioManager::getInstance()->stopBGM();
    if (dialogueFirst) openDialogueBeforeLevel();
    GameLayer* world = GameLayer::create();
    if (world) {
        addChild(world, 0, 0);
        gameLayer = world;
        // From here on getActionLayer finds the world's layer through the entity layer that the
        // state holds.
        gameState->setEntityLayer(world->getActionLayer()->getEntityLayer());
    }
    // The back key pauses the run when nothing above answers it.
    engine::WeakRef<GameScene> weak(this);
    if (DummyAndroidPauseLayer* backKey = DummyAndroidPauseLayer::create([weak] {
            GameScene* scene = weak.get();
            return scene && scene->pauseGame();
        }))
        backKey->addAsModal(this);
    // Frame updates are requested last, once the state and the layers are in place.
    scheduleUpdate();
}

void GameScene::openDialogueBeforeLevel() {
    engine::WeakRef<GameScene> weak(this);
    engine::Action* opening =
        engine::Sequence::create(engine::DelayTime::create(DIALOGUE_DELAY), engine::CallFunc::create([weak] {
                                     // didDismiss starts the victory for a StoryLayer whichever
                                     // moment it belongs to, so this dialogue is not given the
                                     // scene as its delegate, unlike the one after the level.
                                     GameScene* scene = weak.get();
                                     StoryLayer* dialogue = StoryLayer::create(StoryLayer::BEFORE_LEVEL);
                                     if (scene && dialogue) dialogue->addAsModal(scene);
                                 }));
    opening->setTag(DIALOGUE_ACTION_TAG);
    runAction(opening);
}

void GameScene::didDismiss(ModalLayer* modal, bool) {
    if (dynamic_cast<StoryLayer*>(modal)) victoryCutscene();
}

void GameScene::unloadResources() { unloadContexts({ResourcesManager::MENU, ResourcesManager::INIT}); }

// The frame

void GameScene::update(float dt) {
    ResourceScene::update(dt);
    // Read before the countdown, so applyWarps can tell the frame in which the last warp ends from
    // a frame that had none.
    const bool hadWarps = !warps.empty();
    countWarpsDown(dt);
    applyWarps(hadWarps);
    if (!gameState) return;
    // Read after the warp callbacks, because one of them may just have finished the run: the
    // defeat cutscene sets FINISHED that way. Warps go on counting in the phases that stop here.
    const GameStatePhase phase = gameState->getPhase();
    if (phase == FINISHED || phase == PAUSED) return;
    runFixedSteps(dt);
    ActionLayer* action = getActionLayer();
    // A layer that does not refresh its own shadows gets them moved once a frame, after all the
    // steps, when the entities have reached their final places.
    if (action && !action->hasAutoupdateShadows()) action->getShadowLayer()->update(dt);
    if (gameLayer) gameLayer->update(dt);
    if (guiLayer) guiLayer->update(dt);
}

void GameScene::runFixedSteps(float dt) {
    if (dt <= MAX_STEP) {
        stepRun(dt);
        return;
    }
    // Whole steps and one remainder, so the run moves alike at 30 and at 60 frames a second.
    float done = 0.0f;
    // A frame of two and a half times MAX_STEP runs two full steps and one of half the size. The
    // step is capped by the time that remains, so the run does not get ahead of the frame.
    while (done < dt) {
        const float step = std::min(MAX_STEP, dt - done);
        stepRun(step);
        done += step;
    }
}

// The state moves first, so the world steps with this step's values. The null test is repeated
// here because a long frame calls this several times.
void GameScene::stepRun(float step) {
    if (!gameState) return;
    gameState->update(step);
    if (gameLayer) gameLayer->fixedUpdate(step);
    // An action layer holding the run's entities outside the world steps them; its owner makes their
    // contacts.
    ActionLayer* holder = getActionLayer();
    if (holder && (!gameLayer || holder != gameLayer->getActionLayer())) holder->stepEntities(step);
    // Counts steps rather than frames; observers get the number along with the trace words, which
    // are built only while someone observes.
    ++stepCount;
    if (GameFlow::isObserved()) GameFlow::runDidStep(RunTrace::stepWords(*this, stepCount));
}

void GameScene::countWarpsDown(float dt) {
    // The frame time arrives already scaled, so dividing by the scale in force gives real seconds:
    // 0.004 at a scale of 0.25 is 0.016. This needs a time scale above 0, and so warp scales above
    // 0.
    const float realTime = dt / engine::Director::getInstance()->getTimeScale();
    // Walked by identity: a callback may queue entries anywhere in the list, and those are visited
    // in the same walk, each entry once.
    std::vector<uint64_t> visited;
    for (;;) {
        // The search starts again from the front for each entry, because inserting or erasing
        // makes older iterators invalid.
        auto next = std::find_if(warps.begin(), warps.end(), [&visited](const WarpDef& warp) {
            return std::find(visited.begin(), visited.end(), warp.id) == visited.end();
        });
        if (next == warps.end()) return;
        visited.push_back(next->id);
        next->timeLeft -= realTime;
        if (next->timeLeft > 0.0f) continue;
        // The callback is moved out and its entry erased before the call, so it sees a list
        // without its own warp and can queue a new one. That new warp is visited in this walk too
        // and loses this frame's time at once.
        const std::function<void()> callback = std::move(next->callback);
        warps.erase(next);
        if (callback) callback();
    }
}

void GameScene::applyWarps(bool hadWarps) {
    engine::Director* scheduler = engine::Director::getInstance();
    AudioManager* audio = AudioManager::getInstance();
    if (!warps.empty()) {
        // The list is sorted by scale, so the front is the slowest warp and wins. With warps of
        // 0.2 and 0.5 the engine runs at 0.2, and 0.5 takes over if it lasts longer.
        scheduler->setTimeScale(warps.front().scale);
        bool audible = false;
        for (const WarpDef& warp : warps) audible = audible || warp.audible;
        // The sound effect starts once per stretch of warps. It stays on until the list is empty,
        // even if the audible warp ends before a silent one.
        if (audible && !warpSoundOn) {
            warpSoundOn = true;
            audio->playSFX("sfx_warp_time_on.ogg");
            audio->enterWarpTime(warps.front().scale < 1.0f);
        }
        return;
    }
    // With no warp now or before, the time scale is left alone, so a scale set elsewhere is not
    // overwritten every frame.
    if (!hadWarps) return;
    scheduler->setTimeScale(1.0f);
    if (!warpSoundOn) return;
    warpSoundOn = false;
    audio->playSFX("sfx_warp_time_off.ogg");
    audio->exitWarpTime();
}

// Queues a slow-down for a number of real seconds. The time scale does not change here but in the
// next applyWarps, and the callback runs from countWarpsDown when the time is up.
void GameScene::setWarpTime(float duration, float scale, bool audible, std::function<void()> callback) {
    WarpDef warp;
    warp.timeLeft = duration;
    warp.scale = scale;
    warp.audible = audible;
    warp.callback = std::move(callback);
    warp.id = nextWarpId++;
    // Inserting before the first larger scale keeps the list in rising order, with equals in order
    // of arrival: a new 0.2 joins 0.2 and 0.5 in the middle.
    auto place =
        std::find_if(warps.begin(), warps.end(), [scale](const WarpDef& entry) { return entry.scale > scale; });
    warps.insert(place, std::move(warp));
}

// Camera

engine::Vec2 GameScene::getDefaultCameraPosition() const {
    const engine::Size size = getContentSize();
    return {size.width * 0.5f, size.height * 0.5f};
}

void GameScene::setZoom(float zoom, const engine::Vec2& target, float duration, std::function<void()> callback) {
    if (!gameLayer) return;
    engine::Node* camera = gameLayer->getDummyCamera();
    // A zoom still under way is cut off where it stands, and its callback will not run. A caller
    // that relies on a callback must not start another zoom before it.
    camera->stopAllActions();
    const engine::Size size = getContentSize();
    // Keeps the view inside the scene. With an extent of 1000 and a zoom of 2 the limits are 250
    // and 750, so a target of 100 becomes 250. At zoom 1 both limits are 500 and only the centre
    // is left. Below 1 the limits cross, and the swap keeps the range valid.
    auto clampAxis = [zoom](float value, float extent) {
        float low = extent * 0.5f / zoom;
        float high = extent - extent * 0.5f / zoom;
        if (low > high) std::swap(low, high);
        return std::min(std::max(value, low), high);
    };
    const float x = clampAxis(target.x, size.width);
    const float y = clampAxis(target.y, size.height);
    gameLayer->setDummyCameraDirty(true);
    engine::WeakRef<GameLayer> world(gameLayer.get());
    // The flag and the callback share one closing action, so the callback finds the camera already
    // marked as settled. The layer is held weakly because the action may outlive it.
    engine::CallFunc* done = engine::CallFunc::create([world, callback] {
        if (GameLayer* layer = world.get()) layer->setDummyCameraDirty(false);
        if (callback) callback();
    });
    const float z = camera->getPosition3D().z;
    if (duration > ZOOM_EPSILON) {
        engine::FiniteTimeAction* move = engine::EaseAction::create(
            engine::MoveTo::create(duration, engine::Vec3(x, y, z)), engine::EaseType::CubicOut);
        // The zoom factor is kept in the camera's Z scale; X and Y keep their present values.
        engine::FiniteTimeAction* scale = engine::EaseAction::create(
            engine::ScaleTo::create(duration, camera->getScaleX(), camera->getScaleY(), zoom),
            engine::EaseType::QuarticOut);
        // Spawn lasts as long as its longest member, so a move shorter than ZOOM_SETTLE still
        // waits that long before the closing action.
        camera->runAction(
            engine::Sequence::create(engine::Spawn::create(move, scale, engine::DelayTime::create(ZOOM_SETTLE)), done));
        return;
    }
    // An immediate zoom moves the camera now, but its callback still waits for the settle time and
    // so does not run inside this call.
    camera->setPosition3D(engine::Vec3(x, y, z));
    camera->setScaleZ(zoom);
    camera->runAction(engine::Sequence::create(engine::DelayTime::create(ZOOM_SETTLE), done));
}

void GameScene::setDefaultZoom(float duration, std::function<void()> callback) {
    setZoom(1.0f, getDefaultCameraPosition(), duration, std::move(callback));
}

// Phases

void GameScene::onPhaseChanged(int oldPhase, int newPhase) {
    Bridge::getInstance()->set_multitouch_enabled(newPhase == RUNNING);
    if (GameFlow::isObserved()) GameFlow::runPhaseDidChange(RunTrace::phaseName(newPhase));
    if (oldPhase == BEFORE_START && newPhase == INTRO) playBGM();
    if (oldPhase == INTRO && newPhase == RUNNING) runningBegins();
    if (oldPhase == RUNNING && newPhase == ENDING) {
        // Fetched at the start of the ending, so the advert can load while the cutscene plays.
        if (DataManager::getInstance()->canShowInterstitialOnGameOver())
            AdManager::getInstance()->cacheInterstitial(AdManager::getGameOverPlacementId());
        // No contacts during the ending. victoryCallback switches them on again after a win,
        // endMission after either outcome.
        CollisionChecker::getInstance()->enable(false);
        // The mission may be done with the hero already down: that is still a defeat.
        if (!victoryStarted) defeatCutscene();
    }
    if (oldPhase == ENDING && newPhase == FINISHED) endMission();
    if (newPhase == REVIVING) reviveSequence();
    // A revived run whose mission was done while the hero was down wins, on the next frame, once
    // every observer has heard of the revive.
    if (oldPhase == REVIVING && newPhase == RUNNING) {
        // Going through onMissionUpdated repeats its tests on that frame: the mission has to be
        // done, the run still running and the hero alive.
        engine::WeakRef<GameScene> weak(this);
        runAction(engine::CallFunc::create([weak] {
            if (GameScene* scene = weak.get()) scene->onMissionUpdated();
        }));
    }
}

void GameScene::runningBegins() {
    const NavigationManager* navigation = NavigationManager::getInstance();
    AnalyticsManager* analytics = AnalyticsManager::getInstance();
    if (navigation->mode == Mode::TUTORIAL_MODE) {
        if (navigation->worldId == "1" && navigation->levelId == "1") analytics->sendFtueEvent("Level_Start_0");
    } else if (navigation->mode == Mode::PRIMARY_MODE && navigation->worldId == "1") {
        // The level id is compared as text: "3" sends "Level_Start_3", while "9" or a name that is
        // no number sends nothing. The tutorial level above takes number 0.
        for (int level = 1; level <= FIRST_LEVELS; ++level) {
            if (navigation->levelId == std::to_string(level))
                analytics->sendFtueEvent("Level_Start_" + std::to_string(level));
        }
    }
    analytics->sendEvent("missionStarted", getMissionParams("missionStarted"));
    if (ActionLayer* action = getActionLayer()) action->gameHasStarted();
    startLevelTutorial();
}

void GameScene::startLevelTutorial() {
    const NavigationManager* navigation = NavigationManager::getInstance();
    // Most of the work is skipped for a level without a tutorial; tutorialRun then stays as it
    // was.
    if (TutorialManager::tutorialForLevel(navigation->mode, navigation->worldId, navigation->levelId) ==
        TutorialManager::NONE)
        return;
    ActionLayer* action = getActionLayer();
    tutorialRun = std::make_shared<HeroTutorialRun>(gameState.get(), action ? action->getCharacter() : nullptr,
                                                    guiLayer.get(), this);
    TutorialManager* tutorials = TutorialManager::getInstance();
    // The run is handed over before the start, so the tutorial has the hero and the HUD from its
    // first moment.
    tutorials->setRun(tutorialRun);
    tutorials->startForLevel(navigation->mode, navigation->worldId, navigation->levelId);
}

// Reached from the mission slot and again after a revive. The victory starts at once, or after the
// closing dialogue, whose dismissal comes back through didDismiss.
void GameScene::onMissionUpdated() {
    GameMission* mission = gameState ? gameState->getMission() : nullptr;
    if (!mission || !mission->completed) return;
    // A mission completed once the run has left the running phase (or with the hero down) must
    // not turn a defeat into a win.
    const ActionLayer* action = getActionLayer();
    const Character* hero = action ? action->getCharacter() : nullptr;
    // This also stops a second victory: once the cutscene has set ENDING, later mission updates
    // end here.
    if (gameState->getPhase() != RUNNING || (hero && hero->isOutOfHP)) return;
    if (!StoryLayer::needsDisplay(StoryLayer::AFTER_LEVEL)) return victoryCutscene();
    if (guiLayer) guiLayer->clear();
    StoryLayer* dialogue = StoryLayer::create(StoryLayer::AFTER_LEVEL);
    // If the dialogue cannot be made, the win goes ahead without it rather than being lost.
    if (!dialogue) return victoryCutscene();
    dialogue->setDelegate(this);
    dialogue->addAsModal(this);
}

// Victory

void GameScene::victoryCutscene() {
    if (guiLayer) guiLayer->clear();
    // Has to be set before ENDING: onPhaseChanged reads a missing flag as a defeat and would start
    // that cutscene instead.
    victoryStarted = true;
    gameState->setState(ENDING);
    setWarpTime(VICTORY_WARP_TIME, WARP_SCALE, true, nullptr);
    ActionLayer* action = getActionLayer();
    Character* hero = action ? action->getCharacter() : nullptr;
    // The warp lasts real seconds, but this zoom is an action in engine time, so the slow motion
    // stretches its 0.02 seconds.
    if (hero) setZoom(CUTSCENE_ZOOM, hero->getRefPoint(), VICTORY_ZOOM_TIME, nullptr);
    AudioManager::getInstance()->playSFX("sfx_victory_zoom.ogg");
    engine::LayerColor* flash = whiteFlash();
    overlayLayer->addChild(flash);
    if (guiLayer && hero) guiLayer->addVictoryLines(hero, VICTORY_WARP_TIME, WARP_SCALE);
    engine::WeakRef<GameScene> weak(this);
    // victoryCallback runs at the moment the screen is fully white, which hides the removal of the
    // enemies and the hero's jump to a new place. The flash then fades and removes itself.
    flash->runAction(
        engine::Sequence::create(engine::DelayTime::create(VICTORY_FLASH_TIME),
                                 engine::FadeTo::create(VICTORY_FLASH_TIME, 255), engine::CallFunc::create([weak] {
                                     if (GameScene* scene = weak.get()) scene->victoryCallback();
                                 }),
                                 engine::FadeTo::create(VICTORY_FLASH_OUT, 0), engine::RemoveSelf::create()));
}

void GameScene::victoryCallback() {
    ActionLayer* action = getActionLayer();
    if (!action) return;
    Character* hero = action->getCharacter();
    const bool flying = gameState->getLevelInfo().flying;
    // Only a hero on foot is put into idle; a flying one keeps its state until the victory state
    // below.
    if (!flying && hero) hero->enterIdleState();
    ActionEntityLayer* entities = action->getEntityLayer();
    for (AEClassification::Category category :
         {AEClassification::ENEMY, AEClassification::ENEMY_SHOT, AEClassification::OBSTACLE,
          AEClassification::DAMAGE_AREA, AEClassification::OTHER, AEClassification::CHARACTER_SHOT}) {
        entities->removeAllEntitiesWithCategory(category, {}, ActionEntity::REMOVED);
    }
    entities->removeAllEntitiesWithCategory(AEClassification::COLLECTIBLE, {46, 47}, ActionEntity::REMOVED);
    if (guiLayer) guiLayer->removeAllEntityBars();
    action->getFrontFXLayer()->removeAllChildrenWithCleanup(true);
    action->getBackFXLayer()->removeAllChildrenWithCleanup(true);
    gameState->setSpeed(0.0f);
    // Contacts have been off since ENDING began; they come back once the enemies, shots and
    // obstacles have been removed.
    CollisionChecker::getInstance()->enable(true);
    // The ground is rebuilt before the hero is placed, because the height looked up below has to
    // be that of the new ground.
    GroundGenerator* ground = GroundGenerator::getInstance();
    const engine::Size size = getContentSize();
    if (hero) {
        if (flying) {
            ground->regroundForFlyingVictory(action->getGroundLayer());
            hero->setPosition(size.width * 0.2f, size.height * 0.5f);
        } else {
            ground->regroundForVictory(action->getGroundLayer());
            const int heroClass = heroClassOf(hero);
            if (heroClass == 1 || heroClass == 3) hero->setPosition(size.width * 0.5f, size.height * 0.5f);
            if (heroClass == 2 || heroClass == 5) hero->setPosition(size.width * 0.1f, size.height * 0.5f);
            // Depends on the new X, so it follows the horizontal move.
            hero->setPositionY(action->getGroundHeightForX(hero->getPositionX()).height);
        }
        hero->setLinearVelocity(engine::Vec2(0.0f, 0.0f));
        hero->stopActionByTag(0);
        // Jumps to the hero's new place at once. The default zoom below then cuts off this zoom's
        // closing action and glides out from here over 0.6 seconds.
        setZoom(CUTSCENE_ZOOM, hero->getRefPoint(), 0.0f, nullptr);
        hero->enterVictoryState();
    }
    engine::WeakRef<GameScene> weak(this);
    setDefaultZoom(VICTORY_DEFAULT_ZOOM_TIME, [weak] {
        GameScene* scene = weak.get();
        if (!scene || !scene->gameLayer) return;
        const engine::Size world = scene->gameLayer->getContentSize();
        // The strength follows the size of the world: 1000 wide and 500 high gives a shake of 0.4
        // across and 10 up and down. It starts with the WIN label, once the camera is back.
        scene->gameLayer->runAction(Shake::create(0.5f, engine::Vec2(0.0004f * world.width, 0.02f * world.height), 10));
        if (scene->guiLayer) scene->guiLayer->addGreatLabel(GUILayer::WIN);
    });
}

// Closes a win: setting FINISHED after ENDING is what makes onPhaseChanged call endMission.
void GameScene::characterFinishedVictoryAnimation() {
    ++victoryShowsFinished;
    gameState->notifyVictoryMiniEvent();
    setDefaultZoom(0.0f, nullptr);
    // A zero-time update carries the reset camera into the world now, because update() no longer
    // reaches the layers once the phase is FINISHED.
    if (gameLayer) gameLayer->update(0.0f);
    gameState->setState(FINISHED);
}

// Defeat

void GameScene::defeatCutscene() {
    if (guiLayer) {
        guiLayer->clear();
        guiLayer->changeInterfaceVisibility(false, true);
    }
    ActionLayer* action = getActionLayer();
    Character* hero = action ? action->getCharacter() : nullptr;
    // What is left of the hero's animation sets the pace of the whole cutscene. Without a hero it
    // is 0 and the steps follow each other with no wait.
    const float time = hero ? hero->getTimeToFinishBodyAnimation() : 0.0f;
    engine::WeakRef<GameScene> weak(this);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(time * 0.5f), engine::CallFunc::create([weak, time] {
            GameScene* scene = weak.get();
            if (!scene) return;
            // Counted in real seconds, and its callback is what ends the run. The camera is reset
            // and pushed into the world first, for the same reason as after a win.
            scene->setWarpTime(time, WARP_SCALE, true, [weak] {
                GameScene* current = weak.get();
                if (!current) return;
                current->setDefaultZoom(0.0f, nullptr);
                if (current->gameLayer) current->gameLayer->update(0.0f);
                current->gameState->setState(FINISHED);
            });
            ActionLayer* layer = scene->getActionLayer();
            Character* dying = layer ? layer->getCharacter() : nullptr;
            // Actions run in slowed time, so multiplying by the warp scale makes them last as long
            // as the warp: at a scale of 0.25, say, 0.3 engine seconds fill 1.2 real ones.
            if (dying)
                scene->setZoom(CUTSCENE_ZOOM, engine::Vec2(dying->getShadowPositionX(), dying->getRefPoint().y),
                               time * WARP_SCALE, nullptr);
            engine::LayerColor* flash = whiteFlash();
            scene->overlayLayer->addChild(flash);
            flash->runAction(
                engine::Sequence::create(engine::FadeTo::create(time * WARP_SCALE, 255), engine::RemoveSelf::create()));
        })));
}

// End of the mission

int GameScene::creditedCoins() const {
    // The multiplier applies only while active: 120 coins with a multiplier of 3 credit 360,
    // otherwise 120.
    const int factor = gameState->isMainCurrencyMultiplierActive() ? gameState->getMainCurrencyMultiplier() : 1;
    return gameState->getMainCurrency() * factor;
}

int GameScene::creditedGems() const {
    const int factor = gameState->isHardCurrencyMultiplierActive() ? gameState->getHardCurrencyMultiplier() : 1;
    return gameState->getHardCurrency() * factor;
}

// Runs when ENDING turns into FINISHED, for wins and defeats alike. Rewards are credited before
// the results open, because creditVictory fills in the first-clear flag they are given.
void GameScene::endMission() {
    AnalyticsManager::getInstance()->contextHasChanged(kAnalyticsOutsideRun);
    DailyMissionData::getInstance()->save();
    GameMission* mission = gameState->getMission();
    GameFlowRunResult result;
    // A completed mission is not enough. If the hero fell before the victory cutscene began,
    // victoryStarted is still false and the run counts as failed.
    result.completed = mission && mission->completed && victoryStarted;
    const NavigationManager* navigation = NavigationManager::getInstance();
    result.level = LevelLoader::levelKey(navigation->mode, navigation->worldId, navigation->levelId);
    if (result.completed) {
        creditVictory(result);
    } else {
        AnalyticsManager::getInstance()->sendEvent("missionFailed", getMissionParams("missionFailed"));
    }
    CollisionChecker::getInstance()->enable(true);
    // Added before the count is read, so the reported number includes this death.
    if (!result.completed) gameState->addDeath();
    result.deaths = gameState->getDeaths();
    if (GameFlow::isObserved()) GameFlow::runDidEnd(result);
    openResults(result.completed, result.firstClear);
    // The HUD is hidden and the world blurred behind the results; revive() undoes both.
    if (guiLayer) {
        guiLayer->clear();
        guiLayer->changeInterfaceVisibility(false, false);
    }
    if (gameLayer) gameLayer->addBlur();
}

void GameScene::creditVictory(GameFlowRunResult& result) {
    const NavigationManager* navigation = NavigationManager::getInstance();
    const LevelLoader::Info& level = gameState->getLevelInfo();
    const Rank rank = static_cast<Rank>(gameState->getRankIndex());
    const int coins = creditedCoins();
    const int gems = creditedGems();
    // A tournament win adds points to the event and counts as a first clear each time. It leaves
    // the experience, coins and gems of the result untouched.
    if (navigation->mode == Mode::TOURNAMENT_MODE) {
        EventsData::getInstance()->addPointsToPlayer(gameState->getPoints());
        result.firstClear = true;
    } else if (navigation->mode == Mode::PRIMARY_MODE || navigation->mode == Mode::SECONDARY_MODE) {
        // The world state both stores the clear and tells whether it was the first, so this has to
        // be called once per win and before the experience is worked out.
        result.firstClear = WorldState::getInstance()->update(navigation->mode, navigation->worldId,
                                                              navigation->levelId, LevelState::COMPLETED, rank);
        if (navigation->mode == Mode::PRIMARY_MODE)
            DailyMissionData::getInstance()->sendDailyMissionEvent(true, DailyMission::Type(5), 1, rank,
                                                                   navigation->getCharacterBasedOnMode(),
                                                                   navigation->worldId, navigation->levelId);
        const float share = result.firstClear ? FIRST_CLEAR_XP : REPLAY_XP;
        // Rounded up, so a replay of a level worth any experience still gives at least 1: for 45
        // points a first clear gives 45 and a replay 4.5, rounded to 5.
        result.xp = static_cast<int>(std::ceil(static_cast<float>(level.xp) * share));
        result.coins = coins;
        result.gems = gems;
        PlayerData* profile = PlayerData::getInstance();
        profile->addXP(result.xp);
        profile->addMainCurrency(coins);
        profile->addHardCurrency(gems);
        profile->save();
    }
    AnalyticsManager::Products products;
    if (coins > 0)
        products.push_back(AnalyticsManager::ProductLine::VirtualCurrency(
            AnalyticsHelper::getMainCurrencyProductName(), AnalyticsHelper::getMainCurrencyProductType(), coins));
    if (gems > 0)
        products.push_back(AnalyticsManager::ProductLine::VirtualCurrency(
            AnalyticsHelper::getHardCurrencyProductName(), AnalyticsHelper::getHardCurrencyProductType(), gems));
    // Uses the state from the start of the run, since the update above may already have marked the
    // level as completed.
    const std::string name =
        AnalyticsHelper::getMissionName(navigation->mode, levelStateAtStart, level.flying, level.missionType,
                                        navigation->worldId, navigation->levelId, continued);
    AnalyticsManager::getInstance()->sendRewardEvent("missionCompleted", getMissionParams("missionCompleted"), name,
                                                     products);
}

void GameScene::openResults(bool completed, bool firstClear) {
    // An installed results screen takes over completely: no FinishLayer is made, and the world is
    // not paused here.
    if (screens().results) return screens().results(this, completed, firstClear);
    FinishLayer::Run run = FinishLayer::Run::of(this);
    engine::WeakRef<GameScene> weak(this);
    run.continued = continued;
    // The results screen reaches the scene only through weak references, so its callbacks do
    // nothing once the scene is gone.
    run.pauseWorld = [weak] {
        GameScene* scene = weak.get();
        if (scene && scene->gameLayer) Utilities::pauseTreeWithExceptions(scene->gameLayer.get(), {});
    };
    run.revive = [weak](float percent) {
        if (GameScene* scene = weak.get()) scene->revive(percent);
    };
    run.unlockHero = [weak](Card::Id hero, std::function<void()> done) {
        UpgradeCharacterLayer::showOver(weak.get(), hero, std::move(done));
    };
    if (FinishLayer* results = FinishLayer::create(completed, firstClear, std::move(run)))
        return results->addAsModal(this);
    // Without its screen the run still stops.
    if (gameLayer) Utilities::pauseTreeWithExceptions(gameLayer.get(), {});
    gameState->setState(PAUSED);
}

// Given to the pause screen as its freeze and thaw. It touches the world's actions, the blur and
// the HUD but not the phase, and thawing reverses each of the three.
void GameScene::freezeWorld(bool frozen) {
    if (gameLayer) {
        if (frozen) {
            Utilities::pauseTreeWithExceptions(gameLayer.get(), {});
            gameLayer->addBlur();
        } else {
            Utilities::resumeTree(gameLayer.get());
            gameLayer->removeBlur();
        }
    }
    if (guiLayer) guiLayer->changeInterfaceVisibility(!frozen, true);
}

// Revive

void GameScene::revive(float percent) {
    ActionLayer* action = getActionLayer();
    Character* hero = action ? action->getCharacter() : nullptr;
    // A hero with 240 points revived at 50 percent gets 120. One with 30 at 1 percent would get
    // 0.3, cut to 0, and the minimum lifts it to 1.
    const int maxHP = hero ? hero->maxHP() : 0;
    // Never back with nothing: at least one point.
    reviveHP = std::max(1, static_cast<int>(static_cast<float>(maxHP) * percent / 100.0f));
    // Set before the event below is built, so the new "missionStarted" reports a continued run.
    continued = true;
    if (guiLayer) guiLayer->changeInterfaceVisibility(true, true);
    if (gameLayer) {
        gameLayer->removeBlur();
        Utilities::resumeTree(gameLayer.get());
    }
    // reviveHP has to be ready by now: the change to REVIVING leads onPhaseChanged to
    // reviveSequence, which reads it.
    gameState->setState(REVIVING);
    AudioManager::getInstance()->playSFX("sfx_revive.ogg");
    AnalyticsManager::getInstance()->sendEvent("missionStarted", getMissionParams("missionStarted"));
}

void GameScene::reviveSequence() {
    ActionLayer* action = getActionLayer();
    Character* hero = action ? action->getCharacter() : nullptr;
    if (!hero) return;
    const int oldLife = gameState->getLife();
    hero->revive(reviveHP);
    // The state copies the hero's own points after the revive, so the two agree even if the hero
    // changed the amount.
    gameState->setLife(hero->hp);
    (void)oldLife;
    gameState->setSpeed(0.0f);
    hero->setAreCollisionsEnabled(false);
    hero->setLinearVelocity(engine::Vec2(0.0f, 0.0f));
    AudioManager::getInstance()->stopBGM();
    // A hero on foot has to fall and land before the run goes on; a bird goes back to RUNNING
    // straight away.
    if (!hero->getIsBird()) return reviveOnFoot();
    BirdMorph::revive(*hero);
    gameState->setState(RUNNING);
}

void GameScene::reviveOnFoot() {
    ActionLayer* action = getActionLayer();
    Character* hero = action->getCharacter();
    // The ground is renewed first, because both the spawn position and the height read below are
    // meant for the new ground.
    GroundGenerator::getInstance()->regroundForVictory(action->getGroundLayer());
    action->setCharacterSpawnPosition();
    const float x = hero->getShadowPositionX();
    const float groundHeight = action->getGroundHeightForX(x).height;
    // A log is set on the ground at the hero's landing place. The revive goes on without it if it
    // cannot be made.
    if (ActionEntity* log = ActionEntity::createWithType(LOG_PROP)) {
        action->getEntityLayer()->addEntity(log, 0, -1);
        log->setPosition(x, groundHeight);
    }
    hero->cleanGhost();
    hero->setVisible(true);
    playBGM();
    // Lifts the hero a full screen height above the spawn position, so that the fall starts out of
    // view.
    hero->setPositionY(hero->getPositionY() + getContentSize().height);
    engine::WeakRef<GameScene> weak(this);
    engine::WeakRef<Character> weakHero(hero);
    // The phase stays REVIVING during the fall. On landing, contacts come back together with a
    // spell of invulnerability, so an enemy at that spot cannot hurt the hero at once, and RUNNING
    // is set last.
    hero->enterQuickFallingState([weak, weakHero] {
        GameScene* scene = weak.get();
        Character* landed = weakHero.get();
        if (!scene || !landed) return;
        landed->setAreCollisionsEnabled(true);
        landed->setIsInvulnerable(true);
        landed->runDeactivateInvulnerabilitySequence(REVIVE_BLINKS);
        scene->gameState->setState(RUNNING);
    });
}

// Pause and music

bool GameScene::pauseGame() {
    if (!gameState || gameState->getPhase() != RUNNING) return false;
    AnalyticsManager::getInstance()->contextHasChanged(kAnalyticsOutsideRun);
    // Whichever pause screen opens is given this to put the analytics context back when it is
    // left.
    std::function<void()> onLeave = [] { AnalyticsManager::getInstance()->contextHasChanged(kAnalyticsInRun); };
    if (screens().pause) {
        screens().pause(this, std::move(onLeave));
        return true;
    }
    PauseLayer::Content content = PauseLayer::Content::of(*gameState);
    engine::WeakRef<GameScene> weak(this);
    content.freeze = [weak] {
        if (GameScene* scene = weak.get()) scene->freezeWorld(true);
    };
    content.thaw = [weak] {
        if (GameScene* scene = weak.get()) scene->freezeWorld(false);
    };
    content.abandonParameters = [weak] {
        GameScene* scene = weak.get();
        return scene ? scene->getMissionParams("missionAbandoned") : AnalyticsManager::Parameters();
    };
    if (PauseLayer* pause = PauseLayer::create(std::move(content), std::move(onLeave))) {
        pause->addAsModal(this);
        return true;
    }
    // Without a pause screen the phase alone stops the run, since update() leaves early on PAUSED;
    // resumeFromPause is the way back.
    gameState->setState(PAUSED);
    return true;
}

// Ignored unless the phase is PAUSED, so a late or repeated call cannot push an ending run back to
// RUNNING.
void GameScene::resumeFromPause() {
    if (!gameState || gameState->getPhase() != PAUSED) return;
    gameState->setState(RUNNING);
    AnalyticsManager::getInstance()->contextHasChanged(kAnalyticsInRun);
}

// The first match wins: tutorial, then boss, then flying, so a flying boss level plays
// "bgm_boss.ogg".
void GameScene::playBGM() {
    const NavigationManager* navigation = NavigationManager::getInstance();
    std::string name = "bgm_stage";
    if (navigation->mode == Mode::TUTORIAL_MODE) {
        name = "bgm_tutorial";
    } else if (gameState && gameState->isBossLevel()) {
        name = "bgm_boss";
    } else if (gameState && gameState->getLevelInfo().flying) {
        name = "bgm_stage_flying";
    }
    AudioManager::getInstance()->playBGM(name + ".ogg", true, nullptr, true);
}

// Analytics

AnalyticsManager::Parameters GameScene::getMissionParams(const std::string& eventName) const {
    const NavigationManager* navigation = NavigationManager::getInstance();
    const Card::Id heroId = navigation->getCharacterBasedOnMode();
    const CharacterData* data = PlayerData::getInstance()->getCharacterData(heroId);
    const GameData::Character row = GameData::getInstance()->getCharacter(heroId);
    const LevelLoader::Info& level = gameState->getLevelInfo();
    const Mode mode = navigation->mode;
    const std::string& world = navigation->worldId;
    const std::string& name = navigation->levelId;
    AnalyticsManager::Parameters params = {
        {"missionHeroName", Value::String(AnalyticsHelper::getCharacterAnalyticsName(row.name))},
        {"missionHeroLevel", Value::Integer(data ? data->getLevel() : 0)},
        {"missionHeroStatStrength", Value::Integer(data ? data->getStrength() : 0)},
        {"missionHeroStatToughness", Value::Integer(data ? data->getToughness() : 0)},
        {"missionHeroStatDexterity", Value::Integer(data ? data->getDexterity() : 0)},
        {"missionLevelStatStrength", Value::Integer(level.strength)},
        {"missionLevelStatToughness", Value::Integer(level.toughness)},
        {"missionLevelStatDexterity", Value::Integer(level.dexterity)},
        {"missionCategory", Value::String(AnalyticsHelper::getMissionCategory(mode))},
        {"missionDifficulty", Value::Integer(AnalyticsHelper::getMissionDifficulty(mode, world, name))},
        {"missionClear", Value::Boolean(AnalyticsHelper::getMissionClear(levelStateAtStart))},
        {"missionShape", Value::String(AnalyticsHelper::getMissionShape(level.flying))},
        {"missionGoalType", Value::String(AnalyticsHelper::getMissionGoalType(level.missionType))},
        {"missionType", Value::String(AnalyticsHelper::getMissionType(level.flying, level.missionType))},
        {"missionLabel", Value::String(AnalyticsHelper::getMissionLabel(mode, world, name))},
        {"missionName", Value::String(AnalyticsHelper::getMissionName(mode, levelStateAtStart, level.flying,
                                                                      level.missionType, world, name, continued))},
        {"missionContinue", Value::Boolean(continued)},
        {"missionID", Value::String(missionId)},
        {"missionGoal", Value::Integer(gameState->getAnalyticsMissionTarget())},
        {"isTutorial", Value::Boolean(TutorialManager::getInstance()->running)},
    };
    // Progress and hits are added only for events that close a run, because "missionStarted" has
    // nothing to report yet. The rank below belongs to a win alone.
    if (eventName == "missionCompleted" || eventName == "missionFailed" || eventName == "missionAbandoned") {
        const ActionLayer* action = getActionLayer();
        const Character* hero = action ? action->getCharacter() : nullptr;
        params["missionGoalAchieved"] = Value::Integer(gameState->getAnalyticsMissionCurrent());
        params["missionHitsReceived"] = Value::Integer(hero ? hero->getHitsReceived() : 0);
    }
    if (eventName == "missionCompleted")
        params["missionRank"] =
            Value::String(AnalyticsHelper::getMissionRank(static_cast<Rank>(gameState->getRankIndex())));
    return params;
}

}  // namespace morvane

/*
 * Runs the start-up: it plays the intro while a worker thread reads the data file, then builds the
 * data holders, settles the cloud copy and moves to the menu or the first tutorial level. Control
 * passes through callbacks and polling tasks: load starts the worker and the intro, the intro's
 * end starts the data joiner, and that leads to the cloud phase or straight to the next scene. The
 * worker shares its results with the main thread through one atomic flag, and they may be read
 * only after that flag is seen set. Holders are built on the main thread, and on a reload they are
 * left as they are.
 */
#include "app/InitScene.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>

#include "app/AudioManager.h"
#include "app/GameFlow.h"
#include "app/GraphicsManager.h"
#include "app/IntroSequence.h"
#include "app/NavigationManager.h"
#include "app/SceneManager.h"
#include "app/Utilities.h"
#include "data/CloudDictionary.h"
#include "data/DailyMissionData.h"
#include "data/DataManager.h"
#include "data/EventsData.h"
#include "data/IdleData.h"
#include "data/Inventory.h"
#include "data/OptionsData.h"
#include "data/PlayerData.h"
#include "data/RetryData.h"
#include "data/ShopData.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "menus/MenuScene.h"
#include "platform/ABTestManager.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"
#include "run/GameScene.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"
#include "stages/StageLoader.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

using Clock = std::chrono::steady_clock;

// Durations up to this value count as zero, so setZoom jumps instead of animating.
constexpr float kZoomEpsilon = 1.1920929e-7f;
// Large enough that the two joiner tasks in practice end through unschedule, not by running out of
// repeats.
constexpr unsigned kJoinerRepeats = 2147483647u;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool isBasicsTutorialDone() { return TutorialManager::getInstance()->isTutorialDone(TutorialManager::BASICS); }

// The camera's allowed range on one axis: half a view from either edge (the ends swap below zoom 1).
float clampToView(float value, float extent, float zoom) {
    // With an extent of 1000 and zoom 2, half is 250 and the range is 250 to 750. At zoom 1 both
    // ends are 500, which pins the camera to the centre. At zoom 0.5 half is 1000 and the other
    // end 0, so min and max put them in order; std::clamp needs low not above high.
    const float half = extent * 0.5f / zoom;
    const float low = std::min(half, extent - half);
    const float high = std::max(half, extent - half);
    return std::clamp(value, low, high);
}

// What the next scene needs in the background while the intro plays.
void preloadForNextScene() {
    GraphicsManager* graphics = GraphicsManager::getInstance();
    // The same test picks the scene in loadNextScene, so the two have to change together.
    if (isBasicsTutorialDone()) {
        graphics->preloadTexturesAsync(ResourcesManager::MENU);
        return;
    }
    graphics->preloadTexturesAsync(ResourcesManager::GAME);
    // The stage sheets and skeletons are named outright because the tutorial level is entered into
    // the navigation state only in loadNextScene, too late for a lookup here.
    graphics->preloadTexture("texture_stage_04", true);
    graphics->preloadTexture("texture_stage_04_texture_displacement", true);
    graphics->preloadSpine("spine_dummy", "", true);
    graphics->preloadSpine("spine_character_swordman", "", true);
}

}  // namespace

InitScene* InitScene::create(bool reload) { return engine::createAutoreleased<InitScene>(reload); }

bool InitScene::init(bool reloading) {
    if (!engine::Scene::init()) return false;
    reload = reloading;
    return true;
}

InitScene::~InitScene() {
    // Destroying a std::thread that is still joinable ends the program, and the worker writes into
    // this object, so the scene has to outlast it.
    if (worker.joinable()) worker.join();
}

// ---- loading ----

void InitScene::load() {
    engine::Director* director = engine::Director::getInstance();
    // Starting marks for reportDataLoad, which gives frames and game time as differences from
    // them.
    loadFrame = director->getTotalFrames();
    loadSeconds = director->getElapsedTime();
    // Fitting the screen also sets the resource folders, so it comes before the first preload and
    // before the worker looks for the data file.
    if (!reload) GraphicsManager::getInstance()->setResourcesQuality();
    preloadForNextScene();

    // Cleared before the sign-in is asked for, so that an answer arriving during the call is not
    // overwritten.
    cloudSignInDone = false;
    DataManager* cloud = DataManager::getInstance();
    if (cloud->canCloudAutoSignIn()) {
        cloud->cloudInit();
        // The answer may come after the scene has gone; the weak reference then yields null and
        // the answer is dropped.
        engine::WeakRef<InitScene> self(this);
        cloud->cloudSignIn(
            [self](bool) {
                if (InitScene* scene = self.get()) scene->cloudSignInDone = true;
            },
            false);
    } else {
        // No sign-in was started, so nothing would set the flag later and joinCloud must not wait
        // for it.
        cloudSignInDone = true;
    }

    // Started ahead of the synchronous preloads below, so that reading the file overlaps with
    // them.
    startWorker();

    GraphicsManager::getInstance()->preloadResources(ResourcesManager::INIT, false);
    GraphicsManager::getInstance()->preloadTexture("texture_cloud", false);
    AudioManager::getInstance()->preloadResources(ResourcesManager::INIT, false);
    OptionsData::init();
    AudioManager::getInstance()->playBGM("bgm_intro.ogg", false, nullptr, true);
    AnalyticsManager::getInstance()->sendFtueEvent("Install");

    // The data joiner starts from the intro's callback, so even a file read at once is not joined
    // before the intro reports its end.
    intro = std::make_unique<IntroSequence>(this, [this] { startDataJoiner(); });
    intro->start();
}

engine::ValueMap InitScene::readDataFile() const {
    return engine::FileUtils::getInstance()->getValueMapFromFile(DATA_FILE);
}

void InitScene::startWorker() {
    // Relaxed order is enough here: the thread does not exist yet, and starting it makes earlier
    // writes visible to it.
    dataLoaded.store(false, std::memory_order_relaxed);
    try {
        worker = std::thread([this] { runWorker(); });
    } catch (const std::system_error& error) {
        // Without a thread the file is read here; start-up only takes longer.
        engine::Log::line(std::string("InitScene: no worker thread (") + error.what() +
                          "); the data file is read on the main thread");
        runWorker();
    }
}

void InitScene::runWorker() {
    const Clock::time_point start = Clock::now();
    // A reload reads nothing but still sets the flag below, because joinData waits for it in both
    // cases.
    if (!reload) {
        // An exception leaving a thread's function would end the program, so failures are turned
        // into text for joinData to log and report.
        try {
            data = readDataFile();
        } catch (const std::exception& error) {
            workerFailure = error.what();
        } catch (...) {
            workerFailure = "unknown failure";
        }
    }
    workerMilliseconds = millisecondsSince(start);
    // This must stay the last write. The release store pairs with the acquire loads on the main
    // thread, which is what makes data, workerFailure and workerMilliseconds readable there
    // without a lock.
    dataLoaded.store(true, std::memory_order_release);
}

// ---- the data joiner ----

void InitScene::startDataJoiner() {
    // The key given here is the one joinData uses to stop the polling.
    schedule([this](float) { joinData(); }, 0.0f, kJoinerRepeats, JOINER_DELAY, DATA_THREAD_JOINER);
}

void InitScene::joinData() {
    // While the flag is unset this returns and leaves the task scheduled, so the next poll looks
    // again.
    if (!dataLoaded.load(std::memory_order_acquire) && !waitForWorker()) return;
    // A worker that could not start has run here already and has nothing to join.
    if (worker.joinable()) worker.join();
    // Stopped before the holders are built, so that building and the scene switch happen once.
    unschedule(DATA_THREAD_JOINER);
    if (!reload) {
        if (!workerFailure.empty()) {
            engine::Log::line("InitScene: the data file was not read (" + workerFailure +
                              "); the catalogues start empty");
            // A failed read leaves the map empty, so the build below still runs and the report
            // shows 0 entries along with the reason.
            data.clear();
        }
        const Clock::time_point start = Clock::now();
        buildDataHolders();
        reportDataLoad(millisecondsSince(start));
    }
    // Without automatic sign-in there is no cloud copy to compare, and the start-up goes straight
    // to the next scene.
    if (!DataManager::getInstance()->canCloudAutoSignIn()) return loadNextScene();
    startCloudPhase();
}

// The intro and the grace period are over in the game's time, which a host may run faster than the
// clock on the wall: the worker still reading is waited for, within a bound, so that the holders are
// built and the scene switches on the same frame on every run. Only the first poll waits.
bool InitScene::waitForWorker() {
    // Later polls return at once, so the main thread is blocked for one bounded wait at most and
    // then falls back to checking the flag at each poll.
    if (workerWaited) return false;
    workerWaited = true;
    const Clock::time_point start = Clock::now();
    while (!dataLoaded.load(std::memory_order_acquire)) {
        if (millisecondsSince(start) > WORKER_WAIT_SECONDS * 1000.0) {
            engine::Log::line("InitScene: the data file is still being read; the start-up waits for it");
            return false;
        }
        // The short sleep leaves the processor to the worker and still notices the flag soon after
        // it is set.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// The order matters: each holder reads the ones built before it.
void InitScene::buildDataHolders() {
    StageLoader::getInstance()->loadStages();
    // The level loader and GameData each get a copy of their own; the member stays whole, and
    // reportDataLoad still takes its size afterwards.
    LevelLoader::getInstance()->loadLevels(engine::ValueMap(data));
    WorldState::getInstance()->load();
    Inventory::getInstance()->load();
    GameData::getInstance()->load(engine::ValueMap(data));
    PlayerData::getInstance()->load();
    ShopData::getInstance()->load();
    DailyMissionData::getInstance()->load();
    IdleData::getInstance()->calculateNewPrize();
    AdManager::getInstance()->init();
    // Made only: they load their state and start their timers themselves.
    RetryData::getInstance();
    EventsData::getInstance();
}

void InitScene::reportDataLoad(double buildMilliseconds) {
    engine::Director* director = engine::Director::getInstance();
    GameFlowDataLoad report;
    report.entries = data.size();
    report.readMilliseconds = workerMilliseconds;
    report.buildMilliseconds = buildMilliseconds;
    // Game time and frames are counted from load, intro included: loading at frame 10 and building
    // at frame 190 reports 180. The two millisecond figures are wall-clock time.
    report.virtualSeconds = director->getElapsedTime() - loadSeconds;
    report.frames = director->getTotalFrames() - loadFrame;
    report.failure = workerFailure;
    GameFlow::dataDidLoad(report);
}

// ---- the cloud phase ----

void InitScene::startCloudPhase() {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(CLOUD_ICON_LOAD);
    // If the frame is missing, an empty sprite takes its place, so the placing and the animation
    // below have a node to work on.
    if (!icon) icon = engine::Sprite::create();
    addChild(icon);
    setPositionWithPadding(icon, engine::Vec2(0.0f, 0.0f), true, PaddingRelative::BOTTOM_LEFT);
    icon->setScale(0.0f);
    icon->runAction(
        engine::EaseAction::create(engine::ScaleTo::create(0.5f, 1.0f), engine::EaseType::ElasticOut, 0.3f));
    cloudIcon = icon;
    schedule([this](float) { joinCloud(); }, 0.0f, kJoinerRepeats, JOINER_DELAY, CLOUD_THREAD_JOINER);
}

void InitScene::joinCloud() {
    // The flag says that the sign-in has answered, not that it succeeded; a refused sign-in goes
    // on to cloudLoad as well.
    if (!cloudSignInDone) return;
    // Stopped before the request, so that later polls cannot send a second one.
    unschedule(CLOUD_THREAD_JOINER);
    engine::WeakRef<InitScene> self(this);
    DataManager::getInstance()->cloudLoad(
        [self](bool failed, bool fromOtherDevice, bool isNewer, const engine::ValueMap& dictionary) {
            if (InitScene* scene = self.get()) scene->cloudDidLoad(failed, fromOtherDevice, isNewer, dictionary);
        });
}

void InitScene::cloudDidLoad(bool failed, bool fromOtherDevice, bool isNewer, const engine::ValueMap& dictionary) {
    hideCloudIcon(failed);
    // The decision waits until the icon has had time to show the result. The dictionary is
    // captured by value because the reference belongs to the caller and need not last through the
    // delay.
    runAction(engine::Sequence::create(engine::DelayTime::create(CLOUD_DECISION_DELAY),
                                       engine::CallFunc::create([this, failed, fromOtherDevice, isNewer, dictionary] {
                                           decideCloud(failed, fromOtherDevice, isNewer, dictionary);
                                       })));
}

void InitScene::hideCloudIcon(bool failed) {
    // The local reference keeps the icon alive while the member is cleared, so a second call finds
    // nothing and returns.
    engine::RefPtr<engine::Sprite> icon = cloudIcon;
    cloudIcon.reset();
    if (!icon) return;
    icon->setSpriteFrame(failed ? CLOUD_ICON_FAIL : CLOUD_ICON_OK);
    if (failed) {
        icon->runAction(engine::Sequence::create(engine::FadeTo::create(0.25f, 0), engine::RemoveSelf::create()));
        return;
    }
    Utilities::floatingAction(icon.get(), 0.2f * icon->getBoundingBox().size.height, 0.1f);
    // On success the icon floats for half a second before the quarter-second fade, 0.75 s in all;
    // the failed icon above starts fading at once.
    icon->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeTo::create(0.25f, 0),
                                             engine::RemoveSelf::create()));
}

void InitScene::decideCloud(bool failed, bool fromOtherDevice, bool isNewer, const engine::ValueMap& dictionary) {
    // A failed load or a copy that is not newer leaves both sides untouched: nothing is applied
    // and nothing is saved. A newer copy from this device is taken without asking, and one from
    // another device is put to the player.
    if (failed || !isNewer) return loadNextScene();
    if (fromOtherDevice) return askCloudConflict(dictionary);
    applyCloudCopy(dictionary);
    finishCloudPhase();
}

// The dialog stays until the scene is left; only its first answer counts.
void InitScene::askCloudConflict(const engine::ValueMap& dictionary) {
    // Start-up preloads only the INIT context, so what the dialog draws with is loaded here, in
    // the one branch that shows it.
    GraphicsManager::getInstance()->preloadShaders(ResourcesManager::MENU);
    GraphicsManager::getInstance()->preloadTexture("texture_modal", false);
    if (auto* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150))) addChild(shade);
    engine::WeakRef<InitScene> self(this);
    Popup* popup = Popup::create(Popup::Config::CloudConflict(
        dictionary, [self, dictionary](Popup*, Popup::Config::Data answer, std::function<void()>) {
            InitScene* scene = self.get();
            // The scene may be gone when the answer comes, and a second answer would save and
            // switch scenes again; both cases stop here.
            if (!scene || scene->cloudConflictAnswered) return;
            scene->cloudConflictAnswered = true;
            // A true choice takes the cloud copy. Otherwise the local data stays, and
            // finishCloudPhase then uploads it over the cloud's.
            if (answer.choice) scene->applyCloudCopy(dictionary);
            scene->finishCloudPhase();
        }));
    if (!popup) {
        engine::Log::line("InitScene: the cloud-conflict dialog could not be made; the local data stays");
        // Without a dialog no answer would ever come, so the phase is finished here to keep the
        // start-up moving.
        return finishCloudPhase();
    }
    popup->addAsModal(this);
}

void InitScene::applyCloudCopy(const engine::ValueMap& dictionary) {
    CloudDictionary::apply(dictionary);
    // Runs after the copy is applied, so that the shop works from the progress just taken over.
    ShopData::getInstance()->trySkipTutorialChests();
}

// The cloud then holds what this device has now: the cloud copy when it was taken, else the local one.
void InitScene::finishCloudPhase() {
    // The result is ignored, so a failed upload does not hold up the scene switch. When a cloud
    // copy was chosen it has to be applied before this call, or the old local state would be sent.
    DataManager::getInstance()->cloudSave([](bool) {});
    DataManager::getInstance()->setLocalSaveTimestamp();
    loadNextScene();
}

// ---- the next scene ----

void InitScene::loadNextScene() {
    if (DataManager::getInstance()->canShowInterstitialOnSplash()) {
        // No callback is passed, and the scene switch below does not wait for the ad to close.
        AdManager::getInstance()->showAd(AdManager::getSplashPlacementId(), nullptr);
    }
    ResourceScene* next = nullptr;
    if (isBasicsTutorialDone()) {
        next = MenuScene::create();
    } else {
        NavigationManager* navigation = NavigationManager::getInstance();
        // Hero and level are set before the game scene is made, because GraphicsManager picks the
        // stage sheet and hero skeleton from the navigation state.
        navigation->setCharacter(ABTestManager::getInstance()->getStarterHeroId());
        navigation->setLevel(LevelLoader::Info::TUTORIAL_MODE, FIRST_LEVEL_WORLD, FIRST_LEVEL);
        next = GameScene::create();
    }
    SceneManager::loadNextScene(next, SceneManager::FADE);
}

// ---- camera ----

void InitScene::setZoom(float zoom, const engine::Vec2& point, float duration) {
    engine::Camera* camera = getDefaultCamera();
    if (!camera) return;
    const engine::Size size = getContentSize();
    // The point is a wish: with content of 1000 x 600 and zoom 2, asking for (0, 0) puts the
    // camera at (250, 150). The zoom divides the view size, so it must be above zero.
    const engine::Vec3 position(clampToView(point.x, size.width, zoom), clampToView(point.y, size.height, zoom),
                                camera->getPositionZ());
    const float scaleX = camera->getScaleX();
    const float scaleY = camera->getScaleY();
    // An earlier zoom still running would pull the camera towards its old target, so it is stopped
    // first.
    camera->stopAllActions();
    if (duration > kZoomEpsilon) {
        // Move and scale run side by side with the same duration and easing, so position and zoom
        // arrive together.
        camera->runAction(
            engine::EaseAction::create(engine::MoveTo::create(duration, position), engine::EaseType::ExponentialOut));
        camera->runAction(engine::EaseAction::create(engine::ScaleTo::create(duration, scaleX, scaleY, zoom),
                                                     engine::EaseType::ExponentialOut));
        return;
    }
    // The immediate path ends in the same state as the actions: the clamped position, x and y
    // scale unchanged and the zoom in the z scale.
    camera->setPosition3D(position);
    camera->setScaleX(scaleX);
    camera->setScaleY(scaleY);
    camera->setScaleZ(zoom);
}

void InitScene::setDefaultZoom(float duration) {
    const engine::Size size = getContentSize();
    // At zoom 1 the clamp allows just the centre, so this point is where the camera ends up in any
    // case.
    setZoom(1.0f, engine::Vec2(size.width * 0.5f, size.height * 0.5f), duration);
}

}  // namespace morvane

/*
 * Runs the app's life cycle and the Android back key. Going to the background saves and turns off
 * the analytics upload, stops animation and audio and schedules reminders; returning restores the
 * first three and cancels the reminders. Both skip the game's own steps while a video ad or the
 * cloud sign-in is in front, and the flags for that are cleared at the end of the return. A
 * released back key must pass the checks in didReleaseKey before the node tree is walked.
 */
#include "app/GameApplication.h"

#include <string>
#include <vector>

#include "app/AndroidBackButtonDelegate.h"
#include "app/AudioManager.h"
#include "app/InitScene.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/SceneManager.h"
#include "data/IdleData.h"
#include "data/OptionsData.h"
#include "data/ShopData.h"
#include "data/VersionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/base/RefVector.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "gamekit/SocialLogin.h"
#include "menus/MenuScene.h"
#include "platform/ABTestManager.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppsFlyerManager.h"
#include "platform/Bridge.h"
#include "run/GameScene.h"
#include "runscreens/TutorialManager.h"

namespace morvane {
namespace {

constexpr const char* kViewName = "Skyreave";
constexpr const char* kBackKeySound = "sfx_button_ok.ogg";
constexpr const char* kReminderSound = "sfx_local_notification.ogg";
constexpr int kAnalyticsOutsideRun = 0;

bool isTutorialRunning() { return TutorialManager::getInstance()->running; }

NavigationManager* navigation() { return NavigationManager::getInstance(); }

// A platform screen (a video ad, the cloud sign-in) took the app to the background.
bool isPlatformScreenInFront() { return navigation()->isSeeingVideo || navigation()->isSignInToCloud; }

// A countdown that has run out or gone below zero also becomes 60, so a reminder is not set for a
// moment already past.
int atLeastOneMinute(int seconds) {
    return seconds > GameApplication::MIN_REMINDER_SECONDS ? seconds : GameApplication::MIN_REMINDER_SECONDS;
}

// Seconds until the belt's free chest and the shop's next shelf. From the shop's own countdowns once
// it runs, else from the wait of the chest it stands at and a whole shelf day.
struct ShopDelays {
    int chest = 0;
    int reroll = 0;
};

ShopDelays shopDelays(ShopData* shop) {
    if (shop->loaded) {
        // The countdowns are in milliseconds: 90500 becomes 90 seconds, the fraction dropped, and
        // 30000 becomes 30 and is raised to 60.
        return {atLeastOneMinute(static_cast<int>(shop->chestCountdown / 1000)),
                atLeastOneMinute(static_cast<int>(shop->rerollCountdown / 1000))};
    }
    const double chestWait =
        ShopData::getConveyorBeltFreeChestTimeWithType(shop->getCurrentConveyorBeltChest(), shop->beltIndex);
    return {atLeastOneMinute(static_cast<int>(chestWait / 1000)),
            atLeastOneMinute(static_cast<int>(ShopData::TIME_BETWEEN_REROLLS / 1000))};
}

// Seconds until the idle prize reaches its cap.
int idleDelay(IdleData* idle) {
    // The cap is in seconds, the offline time in milliseconds. With a cap of 2 hours and 1200000
    // ms offline, 7200 - 1200 leaves 6000 seconds. Without a ready prize the whole cap is the
    // wait.
    const int cap = IdleData::getMaxOfflineTimeInHours() * 3600;
    if (!idle || !idle->ready) return cap;
    return atLeastOneMinute(static_cast<int>(cap - idle->getOfflineTime() / 1000));
}

void scheduleReminder(int seconds, const std::string& key) {
    // The text is looked up when the reminder is scheduled, so it keeps the language of that
    // moment.
    Bridge::getInstance()->localnotifications_schedule(seconds, LocalizableManager::getInstance()->getStringForKey(key),
                                                       kReminderSound);
}

// One of two texts, drawn from the shared stream.
void scheduleOneOf(int seconds, const char* first, const char* second) {
    scheduleReminder(seconds, engine::random::uniformInt(0, 1) == 0 ? first : second);
}

// The root of the back-key walk: the menu while it lives, else the run.
engine::Node* backButtonRoot() {
    if (MenuScene* menu = MenuScene::searchMenuScene()) return menu;
    return GameScene::searchGameScene();
}

}  // namespace

GameApplication::~GameApplication() {
    // The director may already be gone; then there is no dispatcher to take the listener from, and
    // only the audio engine is ended.
    engine::Director* director = engine::Director::peekInstance();
    if (director && _backKeyListener) director->getEventDispatcher()->removeEventListener(_backKeyListener.get());
    engine::AudioEngine::getInstance()->end();
}

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view that is already set is kept.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create(kViewName));
    const double interval = OptionsData::getFPS30Mode() ? 1.0 / 30.0 : 1.0 / 60.0;
    director->setAnimationInterval(static_cast<float>(interval));
    VersionManager::getInstance()->load();
    AnalyticsManager::getInstance()->start();
    AnalyticsManager::getInstance()->contextHasChanged(kAnalyticsOutsideRun);
    ABTestManager::getInstance()->requestUser();
    Bridge::getInstance()->set_multitouch_enabled(false);
    // Reminders are meant for the time away from the game, so a launch drops those still waiting.
    Bridge::getInstance()->localnotifications_cancel_all();
    AdManager::getInstance()->init();
    gamekit::SocialLogin::init();
    AppsFlyerManager::getInstance()->start();
    SceneManager::loadNextScene(InitScene::create(false), SceneManager::IMMEDIATE);
    installBackKeyListener();
    return true;
}

void GameApplication::installBackKeyListener() {
    _backKeyListener = engine::EventListenerKeyboard::create();
    _backKeyListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        didReleaseKey(code);
    };
    // A fixed priority ties the listener to no node, so it stays through scene changes until the
    // destructor removes it.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        _backKeyListener.get(), BACK_KEY_LISTENER_PRIORITY);
}

void GameApplication::didReleaseKey(engine::EventKeyboard::KeyCode code) {
    if (isTutorialRunning() || SceneManager::isTransitioningBetweenScenes ||
        !navigation()->isUserInteractionEnabled() || code != engine::EventKeyboard::KeyCode::Back) {
        return;
    }
    // Played before the walk, so the click is heard even when no delegate answers.
    AudioManager::getInstance()->playSFX(kBackKeySound, false, nullptr);
    if (engine::Node* root = backButtonRoot()) walkBackButton(root);
}

bool GameApplication::walkBackButton(engine::Node* node) {
    // A delegate may close itself or its siblings while it answers.
    const engine::RefVector<engine::Node*> children = [node] {
        // The copy holds a reference to each child, so one removed during the walk stays alive
        // until its turn.
        engine::RefVector<engine::Node*> held;
        for (engine::Node* child : node->getChildren()) held.pushBack(child);
        return held;
    }();
    // Counts down with an unsigned index: three children are visited as 2, 1, 0, and with none the
    // body never runs.
    for (size_t i = children.size(); i-- > 0;) {
        if (walkBackButton(children[i])) return true;
    }
    // Reached only when the whole subtree has declined, so an open child answers before its
    // parent. The cast gives null for a node that is no delegate, which counts as not handled.
    auto* delegate = dynamic_cast<AndroidBackButtonDelegate*>(node);
    return delegate && delegate->didTapAndroidBackButton();
}

void GameApplication::applicationDidEnterBackground() {
    Bridge* bridge = Bridge::getInstance();
    // Must be read before the next line turns the upload off, since the return to the foreground
    // restores this value.
    savedBackgroundEventUpload = bridge->ddna_is_background_event_upload();
    bridge->ddna_set_background_event_upload(false);
    engine::Director::getInstance()->stopAnimation();
    AudioManager::getInstance()->pause();
    // Animation and sound stop in any case, but behind an ad or the sign-in the player has not
    // left the game, so the run is not paused and no reminders are set.
    if (isPlatformScreenInFront()) return;
    GameScene* run = GameScene::searchGameScene();
    if (run && !isTutorialRunning()) run->pauseGame();
    AnalyticsManager::getInstance()->firstSessionEnded();
    scheduleLocalNotifications();
}

void GameApplication::applicationWillEnterForeground() {
    Bridge::getInstance()->ddna_set_background_event_upload(savedBackgroundEventUpload);
    engine::Director::getInstance()->startAnimation();
    AudioManager::getInstance()->resume();
    if (!isPlatformScreenInFront() && !navigation()->isSendingEmail) {
        Bridge::getInstance()->localnotifications_cancel_all();
        if (GameScene::searchGameScene()) IdleData::getInstance()->consumePrize();
        MenuScene* menu = MenuScene::searchMenuScene();
        if (menu && !isTutorialRunning()) {
            IdleData::getInstance()->setLastSessionTimestamp(false);
            IdleData::getInstance()->calculateNewPrize();
            // The prize is worked out even while a level-up is running; only the popup is held
            // back.
            if (!menu->isLevelUpRunning()) menu->claimPopup(true);
        }
    }
    // Cleared last because the test above reads them, and on every return, so the next trip to the
    // background is treated as leaving again.
    navigation()->setIsSeeingVideo(false);
    navigation()->setIsSignInToCloud(false);
    navigation()->setIsSendingEmail(false);
}

void GameApplication::applicationWillTerminate() { scheduleLocalNotifications(); }

// Reading the holders never makes them: before the start-up has built them (the app left during the
// intro) there is nothing to remind of.
void GameApplication::scheduleLocalNotifications() {
    if (!OptionsData::getNotifications()) return;
    ShopData* shop = ShopData::peekInstance();
    IdleData* idle = IdleData::peekInstance();
    const bool loaded = shop && shop->loaded;
    const bool ready = idle && idle->ready;
    // One of the two is enough, so below this line the shop may be absent or not loaded, and the
    // idle data may be null.
    if (!loaded && !ready) return;
    // Going to the background and then closing calls this twice; cancelling first keeps the
    // reminders from doubling.
    Bridge::getInstance()->localnotifications_cancel_all();
    if (shop && TutorialManager::getInstance()->isTutorialDone(TutorialManager::CHESTS)) {
        // A shop that exists but is not loaded still gets reminders, from the estimated waits in
        // shopDelays.
        const ShopDelays delays = shopDelays(shop);
        scheduleReminder(delays.chest, "LOCAL_NOTIFICATION_NORMAL_CHEST");
        scheduleReminder(delays.reroll, "LOCAL_NOTIFICATION_REROLL");
    }
    scheduleReminder(idleDelay(idle), "LOCAL_NOTIFICATION_IDLE");
    scheduleOneOf(DAY_SECONDS, "LOCAL_NOTIFICATION_DAY_01", "LOCAL_NOTIFICATION_DAY_02");
    scheduleOneOf(THREE_DAYS_SECONDS, "LOCAL_NOTIFICATION_THREE_DAYS_01", "LOCAL_NOTIFICATION_THREE_DAYS_02");
}

}  // namespace morvane

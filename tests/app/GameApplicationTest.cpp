#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AndroidBackButtonDelegate.h"
#include "app/GameApplication.h"
#include "app/InitScene.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/ResourcesManager.h"
#include "app/SceneManager.h"
#include "app/UtilitiesTime.h"
#include "data/IdleData.h"
#include "data/OptionsData.h"
#include "data/PlayerData.h"
#include "data/ShopData.h"
#include "data/VersionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "host/JavaSideStandIn.h"
#include "menus/MenuScene.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "runscreens/DummyAndroidPauseLayer.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WallClock.h"

namespace morvane {
namespace {

using engine::Director;
using engine::EventKeyboard;

// Only the beginning of a journal line; whatever follows the name is left out of the comparison in
// clicks().
constexpr const char* kClick = "play sfx_button_ok.ogg";

NavigationManager* navigation() { return NavigationManager::getInstance(); }

// An accepted back key plays the button sound once, whether or not a delegate answers it, so this
// count tells accepted keys from ignored ones.
size_t clicks() {
    const auto& journal = engine::AudioEngine::getInstance()->getJournal();
    return static_cast<size_t>(std::count_if(journal.begin(), journal.end(), [](const std::string& line) {
        return line.compare(0, std::string(kClick).size(), kClick) == 0;
    }));
}

// The bridge operations of the journal that are in `wanted`, in call order.
std::vector<std::string> operationsAmong(const std::vector<std::string>& wanted) {
    // Repeats and order are kept, so comparing the result with the wanted list demands that each
    // operation came exactly once and in that order.
    std::vector<std::string> seen;
    for (const auto& call : testsupport::javaSide().journal().calls()) {
        if (std::find(wanted.begin(), wanted.end(), call.operation) != wanted.end()) seen.push_back(call.operation);
    }
    return seen;
}

// A node that answers the back key as told and notes that it was asked.
class BackKeyProbe : public engine::Node, public AndroidBackButtonDelegate {
public:
    // The list belongs to the test and has to outlive the probe, which only borrows the pointer.
    // The probe is autoreleased, so it has to be added to a parent to stay alive over the coming
    // frames.
    static BackKeyProbe* create(const std::string& name, bool answer, std::vector<std::string>* asked) {
        auto* probe = engine::createAutoreleased<BackKeyProbe>();
        if (probe) {
            probe->_name = name;
            probe->_answer = answer;
            probe->_asked = asked;
        }
        return probe;
    }
    // Notes the name before answering, so a probe that answers false leaves its trace as well. The
    // answer decides whether the walk goes on to other nodes.
    bool didTapAndroidBackButton() override {
        _asked->push_back(_name);
        return _answer;
    }

private:
    std::string _name;
    bool _answer = false;
    std::vector<std::string>* _asked = nullptr;
};

// One above the menu's transition layer. The walk begins with the nodes in front, so it reaches
// the probes before the menu's own layers.
constexpr int kAboveMenuLayers = MenuScene::TRANSITION_LAYER_Z_ORDER + 1;

class GameApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResourcesManager::loadSearchPaths(true);
        // A static flag outlives a test that ended in the middle of a switch, and the back key is
        // ignored while it is set.
        SceneManager::isTransitioningBetweenScenes = false;
    }
    void TearDown() override { EXPECT_EQ(log.count("not found"), 0u); }

    // The menu as the running scene, entered.
    static MenuScene* openMenu() {
        MenuScene* menu = MenuScene::create();
        SceneManager::loadNextScene(menu, SceneManager::IMMEDIATE);
        // A loaded scene becomes the running one on the next frame, so one is stepped before the
        // pointer is handed out.
        testsupport::stepFrames(1);
        return menu;
    }
    // The run comes up in BEFORE_START. A test that needs it to pause has to set RUNNING itself.
    static GameScene* openRun() {
        GameScene* run = GameScene::create();
        SceneManager::loadNextScene(run, SceneManager::IMMEDIATE);
        testsupport::stepFrames(1);
        return run;
    }

    // The holders the reminders read, as the first scene builds them.
    static void buildHolders() {
        testsupport::LogCapture quiet;
        testsupport::loadSampleBalance();
        PlayerData::getInstance()->load();
        ShopData::getInstance()->load();
        IdleData::getInstance()->calculateNewPrize();
    }

    // Answers by value: a list fetched earlier does not follow later changes, so tests fetch it
    // again after each scheduling.
    static std::vector<host::ScheduledNotification> reminders() { return testsupport::javaSide().notifications(); }
    static std::string text(const char* key) { return LocalizableManager::getInstance()->getStringForKey(key); }

    testsupport::LogCapture log;
    GameApplication application;
};

TEST_F(GameApplicationTest, LaunchStartsTheServicesInOrderThenTheFirstSceneAndTheBackKey) {
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    // The journal is filtered by these names, so other bridge calls may come in between, but a
    // change in the order of these seven fails the test.
    const std::vector<std::string> launchOrder = {"ddna_start",
                                                  "ddna_set_background_event_upload",
                                                  "ddna_request_test_ab_user",
                                                  "set_multitouch_enabled",
                                                  "localnotifications_cancel_all",
                                                  "admob_init",
                                                  "af_start"};
    EXPECT_EQ(operationsAmong(launchOrder), launchOrder);
    // The versions were loaded first: the A/B question is asked for the first installed build.
    EXPECT_EQ(VersionManager::getInstance()->getFirstVersion(), testsupport::javaSide().settings().buildVersion);
    EXPECT_FALSE(testsupport::javaSide().multitouchEnabled());
    EXPECT_TRUE(testsupport::javaSide().analyticsStarted());
    // No view was set before the launch, so the application has to make one itself.
    ASSERT_NE(Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getViewName(), "Skyreave");
    // A fresh install runs at 30 frames a second.
    EXPECT_FLOAT_EQ(Director::getInstance()->getAnimationInterval(), 1.0f / 30.0f);
    // Launch only hands the first scene over. The switch is complete after the next frame, and
    // until then the flag keeps the back key from acting.
    EXPECT_TRUE(SceneManager::isTransitioningBetweenScenes);

    testsupport::stepFrames(1);
    EXPECT_TRUE(dynamic_cast<InitScene*>(Director::getInstance()->getRunningScene()));
    EXPECT_FALSE(SceneManager::isTransitioningBetweenScenes);
    // The back-key listener hears the key before anything else; with no menu and no run it only clicks.
    Director::getInstance()->getEventDispatcher()->injectKeyReleased(EventKeyboard::KeyCode::Back);
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(GameApplicationTest, LaunchKeepsTheHostsViewAndTheSixtyFramesOption) {
    // Set before the launch, because the frame interval is chosen during it.
    OptionsData::setFPS30Mode(false);
    engine::GLView* view = engine::GLView::create("host window");
    // A view that the host has already set must be kept, so the same pointer is expected after the
    // launch and not a second view.
    Director::getInstance()->setOpenGLView(view);
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), view);
    EXPECT_FLOAT_EQ(Director::getInstance()->getAnimationInterval(), 1.0f / 60.0f);
}

TEST_F(GameApplicationTest, TheBackKeyIsIgnoredDuringASwitchATutorialOrAnInputBlockAndForOtherKeys) {
    MenuScene* menu = openMenu();
    std::vector<std::string> asked;
    // Dialogs sit above the menu's own layers, as modals do.
    menu->addChild(BackKeyProbe::create("dialog", true, &asked), kAboveMenuLayers);
    // Each row puts one obstacle in place, sends a key and takes the obstacle away again, so the
    // rows do not add up. The last row has no obstacle and differs only in the key.
    const struct {
        const char* why;
        std::function<void()> set;
        std::function<void()> clear;
        EventKeyboard::KeyCode key;
    } cases[] = {
        {"tutorial", [] { TutorialManager::getInstance()->running = true; },
         [] { TutorialManager::getInstance()->running = false; }, EventKeyboard::KeyCode::Back},
        {"switch", [] { SceneManager::isTransitioningBetweenScenes = true; },
         [] { SceneManager::isTransitioningBetweenScenes = false; }, EventKeyboard::KeyCode::Back},
        {"input block", [] { navigation()->disableUserInteraction(); }, [] { navigation()->enableUserInteraction(); },
         EventKeyboard::KeyCode::Back},
        {"other key", [] {}, [] {}, EventKeyboard::KeyCode::Enter},
    };
    for (const auto& c : cases) {
        c.set();
        application.didReleaseKey(c.key);
        c.clear();
        EXPECT_EQ(clicks(), 0u) << c.why;
        EXPECT_TRUE(asked.empty()) << c.why;
    }
    // The same key with the obstacles gone gets through to the dialog. Without this the checks
    // above would also pass if the key reached nothing at all.
    application.didReleaseKey(EventKeyboard::KeyCode::Back);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(asked, std::vector<std::string>{"dialog"});
}

TEST_F(GameApplicationTest, TheWalkAsksTheLastDialogFirstAndGoesOnPastFalseAnswers) {
    MenuScene* menu = openMenu();
    std::vector<std::string> asked;
    menu->addChild(BackKeyProbe::create("screen", true, &asked), kAboveMenuLayers);
    BackKeyProbe* first = BackKeyProbe::create("first dialog", true, &asked);
    menu->addChild(first, kAboveMenuLayers);
    BackKeyProbe* second = BackKeyProbe::create("second dialog", false, &asked);
    // Hangs inside the second dialog, to show that children are asked before their parent.
    second->addChild(BackKeyProbe::create("second's button", false, &asked));
    menu->addChild(second, kAboveMenuLayers);

    application.didReleaseKey(EventKeyboard::KeyCode::Back);
    // The three siblings share one z-order, so the one added last is asked first. The button and
    // the second dialog answer false and the walk goes on; the first dialog answers true and ends
    // it, so "screen" is not asked.
    EXPECT_EQ(asked, (std::vector<std::string>{"second's button", "second dialog", "first dialog"}));
    // One click for the whole walk, not one for each node asked.
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(GameApplicationTest, WithoutADelegateThatAnswersTheBackKeyOnlyClicksAndTheRunIsTheRootWithoutAMenu) {
    GameScene* run = openRun();
    // The run's own catcher answers every back key; without it the walk finds no answer.
    for (engine::Node* child : run->getChildren()) {
        if (dynamic_cast<DummyAndroidPauseLayer*>(child)) run->removeChild(child, true);
    }
    std::vector<std::string> asked;
    run->addChild(BackKeyProbe::create("pause catcher", false, &asked));
    application.didReleaseKey(EventKeyboard::KeyCode::Back);
    // There is no menu, so the walk starts from the run and still reaches the probe. Its false
    // answer leaves the key without any effect but the click.
    EXPECT_EQ(asked, std::vector<std::string>{"pause catcher"});
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(GameApplicationTest, TheBackKeyPausesARunningRunThroughItsCatcher) {
    GameScene* run = openRun();
    // The same key is sent twice and only the phase differs in between, so it is the phase that
    // decides whether the run pauses.
    application.didReleaseKey(EventKeyboard::KeyCode::Back);
    EXPECT_EQ(run->getGameState()->getPhase(), BEFORE_START) << "only a running run pauses";
    run->getGameState()->setState(RUNNING);
    application.didReleaseKey(EventKeyboard::KeyCode::Back);
    EXPECT_EQ(run->getGameState()->getPhase(), PAUSED);
}

TEST_F(GameApplicationTest, RemindersComeNoSoonerThanAMinuteOnceTheChestTutorialIsDone) {
    buildHolders();
    TutorialManager::getInstance()->setTutorialDone(TutorialManager::CHESTS);
    // Countdowns are in milliseconds: 30000 is half a minute and 59999 is one millisecond short of
    // a whole one. Both have to be raised to the floor of 60 seconds.
    ShopData::getInstance()->chestCountdown = 30000.0;
    ShopData::getInstance()->rerollCountdown = 59999.0;
    // Thirty seconds short of the eight-hour cap.
    IdleData::getInstance()->lastSession = Utilities::Time::now() - (8 * testsupport::HOUR - 30 * testsupport::SECOND);

    GameApplication::scheduleLocalNotifications();
    const auto scheduled = reminders();
    // Stops the test if the number differs, because the loop below reads the list by index.
    ASSERT_EQ(scheduled.size(), 5u);
    // Each row holds a delay in seconds and the texts allowed for it, in the order of scheduling.
    // 86400 is one day and 259200 is three; these two reminders have two texts each, and either
    // one passes.
    const std::vector<std::pair<int, std::vector<std::string>>> expected = {
        {60, {text("LOCAL_NOTIFICATION_NORMAL_CHEST")}},
        {60, {text("LOCAL_NOTIFICATION_REROLL")}},
        {60, {text("LOCAL_NOTIFICATION_IDLE")}},
        {86400, {text("LOCAL_NOTIFICATION_DAY_01"), text("LOCAL_NOTIFICATION_DAY_02")}},
        {259200, {text("LOCAL_NOTIFICATION_THREE_DAYS_01"), text("LOCAL_NOTIFICATION_THREE_DAYS_02")}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(scheduled[i].delaySeconds, expected[i].first) << i;
        const auto& texts = expected[i].second;
        EXPECT_NE(std::find(texts.begin(), texts.end(), scheduled[i].text), texts.end()) << scheduled[i].text;
        EXPECT_EQ(scheduled[i].sound, "sfx_local_notification.ogg");
    }
}

TEST_F(GameApplicationTest, RemindersWaitForTheirCountdownsAndBeforeTheChestTutorialOnlyThreeCome) {
    buildHolders();
    // 3600500 ms are 3600.5 s; the reminder is expected after 3600 s, with the fraction dropped.
    ShopData::getInstance()->chestCountdown = 3600500.0;
    // Two of the eight hours until the idle cap are used up, which leaves the six hours expected
    // below.
    IdleData::getInstance()->lastSession = Utilities::Time::now() - 2 * testsupport::HOUR;
    GameApplication::scheduleLocalNotifications();
    auto scheduled = reminders();
    // The chest countdown is set, yet its reminder is held back until the chest tutorial is done,
    // and so is the one for the reroll. The idle reminder and the two fixed ones remain.
    ASSERT_EQ(scheduled.size(), 3u);
    EXPECT_EQ(scheduled[0].text, text("LOCAL_NOTIFICATION_IDLE"));
    EXPECT_EQ(scheduled[0].delaySeconds, 6 * 3600);
    EXPECT_EQ(scheduled[1].delaySeconds, 86400);
    EXPECT_EQ(scheduled[2].delaySeconds, 259200);

    TutorialManager::getInstance()->setTutorialDone(TutorialManager::CHESTS);
    GameApplication::scheduleLocalNotifications();
    scheduled = reminders();
    // Five and not eight: scheduling again replaces the three reminders from before. The chest now
    // comes first in the list, so index 0 no longer means the idle prize.
    ASSERT_EQ(scheduled.size(), 5u);
    EXPECT_EQ(scheduled[0].delaySeconds, 3600);
}

TEST_F(GameApplicationTest, WithNotificationsOffTheBackgroundCancelsAndSchedulesNothing) {
    buildHolders();
    GameApplication::scheduleLocalNotifications();
    const size_t earlier = reminders().size();
    ASSERT_GT(earlier, 0u);
    OptionsData::setNotifications(false);
    testsupport::javaSide().answers();
    // Both counts are taken just before the hook runs, so calls made by the scheduling above do
    // not blur the comparison.
    const size_t cancelsBefore = testsupport::javaSide().journal().count("localnotifications_cancel_all");
    const size_t schedulesBefore = testsupport::javaSide().journal().count("localnotifications_schedule");
    application.applicationDidEnterBackground();
    EXPECT_EQ(testsupport::javaSide().journal().count("localnotifications_cancel_all"), cancelsBefore);
    EXPECT_EQ(testsupport::javaSide().journal().count("localnotifications_schedule"), schedulesBefore);
    // The reminders already scheduled stay in place too, since this path cancels nothing.
    EXPECT_EQ(reminders().size(), earlier);
}

TEST_F(GameApplicationTest, GoingAwayDuringTheIntroBuildsNoHolderAndLeavesNoReminder) {
    // With the tutorial done the chest reminder would be allowed, so its absence has to come from
    // the holders that were not built.
    TutorialManager::getInstance()->setTutorialDone(TutorialManager::CHESTS);
    application.applicationDidEnterBackground();
    application.applicationWillTerminate();
    // peekInstance looks without building, so the check does not itself create the holder it is
    // meant to rule out.
    EXPECT_EQ(ShopData::peekInstance(), nullptr);
    EXPECT_EQ(IdleData::peekInstance(), nullptr);
    EXPECT_EQ(testsupport::javaSide().journal().count("localnotifications_schedule"), 0u);
}

TEST_F(GameApplicationTest, BeforeTheShopRunsTheChestWaitOfTheBeltStillComesNoSoonerThanAMinute) {
    buildHolders();
    // The holder exists but counts as not loaded, which is the moment between building the shop
    // and running it.
    ShopData::getInstance()->loaded = false;
    TutorialManager::getInstance()->setTutorialDone(TutorialManager::CHESTS);
    GameApplication::scheduleLocalNotifications();
    const auto scheduled = reminders();
    ASSERT_EQ(scheduled.size(), 5u);
    // Only the floor is checked here, not an exact wait.
    EXPECT_GE(scheduled[0].delaySeconds, 60);
    EXPECT_EQ(scheduled[1].delaySeconds, 86400);
}

TEST_F(GameApplicationTest, BackgroundPausesTheRunAndForegroundDropsTheIdlePrizeBuiltMeanwhile) {
    buildHolders();
    // A run pauses only while it is running.
    openRun()->getGameState()->setState(RUNNING);
    // A prize is planted so that its removal can be seen when the application comes back.
    IdleData::getInstance()->hasPrize = true;
    IdleData::getInstance()->prize = 120;
    testsupport::javaSide().setBackgroundUpload(true);
    // Marks where the calls of the background hook begin; upload settings made earlier are left
    // out of the list below.
    const size_t before = testsupport::javaSide().journal().size();

    application.applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    std::vector<std::string> uploads;
    const auto calls = testsupport::javaSide().journal().calls();
    for (size_t i = before; i < calls.size(); ++i) {
        // describe adds the arguments to the operation, and the order of false and true is what
        // the test is about.
        if (calls[i].operation == "ddna_set_background_event_upload") uploads.push_back(host::describe(calls[i]));
    }
    // Off while away; the pause leaves the run's analytics context.
    EXPECT_EQ(uploads, (std::vector<std::string>{"ddna_set_background_event_upload(false)",
                                                 "ddna_set_background_event_upload(true)"}));
    // The chest tutorial is not done in this test, so only the idle reminder and the two fixed
    // ones are scheduled.
    EXPECT_EQ(reminders().size(), 3u);

    navigation()->setIsSendingEmail(false);
    application.applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    // Coming back withdraws the reminders, so none of them turns up while the game is being
    // played.
    EXPECT_TRUE(reminders().empty());
    EXPECT_FALSE(IdleData::getInstance()->hasPrize);
    EXPECT_EQ(IdleData::getInstance()->prize, 0);
    EXPECT_TRUE(testsupport::javaSide().backgroundUpload());
}

TEST_F(GameApplicationTest, APlatformScreenInFrontLeavesTheRunTheRemindersAndThePrizeAlone) {
    buildHolders();
    openRun();
    IdleData::getInstance()->hasPrize = true;
    // Scheduled by hand beforehand, so that there is something to lose: neither going away nor
    // coming back may touch these three.
    GameApplication::scheduleLocalNotifications();
    // Marks the trip to the background as a video shown by the platform and not as the player
    // leaving.
    navigation()->setIsSeeingVideo(true);
    const size_t schedules = testsupport::javaSide().journal().count("localnotifications_schedule");
    application.applicationDidEnterBackground();
    EXPECT_EQ(testsupport::javaSide().journal().count("localnotifications_schedule"), schedules);

    application.applicationWillEnterForeground();
    EXPECT_EQ(reminders().size(), 3u);
    EXPECT_TRUE(IdleData::getInstance()->hasPrize);
    // Coming back has to clear the flag. If it stayed set, the next real departure would be taken
    // for a platform screen too and would schedule no reminders.
    EXPECT_FALSE(navigation()->isSeeingVideo);
    EXPECT_FALSE(navigation()->isSignInToCloud);
    EXPECT_FALSE(navigation()->isSendingEmail);
}

TEST_F(GameApplicationTest, ForegroundOnTheMenuCountsTheTimeAwayAsANewIdlePrize) {
    buildHolders();
    TutorialManager::getInstance()->setTutorialDone(TutorialManager::FIRST_PLAY);
    // On the menu, coming back calculates a prize, whereas in the test with a paused run it drops
    // the one there is.
    openMenu();
    IdleData::getInstance()->setNewTimestamp();
    // Uses up whatever prize the building of the holders left. With the time stamped again after
    // it, a prize seen later can come only from the two hours below.
    IdleData::getInstance()->consumePrize();
    IdleData::getInstance()->setNewTimestamp();
    // The clock moves before the background hook is called, so the time counts from the stamp
    // above and that hook must not start it afresh.
    testsupport::moveClock(2 * testsupport::HOUR);
    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    EXPECT_TRUE(IdleData::getInstance()->hasPrize);
    EXPECT_GT(IdleData::getInstance()->prize, 0);
}

}  // namespace
}  // namespace morvane

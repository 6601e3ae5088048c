/*
 * Launches the game as a process would and follows the first scene until it hands over to the game
 * or the menu, while a worker reads the data file and, with automatic sign-in on, a cloud save is
 * compared with the local one. Frames are stepped by hand and the kit's answers are released
 * between them, which keeps the order of events repeatable. State passes from one launch to the
 * next only through what was stored, because a restart drops the singletons. A recorder collects
 * the scene changes, dialogs and data loads that the tests compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/InitScene.h"
#include "app/NavigationManager.h"
#include "app/SceneManager.h"
#include "app/UtilitiesTime.h"
#include "data/CloudDictionary.h"
#include "data/DailyMissionData.h"
#include "data/DataManager.h"
#include "data/IdleData.h"
#include "data/PlayerData.h"
#include "data/ShopData.h"
#include "dialogs/Popup.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "gamekit/GameServices.h"
#include "host/JavaSideStandIn.h"
#include "menus/MenuScene.h"
#include "run/GameScene.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/CloudSaveFixture.h"
#include "tests/support/GameFlowRecorder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/WallClock.h"

namespace morvane {
namespace {

using engine::Director;
using Mode = LevelLoader::Info::Mode;

gamekit::GameServices* kit() { return gamekit::GameServices::getInstance(); }
DataManager* store() { return DataManager::getInstance(); }
bool hasTexture(const std::string& key) { return engine::TextureCache::getInstance()->getTextureForKey(key); }

// A first scene whose worker reads another file, or fails.
class InitSceneReading : public InitScene {
public:
    // Both fields are filled after the scene has been made, so they count only because the reading
    // starts later than the creation.
    static InitSceneReading* create(std::string file, bool fails) {
        auto* scene = engine::createAutoreleased<InitSceneReading>(false);
        if (scene) {
            scene->_file = std::move(file);
            scene->_fails = fails;
        }
        return scene;
    }

protected:
    // Throwing here takes the worker through its failure path; the exception's text is expected
    // again in the log line and makes the recorded failure non-empty.
    engine::ValueMap readDataFile() const override {
        if (_fails) throw std::runtime_error("disk gone");
        return engine::FileUtils::getInstance()->getValueMapFromFile(_file);
    }

private:
    std::string _file;
    bool _fails = false;
};

class InitSceneThreaded : public ::testing::Test {
protected:
    // Lets the kit's thread finish what it has in hand, so that no work of one test runs on into
    // the next.
    void TearDown() override { kit()->thread().waitUntilIdle(); }

    // Frames of the director's interval, the kit's held answers released before each one, until
    // `done`; the frames it took, or -1.
    static int stepUntil(const std::function<bool()>& done, int limit = 1200) {
        // The condition is tested after a frame and never before the first, so the smallest result
        // is 1. With a condition that is never true, this steps exactly `limit` frames and returns
        // -1.
        for (int frame = 1; frame <= limit; ++frame) {
            kit()->thread().releaseAll();
            testsupport::stepFrames(1, Director::getInstance()->getAnimationInterval());
            if (done()) return frame;
        }
        return -1;
    }
    template <typename Scene>
    static bool running() {
        return dynamic_cast<Scene*>(Director::getInstance()->getRunningScene()) != nullptr;
    }
    // Null as soon as another scene is running, which is how the tests notice that the first scene
    // has gone.
    static InitScene* initScene() { return dynamic_cast<InitScene*>(Director::getInstance()->getRunningScene()); }

    // Launches and runs until the first scene has handed over to the next one.
    int launchAndArrive() {
        // A refused launch and a scene that does not arrive within 1200 frames both give -1, so
        // callers only need to check for a positive number.
        if (!application.applicationDidFinishLaunching()) return -1;
        return stepUntil([] { return running<GameScene>() || running<MenuScene>(); });
    }

    // A new process: the singletons go, the observers with them.
    void restart() {
        // The recorder goes before the singletons it observes, and the new one is made once they
        // have been dropped. Its lists are empty again, so later checks see the next launch alone.
        flow.reset();
        testsupport::restartProcess();
        flow = std::make_unique<testsupport::GameFlowRecorder>();
    }

    // Declared before the application, so the recorder exists before the application is built and
    // is destroyed after it.
    std::unique_ptr<testsupport::GameFlowRecorder> flow = std::make_unique<testsupport::GameFlowRecorder>();
    GameApplication application;
};

TEST_F(InitSceneThreaded, AFirstRunReadsTheDataBuildsTheHoldersInOrderAndFadesIntoTheFirstTutorialLevel) {
    // Saved before: a completed story level and play an hour ago, after the first-play tutorial.
    LevelLoader::getInstance()->loadLevels(
        engine::FileUtils::getInstance()->getValueMapFromFile(testsupport::resourceRoot() + "/data/data.plist"));
    WorldState::getInstance()->load();
    ASSERT_TRUE(WorldState::getInstance()->update(Mode::PRIMARY_MODE, "1", "1", LevelState::COMPLETED, Rank::A));
    TutorialManager::getInstance()->setTutorialDone(TutorialManager::FIRST_PLAY);
    // An hour since the last play is what gives the idle data a prize to offer after the launch.
    store()->setDoubleForKey(IdleData::timestampKey(), Utilities::Time::now() - testsupport::HOUR);
    // From here on the catalogue and the progress held in memory are gone; the launch has to find
    // the completed level in storage and read the catalogue from its own data file.
    restart();

    testsupport::LogCapture log;
    const int frames = launchAndArrive();
    ASSERT_GT(frames, 0);

    ASSERT_EQ(flow->loads.size(), 1u);
    const GameFlowDataLoad& load = flow->loads.front();
    EXPECT_GT(load.entries, 0u);
    EXPECT_EQ(load.failure, "");
    // The joiner waits 2 s after the intro (4.85 s) has ended, to within a frame, and then for the
    // worker, so a host faster than real time switches on the same frame whatever the worker's speed.
    EXPECT_NEAR(load.virtualSeconds, 6.85, 1.0 / 30.0);
    // The frames are 1/30 s long: 205 of them are 6.83 s, within one frame of the 6.85 s expected
    // above.
    EXPECT_EQ(load.frames, 205u);
    // Each holder found the ones it reads: the level catalogue under the progress, the balance tables
    // and the profile under the shop, the missions and the idle prize.
    EXPECT_FALSE(LevelLoader::getInstance()->getLevels().empty());
    EXPECT_EQ(WorldState::getInstance()->getLevelData(Mode::PRIMARY_MODE, "1", "1").state, LevelState::COMPLETED);
    EXPECT_TRUE(ShopData::getInstance()->loaded);
    EXPECT_FALSE(ShopData::getInstance()->getShelf().empty());
    EXPECT_FALSE(DailyMissionData::getInstance()->getMissions().empty());
    EXPECT_TRUE(IdleData::getInstance()->hasPrize);
    EXPECT_GT(IdleData::getInstance()->prize, 0);
    EXPECT_EQ(testsupport::javaSide().journal().count("admob_init"), 2u);

    // The fade went into the first tutorial level with the first hero.
    const NavigationManager* navigation = NavigationManager::getInstance();
    EXPECT_EQ(navigation->mode, LevelLoader::Info::TUTORIAL_MODE);
    EXPECT_EQ(navigation->worldId + "/" + navigation->levelId, "1/1");
    EXPECT_EQ(navigation->character, Card::CHARACTER_C1_01);
    EXPECT_EQ(GameScene::searchGameScene(), Director::getInstance()->getRunningScene());
    // A stack of one shows that the game scene replaced the first scene and was not pushed on top
    // of it.
    EXPECT_EQ(Director::getInstance()->getScenesStack().size(), 1u);
    EXPECT_EQ(flow->events, (std::vector<std::string>{"scene InitScene", "scene GameScene"}));
    EXPECT_EQ(log.count("no sprite frame"), 0u);
    EXPECT_EQ(log.count("not found"), 0u);
}

TEST_F(InitSceneThreaded, ALaterRunPreloadsTheMenuAndGoesThere) {
    // The first test stores only FIRST_PLAY and still lands in a tutorial level; with BASICS done
    // the launch goes to the menu.
    TutorialManager::getInstance()->setTutorialDone(TutorialManager::BASICS);
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    // The result is not needed, because the next line checks the texture itself. The other texture
    // must be absent at that moment, which shows that the menu's own resources are loaded ahead.
    stepUntil([] { return hasTexture("texture_menu.png"); }, 60);
    EXPECT_TRUE(hasTexture("texture_menu.png"));
    EXPECT_FALSE(hasTexture("texture_gui.png"));
    ASSERT_GT(stepUntil([] { return running<MenuScene>(); }), 0);
    EXPECT_EQ(MenuScene::searchMenuScene(), Director::getInstance()->getRunningScene());
    EXPECT_EQ(flow->events, (std::vector<std::string>{"scene InitScene", "scene MenuScene"}));
}

struct FirstInstall {
    const char* version;
    Card::Id hero;
};

// Adds a parameter to the launch fixture, so each version gets its own test with its own launch.
class InitSceneFirstHero : public InitSceneThreaded, public ::testing::WithParamInterface<FirstInstall> {};

TEST_P(InitSceneFirstHero, TheFirstHeroDependsOnTheFirstInstalledVersion) {
    host::JavaSideSettings settings = testsupport::javaSide().settings();
    // The settings are a copy, so the changed version takes effect only when they are handed back,
    // and that has to happen before the launch reads it.
    settings.buildVersion = GetParam().version;
    testsupport::javaSide().setSettings(settings);
    ASSERT_GT(launchAndArrive(), 0);
    EXPECT_TRUE(running<GameScene>());
    EXPECT_EQ(NavigationManager::getInstance()->character, GetParam().hero);
}

// The hero changes between 1.3.10 and 1.3.11, so the parts have to be compared as numbers: as
// text, 1.3.11 would sort before 1.3.9 and land on the wrong side.
INSTANTIATE_TEST_SUITE_P(Versions, InitSceneFirstHero,
                         ::testing::Values(FirstInstall{"1.3.9", Card::CHARACTER_C1_01},
                                           FirstInstall{"1.3.10", Card::CHARACTER_C1_01},
                                           FirstInstall{"1.3.11", Card::CHARACTER_C2_02}),
                         [](const ::testing::TestParamInfo<FirstInstall>& info) {
                             std::string name = std::string("FirstVersion_") + info.param.version;
                             // Test names may hold only letters, digits and underscores, so 1.3.10
                             // becomes FirstVersion_1_3_10.
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST_F(InitSceneThreaded, AMissingBrokenOrUnreadableDataFileStillEndsInAScene) {
    const std::string broken = testsupport::saveFolder() + "/broken.plist";
    std::string error;
    // The text stops inside an open key element, so the file exists and can be read but is not a
    // complete property list.
    ASSERT_TRUE(engine::FileUtils::replaceFileAtomically(broken, "<?xml version=\"1.0\"?><plist><dict><key>", error));
    const struct {
        std::string file;
        bool fails;
        std::string logged;
    } cases[] = {
        {"nowhere.plist", false, "nowhere.plist"},
        {broken, false, "broken.plist"},
        {"data.plist", true, "the data file was not read (disk gone)"},
    };
    for (const auto& c : cases) {
        restart();
        // A recorder made inside the round sees the load of this round alone, which is why exactly
        // one is expected.
        testsupport::GameFlowRecorder seen;
        testsupport::LogCapture log;
        // The scene is loaded directly instead of through the application, because the application
        // would make the ordinary first scene.
        SceneManager::loadNextScene(InitSceneReading::create(c.file, c.fails), SceneManager::IMMEDIATE);
        ASSERT_GT(stepUntil([] { return running<GameScene>(); }), 0) << c.logged;
        EXPECT_EQ(log.count(c.logged), 1u) << c.logged;
        ASSERT_EQ(seen.loads.size(), 1u);
        EXPECT_EQ(seen.loads.front().entries, 0u);
        // Only the thrown exception is recorded as a failure. A missing or broken file counts as
        // read and simply has no entries, yet all three rows reach the game scene with an empty
        // catalogue.
        EXPECT_EQ(seen.loads.front().failure.empty(), !c.fails);
        EXPECT_TRUE(LevelLoader::getInstance()->getLevels().empty()) << c.logged;
    }
}

TEST_F(InitSceneThreaded, WithoutAutoSignInThereIsNoCloudIconAndTheFadeStartsRightAfterTheHolders) {
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    bool iconSeen = false;
    ASSERT_GT(stepUntil([&] {
                  // The icon is looked for on every frame up to the data load, since one look at
                  // the end would miss an icon that came and went.
                  if (InitScene* scene = initScene()) iconSeen |= scene->getCloudIcon() != nullptr;
                  return !flow->loads.empty();
              }),
              0);
    // One frame at most: with no cloud phase to wait for, the first scene must be gone on the
    // frame after the load was reported.
    stepUntil([] { return !initScene(); }, 1);
    EXPECT_FALSE(initScene());
    EXPECT_FALSE(iconSeen);
    EXPECT_EQ(testsupport::javaSide().journal().count("localnotifications_cancel_all"), 1u);
    EXPECT_FALSE(kit()->isInitialized());
}

// ---- the cloud phase ----

class InitSceneCloud : public InitSceneThreaded {
protected:
    // A first launch that reached its scene, then a cloud copy made from its state with `change`,
    // saved `secondsLater` after the local save; the next launch signs in by itself.
    void prepareCloudCopy(double secondsLater, const std::function<void(engine::ValueMap&)>& change) {
        // The first launch leaves a real local save, and the cloud copy is built from that, so the
        // two differ only in the time and in what `change` alters.
        ASSERT_GT(launchAndArrive(), 0);
        localCoins = PlayerData::getInstance()->getMainCurrency();
        store()->setLocalSaveTimestamp();
        engine::ValueMap copy = CloudDictionary::build();
        // The timestamps are in milliseconds: 30 puts the copy 30000 ahead of the local save, and
        // -30 the same distance behind it.
        copy[CloudDictionary::TIMESTAMP] = store()->getLocalSaveTimestamp() + secondsLater * 1000.0;
        change(copy);
        testsupport::CloudSaveFixture::putSavedGame(copy);
        // Both flags are stored before the restart, so the next launch finds them and starts the
        // cloud phase without the player.
        store()->setBoolForKey(DataManager::autoSignKey(), true);
        store()->setBoolForKey(DataManager::validCloudSaveKey(), true);
        // A minute passes before the relaunch, so a copy dated 30 seconds ahead already lies in
        // the past when it is compared.
        testsupport::moveClock(testsupport::MINUTE);
        restart();
    }
    static void setCoins(engine::ValueMap& copy, int coins) {
        copy[CloudDictionary::PLAYER_DATA].asValueMap()[PlayerData::mainCurrencyKey()] = coins;
    }
    // Decodes the saved bytes with the store's own reader and then takes the dictionary from the
    // store. Call it once the upload is through, after the kit's answers have been released.
    static engine::ValueMap savedCopy() {
        const std::vector<unsigned char> bytes = testsupport::CloudSaveFixture::savedBytes();
        DataManager::RawSaveData raw{bytes};
        EXPECT_TRUE(store()->readRawSaveData(raw));
        return store()->getCloudDictionary();
    }

    int localCoins = 0;
};

TEST_F(InitSceneCloud, ANewerCopyOfThisDeviceIsTakenWithoutAskingAndSavedBack) {
    prepareCloudCopy(30, [](engine::ValueMap& copy) { setCoins(copy, 4321); });
    // The fixture's application was used up by the first launch in prepareCloudCopy, so the second
    // launch gets an object of its own.
    GameApplication relaunched;
    ASSERT_TRUE(relaunched.applicationDidFinishLaunching());
    bool iconSeen = false;
    ASSERT_GT(stepUntil([&] {
                  if (InitScene* scene = initScene()) iconSeen |= scene->getCloudIcon() != nullptr;
                  return running<GameScene>();
              }),
              0);
    EXPECT_TRUE(iconSeen);
    EXPECT_EQ(PlayerData::getInstance()->getMainCurrency(), 4321);
    // No dialog stands between the two scenes: the copy keeps this installation's cloud id, so
    // being newer is enough for it to be taken.
    EXPECT_EQ(flow->events, (std::vector<std::string>{"scene InitScene", "scene GameScene"}));
    // The save back to the cloud may still be under way when the game scene appears; its answers
    // are released and two frames stepped before the bytes are read.
    kit()->thread().releaseAll();
    testsupport::stepFrames(2);
    const engine::ValueMap uploaded = savedCopy();
    EXPECT_EQ(uploaded.at(CloudDictionary::PLAYER_DATA).asValueMap().at(PlayerData::mainCurrencyKey()).asInt(), 4321);
    EXPECT_GE(store()->getLocalSaveTimestamp(), uploaded.at(CloudDictionary::TIMESTAMP).asDouble());
}

TEST_F(InitSceneCloud, ACopyThatIsNotNewerChangesNothingAndStaysInTheCloud) {
    prepareCloudCopy(-30, [](engine::ValueMap& copy) { setCoins(copy, 4321); });
    // Taken before the relaunch, so the comparison at the end shows any upload, even one that kept
    // the same coins.
    const std::vector<unsigned char> before = testsupport::CloudSaveFixture::savedBytes();
    GameApplication relaunched;
    ASSERT_TRUE(relaunched.applicationDidFinishLaunching());
    ASSERT_GT(stepUntil([] { return running<GameScene>(); }), 0);
    EXPECT_EQ(PlayerData::getInstance()->getMainCurrency(), localCoins);
    kit()->thread().releaseAll();
    EXPECT_EQ(testsupport::CloudSaveFixture::savedBytes(), before);
}

TEST_F(InitSceneCloud, ACloudThatNeverAnswersIsGivenUpAndTheGameGoesOn) {
    prepareCloudCopy(30, [](engine::ValueMap& copy) { setCoins(copy, 4321); });
    // Scripted after prepareCloudCopy, because the restart at its end drops the kit together with
    // anything set on it. A silent request has no answer for releaseAll to let through, so only
    // the timeout can end the wait.
    kit()->script(gamekit::GameServices::Request::SavedGameNames, {gamekit::ScriptedAnswer::Kind::Silence});
    testsupport::LogCapture log;
    GameApplication relaunched;
    ASSERT_TRUE(relaunched.applicationDidFinishLaunching());
    // At least 24 s, or 720 frames, have to pass here, so the limit is raised to 2000.
    const int frames = stepUntil([] { return running<GameScene>(); }, 2000);
    ASSERT_GT(frames, 0);
    // The data joiner, the cloud joiner's wait and the cloud save's timeout, at 30 frames a second.
    EXPECT_GE(frames, (7 + 2 + 15) * 30);
    EXPECT_EQ(log.count("no answer to the cloud load"), 1u);
    EXPECT_EQ(PlayerData::getInstance()->getMainCurrency(), localCoins);
}

// `index` is the button's place among the menu's children, and `takesTheCloud` says whose coins
// must remain after pressing it.
struct ConflictAnswer {
    const char* button;
    size_t index;
    bool takesTheCloud;
};

class InitSceneConflict : public InitSceneCloud, public ::testing::WithParamInterface<ConflictAnswer> {
protected:
    // Looks only at the direct children of the first scene. Null means either that the popup is
    // not open or that another scene is already running.
    static Popup* openPopup() {
        InitScene* scene = initScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* popup = dynamic_cast<Popup*>(child)) return popup;
        }
        return nullptr;
    }
};

TEST_P(InitSceneConflict, ANewerCopyFromAnotherDeviceAsksThePlayerAndTheAnswerIsSavedBack) {
    prepareCloudCopy(30, [](engine::ValueMap& copy) {
        setCoins(copy, 4321);
        // A foreign cloud id is what turns a newer copy into a conflict; the coins alone did not
        // raise a question in the earlier test.
        copy[CloudDictionary::CLOUD_ID] = "another-installation";
        copy[CloudDictionary::DEVICE_NAME] = "other phone";
    });
    GameApplication relaunched;
    ASSERT_TRUE(relaunched.applicationDidFinishLaunching());
    ASSERT_GT(stepUntil([] { return openPopup() != nullptr; }), 0);
    Popup* popup = openPopup();
    EXPECT_EQ(popup->getConfig().type, Popup::CLOUD_CONFLICT);
    // The condition never holds, so all 40 frames run, about 1.33 s. The first scene must still be
    // there afterwards, waiting for the answer.
    stepUntil([] { return false; }, 40);  // past the one-second grow intro
    ASSERT_TRUE(running<InitScene>());

    engine::Node* button = popup->getButtonMenu()->getChildren().at(GetParam().index);
    // The middle of the button in its own coordinates, turned into world coordinates, because the
    // tap is given a place on the screen and not a node.
    testsupport::tapAt(button->convertToWorldSpace(
        engine::Vec2(button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f)));
    ASSERT_GT(stepUntil([] { return running<GameScene>(); }), 0);
    const int expected = GetParam().takesTheCloud ? 4321 : localCoins;
    EXPECT_EQ(PlayerData::getInstance()->getMainCurrency(), expected);
    EXPECT_EQ(flow->events, (std::vector<std::string>{"scene InitScene", "dialog cloudConflict", "scene GameScene"}));
    kit()->thread().releaseAll();
    testsupport::stepFrames(2);
    const engine::ValueMap uploaded = savedCopy();
    // Whichever side wins, the copy that goes back carries this installation's cloud id, so the
    // foreign id does not remain in the cloud.
    EXPECT_EQ(uploaded.at(CloudDictionary::CLOUD_ID).asString(), store()->getCloudId());
    EXPECT_EQ(uploaded.at(CloudDictionary::PLAYER_DATA).asValueMap().at(PlayerData::mainCurrencyKey()).asInt(),
              expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, InitSceneConflict,
                         ::testing::Values(ConflictAnswer{"Local", 0, false}, ConflictAnswer{"Cloud", 1, true}),
                         [](const ::testing::TestParamInfo<ConflictAnswer>& info) {
                             return std::string(info.param.button);
                         });

}  // namespace
}  // namespace morvane

/*
 * Drives the options dialog: its switches, its frame rate button, the small print, the mail and
 * credits buttons, and signing in to and out of the cloud. The tests tap real sprites and then
 * compare stored options, audio state, sprite frames and currency. Cloud cases first put a saved
 * game into the kit's folder, then sign in through the dialog while the kit's thread is released
 * and frames are stepped in turn. Options, settings and managers are shared singletons, so state
 * must be prepared before the dialog opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/NavigationManager.h"
#include "app/SceneManager.h"
#include "data/CloudDictionary.h"
#include "data/DataManager.h"
#include "data/OptionsData.h"
#include "dialogs/SupportMail.h"
#include "engine/base/Settings.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "gamekit/GameServices.h"
#include "gamekit/SavedGameFolder.h"
#include "menus/CreditsLayer.h"
#include "platform/ABTestManager.h"
#include "tests/support/PopupFixture.h"
#include "tests/support/WallClock.h"
#include "ui/BubbleLayer.h"
#include "ui/OptionsSlider.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

// The application whose URL opener records what the dialog opens.
struct RecordingApplication : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
};

class PopupOptionsTest : public testsupport::PopupFixture {
public:
    // Runs the whole conflict once. The local profile holds 300 coins, the cloud copy 4321 under
    // another install's id, and signing in must bring up the conflict dialog. Button 0 keeps the
    // local state, button 1 the cloud's, and both ways must end with a new local save and a
    // rebuilt menu.
    void answerConflict(bool keepCloud, int expectedCoins) {
        DataManager* data = DataManager::getInstance();
        data->setLocalSaveTimestamp();
        putCloudCopy({{CloudDictionary::CLOUD_ID, "another-install"},
                      {CloudDictionary::DEVICE_NAME, "other phone"},
                      {CloudDictionary::TIMESTAMP, testsupport::wallClockNow() + 1000.0},
                      {CloudDictionary::PLAYER_DATA, engine::ValueMap{{PlayerData::mainCurrencyKey(), 4321}}}});
        hold(300, 3);
        Popup* popup = openOptions();
        ASSERT_NE(popup, nullptr);
        signInThroughTheDialog(popup);
        Popup* conflict = Popup::getTopPopup();
        ASSERT_NE(conflict, nullptr);
        ASSERT_EQ(conflict->getConfig().type, Popup::CLOUD_CONFLICT);
        // This dialog was opened by the sign-in and not by the fixture's open(), so the test gives
        // it frames to get ready before pressing.
        stepFrames(70);
        const double before = data->getLocalSaveTimestamp();
        // The clock is moved between reading the old save time and the press. Only then does a
        // strictly later time prove that the answer saved again.
        testsupport::moveClock(5000.0);
        // Earlier scene events are dropped, so one found below must come from the answer.
        flow.events.clear();
        press(button(conflict, keepCloud ? 1 : 0));
        EXPECT_EQ(profile()->getMainCurrency(), expectedCoins);
        EXPECT_GT(data->getLocalSaveTimestamp(), before) << "the kept state is the local save time";
        settle(200);
        const bool reloaded = std::any_of(flow.events.begin(), flow.events.end(),
                                          [](const std::string& e) { return e.rfind("scene ", 0) == 0; });
        EXPECT_TRUE(reloaded) << "the menu is built again";
    }

protected:
    Popup* openOptions() { return open(request(Popup::OPTIONS)); }

    // Only direct children of the background are looked at, and their order is kept. The tests
    // rely on that order: effects, music, notifications.
    static std::vector<OptionsSlider*> switches(Popup* popup) {
        std::vector<OptionsSlider*> found;
        for (engine::Node* child : popup->getDescriptionBackground()->getChildren()) {
            if (auto* slider = dynamic_cast<OptionsSlider*>(child)) found.push_back(slider);
        }
        return found;
    }
    // The box is built around the knob's centre from its content size, so boxes of different
    // switches can be compared with each other.
    static engine::Rect knobBox(OptionsSlider* slider) {
        engine::Sprite* knob = slider->getKnob();
        const engine::Vec2 centre = centreOf(knob);
        const engine::Size size = knob->getContentSize();
        return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    }
    // A point of the switch's knob that no other knob covers (the sample frames are wide).
    static engine::Vec2 freePointOf(OptionsSlider* slider, const std::vector<OptionsSlider*>& all) {
        const engine::Rect own = knobBox(slider);
        // Walks along the knob's middle line from one unit inside the left edge in steps of two. A
        // knob spanning 100 to 140 is probed at 101, 103 and so on up to 139, and the first point
        // outside the other knobs wins.
        for (float x = own.getMinX() + 1; x < own.getMaxX(); x += 2) {
            const engine::Vec2 point(x, own.getMidY());
            bool free = true;
            for (OptionsSlider* other : all) free = free && (other == slider || !knobBox(other).containsPoint(point));
            if (free) return point;
        }
        // Marks the test as failed without stopping it, so a point still has to be returned.
        ADD_FAILURE() << "every point of the knob is covered";
        return own.origin;
    }
    // The sprite of a button of the lower row whose frame starts with `prefix`.
    static engine::Sprite* buttonSprite(engine::Node* node, const std::string& prefix) {
        // Matching the start of the name finds a button whatever state its frame shows:
        // "modal_google_play" fits both the on and the off frame. The first match in depth-first
        // order is returned, or null when there is none.
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->getSpriteFrameName().rfind(prefix, 0) == 0) return sprite;
        for (engine::Node* child : node->getChildren()) {
            if (engine::Sprite* found = buttonSprite(child, prefix)) return found;
        }
        return nullptr;
    }
    static std::vector<std::string> texts(Popup* popup) {
        std::vector<std::string> found;
        collectTexts(popup->getDescriptionBackground(), found);
        return found;
    }
    static bool has(const std::vector<std::string>& list, const std::string& text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    }
    static int modalsOf(const std::string& type) {
        int found = 0;
        // Layers are counted only where they hang directly in the running scene. A type other than
        // "bubble" or "credits" counts as 0.
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
            if (type == "bubble" && dynamic_cast<BubbleLayer*>(child)) ++found;
            if (type == "credits" && dynamic_cast<CreditsLayer*>(child)) ++found;
        }
        return found;
    }

    // Lets the kit answer and the main thread take the answers in.
    static void settle(int frames = 8) {
        // Releasing and stepping alternate, so a request that the main thread makes during one
        // frame can be released in the next round.
        for (int round = 0; round < frames; ++round) {
            gamekit::GameServices::getInstance()->thread().releaseAll();
            stepFrames(1);
        }
    }
    static void putCloudCopy(const engine::ValueMap& dictionary) {
        // The dictionary passes through the data manager's own conversion and is saved under its
        // cloud name, so the load after sign-in finds it like a real copy. A failed write ends
        // this helper with the folder's error text.
        const auto raw = DataManager::rawSaveDataFromValueMap(dictionary);
        std::string error;
        gamekit::SavedGameFolder folder(engine::FileUtils::getInstance()->getWritablePath() + "/saved_games");
        ASSERT_TRUE(folder.save(DataManager::cloudName(), raw.bytes, error)) << error;
    }
    // Taps the cloud button and lets sign-in, the 3 s alarm and the load run their course.
    void signInThroughTheDialog(Popup* popup) {
        DataManager::getInstance()->cloudInit();
        press(buttonSprite(popup, "modal_google_play"));
        settle();
        // The alarm takes 180 frames at 60 frames a second; ten more make sure it has gone off.
        // The settle() after it lets the load that follows be answered.
        stepFrames(190);
        settle();
    }
};

TEST_F(PopupOptionsTest, SwitchesStartFromTheStoredOptionsAndStoreWhatTheyAreMovedTo) {
    // Stored before the dialog opens, because the switches take their starting side from these
    // values. Left means off.
    OptionsData::setSFX(false);
    OptionsData::setBGM(true);
    OptionsData::setNotifications(false);
    Popup* popup = openOptions();
    ASSERT_NE(popup, nullptr);
    std::vector<OptionsSlider*> sliders = switches(popup);
    ASSERT_EQ(sliders.size(), 3u);
    EXPECT_TRUE(sliders[0]->isOnLeft()) << "effects off";
    EXPECT_FALSE(sliders[1]->isOnLeft());
    EXPECT_TRUE(sliders[2]->isOnLeft());

    // One tap on each knob flips each option, so off, on, off becomes on, off, on. The knobs can
    // overlap, hence the search for a point that belongs to one switch alone.
    for (OptionsSlider* slider : sliders) testsupport::tapAt(freePointOf(slider, sliders));
    EXPECT_TRUE(OptionsData::getSFX());
    EXPECT_TRUE(AudioManager::getInstance()->isSFXEnabled()) << "at once";
    EXPECT_FALSE(OptionsData::getBGM());
    EXPECT_FALSE(AudioManager::getInstance()->isBGMEnabled());
    EXPECT_TRUE(OptionsData::getNotifications());
}

TEST_F(PopupOptionsTest, FrameRateToggleSetsTheIntervalAndShowsTheBubbleOnlyTowardSixty) {
    OptionsData::setFPS30Mode(true);
    Popup* popup = openOptions();
    ASSERT_NE(popup, nullptr);
    engine::Sprite* fps = buttonSprite(popup, "modal_30fps");
    ASSERT_NE(fps, nullptr);
    press(fps);
    EXPECT_FALSE(OptionsData::getFPS30Mode());
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0f / 60.0f);
    // The button shows the mode now in force, and the same sprite is kept while its frame changes.
    EXPECT_EQ(fps->getSpriteFrameName(), "modal_60fps_button.png");
    EXPECT_EQ(modalsOf("bubble"), 1);
    testsupport::tapAt(engine::Vec2(5, 5));  // the bubble closes on a tap
    stepFrames(30);
    EXPECT_EQ(modalsOf("bubble"), 0);

    press(fps);
    EXPECT_TRUE(OptionsData::getFPS30Mode());
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0f / 30.0f);
    EXPECT_EQ(fps->getSpriteFrameName(), "modal_30fps_button.png");
    EXPECT_EQ(modalsOf("bubble"), 0) << "back to 30 says nothing";
    // The director is shared with the tests that follow, so the interval goes back to 60 frames a
    // second.
    engine::Director::getInstance()->setAnimationInterval(1.0f / 60.0f);
}

TEST_F(PopupOptionsTest, SmallPrintShowsTheUserIdAndTheVersionWithTheGroupSuffix) {
    const struct {
        // The group sets the suffix of the version: B turns 2.4.1 into 2.4.1b, A into 2.4.1a, and
        // NORMAL leaves it bare.
        std::string userId;
        ABTestManager::User group;
        const char* id;
        const char* version;
    } cases[] = {
        {"abc-123", ABTestManager::B, "id: abc-123", "v: 2.4.1b"},
        {"abc-123", ABTestManager::A, "id: abc-123", "v: 2.4.1a"},
        {"", ABTestManager::NORMAL, "", "v: 2.4.1"},
    };
    for (const auto& c : cases) {
        host::JavaSideSettings settings = testsupport::javaSide().settings();
        settings.userId = c.userId;
        settings.buildVersion = "2.4.1";
        testsupport::javaSide().setSettings(settings);
        // The settings and the group have to be in place before the dialog opens, as its labels
        // are checked without any later refresh.
        ABTestManager::getInstance()->setUser(c.group);
        Popup* popup = openOptions();
        ASSERT_NE(popup, nullptr);
        const std::vector<std::string> shown = texts(popup);
        EXPECT_TRUE(has(shown, c.id)) << c.version;
        EXPECT_TRUE(has(shown, c.version));
        popup->dismiss(false);
        stepFrames(1);
    }
}

TEST_F(PopupOptionsTest, ContactOpensTheSupportMailOnlyWithAnAddressAndCreditsOpenOverTheDialog) {
    // Must live until the end of the test, because the opened URLs are read back through
    // Application::getInstance().
    RecordingApplication application;
    Popup* popup = openOptions();
    ASSERT_NE(popup, nullptr);
    {
        // Without an address the press opens no URL and logs exactly one line. The inner block
        // ends the capture before the second press.
        testsupport::LogCapture log;
        press(buttonSprite(popup, "modal_contact"));
        EXPECT_TRUE(engine::Application::getInstance()->getOpenedURLs().empty());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    engine::Settings::getInstance()->set("support_mail", "help@example.invalid");
    press(buttonSprite(popup, "modal_contact"));
    EXPECT_EQ(engine::Application::getInstance()->getOpenedURLs(),
              (std::vector<std::string>{"mailto:help@example.invalid?subject=Skyreave%20Support&body=Write%20your%"
                                        "20message%20below"}));
    EXPECT_TRUE(NavigationManager::getInstance()->isSendingEmail);
    // The settings outlive this test, so the address is taken out again.
    engine::Settings::getInstance()->set("support_mail", "");

    press(buttonSprite(popup, "modal_credits"));
    EXPECT_EQ(modalsOf("credits"), 1);
}

TEST_F(PopupOptionsTest, SignOutTouchesNoLocalData) {
    // Set before the dialog opens, so the button starts with the "on" frame and the press means
    // signing out.
    DataManager::getInstance()->signedIn = true;
    hold(777, 9);
    Popup* popup = openOptions();
    ASSERT_NE(popup, nullptr);
    engine::Sprite* cloud = buttonSprite(popup, "modal_google_play");
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->getSpriteFrameName(), "modal_google_play_on.png");
    press(cloud);
    settle();
    EXPECT_FALSE(DataManager::getInstance()->signedIn);
    EXPECT_EQ(cloud->getSpriteFrameName(), "modal_google_play_off.png");
    EXPECT_EQ(profile()->getMainCurrency(), 777);
    EXPECT_EQ(profile()->getHardCurrency(), 9);
}

TEST_F(PopupOptionsTest, ASignInThatNeverAnswersGivesInputBackAndLiftsTheBlur) {
    gamekit::ScriptedAnswer silence;
    // The scripted sign-in gets no answer at all, so only the data manager's own timeout can end
    // the wait.
    silence.kind = gamekit::ScriptedAnswer::Kind::Silence;
    gamekit::GameServices::getInstance()->script(gamekit::GameServices::Request::SignIn, silence);
    Popup* popup = openOptions();
    ASSERT_NE(popup, nullptr);
    DataManager::getInstance()->cloudInit();
    testsupport::LogCapture quiet;
    press(buttonSprite(popup, "modal_google_play"));
    settle();
    EXPECT_FALSE(NavigationManager::getInstance()->isUserInteractionEnabled()) << "waiting for the sign-in";
    EXPECT_EQ(popup->getBlurCount(), 1);
    // The wait covers the timeout at 60 frames a second plus ten frames, twice over. The first
    // stretch runs frames alone, the second also releases the kit's thread before each frame.
    stepFrames(60 * static_cast<int>(DataManager::CLOUD_ANSWER_TIMEOUT) + 10);
    settle(60 * static_cast<int>(DataManager::CLOUD_ANSWER_TIMEOUT) + 10);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    EXPECT_EQ(popup->getBlurCount(), 0);
    EXPECT_EQ(buttonSprite(popup, "modal_google_play")->getSpriteFrameName(), "modal_google_play_off.png");
}

TEST_F(PopupOptionsTest, AnOlderCloudCopyOnlyLiftsTheBlur) {
    DataManager* data = DataManager::getInstance();
    data->setLocalSaveTimestamp();
    data->setBoolForKey(DataManager::validCloudSaveKey(), true);
    // The copy carries this install's own cloud id and a timestamp of 1, far older than the local
    // save. Its 5 coins would show up in the balance if it were applied; the 300 held locally must
    // remain.
    putCloudCopy({{CloudDictionary::CLOUD_ID, data->getCloudId()},
                  {CloudDictionary::TIMESTAMP, 1.0},
                  {CloudDictionary::PLAYER_DATA, engine::ValueMap{{PlayerData::mainCurrencyKey(), 5}}}});
    hold(300, 3);
    Popup* popup = openOptions();
    ASSERT_NE(popup, nullptr);
    signInThroughTheDialog(popup);
    EXPECT_EQ(popup->getBlurCount(), 0);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    EXPECT_EQ(profile()->getMainCurrency(), 300);
    EXPECT_EQ(buttonSprite(popup, "modal_google_play")->getSpriteFrameName(), "modal_google_play_on.png");
    EXPECT_EQ(Popup::getTopPopup(), popup) << "no conflict dialog";
    popup->dismiss(false);
    stepFrames(1);
}

// Another device's copy opens the conflict dialog; either answer saves and builds the menu again.
TEST_F(PopupOptionsTest, AnotherDevicesCopyKeptLocalStillSavesAndReloadsWithLocalData) { answerConflict(false, 300); }

// Button 1 takes the cloud's side, so the balance changes from 300 to the copy's 4321 coins.
TEST_F(PopupOptionsTest, AnotherDevicesCopyKeptFromTheCloudIsAppliedThenSavedAndReloaded) {
    answerConflict(true, 4321);
}

}  // namespace
}  // namespace morvane

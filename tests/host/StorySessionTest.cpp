#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "characters/SpineSkeleton.h"
#include "dialogs/Popup.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "host/SkyreaveCommand.h"
#include "menus/CreditsLayer.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "menus/SelectLevelLayer.h"
#include "menus/SelectLevelPanel.h"
#include "menus/StoryLayer.h"
#include "meta/BottomBar.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "tests/support/MenuSession.h"
#include "tests/support/TestEnvironment.h"
#include "ui/GameLabel.h"
#include "ui/ScalableItem.h"

namespace {

using morvane::StoryLayer;
using testsupport::MenuSession;

StoryLayer* openDialogue() {
    morvane::GameScene* run = morvane::GameScene::searchGameScene();
    if (!run) return nullptr;
    for (engine::Node* child : run->getChildren()) {
        if (auto* dialogue = dynamic_cast<StoryLayer*>(child)) return dialogue;
    }
    return nullptr;
}

morvane::CreditsLayer* openCredits() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* credits = dynamic_cast<morvane::CreditsLayer*>(child)) return credits;
    }
    return nullptr;
}

// The options dialog's credits button.
engine::Node* creditsButton() {
    std::function<engine::Node*(engine::Node*)> find = [&find](engine::Node* node) -> engine::Node* {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->getSpriteFrameName() == "modal_credits_button.png") return sprite->getParent();
        for (engine::Node* child : node->getChildren()) {
            if (engine::Node* found = find(child)) return found;
        }
        return nullptr;
    };
    morvane::Popup* popup = morvane::Popup::getTopPopup();
    return popup ? find(popup) : nullptr;
}

const engine::Vec2 kStoryButton(145, 702);
const engine::Vec2 kFirstLevel(123, 154);
const engine::Vec2 kPlay(880, 110);
const engine::Vec2 kPage(800, 400);

}  // namespace

// A player who has won all of world 1 opens the story map on world 2, plays its first level from the
// panel, and the dialogue before it (the companion with world 2's map, then the hero, taking turns)
// holds the run until it is read to its end by taps, or by the back key: each line first typed out
// by one, then left by the next; the back key never reaches the run's pause. The run then goes on
// to its mission card, which a tap takes away, and starts.
TEST(StorySession, TheFirstLevelOfWorldTwoOpensWithItsDialogueReadToItsEndAndThenTheRunStarts) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "by the back key" : "by taps");
        MenuSession session(MenuSession::profile(8, 0, 1), byBackKey ? "back-key" : "taps");
        session.tapOn(240, kStoryButton, "the story button", [] { return MenuSession::topBar()->getStoryButton(); });
        session.tapOn(330, kFirstLevel, "level 2-1", [] {
            morvane::SelectLevelLayer* map = MenuSession::storyMap();
            EXPECT_EQ(map->getCurrentWorld(), "2");
            return map->getLevelButtons().front();
        });
        session.tapOn(400, kPlay, "PLAY", [] { return MenuSession::storyMap()->getPanel()->getPlayButton(); });
        // Two a line, ten frames apart: the first one completes the typing, the second goes on.
        const int lineCount = 4;
        for (int press = 0; press < 2 * lineCount; ++press) {
            const uint64_t frame = 480 + 10 * press;
            if (byBackKey) {
                session.backKey(frame);
            } else {
                session.tap(frame, kPage);
            }
            session.at(frame - 1, [press] {
                StoryLayer* dialogue = openDialogue();
                ASSERT_NE(dialogue, nullptr) << "press " << press;
                EXPECT_EQ(dialogue->getIndex(), press / 2);
                EXPECT_EQ(dialogue->getLabel()->isRPGWriting(), press % 2 == 0) << "press " << press;
                EXPECT_EQ(morvane::GameScene::searchGameScene()->getGameState()->getPhase(), morvane::PAUSED);
            });
        }
        // A tap takes the mission card away and the level starts.
        session.tap(600, kPage);
        bool looked = false;
        session.at(478, [&looked] {
            StoryLayer* dialogue = openDialogue();
            ASSERT_NE(dialogue, nullptr);
            ASSERT_EQ(dialogue->getMessages().size(), 4u);
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(dialogue->getMessages()[i].character,
                          i % 2 == 0 ? StoryLayer::Message::COMPANION : StoryLayer::Message::HERO);
            }
            ASSERT_NE(dialogue->getMap(), nullptr);
            EXPECT_NE(dialogue->getRightSpeaker(), nullptr);
            EXPECT_EQ(dialogue->getLeftSpeaker(), nullptr);
            looked = true;
        });
        session.at(498, [] {
            StoryLayer* dialogue = openDialogue();
            ASSERT_NE(dialogue, nullptr);
            EXPECT_EQ(dialogue->getMap(), nullptr) << "the second line takes the map away";
            EXPECT_NE(dialogue->getLeftSpeaker(), nullptr);
        });
        const std::vector<std::string> lines = session.play(700);
        EXPECT_TRUE(looked);
        EXPECT_TRUE(
            MenuSession::inOrder(lines, {"frame 431: scene GameScene", "run phase paused", "dialog shown story_start",
                                         "frame 550: run phase before-start", "frame 550: dialog closed story_start",
                                         "dialog shown mission_intro", "run phase intro", "run phase running"}))
            << ::testing::PrintToString(lines);
        EXPECT_EQ(MenuSession::count(lines, "dialog shown story_start"), 1u);
        EXPECT_EQ(MenuSession::count(lines, "dialog shown pause"), 0u);
        // Nothing the session shows, map or dialogue, lacks an animation, a figure or a text.
        for (const char* trouble : {"has no animation", "has no figure", "missing from the localisation", "Story:"}) {
            EXPECT_EQ(session.logged(trouble), 0u) << trouble;
        }
    }
}

// A player who has won every story level opens the options and then the credits: the roll rises
// at the pace its last line sets and closes by itself when its last line has left the top; the
// currency bar is away meanwhile and the options are there again afterwards.
TEST(StorySession, TheCreditsFromTheOptionsRollToTheirEndAtTheirPace) {
    MenuSession session(MenuSession::profile(8, 4, 0));
    session.tapOn(240, engine::Vec2(40, 30), "the options button", [] { return MenuSession::barButton(0); });
    session.tapOn(300, engine::Vec2(625, 339), "the credits button", creditsButton);
    float duration = 0.0f, distance = 0.0f, startY = 0.0f;
    session.at(301, [&] {
        morvane::CreditsLayer* credits = openCredits();
        ASSERT_NE(credits, nullptr);
        duration = credits->getDuration();
        distance = credits->getDistance();
        startY = credits->getLines().back()->getPositionY();
        EXPECT_FALSE(morvane::BottomBar::getInstance()->isVisible());
    });
    // Ten seconds in, the last line has risen by the share of the roll's time gone.
    const uint64_t tenSecondsIn = 300 + 30 * 10;
    session.at(tenSecondsIn, [&] {
        morvane::CreditsLayer* credits = openCredits();
        ASSERT_NE(credits, nullptr);
        const float elapsed = (tenSecondsIn - 300) / 30.0f;
        ASSERT_GT(duration, elapsed) << "the roll is still rising";
        EXPECT_NEAR(credits->getLines().back()->getPositionY() - startY, distance * elapsed / duration,
                    distance / duration / 30.0f * 1.5f);
    });
    bool after = false;
    session.at(1799, [&after] {
        EXPECT_EQ(openCredits(), nullptr);
        EXPECT_TRUE(morvane::BottomBar::getInstance()->isVisible());
        EXPECT_NE(morvane::Popup::getTopPopup(), nullptr) << "the options are there again";
        after = true;
    });
    const std::vector<std::string> lines = session.play(1800);
    EXPECT_TRUE(after);
    ASSERT_GT(duration, 0.0f);
    const uint64_t shown = MenuSession::frameOf(lines, "dialog shown credits");
    const uint64_t closed = MenuSession::frameOf(lines, "dialog closed credits");
    EXPECT_EQ(shown, 300u) << ::testing::PrintToString(lines);
    EXPECT_NEAR(static_cast<double>(closed - shown), duration * 30.0, 1.0) << ::testing::PrintToString(lines);
    EXPECT_EQ(MenuSession::count(lines, "dialog closed options"), 0u);
}

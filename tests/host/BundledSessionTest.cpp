/*
 * Plays the bundled input script through the command and then launches again on the same save.
 * Before the first run, a check is registered for the frame ahead of each listed tap; the checks
 * fire inside the run and look for the expected button under the tap's point. The run's output is
 * then compared with the expected lines. The second launch has no script and only reads back what
 * was saved, through the game's own singletons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "characters/CharacterData.h"
#include "data/Card.h"
#include "data/EventsData.h"
#include "data/PlayerData.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "host/InputScript.h"
#include "host/SkyreaveCommand.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/FrameChecks.h"
#include "tests/support/SessionLines.h"
#include "tests/support/TestEnvironment.h"
#include "ui/GameLabel.h"

namespace {

using morvane::Card;
using testsupport::inOrder;

// The sprite frame and the text a button shows, "FRAME|TEXT".
std::string shownIn(engine::Node* node, std::string& frame, std::string& text) {
    // The first frame name found wins, as the search goes on only while `frame` is empty. The node
    // itself is looked at before its children, so a button's own sprite comes ahead of its icons.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && frame.empty())
        frame = sprite->getSpriteFrameName();
    // The two label types are tried separately. A label with an empty string is passed over and a
    // later one can still supply the text.
    if (auto* label = dynamic_cast<engine::Label*>(node); label && text.empty()) text = label->getString();
    if (auto* label = dynamic_cast<morvane::GameLabel*>(node); label && text.empty()) text = label->getString();
    // The children fill the same two strings, so their return values are not needed; only the
    // outermost call's result is used.
    for (engine::Node* child : node->getChildren()) shownIn(child, frame, text);
    return frame + "|" + text;
}

// A node counts as drawn only if it and all its ancestors are visible, since hiding a parent hides
// what is below it while the child's own flag stays set.
bool drawn(engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// What every drawn, enabled button under the window point shows.
void buttonsUnder(engine::Node* node, const engine::Vec2& point, std::vector<std::string>& shown) {
    auto* button = dynamic_cast<engine::MenuItem*>(node);
    if (button && button->isEnabled() && drawn(node)) {
        const engine::Size size = node->getContentSize();
        // Two opposite corners are taken to world space, where the tap's point is given. A
        // mirrored node swaps them, hence the min and abs: corners at x 300 and 200 give a box
        // from 200 with width 100.
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        const engine::Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        std::string frame, text;
        if (box.containsPoint(point)) shown.push_back(shownIn(node, frame, text));
    }
    // Goes on below buttons and hidden nodes alike. Overlapping buttons are therefore all listed,
    // and hidden ones drop out through drawn().
    for (engine::Node* child : node->getChildren()) buttonsUnder(child, point, shown);
}

// The script's taps on buttons, by frame, with a part of what the button shows (its sprite frame
// or its text); the other taps strike, jump, page dialogues or dismiss bubbles.
struct ButtonTap {
    // Must be the exact frame of a touch-down in the script, so moving a tap there means changing
    // it here.
    uint64_t frame;
    // Searched for in the "FRAME|TEXT" string, so it may span the bar:
    // "finish_video_button.png|FREE" asks for both the sprite and its text, and "cards_" accepts
    // any frame with that in its name.
    const char* shows;
};
// Each row is looked up in the script on its own, and the test stops at the first one without a
// touch-down.
const ButtonTap kButtonTaps[] = {
    // The menu's first tutorial to level 1-1, paused and resumed, and its results.
    {1640, "menu_game_button"},
    {1700, "select_level_button"},
    {1760, "PLAY"},
    {2060, "gui_pause_button"},
    {2130, "modal_pause_button_resume"},
    {2676, "cards_"},
    {2846, "TAP TO EXIT"},
    // The weapon tutorial through the armory.
    {3000, "menu_game_button"},
    {3100, "select_level_button"},
    {3220, "menu_armory_button"},
    {3300, "armory_weapon_button"},
    {3380, "cards_back"},
    {3420, "UPGRADE"},
    {3480, "modal_exit_button"},
    // Level 1-2, the chest tutorial's free chest and its reveal, the armour tutorial.
    {3560, "menu_game_button"},
    {3650, "select_level_button"},
    {3720, "PLAY"},
    {4440, "cards_"},
    {4610, "TAP TO EXIT"},
    {4820, "GET NOW"},
    {4920, "cards_"},
    {4960, "cards_"},
    {5000, "cards_"},
    {5040, "cards_"},
    {5080, "cards_"},
    {5160, "TAP TO EXIT"},
    {5220, "menu_armory_button"},
    {5300, "armory_helmet_button"},
    {5380, "EQUIP"},
    {5420, "EQUIP"},
    {5500, "modal_exit_button"},
    // Levels 1-3 and 1-4.
    {5600, "menu_game_button"},
    {5690, "select_level_button"},
    {5760, "PLAY"},
    {7324, "cards_"},
    {7494, "TAP TO EXIT"},
    {8240, "select_level_button"},
    {8310, "PLAY"},
    {9184, "cards_"},
    {9354, "TAP TO EXIT"},
    // The shop's gem chest and the options.
    {9700, "modal_exit_button"},
    {9780, "menu_shop_button"},
    {9860, "shop_chest_button"},
    {9930, "modal_thick_halo.png|50"},
    {9990, "BUY"},
    {10130, "cards_"},
    {10160, "cards_"},
    {10190, "cards_"},
    {10220, "cards_"},
    {10250, "cards_"},
    {10330, "TAP TO EXIT"},
    {10400, "modal_exit_button"},
    {10470, "menu_options_button"},
    {10540, "modal_exit_button"},
    // Levels 1-5 to 1-8.
    {10600, "menu_game_button"},
    {10690, "select_level_button"},
    {10760, "PLAY"},
    {11466, "cards_"},
    {11636, "TAP TO EXIT"},
    {11900, "select_level_button"},
    {11970, "PLAY"},
    {12808, "cards_"},
    {12978, "TAP TO EXIT"},
    {13500, "select_level_button"},
    {13570, "PLAY"},
    {14288, "cards_"},
    {14458, "TAP TO EXIT"},
    {14600, "select_level_button_boss"},
    {14670, "PLAY"},
    {17139, "cards_"},
    {17309, "TAP TO EXIT"},
    // The rating prompt, level 2-1 lost and continued by the video.
    {17770, "YEAH"},
    {17850, "select_level_button"},
    {17920, "PLAY"},
    {18701, "finish_video_button.png|FREE"},
    {19463, "cards_"},
    {19633, "TAP TO EXIT"},
    // The tournament: its button, rank up, the medium difficulty, the run's cards, its final prize.
    {20041, "menu_events_button"},
    {20281, "RANK UP"},
    {20341, "MEDIUM"},
    {22041, "cards_"},
    {22071, "cards_"},
    {22101, "cards_"},
    {22241, "TAP TO EXIT"},
    {22681, "cards_other_base"},
    {22741, "TAP TO EXIT"},
    // Levels 2-2 and 2-3.
    {22981, "menu_game_button"},
    {23071, "select_level_button"},
    {23141, "PLAY"},
    {24317, "cards_"},
    {24487, "TAP TO EXIT"},
    {24895, "select_level_button"},
    {24965, "PLAY"},
    {28224, "cards_"},
    {28394, "TAP TO EXIT"},
};

// The session's lines that matter, in order: scenes, tutorials, run results, the continue, the
// tournament's run, the shop's purchase and the options.
const std::vector<std::string> kSessionLines = {"scene InitScene",
                                                "scene GameScene",
                                                "tutorial 1 ended",
                                                "run result 0 - 1 - 1 won",
                                                "dialog shown hero_level_up",
                                                "scene MenuScene",
                                                "tutorial 2 ended",
                                                "scene GameScene",
                                                "dialog shown pause",
                                                "dialog closed pause",
                                                "run result 1 - 1 - 1 won (first clear)",
                                                "dialog shown stage_clear",
                                                "scene MenuScene",
                                                "dialog shown armour",
                                                "tutorial 3 ended",
                                                "run result 1 - 1 - 2 won (first clear)",
                                                "tutorial 4 ended",
                                                "dialog shown changeArmour",
                                                "tutorial 5 ended",
                                                "run result 1 - 1 - 3 won (first clear)",
                                                "dialog shown level_up",
                                                "dialog closed level_up",
                                                "run result 1 - 1 - 4 won (first clear)",
                                                "dialog shown buyChest",
                                                "dialog closed buyChest",
                                                "dialog shown options",
                                                "dialog closed options",
                                                "run result 1 - 1 - 5 won (first clear)",
                                                "tutorial 7 ended",
                                                "run result 1 - 1 - 6 won (first clear)",
                                                "run result 1 - 1 - 7 won (first clear)",
                                                "dialog shown story_start",
                                                "dialog shown story_end",
                                                "run result 1 - 1 - 8 won (first clear)",
                                                "dialog shown rating",
                                                "run result 1 - 2 - 1 lost",
                                                "dialog shown results",
                                                "run phase reviving",
                                                "run result 1 - 2 - 1 won (first clear)",
                                                "tutorial 8 ended",
                                                "run result 3 - medium - 1 won (first clear)",
                                                "run result 1 - 2 - 2 won (first clear)",
                                                "tutorial 6 ended",
                                                "run result 1 - 2 - 3 won (first clear)",
                                                "dialog closed results",
                                                "scene MenuScene"};

// What a later launch finds in the save folder, looked at once it shows the menu.
struct Saved {
    // One state per level, with level 1 at index 0.
    std::vector<int> worldOne, worldTwo;
    int tutorialsDone = 0;
    // Stays 0 if the hero or the weapon is not found, which the final check then reports.
    int weaponLevel = 0;
    Card::Id helmet = Card::NONE;
    // Starts at -1 because 0 is the expected result: a value that was never read must not pass for
    // spent gems.
    int gems = -1;
};

// Turns the state into a plain number that can be compared and printed. The test expects 2 for a
// won level and 1 for the one after the last won.
int levelState(const std::string& world, int level) {
    return static_cast<int>(morvane::WorldState::getInstance()
                                ->getLevelData(morvane::LevelLoader::Info::PRIMARY_MODE, world, std::to_string(level))
                                .state);
}

// Appends to the vectors and adds to the tutorial count, so it has to be given a fresh Saved and
// be called once. It needs the game running, and is therefore called from a frame check and not
// after the run.
void readSaved(Saved& saved) {
    for (int level = 1; level <= 8; ++level) saved.worldOne.push_back(levelState("1", level));
    for (int level = 1; level <= 4; ++level) saved.worldTwo.push_back(levelState("2", level));
    // Each finished tutorial adds one to the count.
    morvane::TutorialManager* tutorials = morvane::TutorialManager::getInstance();
    for (int id = morvane::TutorialManager::FIRST_ID; id <= morvane::TutorialManager::LAST_ID; ++id)
        saved.tutorialsDone += tutorials->isTutorialDone(id);
    morvane::PlayerData* player = morvane::PlayerData::getInstance();
    saved.gems = player->getHardCurrency();
    // The hero, the weapon and the helmet may each be absent; the fields then keep their defaults
    // and the test fails on a comparison instead of on a null pointer.
    if (morvane::CharacterData* hero = player->getCharacterData(Card::CHARACTER_C1_01)) {
        if (Card* weapon = hero->getArmour(Card::ArmourType::WEAPON)) saved.weaponLevel = weapon->getLevel();
        if (Card* helmet = hero->getArmour(Card::ArmourType::HELMET)) saved.helmet = helmet->getId();
    }
}

std::string play(const std::vector<std::string>& args) {
    // Captures the log for as long as the command runs.
    testsupport::LogCapture quiet;
    std::ostringstream out, err;
    // An EXPECT and not an ASSERT, because ASSERT can't be used in a function that returns a
    // value. The output is returned even after a failure, so the caller's comparisons still run.
    EXPECT_EQ(host::SkyreaveCommand::run(args, out, err), 0) << err.str();
    return out.str();
}

}  // namespace

// `make play`'s session from a fresh install, played once: every tap on a button lands on it on the
// live screen the frame before; the session's lines come in their order; a later launch on its save
// finds every level it won, every tutorial done, the upgraded sword, the equipped helmet and the gems
// spent in the shop. The session lasts about two minutes under the sanitizers.
TEST(BundledSession, PlaysFromAFreshInstallThroughEveryScreenAndKeepsItsProgress) {
    const std::string script = testsupport::resourceRoot() + "/scripts/default.txt";
    const std::string save = testsupport::saveFolder() + "/save";
    std::string error;
    // Loads the script separately from the command, only to learn where each tap lands. The window
    // size fixes the coordinates of those points.
    const auto taps = host::InputScript::load(script, engine::Size(1024, 768), error);
    ASSERT_TRUE(taps) << error;

    // Clears what earlier tests left in the process, so that the session begins like a first
    // launch.
    testsupport::restartProcess();
    testsupport::FrameChecks checks;
    // Counts the checks that ran. A check whose frame is never reached would otherwise fail
    // nothing.
    int checked = 0;
    for (const ButtonTap& tap : kButtonTaps) {
        // The kind is compared too, as a script has other events besides touch-downs.
        const auto down =
            std::find_if(taps->events().begin(), taps->events().end(), [&tap](const host::ScriptEvent& e) {
                return e.frame == tap.frame && e.kind == host::ScriptEvent::Kind::TouchDown;
            });
        ASSERT_NE(down, taps->events().end()) << "no tap at frame " << tap.frame;
        const engine::Vec2 point = down->point;
        // Looks one frame early, before the tap can change the screen: the tap of frame 1640 is
        // checked at frame 1639. The tap and its point are captured by value because the callback
        // runs long after this loop round has ended, while `checked` lives until the end of the
        // test and is captured by reference.
        checks.at(tap.frame - 1, [&checked, tap, point] {
            std::vector<std::string> shown;
            // Without a running scene the list stays empty and the check below fails with its
            // message.
            if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
                buttonsUnder(scene, point, shown);
            // One match is enough, since several buttons may lie under the same point. On failure
            // the message lists what was there.
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                    [&tap](const std::string& s) { return s.find(tap.shows) != std::string::npos; }))
                << "frame " << tap.frame << ": no " << tap.shows << " under the tap, only "
                << ::testing::PrintToString(shown);
            // Reached after a failed expectation too, so the count tells whether the check ran and
            // not whether it passed.
            ++checked;
        });
    }
    int tournamentPoints = -1;
    // Frame 22300 lies between the tap at 22241 that leaves the tournament run's cards and the one
    // at 22681 on the final prize. The points are read there, during the session, and -1 remains
    // if the frame is never reached.
    checks.at(22300,
              [&tournamentPoints] { tournamentPoints = morvane::EventsData::getInstance()->getLocalPlayer().points; });
    // Runs the whole session; the checks registered above fire during this call, so they all have
    // to be in place before it.
    const std::vector<std::string> lines = testsupport::reportedLines(play({"--script", script, "--save", save}));
    EXPECT_EQ(checked, static_cast<int>(std::size(kButtonTaps)));
    EXPECT_TRUE(inOrder(lines, kSessionLines)) << ::testing::PrintToString(lines);
    // The ordered comparison tolerates other lines in between, so a second lost run would slip
    // through it. Counting the lines with " lost" holds the session to the one defeat that the
    // video continue follows.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find(" lost") != std::string::npos; }),
              1);
    // For the same reason the end is checked separately: nothing may be reported after the return
    // to the menu.
    EXPECT_EQ(lines.back(), "scene MenuScene");
    EXPECT_GT(tournamentPoints, 0) << "the won run's points went to the tournament";

    // Drops the state in memory, so that what is read next has to come from the save folder.
    testsupport::restartProcess();
    testsupport::FrameChecks again;
    Saved saved;
    // The launch below lasts 241 frames, just enough to reach frame 240.
    again.at(240, [&saved] { readSaved(saved); });
    // No script means no taps, so nothing is played on top of the saved progress.
    const std::vector<std::string> relaunch =
        testsupport::reportedLines(play({"--script", "none", "--frames", "241", "--save", save}));
    // Unlike the first launch, which goes from InitScene to GameScene for the first tutorial, this
    // one is expected to report the menu.
    EXPECT_TRUE(inOrder(relaunch, {"scene InitScene", "scene MenuScene"})) << ::testing::PrintToString(relaunch);
    // Round brackets make eight elements of value 2; braces would make the two elements 8 and 2.
    EXPECT_EQ(saved.worldOne, std::vector<int>(8, 2)) << "world 1 won";
    // The extra brackets keep the macro from splitting its arguments at the commas of the list.
    EXPECT_EQ(saved.worldTwo, (std::vector<int>{2, 2, 2, 1})) << "world 2 won up to level 2-3";
    // Compares a count with the highest id, which fits as long as the ids run from 1 without gaps.
    EXPECT_EQ(saved.tutorialsDone, morvane::TutorialManager::LAST_ID);
    // The script taps UPGRADE once, at frame 3420.
    EXPECT_EQ(saved.weaponLevel, 2) << "the sword upgraded in the armory";
    EXPECT_EQ(saved.helmet, Card::getCardId("ARMOUR_HELMET_C1_01")) << "the helmet equipped in the armory";
    EXPECT_EQ(saved.gems, 0) << "the player's 50 gems went on the shop's gem chest";
}

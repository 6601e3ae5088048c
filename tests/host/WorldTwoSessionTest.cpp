/*
 * Plays a scripted session through the real command and checks it from three sides. While it runs,
 * FrameChecks callbacks look at the live scene at chosen frames: before each tap they compare its
 * point with the button it is meant for, and between levels they sample the menu and the
 * tournament. Afterwards the printed session lines are checked for order and tutorial steps. Last,
 * the process state is restarted and the save folder read afresh. The taps listed here are
 * expectations and send no input; the script file does that, so frames and points must agree with
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/EventsData.h"
#include "data/PlayerData.h"
#include "dialogs/NormalizedItem.h"
#include "dialogs/Popup.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "host/SkyreaveCommand.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "menus/SelectLevelLayer.h"
#include "menus/SelectLevelPanel.h"
#include "meta/CardNode.h"
#include "meta/CardsLayer.h"
#include "meta/EventsLayer.h"
#include "meta/EventsPrizeLayer.h"
#include "run/WorldState.h"
#include "runscreens/NextGlobalLevelLayer.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/FrameChecks.h"
#include "tests/support/MenuSession.h"
#include "tests/support/SceneSearch.h"
#include "tests/support/SessionLines.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ScalableItem.h"

namespace {

using morvane::MenuScene;
using morvane::MenuTopLayer;
using morvane::TutorialManager;
using testsupport::findIn;
using testsupport::MenuSession;
using testsupport::onScreen;

// Gives null when there is no top bar, no open layer, or a layer of another type, so callers can
// test the result alone.
template <typename Mode>
Mode* openMode() {
    MenuTopLayer* bar = MenuSession::topBar();
    return dynamic_cast<Mode*>(bar ? bar->getMainMenuModalLayer() : nullptr);
}

engine::Node* topBarButton(MenuTopLayer::Button which) {
    return MenuSession::topBar() ? MenuSession::topBar()->getButton(which) : nullptr;
}

// The index counts from zero: 0 is level 2-1. A missing map or too short a list gives null, which
// the tap check reports as a missing target.
engine::Node* levelButton(size_t index) {
    morvane::SelectLevelLayer* map = MenuSession::storyMap();
    if (!map || map->getLevelButtons().size() <= index) return nullptr;
    return map->getLevelButtons()[index];
}

// A closed panel counts as having no button, so a tap that comes before the panel opens fails its
// check.
engine::Node* playButton() {
    morvane::SelectLevelLayer* map = MenuSession::storyMap();
    return map && map->getPanel()->isOpen() ? map->getPanel()->getPlayButton() : nullptr;
}

// The warning's button besides its main one (to the armory): playing on as the hero is.
engine::Node* warningButton() {
    morvane::Popup* popup = morvane::Popup::getTopPopup();
    if (!popup || popup->getConfig().type != morvane::Popup::DIFFICULTY) return nullptr;
    for (engine::Node* button : popup->getButtonMenu()->getChildren()) {
        if (button != popup->getMainButton()) return button;
    }
    return nullptr;
}

// The face of the reveal's card `index` once it shows `count` cards.
engine::Node* revealCard(size_t count, size_t index) {
    morvane::CardsLayer* reveal = onScreen<morvane::CardsLayer>();
    // The count has to match exactly, which tells a three-card reward from the one-card tournament
    // prize. The index must be below the count, since it is used unchecked.
    if (!reveal || reveal->getCardNodes().size() != count) return nullptr;
    morvane::CardsLayer::ItemInfo* info = reveal->infoOf(reveal->getCardNodes()[index]);
    return info ? info->button : nullptr;
}

// One lookup serves the exit of the story rewards, of the run's reveal and of the prize, as each
// is shown by a CardsLayer.
engine::Node* revealExit() {
    morvane::CardsLayer* reveal = onScreen<morvane::CardsLayer>();
    return reveal ? reveal->getContinueButton() : nullptr;
}

engine::Node* rankUpButton() {
    auto* tournament = openMode<morvane::EventsLayer>();
    return tournament ? tournament->getRankUpButton() : nullptr;
}

// The medium difficulty is taken to be the first button of the list; an empty list gives null.
engine::Node* mediumButton() {
    auto* tournament = openMode<morvane::EventsLayer>();
    return tournament && !tournament->getDifficultyButtons().empty() ? tournament->getDifficultyButtons()[0] : nullptr;
}

// A tap of the script and what it is meant to land on.
struct Tap {
    // The frame of the tap itself; its check is registered one frame earlier.
    uint64_t frame;
    engine::Vec2 point;
    const char* what;
    // A function rather than a node, because the list is built before the session starts, when
    // none of these buttons exists yet.
    std::function<engine::Node*()> target;
};

// A story level from the map: its button, PLAY on its panel, PLAY past the difficulty warning.
std::vector<Tap> storyLevel(uint64_t levelFrame, size_t index, float x) {
    // The levels share one height on the map and differ in x. Called with frame 330, it expects
    // taps at 330, 400 and 470. The index is captured by value because the lambda outlives this
    // call.
    return {{levelFrame, {x, 154}, "the level on world 2's map", [index] { return levelButton(index); }},
            {levelFrame + 70, {880, 110}, "the panel's PLAY", playButton},
            {levelFrame + 140, {426, 228}, "PLAY past the warning", warningButton}};
}

// A won story level's middle reward card and the exit.
std::vector<Tap> storyRewards(uint64_t pickFrame) {
    // Index 1 of three cards is the middle one. With frame 1422 the exit follows at 1592, 170
    // frames later.
    return {{pickFrame, {512, 423}, "the middle reward card", [] { return revealCard(3, 1); }},
            {pickFrame + 170, {510, 140}, "the reveal's exit", revealExit}};
}

// The list is not in frame order, and need not be, since each tap is registered under its own
// frame. It holds 11 taps of its own, nine from the three levels and six from their rewards, 26 in
// total.
std::vector<Tap> scriptedTaps() {
    std::vector<Tap> taps = {
        {240, {145, 702}, "the story button", [] { return topBarButton(MenuTopLayer::STORY); }},
        {2000, {880, 702}, "the tournament button", [] { return topBarButton(MenuTopLayer::TOURNAMENT); }},
        {2240, {748, 169}, "rank up", rankUpButton},
        {2300, {543, 200}, "the medium difficulty", mediumButton},
        {4060, {174, 422}, "the run's first reward card", [] { return revealCard(3, 0); }},
        {4090, {512, 422}, "the run's second reward card", [] { return revealCard(3, 1); }},
        {4120, {850, 422}, "the run's third reward card", [] { return revealCard(3, 2); }},
        {4260, {512, 138}, "the reveal's continue", revealExit},
        {4700, {512, 422}, "the tournament's prize card", [] { return revealCard(1, 0); }},
        {4760, {512, 138}, "the prize's continue", revealExit},
        {5000, {145, 702}, "the story button", [] { return topBarButton(MenuTopLayer::STORY); }},
    };
    // The frames interleave with those above: level 2-1 is played before the tournament, 2-2 and
    // 2-3 after the second tap on the story button at 5000.
    for (const std::vector<Tap>& more : {storyLevel(330, 0, 122), storyRewards(1422), storyLevel(5090, 1, 217),
                                         storyRewards(6422), storyLevel(7000, 2, 310), storyRewards(9997)}) {
        taps.insert(taps.end(), more.begin(), more.end());
    }
    return taps;
}

// The target is looked up now, in the scene as it stands at this frame. The ASSERT leaves only
// this function, so a missing button does not stop the session or the later checks.
void expectLandsOn(const Tap& tap) {
    engine::Node* target = tap.target();
    ASSERT_NE(target, nullptr) << tap.what << " at frame " << tap.frame;
    const engine::Rect box = MenuSession::windowBox(target);
    EXPECT_TRUE(box.containsPoint(tap.point))
        << tap.what << " at frame " << tap.frame << " is at (" << box.getMinX() << ", " << box.getMinY() << ") to ("
        << box.getMaxX() << ", " << box.getMaxY() << ")";
}

// A state of 2 stands for a won level and 1 for an open one, as the checks on the finished save
// use them.
int storyState(const std::string& level) {
    return static_cast<int>(
        morvane::WorldState::getInstance()->getLevelData(morvane::LevelLoader::Info::PRIMARY_MODE, "2", level).state);
}

// What the tournament looked like over the session.
struct Tournament {
    // The starting values fail the test if a callback never runs: with both ticket counts at -1,
    // the later comparison would expect -2.
    int ticketsBeforeRun = -1;
    int ticketsAfterRun = -1;
    int pointsAfterRun = -1;
    int finalPosition = -1;
    bool resultsShown = false;
};

// The callbacks keep a reference to the struct, so it must outlive the session. The first sample
// falls one frame before the tap on the medium difficulty at 2300 starts the run, so it holds the
// tickets before one is spent.
void watchTournament(testsupport::FrameChecks& checks, Tournament& seen) {
    checks.at(2299, [&seen] { seen.ticketsBeforeRun = morvane::EventsData::getInstance()->getAvailableTickets(); });
    // Between the tap that leaves the run's reveal at 4260 and the prize card at 4700, with the
    // player back on the tournament screen.
    checks.at(4430, [&seen] {
        EXPECT_NE(openMode<morvane::EventsLayer>(), nullptr) << "back on the tournament screen";
        seen.ticketsAfterRun = morvane::EventsData::getInstance()->getAvailableTickets();
        seen.pointsAfterRun = morvane::EventsData::getInstance()->getLocalPlayer().points;
    });
    // The position has to be read before the prize is taken at 4700: the stored tournament it is
    // worked out from is expected to be gone from the save at the end.
    checks.at(4639, [&seen] {
        auto* tournament = openMode<morvane::EventsLayer>();
        seen.resultsShown = tournament && findIn<morvane::EventsPrizeLayer>(tournament) != nullptr;
        seen.finalPosition =
            morvane::EventsPrizeLayer::finalPosition(morvane::EventsData::getInstance()->loadTournamentForPrizes());
    });
}

// The menu's notices between the levels: the tournaments' unlock before its tutorial, the level-up
// after level 2-2 that closes by taps right after the run, the map it leaves open; the quiet end.
void watchMenu(testsupport::FrameChecks& checks) {
    // After the first level's exit at 1592 and before the tournament button at 2000. The unlock
    // has happened but its tutorial has not, which fixes the order of the two.
    checks.at(1799, [] {
        ASSERT_NE(MenuSession::topBar(), nullptr) << "back in the menu";
        EXPECT_EQ(storyState("1"), 2);
        EXPECT_EQ(storyState("2"), 1);
        EXPECT_FALSE(MenuSession::topBar()->isLocked(MenuTopLayer::TOURNAMENT)) << "the tournaments open with 2-2";
        EXPECT_FALSE(TutorialManager::getInstance()->isTutorialDone(TutorialManager::TOURNAMENTS));
    });
    // The level-up must not just be on screen but already accept taps, since taps are what close
    // it.
    checks.at(6839, [] {
        morvane::NextGlobalLevelLayer* levelUp = onScreen<morvane::NextGlobalLevelLayer>();
        ASSERT_NE(levelUp, nullptr) << "the level-up after level 2-2";
        EXPECT_TRUE(levelUp->canTap());
    });
    // One frame before the tap on level 2-3 at 7000, which needs the map free of the level-up.
    checks.at(6999, [] {
        EXPECT_EQ(onScreen<morvane::NextGlobalLevelLayer>(), nullptr);
        EXPECT_NE(MenuSession::storyMap(), nullptr) << "world 2's map under it";
    });
    // A quiet end means that no popup and no tutorial is left waiting, and that winning 2-3 has
    // opened 2-4.
    checks.at(10299, [] {
        ASSERT_NE(MenuSession::storyMap(), nullptr) << "the session ends on world 2's map";
        EXPECT_EQ(storyState("4"), 1);
        EXPECT_EQ(morvane::Popup::getTopPopup(), nullptr);
        EXPECT_FALSE(TutorialManager::getInstance()->running);
    });
}

// The "tutorial N step S" lines of one tutorial, as "S", and "end" for its end.
std::vector<std::string> tutorialSteps(const std::vector<std::string>& lines, int id) {
    // The space at the end keeps tutorial 1 from matching the lines of tutorial 10.
    const std::string prefix = "tutorial " + std::to_string(id) + " ";
    std::vector<std::string> steps;
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) != 0) continue;
        const std::string rest = line.substr(prefix.size());
        // For tutorial 6, "tutorial 6 step 3" leaves "step 3" and gives "3"; "tutorial 6 ended"
        // leaves "ended" and gives "end".
        steps.push_back(rest == "ended" ? "end" : rest.substr(rest.find(' ') + 1));
    }
    return steps;
}

// What a later launch reads from the save folder.
struct Saved {
    // The defaults below are the opposite of what the test expects, so a field left unfilled fails
    // its check.
    std::vector<int> levels;
    bool flightDone = false;
    bool tournamentsDone = false;
    int xp = -1;
    int tournaments = -1;
    bool prizeOwed = true;
};

// Reads the save the way a new launch would. The first restart drops the state the session left in
// memory, so the values come from the folder and not from live objects; the second keeps this
// save's data from leaking into whatever runs next.
Saved savedIn(const std::string& save) {
    testsupport::restartProcess();
    // The path has to be set before the DataManager is first asked for, so that it reads this
    // save.
    engine::FileUtils::getInstance()->setWritablePath(save);
    morvane::DataManager* data = morvane::DataManager::getInstance();
    Saved saved;
    for (const char* level : {"1", "2", "3", "4"}) {
        const engine::ValueMap stored = data->getValueMapForKey(
            morvane::WorldState::levelStoredKey(morvane::LevelLoader::Info::PRIMARY_MODE, "2", level));
        auto found = stored.find("state");
        // A level with no stored state becomes -1, which keeps it apart from a stored zero.
        saved.levels.push_back(found == stored.end() ? -1 : found->second.asInt());
    }
    saved.flightDone = data->getBoolForKey("TUTORIALMANAGER_6_DONE");
    saved.tournamentsDone = data->getBoolForKey("TUTORIALMANAGER_8_DONE");
    saved.xp = data->getIntegerForKey(morvane::PlayerData::xpKey(), -1);
    saved.tournaments = data->getIntegerForKey(morvane::EventsData::numTournamentsKey(), -1);
    // The prize is owed for as long as the finished tournament's data is still stored; an empty
    // map means it was given.
    saved.prizeOwed = !data->getValueMapForKey(morvane::EventsData::tournamentDataForPrizeKey()).empty();
    testsupport::restartProcess();
    return saved;
}

}  // namespace

// From a player past world 1, the bundled world-2 session: level 2-1 won from the map, the
// tournaments' unlock and tutorial, a tournament run won and the tournament run out to its results
// and prize, level 2-2 won and its level-up closed, level 2-3 with every step of the flight tutorial
// and won; each tap lands on its button, and the save keeps the levels, the tutorials and the prize.
TEST(WorldTwoSession, WorldTwosFirstLevelsTheTournamentsAndTheFlightTutorialArePlayedThrough) {
    const std::string script = testsupport::resourceRoot() + "/scripts/world-two.txt";
    const std::string profile = testsupport::resourceRoot() + "/scripts/past-world-one.plist";
    const std::string save = testsupport::saveFolder() + "/save";

    testsupport::restartProcess();
    testsupport::FrameChecks checks;
    const std::vector<Tap> taps = scriptedTaps();
    // Each check runs one frame before its tap, for example at 239 for the tap at 240, so it sees
    // the button before the tap has changed the scene. The lambda refers to the element itself, so
    // the vector must stay alive and unchanged until the session is over.
    for (const Tap& tap : taps) checks.at(tap.frame - 1, [&tap] { expectLandsOn(tap); });
    Tournament tournament;
    watchTournament(checks, tournament);
    watchMenu(checks);

    std::ostringstream out, err;
    {
        testsupport::LogCapture quiet;
        ASSERT_EQ(host::SkyreaveCommand::run({"--script", script, "--save", save, "--profile", profile}, out, err), 0)
            << err.str();
    }
    // 26 taps plus three tournament and four menu checks make 33. Without this count, a session
    // that ended early would skip the remaining checks unnoticed.
    EXPECT_EQ(checks.ran(), static_cast<int>(taps.size()) + 7);
    const std::vector<std::string> lines = testsupport::reportedLines(out.str());
    // The listed lines are milestones with others in between, such as the flight tutorial's later
    // steps. The tournament's run result is cut off before its level, so the full line is looked
    // for separately below.
    EXPECT_TRUE(testsupport::inOrder(lines, {"scene MenuScene",
                                             "scene GameScene",
                                             "dialog shown story_start",
                                             "dialog closed story_start",
                                             "dialog closed mission_intro",
                                             "run result 1 - 2 - 1 won (first clear)",
                                             "dialog closed results",
                                             "scene MenuScene",
                                             "tutorial 8 step 0",
                                             "tutorial 8 ended",
                                             "scene GameScene",
                                             "run result 3 - medium - ",
                                             "dialog closed results",
                                             "scene MenuScene",
                                             "scene GameScene",
                                             "run result 1 - 2 - 2 won (first clear)",
                                             "dialog shown level_up",
                                             "dialog closed level_up",
                                             "scene GameScene",
                                             "dialog closed story_start",
                                             "tutorial 6 step 0",
                                             "run result 1 - 2 - 3 won (first clear)",
                                             "dialog closed results",
                                             "scene MenuScene"}))
        << out.str();
    EXPECT_NE(out.str().find("run result 3 - medium - 2 won"), std::string::npos) << "the tournament run won";
    // Comparing whole lists proves that the steps came in order, none was skipped or repeated, and
    // the tutorial ended once.
    EXPECT_EQ(tutorialSteps(lines, TutorialManager::FLIGHT),
              std::vector<std::string>({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "end"}));
    EXPECT_EQ(tutorialSteps(lines, TutorialManager::TOURNAMENTS), std::vector<std::string>({"0", "end"}));

    EXPECT_EQ(tournament.ticketsAfterRun, tournament.ticketsBeforeRun - 1) << "the run took a ticket";
    EXPECT_GT(tournament.pointsAfterRun, 0) << "the won run's points went to the tournament";
    EXPECT_TRUE(tournament.resultsShown) << "the finished tournament's results";
    EXPECT_GE(tournament.finalPosition, 1);
    EXPECT_LE(tournament.finalPosition, 10);

    const Saved saved = savedIn(save);
    // The fourth level was never played; its state of 1 comes from winning the third.
    EXPECT_EQ(saved.levels, std::vector<int>({2, 2, 2, 1})) << "2-1 to 2-3 won, 2-4 open";
    EXPECT_TRUE(saved.flightDone);
    EXPECT_TRUE(saved.tournamentsDone);
    // The sum is 1730. As it is an exact match, the tournament run must not have changed the
    // stored experience.
    EXPECT_EQ(saved.xp, 1160 + 180 + 190 + 200) << "world 1's experience and the three first clears";
    EXPECT_GE(saved.tournaments, 2) << "the tournament finished and the next one begun";
    EXPECT_FALSE(saved.prizeOwed) << "its prize given";
}

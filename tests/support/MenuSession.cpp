/*
 * Turns a player's progress and a list of taps into text files, runs the game headless on them
 * inside the test's own process and hands back what the host reported. The calls that add taps,
 * keys and checks just collect them, so they must come before play(), which writes the files and
 * launches. During the run a hook between frames fires the checks due, and these look at the live
 * scene through the static lookups. Afterwards the report lines are returned for inOrder, count
 * and frameOf, while the captured log stays in the session.
 */
#include "tests/support/MenuSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/GameApplication.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "host/HeadlessHost.h"
#include "host/HostOptions.h"
#include "menus/MenuBottomLayer.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "menus/SelectLevelLayer.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ScalableItem.h"

namespace testsupport {
namespace {

// Level 3 of world 2 gets the key "WORLDSTATE_1 - 2 - 3". The spaces around the dashes are part of
// the key, so the format has to stay in step with the one the progress is read by.
std::string levelRecord(const std::string& world, int level, int state) {
    return "<key>WORLDSTATE_1 - " + world + " - " + std::to_string(level) + "</key><dict><key>state</key><integer>" +
           std::to_string(state) +
           "</integer><key>unlocked</key><false/><key>completed</key><false/><key>rank</key><integer>1</"
           "integer><key>rank_updated</key><false/></dict>\n";
}

// Won levels come first and open ones follow without a gap, numbered from 1: won 2 and open 1 give
// levels 1 and 2 state 2 (completed) and level 3 state 1 (unlocked). Two zeros give an empty text.
std::string levelRecords(const std::string& world, int won, int open) {
    std::string text;
    for (int level = 1; level <= won + open; ++level) text += levelRecord(world, level, level <= won ? 2 : 1);
    return text;
}

// The game with the session's checks between its frames, hooked in once it has launched, as the
// director it runs on is made during the launch.
class WatchedGame : public morvane::GameApplication {
public:
    // Holds a reference to the session's map, so the map must outlive the game; play() keeps the
    // game as a local and meets this.
    explicit WatchedGame(const std::multimap<uint64_t, std::function<void()>>& checks) : _checks(checks) {}
    bool applicationDidFinishLaunching() override {
        // A failed launch is passed on before the director is touched, and no check is hooked in.
        if (!morvane::GameApplication::applicationDidFinishLaunching()) return false;
        engine::Director::getInstance()->addBetweenFramesHook([this] {
            // Checks match on the exact frame number, so one set for a frame the run never reaches
            // does not run. Checks sharing a frame run in the order they were added, which a
            // multimap keeps for equal keys.
            const auto due = _checks.equal_range(engine::Director::getInstance()->getTotalFrames());
            for (auto check = due.first; check != due.second; ++check) check->second();
        });
        return true;
    }

private:
    const std::multimap<uint64_t, std::function<void()>>& _checks;
};

}  // namespace

std::string MenuSession::profile(int worldOneWon, int worldTwoWon, int worldTwoOpen) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>NAVIGATIONMANAGER_CHARACTER</key><string>CHARACTER_C1_01</string>\n"
        "<key>RATINGSMANAGER_RATING_KEY</key><true/>\n"
        "<key>PLAYERDATA_CHARACTERS_DATA</key><dict><key>CHARACTER_C1_01</key><dict><key>id</key>"
        "<string>CHARACTER_C1_01</string><key>level</key><integer>10</integer><key>armour</key><dict/></dict>"
        "</dict>\n";
    for (int id = 1; id <= 8; ++id) text += "<key>TUTORIALMANAGER_" + std::to_string(id) + "_DONE</key><true/>\n";
    // World 1 never gets open levels: profile(6, 1, 1) completes 1-1 to 1-6 and 2-1 and leaves 2-2
    // unlocked.
    text += levelRecords("1", worldOneWon, 0) + levelRecords("2", worldTwoWon, worldTwoOpen);
    return text + "</dict>\n</plist>\n";
}

MenuSession::MenuSession(std::string profileText, std::string save)
    : _profile(std::move(profileText)), _save(std::move(save)) {}

void MenuSession::tap(uint64_t frame, const engine::Vec2& point) {
    // Coordinates lose their fraction: (120.7, 45.2) at frame 30 becomes "30 tap 120 45". Steps
    // are written in call order, each closed by a newline so that play() can append the end step.
    _script += std::to_string(frame) + " tap " + std::to_string(static_cast<int>(point.x)) + " " +
               std::to_string(static_cast<int>(point.y)) + "\n";
}

void MenuSession::backKey(uint64_t frame) { _script += std::to_string(frame) + " key back\n"; }

void MenuSession::tapOn(uint64_t frame, const engine::Vec2& point, const std::string& what,
                        std::function<engine::Node*()> target) {
    tap(frame, point);
    // A check on frame 29 sees the layout that a tap on frame 30 will meet, so `frame` must be at
    // least 1 or the unsigned subtraction wraps. The target is looked up when the check runs, as
    // the node may not exist yet when the tap is planned; the captures are copies because the
    // arguments are gone by then.
    at(frame - 1, [point, what, target] {
        engine::Node* node = target();
        // A failed assertion leaves just this lambda; the run goes on and the tap is still played.
        ASSERT_NE(node, nullptr) << what;
        const engine::Rect box = windowBox(node);
        EXPECT_TRUE(box.containsPoint(point)) << what << " is at (" << box.getMinX() << ", " << box.getMinY()
                                              << ") to (" << box.getMaxX() << ", " << box.getMaxY() << ")";
    });
}

std::vector<std::string> MenuSession::play(uint64_t end) {
    const std::string root = saveFolder();
    const std::string profilePath = root + "/" + _save + "-profile.plist";
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the host is given its path. The script below is written the same way.
    std::ofstream(profilePath) << _profile;
    const std::string scriptPath = root + "/" + _save + "-script.txt";
    std::ofstream(scriptPath) << _script << end << " end\n";
    restartProcess();
    std::string error;
    const auto options = host::HostOptions::parse(
        {"--script", scriptPath, "--save", root + "/" + _save, "--profile", profilePath}, error);
    EXPECT_TRUE(options) << error;
    // The failure is already noted above; returning here keeps the empty options from being
    // dereferenced below.
    if (!options) return {};
    WatchedGame game(_checks);
    host::HeadlessHost headless(*options);
    std::ostringstream out;
    {
        // The capture lasts for the run alone, and its lines are stored in _log before the block
        // ends it.
        LogCapture log;
        EXPECT_EQ(headless.run(&game, out), 0) << out.str();
        _log = log.lines();
    }
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        // rfind from position 0 is a prefix test. It drops the host's other output, and frameOf
        // relies on the prefix.
        if (line.rfind("frame ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

morvane::MenuScene* MenuSession::menu() { return morvane::MenuScene::searchMenuScene(); }

morvane::MenuTopLayer* MenuSession::topBar() { return menu() ? menu()->getTopLayer() : nullptr; }

morvane::SelectLevelLayer* MenuSession::storyMap() {
    morvane::MenuTopLayer* bar = topBar();
    // The cast gives null both when nothing is open and when the open modal layer is of another
    // kind.
    return dynamic_cast<morvane::SelectLevelLayer*>(bar ? bar->getMainMenuModalLayer() : nullptr);
}

morvane::ScalableItem* MenuSession::barButton(size_t index) {
    if (!menu() || !menu()->getBottomLayer() || !menu()->getBottomLayer()->getBarHost()) return nullptr;
    for (engine::Node* child : menu()->getBottomLayer()->getBarHost()->getChildren()) {
        auto* buttons = dynamic_cast<engine::Menu*>(child);
        // A menu with too few buttons is passed over and the search goes on with the next child,
        // so an index past the end comes out as null.
        if (buttons && index < buttons->getChildren().size())
            return dynamic_cast<morvane::ScalableItem*>(buttons->getChildren().at(index));
    }
    return nullptr;
}

engine::Rect MenuSession::windowBox(engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    engine::Node* parent = node->getParent();
    if (!parent) return box;
    // A bounding box is in its parent's coordinates, so the parent converts the corners, not the
    // node itself.
    const engine::Vec2 low = parent->convertToWorldSpace(engine::Vec2(box.getMinX(), box.getMinY()));
    const engine::Vec2 high = parent->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
    // A mirrored parent swaps the corners: low.x 300 and high.x 100 must still give a box at 100
    // that is 200 wide.
    return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                        std::abs(high.y - low.y));
}

bool MenuSession::inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    auto line = lines.begin();
    for (const std::string& part : wanted) {
        // The search resumes after the last match, so each wanted part needs a line of its own and
        // a part listed twice must appear twice. An empty `wanted` is found in any lines.
        line = std::find_if(line, lines.end(), [&part](const std::string& l) { return l.find(part) != l.npos; });
        if (line == lines.end()) return false;
        ++line;
    }
    return true;
}

size_t MenuSession::count(const std::vector<std::string>& lines, const std::string& part) {
    // Counts lines, so a part found twice in one line counts once.
    return std::count_if(lines.begin(), lines.end(), [&part](const std::string& l) { return l.find(part) != l.npos; });
}

uint64_t MenuSession::frameOf(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        // Skips the six characters of "frame "; the number ends at the colon, so "frame 42: ..."
        // gives 42. Lines without that prefix, such as log lines, do not fit here.
        if (line.find(part) != line.npos) return std::stoull(line.substr(6));
    }
    return 0;
}

}  // namespace testsupport

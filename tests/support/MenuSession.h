#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}
namespace morvane {
class MenuScene;
class MenuTopLayer;
class ScalableItem;
class SelectLevelLayer;
}  // namespace morvane

namespace testsupport {

// One launch of the `skyreave` program on a save folder seeded from a profile, with a scripted
// tap list and a look at the live game between frames: each check runs once the host's frame of
// that index has been stepped, before the script's steps of the next frame.
class MenuSession {
public:
    // A player with every tutorial done, the rating prompt behind them and the starter hero at
    // level 10, who has won the first `worldOneWon` levels of story world 1 and the first
    // `worldTwoWon` of world 2; then `worldTwoOpen` more levels of world 2 stand open.
    static std::string profile(int worldOneWon, int worldTwoWon, int worldTwoOpen);

    // `save` names the save folder under the test's folder; a second session on the same name is a
    // relaunch on the same save.
    explicit MenuSession(std::string profileText, std::string save = "save");

    // A tap on `point` at `frame`.
    void tap(uint64_t frame, const engine::Vec2& point);
    // The back key at `frame`.
    void backKey(uint64_t frame);
    // The same, checked the frame before to land on `target()`, which is `what`.
    void tapOn(uint64_t frame, const engine::Vec2& point, const std::string& what,
               std::function<engine::Node*()> target);
    // Work for the frame after the host's frame `frame` (several may share one).
    void at(uint64_t frame, std::function<void()> check) { _checks.emplace(frame, std::move(check)); }

    // Plays the session up to frame `end`; answers its report lines ("frame N: ...") in order.
    std::vector<std::string> play(uint64_t end);
    // How many of the log lines of the last `play` hold `part`.
    size_t logged(const std::string& part) const { return count(_log, part); }

    static morvane::MenuScene* menu();
    static morvane::MenuTopLayer* topBar();
    // The open story map, or null.
    static morvane::SelectLevelLayer* storyMap();
    // The bottom bar's buttons from left to right: options, chest, daily missions.
    static morvane::ScalableItem* barButton(size_t index);
    // The node's bounding box on the window.
    static engine::Rect windowBox(engine::Node* node);

    // Whether each of `wanted` is found in `lines`, in that order, as part of a line.
    static bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted);
    static size_t count(const std::vector<std::string>& lines, const std::string& part);
    // The frame of the first line holding `part`; 0 when there is none.
    static uint64_t frameOf(const std::vector<std::string>& lines, const std::string& part);

private:
    std::string _profile;
    std::string _save;
    std::string _script;
    std::multimap<uint64_t, std::function<void()>> _checks;
    std::vector<std::string> _log;
};

}  // namespace testsupport

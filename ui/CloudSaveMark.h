#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

// The cloud mark that a screen shows while it saves the profile to the cloud after a change the
// player confirmed: "cloud_save.png" grows in at the bottom-left corner of its parent, then turns
// into "cloud_ok.png" (bobbing, then fading) or "cloud_fail.png" (fading) by the save's answer.
class CloudSaveMark {
public:
    static constexpr const char* SAVING_FRAME = "cloud_save.png";
    static constexpr const char* OK_FRAME = "cloud_ok.png";
    static constexpr const char* FAIL_FRAME = "cloud_fail.png";

    // Starts the save when the player is signed in to the game services and returns the mark; null
    // (nothing saved) otherwise. The mark stays alive until the answer has come.
    static engine::Sprite* saveWithMark(engine::Node* parent);
};

}  // namespace morvane

#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

// The small cloud in a screen's bottom-left corner while a cloud save started by that screen runs:
// it grows in, then shows whether the save went through and fades away. Only for a player signed in
// to the game services; otherwise nothing is saved to the cloud and nothing is shown.
class CloudSaveMark {
public:
    static constexpr const char* SAVING_FRAME = "cloud_save.png";
    static constexpr const char* OK_FRAME = "cloud_ok.png";
    static constexpr const char* FAIL_FRAME = "cloud_fail.png";
    static constexpr float GROW_SECONDS = 0.5f;
    static constexpr float ELASTIC_PERIOD = 0.3f;
    static constexpr float FADE_SECONDS = 0.25f;
    static constexpr float OK_WAIT_SECONDS = 0.5f;

    // Starts the save with the mark on `host`; the mark lives until the save answers. Null when the
    // player is not signed in.
    static engine::Sprite* show(engine::Node* host);
};

}  // namespace morvane

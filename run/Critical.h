#pragma once
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace morvane {

// CRITICAL spelt at the point of a critical hit: the letters slide in one after another, flash
// white, then grow and fade additively; the banner removes itself when done. Its user allocates it
// and runs init.
class Critical : public engine::Node {
public:
    static constexpr float ARRIVAL_SPREAD = 0.2f;
    static constexpr float ARRIVAL = 0.1f;
    static constexpr float FLASH_FADE = 0.3f;
    static constexpr float HOLD = 0.1f;
    static constexpr float OUTRO_DELAY = 0.2f;
    static constexpr float OUTRO_FADE = 0.5f;
    static constexpr float OUTRO_GROW = 0.4f;
    static constexpr const char* SOUND = "sfx_critical.ogg";

    bool init() override;

private:
    void startOutro(const std::vector<engine::Sprite*>& letters);
};

}  // namespace morvane

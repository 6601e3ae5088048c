#pragma once
#include "characters/CharacterShot.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Sprite;
}

namespace morvane {

class Trail;

// The bird's shuriken: a spinning star in the hero's colour that flies straight in screen space
// with a tinted motion trail behind it, and sounds its hit unless it just left the screen.
class CharacterShotShuriken : public CharacterShot {
public:
    static constexpr const char* FRAME = "shuriken.png";
    static constexpr const char* TRAIL_TEXTURE = "motion_streak_shuriken.png";
    static constexpr const char* HIT_SOUND = "sfx_shuriken_hit.ogg";

    static CharacterShotShuriken* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    void update(float dt) override;
    void eraseFX(EraseContext context) override;

    engine::WeakRef<engine::Sprite> sprite;
    engine::WeakRef<Trail> trail;

private:
    void addTrail();
    bool trailCreated = false;
};

}  // namespace morvane

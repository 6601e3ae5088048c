#pragma once
#include "characters/CharacterShot.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The last drop of the dragon's fireball rain, falling on the dragon itself: a burning ball that
// nothing can damage, slow (8 m/s at most on each axis), moving in screen space, that bursts into an
// explosion unless it just left the screen.
class CharacterShotFireball : public CharacterShot {
public:
    static constexpr const char* FRAME = "efxb_dragon_fireball.png";
    static constexpr const char* ANIMATION = "animation_enemies_bosses_dragon_fireball";
    static constexpr const char* EXPLOSION_FRAME = "efxb_dragon_fireball_explosion.png";
    static constexpr const char* EXPLOSION_ANIMATION = "animation_enemies_bosses_dragon_fireball_explosion";

    static CharacterShotFireball* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    void update(float dt) override { moveStraight(dt); }
    void eraseFX(EraseContext context) override;

    // The burning ball's look on `shot`, shared by the dragon's own fireball; null without its frame.
    static engine::Sprite* addFireballSprite(engine::Node& shot, const engine::Vec2& centre);
    // The explosion where a fireball ends, unless it just left the screen.
    static void explode(ActionEntity& shot, EraseContext context);

    engine::WeakRef<engine::Sprite> sprite;
};

}  // namespace morvane

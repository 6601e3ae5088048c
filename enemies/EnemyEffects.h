#pragma once
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

class ActionEntity;
class FXLayer;

// The effects drawn for enemies, their shots and the things that break: the sprites that the
// skeletons' events show (dust, jumps, landings, sword trails, slide dust), muzzle flashes, blood and
// explosions. Every sprite plays its frame animation once and then removes itself; a missing picture
// or animation shows nothing.
class EnemyEffects {
public:
    // The effect of a skeleton event of the entity; nothing for a name without one.
    static void show(const ActionEntity& entity, const std::string& event);
    // The cannon's three flashes at a new bomb: two white ones of `flashScale` (one glowing as it
    // doubles) and a yellow one of `yellowScale`.
    static void showMuzzleFlash(const ActionEntity& entity, const engine::Vec2& bomb, float flashScale = 0.75f,
                                float yellowScale = 2.5f);
    // A red burst of `scale` on the front layer and one of the four explosion sounds.
    static void explode(const ActionEntity& entity, const engine::Vec2& at, float scale);
    static void playExplosionSound();

    // A sprite of the frame playing the animation once, then gone; null without the frame.
    static engine::Sprite* playingSprite(const std::string& frame, const std::string& animation, float scale);
    // Runs the animation once on the sprite and then removes it (at once without the animation).
    static float playAndRemove(engine::Sprite* sprite, const std::string& animation);
    static engine::Sprite* fadingSprite(const std::string& frame, const engine::Vec2& at, float fade);
    static engine::Node* particlesAt(const std::string& name, const engine::Vec2& at);
    // How long the named frame animation lasts; 0 without it.
    static float animationDuration(const std::string& animation);
};

}  // namespace morvane

#pragma once
#include <functional>

#include "enemies/Other.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The log left where the hidden hero stood at the end of a run: it never collides and is never hit.
// Its exit shows the hero's bird morph and hops the log away, calling back after 1 s and removing
// itself after 3 s.
class OtherLog : public Other {
public:
    static OtherLog* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    void runAnimationWithCallback(int heroCardId, std::function<void()> callback);
    engine::Sprite* getSprite() const { return sprite.get(); }

private:
    engine::WeakRef<engine::Sprite> sprite;
};

}  // namespace morvane

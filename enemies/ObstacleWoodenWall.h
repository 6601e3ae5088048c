#pragma once
#include "enemies/Obstacle.h"

namespace engine {
class Sprite;
}

namespace morvane {

// A wooden wall between two poles: full (slide under it), with an opening to jump through, or low
// (double-jump over it); the signed kinds cannot be slid under. It swings in perspective as it
// crosses the screen and has its own contact test against the hero.
class ObstacleWoodenWall : public Obstacle {
public:
    enum Type : int { FULL = 0, JUMP = 1, JUMP_NO_SLIDE = 2, DOUBLE_JUMP = 3, DOUBLE_JUMP_NO_SLIDE = 4 };

    static ObstacleWoodenWall* createWithInfo(const engine::Vec2& centre, float radius, Material material, Type kind);
    using Obstacle::initWithInfo;
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material, Type kind);
    // The poles leave their layers with the wall.
    void cleanup() override;

    void update(float dt) override;
    // Only the hero touches a wall: the moment its centre reaches the wall's left edge, unless it
    // passes through the opening, clears a low wall or slides under a wall that allows it.
    Contact checkCollisionWithNode(CollisionNode* other) override;
    // Whether a hero centre at `y` (with the wall's bottom and board height) passes the wall.
    static bool passes(Type kind, float y, float bottom, float height, bool sliding);

    Type getWallType() const { return wallType; }
    engine::Sprite* getBoard() const { return board.get(); }

private:
    void addPoles();

    Type wallType = FULL;
    engine::RefPtr<engine::Sprite> backPole;
    engine::WeakRef<engine::Sprite> board;
    engine::RefPtr<engine::Sprite> frontPole;
    engine::WeakRef<engine::Sprite> sign;
    bool polesAdded = false;
};

}  // namespace morvane

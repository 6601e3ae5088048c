/*
 * Builds a wall from a board, an optional sign and two poles, and decides whether the hero gets
 * past it. Board and sign are children of the wall, but the poles live on the back and front
 * effects layers, so update has to move them along and cleanup has to take them out. addPoles is
 * tried at creation and again on each update until a layer is there. The contact test is a narrow
 * check at the wall's left edge, with passes holding the rule for each kind.
 */
#include "enemies/ObstacleWoodenWall.h"

#include <array>

#include "enemies/HeroLink.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

// Indexed by Type. A no-slide kind shares the board of its plain twin and differs by the added
// sign.
const std::array<const char*, 5> BOARDS = {"woodenwall_full.png", "woodenwall_jump.png", "woodenwall_jump.png",
                                           "woodenwall_double_jump.png", "woodenwall_double_jump.png"};
constexpr float POLE_RAISE = 0.46f;
constexpr float OPENING_LOW = 0.25f;
constexpr float OPENING_HIGH = 0.75f;
constexpr float CLEARING = 0.65f;
constexpr float EDGE_REACH = 0.5f;

engine::Sprite* boardSprite(const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    // Anchored at its left edge, so the scaling in update turns the board about that edge. A board
    // 100 wide spans -50 to 50 at scale 1, is a line at -50 at scale 0 and spans -150 to -50 at
    // scale -1.
    sprite->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    sprite->setPositionX(-0.5f * sprite->getContentSize().width);
    return sprite;
}

}  // namespace

ObstacleWoodenWall* ObstacleWoodenWall::createWithInfo(const engine::Vec2& centre, float radius, Material material,
                                                       Type kind) {
    return engine::createAutoreleasedWith<ObstacleWoodenWall>(
        [&](ObstacleWoodenWall* wall) { return wall->initWithInfo(centre, radius, material, kind); });
}

bool ObstacleWoodenWall::initWithInfo(const engine::Vec2& centre, float radius, Material material, Type kind) {
    if (!Obstacle::initWithInfo(centre, radius, material)) return false;
    // Has to precede the lookup in BOARDS, which the kind indexes.
    if (kind < FULL || kind > DOUBLE_JUMP_NO_SLIDE) return false;
    wallType = kind;
    // Held by strong references, since the poles are not children of the wall and may wait here
    // for a layer.
    backPole = engine::Sprite::createWithSpriteFrameName("woodenwall_back_pole.png");
    frontPole = engine::Sprite::createWithSpriteFrameName("woodenwall_front_pole.png");
    if (engine::Sprite* boardPicture = boardSprite(BOARDS[static_cast<size_t>(kind)])) {
        addChild(boardPicture);
        board = boardPicture;
    }
    if (kind == JUMP_NO_SLIDE || kind == DOUBLE_JUMP_NO_SLIDE) {
        if (engine::Sprite* noSlide = boardSprite("woodenwall_no_slide.png")) {
            addChild(noSlide);
            sign = noSlide;
        }
    }
    addPoles();
    return true;
}

void ObstacleWoodenWall::cleanup() {
    for (engine::Sprite* pole : {backPole.get(), frontPole.get()}) {
        if (pole && pole->getParent()) pole->removeFromParentAndCleanup(true);
    }
    Obstacle::cleanup();
}

void ObstacleWoodenWall::addPoles() {
    const ActionLayer* layer = getActionLayer();
    // The flag is set only once a layer exists, so an early call without one leaves the poles for
    // a later try.
    if (polesAdded || !layer) return;
    polesAdded = true;
    if (backPole) layer->getBackFXLayer()->addChild(backPole.get());
    if (frontPole) layer->getFrontFXLayer()->addNonUpdatableChild(frontPole.get());
}

void ObstacleWoodenWall::update(float) {
    addPoles();
    const float width = engine::Director::getInstance()->getWinSize().width;
    const float x = getPositionX();
    const float poleHeight = backPole ? backPole->getContentSize().height : 0.0f;
    const float y = groundHeight() + POLE_RAISE * poleHeight;
    setPositionY(y);
    // Runs from 1 at the right edge of the screen through 0 in the middle to -1 at the left: x 600
    // on a width of 800 gives 0.5.
    const float swing = (x - 0.5f * width) / (0.5f * width);
    if (backPole) backPole->setPosition(x, y);
    // The front pole slides left against the back one: level with it at the right edge, one pole
    // width away in the middle and two at the left edge.
    if (frontPole) frontPole->setPosition(x + (swing - 1.0f) * frontPole->getContentSize().width, y);
    for (engine::Sprite* face : {board.get(), sign.get()}) {
        if (face) face->setScaleX(swing);
    }
}

bool ObstacleWoodenWall::passes(Type kind, float y, float bottom, float height, bool sliding) {
    // With the bottom at 0 and a height of 200, the opening reaches from 50 to 150 and a low wall
    // is cleared from 130 up. Both limits of the opening count as inside.
    const bool inOpening = bottom + OPENING_LOW * height <= y && y <= bottom + OPENING_HIGH * height;
    const bool clears = y >= bottom + CLEARING * height;
    switch (kind) {
        case FULL:
            return sliding;
        case JUMP:
            return inOpening || sliding;
        case JUMP_NO_SLIDE:
            return inOpening;
        case DOUBLE_JUMP:
            return clears || sliding;
        case DOUBLE_JUMP_NO_SLIDE:
            return clears;
    }
    return true;
}

CollisionNode::Contact ObstacleWoodenWall::checkCollisionWithNode(CollisionNode* other) {
    Contact contact;
    auto* hero = dynamic_cast<ActionEntity*>(other);
    const engine::Sprite* boardPicture = board.get();
    if (!hero || hero->getCategory() != AEClassification::CHARACTER || !boardPicture) return contact;
    const engine::Vec2 centre = hero->getWorldCollisionCenter();
    const engine::Size size = boardPicture->getContentSize();
    const float left = getPositionX() - 0.5f * size.width;
    const float bottom = getPositionY() - 0.5f * size.height;
    contact.point = centre;
    // The edge must lie between the hero's centre and half a radius ahead of it: 20 points for a
    // radius of 40. Once the centre is past the edge, the wall no longer touches.
    const bool atEdge =
        centre.x <= left && left <= centre.x + EDGE_REACH * hero->getCollisionRadius() && centre.y >= bottom;
    contact.touching = atEdge && !passes(wallType, centre.y, bottom, size.height, HeroLink::isSliding(hero));
    return contact;
}

}  // namespace morvane

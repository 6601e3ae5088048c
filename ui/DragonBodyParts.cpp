/*
 * Builds one part of the dragon boss's body from two tables: a placement row, chosen by the part
 * number, gives the route and points at a model row, which gives the skeleton, animation, scale
 * and speed. The part starts a quarter window away from its place, along one or both axes, and
 * slides in. The opposite move is stored on it, ready but not run.
 */
#include "ui/DragonBodyParts.h"

#include <cmath>

#include "characters/SpineSkeleton.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "ui/ExtendedSprite.h"

namespace morvane {
namespace {

struct Model {
    const char* skeleton;
    const char* animation;
    // A negative x scale mirrors the model, as the third row does.
    engine::Vec2 scale;
    float timeScale;
};

const Model kModels[] = {
    {"spine_boss_dragon_body_05", "IDLE2", {0.3f, 0.3f}, 0.1f},
    {"spine_boss_dragon_body_04", "IDLE2", {0.4f, 0.4f}, 0.2f},
    {"spine_boss_dragon_body_03", "IDLE2", {-0.7f, 0.7f}, 0.4f},
    {"spine_boss_dragon_body_01", "IDLE3", {1, 1}, 0.8f},
    {"spine_boss_dragon_body_02", "IDLE3", {1.4f, 1.4f}, 1},
    {"spine_boss_dragon_body_02", "IDLE3", {1.8f, 1.8f}, 1.2f},
};

// The start offset in quarters of the window: (sign of x, sign of y).
struct Placement {
    // Index into kModels, used as it is, so a new row must name an existing model.
    int model;
    engine::Vec2 relative;
    float rotation;
    engine::Vec2 offsetInQuarters;
    float duration;
};

const Placement kPlacements[DragonBodyParts::PART_COUNT] = {
    {0, {0.55f, 0.83f}, 180, {0, 1}, 5.9f},    {0, {0.24f, 0.33f}, 0, {0, -1}, 6.1f},
    {0, {0.9f, 0.32f}, 0, {0, -1}, 6.3f},      {1, {0.95f, 0.92f}, 215, {1, 1}, 7.45f},
    {1, {0.6f, 0.25f}, 0, {0, -1}, 7.67f},     {2, {0.3f, 0.98f}, 180, {0, 1}, 9.95f},
    {2, {0.2f, 0.1f}, 0, {0, -1}, 9.25f},      {3, {0.5f, -0.05f}, 0, {0, -1}, 12.76f},
    {4, {0.5f, 1.28f}, 165, {-1, 1}, 10.9f},   {5, {1.1f, 0}, -20, {1, -1}, 10.87f},
    {5, {-0.15f, -0.2f}, 5, {-1, -1}, 10.32f},
};

// Null, with a log line, when the skeleton cannot be made; add then leaves the sprite untouched.
SpineSkeleton* buildModel(const Model& model, const char* skin) {
    SpineSkeleton* part = SpineSkeleton::createWithName(model.skeleton);
    if (!part) {
        engine::Log::line(std::string("DragonBodyParts: no skeleton ") + model.skeleton +
                          " (the dragon boss's body is preloaded with the boss)");
        return nullptr;
    }
    part->setSkin(skin);
    part->runAnimation(0, model.animation, true, SpineSkeleton::MixingOptions(false, true, 0.1f, nullptr));
    return part;
}

}  // namespace

void DragonBodyParts::add(ExtendedSprite& sprite, float part, const char* skin) {
    // Written as a negated range so that NaN is refused too; a fraction is cut, so 3.7 picks row
    // 3.
    if (!(part >= 0 && part < PART_COUNT)) return;
    const Placement& placement = kPlacements[static_cast<int>(part)];
    const Model& model = kModels[placement.model];
    SpineSkeleton* body = buildModel(model, skin);
    if (!body) return;
    sprite.addChild(body);
    body->setScale(model.scale.x, model.scale.y);
    body->setTimeScale(model.timeScale);

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 quarter(window.width * 0.25f, window.height * 0.25f);
    const engine::Vec2 place(placement.relative.x * window.width, placement.relative.y * window.height);
    // For row 3 in a 1000 by 800 window, place is (950, 736), a quarter is (250, 200) and the part
    // starts at (1200, 936).
    const engine::Vec2 start =
        place + engine::Vec2(placement.offsetInQuarters.x * quarter.x, placement.offsetInQuarters.y * quarter.y);
    body->setRotation(placement.rotation);
    body->setPosition(start);
    body->runAction(engine::MoveTo::create(placement.duration, place));
    body->setUserObject(engine::MoveTo::create(placement.duration, start));
}

}  // namespace morvane

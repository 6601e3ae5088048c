/*
 * Shows a spike picture and, on each update, places it at half its height above the ground, so
 * that the picture follows the terrain.
 */
#include "enemies/ObstacleSpikes.h"

#include "engine/render/Sprite.h"

namespace morvane {

ObstacleSpikes* ObstacleSpikes::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<ObstacleSpikes>(&ObstacleSpikes::initWithInfo, centre, radius, material);
}

bool ObstacleSpikes::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Obstacle::initWithInfo(centre, radius, material)) return false;
    engine::Sprite* spikes = engine::Sprite::createWithSpriteFrameName("spikes.png");
    if (spikes) addChild(spikes);
    sprite = spikes;
    return true;
}

void ObstacleSpikes::update(float) {
    const engine::Sprite* spikes = sprite.get();
    // A picture 40 points high puts the node 20 above the ground; without a picture it sits at
    // ground height.
    setPositionY(groundHeight() + 0.5f * (spikes ? spikes->getContentSize().height : 0.0f));
}

}  // namespace morvane

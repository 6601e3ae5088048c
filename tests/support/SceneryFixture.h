#pragma once
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/GraphicsManager.h"
#include "characters/SpineCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "stages/ParallaxLayer.h"
#include "stages/StageLoader.h"
#include "ui/ExtendedSprite.h"
#include "ui/ParticlesCache.h"

namespace testsupport {

// What a run's scenery needs loaded, as the graphics manager loads it for a run: the game context's
// sheets, particle descriptions and shaders with the shared ones, every stage sheet, and the
// dragon boss's body parts (which the run preloads with that boss); and the menu's particle
// descriptions, which the cache keeps from the menu's visit before a run (the sky's stars are
// among them). Header-only, so the benchmarks use it too.
inline void preloadSceneryResources() {
    morvane::GraphicsManager* graphics = morvane::GraphicsManager::getInstance();
    graphics->preloadResources(morvane::ResourcesManager::GAME, true);
    for (morvane::ResourcesManager::Resource* row : graphics->resourcesByTypeAndContext(
             morvane::ResourcesManager::Resource::PARTICLES, morvane::ResourcesManager::MENU, false))
        morvane::ParticlesCache::getInstance()->preloadParticlesWithName(row->name);
    char name[32];
    for (int stage = 1; stage <= 8; ++stage) {
        std::snprintf(name, sizeof name, "texture_stage_%.2d", stage);
        graphics->preloadTexture(name);
    }
    for (int part = 1; part <= 5; ++part) {
        std::snprintf(name, sizeof name, "_body_%.2d", part);
        morvane::SpineCache::getInstance()->addSkeletonData(std::string("spine_boss_dragon") + name, name);
    }
}

// A stage's scenery laid the way a run lays it: its back and front lists on a back and a front
// parallax layer in a window-sized holder, each sprite dressed with its entry's effects by the
// layer. Returns the sprites in laying order (tiled copies after their first).
inline std::vector<morvane::ExtendedSprite*> layOutStageScenery(const std::string& stage, engine::Node* holder) {
    morvane::StageLoader* loader = morvane::StageLoader::getInstance();
    loader->loadStages();
    const morvane::StageLoader::StageInfo info = loader->getStageInfoWithStage(stage);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    holder->setContentSize(window);
    std::vector<morvane::ExtendedSprite*> sprites;
    int z = 0;
    for (const auto& [list, ratios] : {std::make_pair(&info.backParallaxInfo, &info.backIndexRatioMap),
                                       std::make_pair(&info.frontParallaxInfo, &info.frontIndexRatioMap)}) {
        morvane::ParallaxLayer* layer = morvane::ParallaxLayer::createWithGround(false, *ratios);
        layer->setRefSize(window);
        holder->addChild(layer, z++);
        for (const morvane::ParallaxInfo& entry : *list) {
            for (morvane::ExtendedSprite* sprite : layer->addParallaxChild(entry)) sprites.push_back(sprite);
        }
    }
    return sprites;
}

}  // namespace testsupport

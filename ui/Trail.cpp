/*
 * Builds a streak from a texture file, looked up through the shared texture cache.
 */
#include "ui/Trail.h"

#include "engine/render/TextureCache.h"

namespace morvane {

Trail* Trail::create(float fade, float minSegment, float stroke, const engine::Color3B& color,
                     const std::string& textureFile) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(textureFile);
    return engine::createAutoreleasedWith<Trail>([&](Trail* trail) {
        if (!trail->initWithFade(fade, minSegment, stroke, color, texture)) return false;
        // Set after the base init, so a new trail starts opaque whatever that did.
        trail->_trailOpacity = 255;
        return true;
    });
}

}  // namespace morvane

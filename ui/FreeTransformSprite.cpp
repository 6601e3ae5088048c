/*
 * Keeps a second quad beside the sprite's own and submits it through a scheduled callback. Corner
 * edits go into that quad by index, while the colour and opacity setters first run the base
 * version and then repaint all four corners from the displayed values.
 */
#include "ui/FreeTransformSprite.h"

#include "engine/render/SpriteFrameCache.h"

namespace morvane {

FreeTransformSprite* FreeTransformSprite::createWithSpriteFrameName(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return engine::createAutoreleasedWith<FreeTransformSprite>(
        [frame](FreeTransformSprite* sprite) { return sprite->initWithSpriteFrame(frame); });
}

bool FreeTransformSprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
    if (!Sprite::initWithTexture(texture, rect, rotated)) return false;
    _freeQuad = getQuad();
    // The callback reads _freeQuad when it runs, so a corner moved between two ticks shows at the
    // next one without a further call.
    schedule([this](float) { setPolygon(_freeQuad); }, FREE_TRANSFORM_KEY);
    return true;
}

engine::QuadVertex* FreeTransformSprite::corner(int vertex) {
    // The array order must match the Vertex values, since the vertex number is used directly as
    // the index.
    engine::QuadVertex* corners[] = {&_freeQuad.tl, &_freeQuad.bl, &_freeQuad.tr, &_freeQuad.br};
    return vertex >= TOP_LEFT && vertex <= BOTTOM_RIGHT ? corners[vertex] : nullptr;
}

void FreeTransformSprite::setVertex(const engine::QuadVertex& value, int vertex) {
    if (engine::QuadVertex* target = corner(vertex)) *target = value;
}

const engine::QuadVertex& FreeTransformSprite::getVertex(int vertex) const {
    const engine::QuadVertex* target = const_cast<FreeTransformSprite*>(this)->corner(vertex);
    // An index outside 0 to 3 reads as the top left corner, because a reference cannot be empty.
    return target ? *target : _freeQuad.tl;
}

// Overwrites colours given to single corners through setVertex.
void FreeTransformSprite::updateFreeTransformedQuadColor() {
    const engine::Color3B& color = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    engine::Color4B shown(color, opacity);
    if (isOpacityModifyRGB()) {
        // Premultiplied colour: red 200 at opacity 128 becomes 200 * 128 / 255 = 100.
        shown.r = static_cast<uint8_t>(color.r * opacity / 255);
        shown.g = static_cast<uint8_t>(color.g * opacity / 255);
        shown.b = static_cast<uint8_t>(color.b * opacity / 255);
    }
    for (int vertex = TOP_LEFT; vertex <= BOTTOM_RIGHT; ++vertex) corner(vertex)->color = shown;
}

void FreeTransformSprite::setOpacity(uint8_t opacity) {
    Sprite::setOpacity(opacity);
    updateFreeTransformedQuadColor();
}

void FreeTransformSprite::setColor(const engine::Color3B& color) {
    Sprite::setColor(color);
    updateFreeTransformedQuadColor();
}

}  // namespace morvane

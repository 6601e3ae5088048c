/*
 * Builds a world's scenery as child nodes once, then redraws it through an offscreen texture on
 * every visible frame. init() sizes the texture from the reference node, stretches the base
 * picture over it, cuts the clipping shape from the same picture and walks the world's layers,
 * which addLayer() turns into sprites, particles, clouds or dust. The texture, base and clipper
 * must exist before the first layer, because the helpers measure and place against them. After
 * that only the clouds' own schedules move anything here, while visit() draws the children into
 * the texture and then shows the texture itself.
 */
#include "menus/SelectLevelBackground.h"

#include "app/Utilities.h"
#include "engine/base/Random.h"
#include "engine/base/SafeFormat.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "ui/ExtendedSprite.h"
#include "ui/NodePlacement.h"
#include "ui/ParticlesCache.h"

namespace morvane {
namespace {

using Backdrops = SelectLevelBackdrops;

// Falls back to an empty sprite when the frame is unknown, so callers can add, place and scale the
// result without a null check. Such a sprite may have no size, which is why sizes are tested
// before they divide.
engine::Sprite* plain(const std::string& frame) {
    engine::Sprite* made = engine::Sprite::createWithSpriteFrameName(frame);
    return made ? made : engine::Sprite::create();
}

}  // namespace

SelectLevelBackground* SelectLevelBackground::create(engine::Node* reference, int world) {
    return engine::createAutoreleasedWith<SelectLevelBackground>(&SelectLevelBackground::init, reference, world);
}

SelectLevelBackground::~SelectLevelBackground() = default;

bool SelectLevelBackground::init(engine::Node* reference, int world) {
    if (!engine::Node::init() || !reference) return false;
    const engine::Size box = reference->getBoundingBox().size;
    // The texture takes a share of the reference box: 1000 by 600 gives 900 by 420. The lower
    // bound of 1 keeps a valid size for an empty box. The stencil bits are needed because the
    // clipping node is drawn into this texture.
    _texture =
        engine::RenderTexture::create(std::max(1, static_cast<int>(box.width * WIDTH_SHARE)),
                                      std::max(1, static_cast<int>(box.height * HEIGHT_SHARE)),
                                      engine::RenderTexture::PixelFormat::RGBA8888, engine::gl::DEPTH24_STENCIL8);
    if (!_texture) return false;
    _texture->setPosition(engine::Vec2(box.width * 0.5f, box.height * 0.5f));
    _texture->setAnchorPoint(engine::Vec2::ZERO);
    if (engine::Texture2D* texture = _texture->getSprite()->getTexture()) texture->setAntiAliasTexParameters();
    // The texture's content size is the coordinate space of the whole composition; the base and
    // the stretched layers are fitted to it.
    const engine::Size t = _texture->getSprite()->getContentSize();
    _base = plain(engine::SafeFormat::format("stage%.2d_layer01_01.png", {engine::FormatArg(world)}, ""));
    addChild(_base);
    const engine::Size baseSize = _base->getContentSize();
    // Each axis is fitted separately, so the base fills the texture whatever its proportions: 450
    // by 210 in 900 by 420 is scaled by 2 and 2. A base without a size keeps its scale instead of
    // dividing by zero.
    if (baseSize.width > 0 && baseSize.height > 0)
        _base->setScale(t.width / baseSize.width, t.height / baseSize.height);
    _base->setPosition(engine::Vec2(t.width * 0.5f, t.height * 0.5f));
    // The stencil is a second sprite with the base's frame, scale and position, so the clip edge
    // coincides with the picture. A change to the base's placement has to be repeated here.
    engine::Sprite* stencil = plain(_base->getSpriteFrameName());
    stencil->setScale(_base->getScaleX(), _base->getScaleY());
    stencil->setPosition(_base->getPosition());
    _clipper = engine::ClippingNode::create(stencil);
    addChild(_clipper);
    // Collects the place of each layer handled so far, in table order, for the layers that refer
    // back to an earlier one by index.
    std::vector<engine::Vec2> places;
    for (const Backdrops::Layer& layer : Backdrops::layersOf(world)) addLayer(layer, places);
    if (Utilities::isUltraWideDevice()) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        // The factor is about 1 / 0.9, which makes up for the texture's width share. The shift
        // takes back roughly half of the extra 11 percent: a window 2000 wide moves the node 110
        // to the left.
        setScale(ULTRA_WIDE_SCALE);
        setPosition(engine::Vec2(-0.055f * window.width, -0.055f * window.height));
    }
    return true;
}

// ---- the layers ----

void SelectLevelBackground::addLayer(const Backdrops::Layer& layer, std::vector<engine::Vec2>& places) {
    switch (layer.kind) {
        case Backdrops::PARTICLES:
            // Layers that are not sprites still add an empty point, otherwise the indices in
            // `samePlaceAs` would slip for the layers after them.
            places.emplace_back();
            return addParticles(layer);
        case Backdrops::DUST:
            places.emplace_back();
            return addDust(layer.dust);
        case Backdrops::CLOUDS:
            for (const engine::Vec2& at : layer.at) addCloud(layer.frame, at);
            places.emplace_back();
            return;
        case Backdrops::RANDOM_CLOUDS:
            for (int k = 0; k < layer.count; ++k) {
                for (int i = 0; i < layer.perStep; ++i) {
                    // Each k has its own band, so the clouds spread over the width instead of
                    // bunching: k = 2 draws x between 0.4 and 0.5, and the next band starts at
                    // 0.6.
                    const float x = engine::random::uniformFloat(0.2f * k, 0.2f * k + 0.1f);
                    const float y = engine::random::uniformFloat(layer.yLow + layer.yLowStep * k,
                                                                 layer.yHigh + layer.yHighStep * k);
                    addCloud(layer.frame, engine::Vec2(x, y));
                }
            }
            places.emplace_back();
            return;
        default:
            break;
    }
    // `places` holds only the layers already handled, so an index that points further on is
    // ignored and the layer uses its own points.
    const bool reusesPlace = layer.samePlaceAs >= 0 && layer.samePlaceAs < static_cast<int>(places.size());
    const std::vector<engine::Vec2> points = layer.at;
    for (size_t i = 0; i < points.size(); ++i) {
        engine::Sprite* sprite = makeSprite(layer);
        _clipper->addChild(sprite);
        if (reusesPlace) {
            sprite->setPosition(places[static_cast<size_t>(layer.samePlaceAs)]);
        } else {
            setRelativePositionForNode(sprite, points[i], _base);
        }
        // Only the first point's sprite stands for the layer's place, which keeps one entry per
        // layer however many points it has.
        if (i == 0) places.push_back(sprite->getPosition());
        addCopies(sprite, layer);
    }
}

// Makes a complete new sprite on each call, with effects, children, scale and blending, so
// addCopies() can call it again for every copy. An effect sprite that cannot be created is
// replaced by a plain one without effects.
engine::Sprite* SelectLevelBackground::makeSprite(const Backdrops::Layer& layer) {
    engine::Sprite* sprite = nullptr;
    if (layer.kind == Backdrops::EFFECT) {
        ExtendedSprite* effectSprite = ExtendedSprite::createWithSpriteFrameName(layer.frame);
        if (effectSprite) effectSprite->addFXs(layer.effects);
        sprite = effectSprite;
    }
    if (!sprite) sprite = plain(layer.frame);
    for (const Backdrops::Child& row : layer.children) {
        engine::Sprite* child = plain(row.frame);
        sprite->addChild(child);
        setRelativePosition(child, row.at);
        // The lift is counted in the child's unscaled height: 0.5 on a child 40 high raises it by
        // 20.
        child->setPositionY(child->getPositionY() + row.lift * child->getContentSize().height);
    }
    scaleSprite(sprite, layer);
    if (layer.additiveOpacity > 0) {
        sprite->setOpacity(static_cast<uint8_t>(layer.additiveOpacity));
        sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    }
    return sprite;
}

void SelectLevelBackground::scaleSprite(engine::Sprite* sprite, const Backdrops::Layer& layer) {
    const engine::Size own = sprite->getContentSize();
    switch (layer.scaleKind) {
        case Backdrops::WHOLE_WIDTH:
            Utilities::scaleToIntSize(sprite, layer.scale.x);
            return;
        case Backdrops::BASE_SCALE:
            // Sharing the base's two factors keeps a picture drawn to the base's measure in
            // proportion to it, even when the base is stretched unevenly.
            sprite->setScale(_base->getScaleX(), _base->getScaleY());
            return;
        case Backdrops::STRETCHED: {
            const engine::Size t = _texture->getSprite()->getContentSize();
            // Fills the texture's width and twice its height: a 100 by 100 picture in a 900 by 420
            // texture is scaled by 9 and 8.4. What reaches past the base is cut off by the
            // clipper.
            if (own.width > 0 && own.height > 0) sprite->setScale(t.width / own.width, 2.0f * t.height / own.height);
            return;
        }
        default:
            sprite->setScale(layer.scale.x, layer.scale.y);
    }
}

void SelectLevelBackground::addCopies(engine::Sprite* first, const Backdrops::Layer& layer) {
    if (layer.copies == Backdrops::ROW) {
        // The bounding box includes the scale, so the copies stand edge to edge as drawn. `count`
        // includes the first sprite: 3 adds two copies, one and two widths to the right.
        const float width = first->getBoundingBox().size.width;
        for (int i = 1; i < layer.count; ++i) {
            engine::Sprite* copy = makeSprite(layer);
            _clipper->addChild(copy);
            copy->setPosition(first->getPosition() + engine::Vec2(width * static_cast<float>(i), 0.0f));
            // Index 2 is the third picture of the row, since the first one was made by addLayer();
            // a shorter row gets no gates.
            if (layer.gates && i == 2) addGates(copy);
        }
    } else if (layer.copies == Backdrops::TRIPLE) {
        // One copy goes on either side of the first with no margin. `count` plays no part here.
        for (int side : {MarginRelative::LEFT, MarginRelative::RIGHT}) {
            engine::Sprite* copy = makeSprite(layer);
            _clipper->addChild(copy);
            setPositionWithMarginForNode(copy, engine::Vec2::ZERO, side, first);
        }
    }
}

void SelectLevelBackground::addGates(engine::Sprite* holder) {
    const struct {
        int door;
        float lampX;
    } gates[] = {{6, 0.4f}, {7, 0.6f}};
    engine::Sprite* first = nullptr;
    for (const auto& row : gates) {
        engine::Sprite* gate = plain("stage08_layer10_05.png");
        // The negative order puts the gate behind the holder's own picture, while door and lamp
        // hang on the gate and so follow it.
        holder->addChild(gate, -1);
        if (!first) {
            setRelativePosition(gate, engine::Vec2(0.5f, 0.5f));
            first = gate;
        } else {
            // The second gate is placed against the first one's box, not the holder's, so moving
            // the first moves both.
            setRelativePositionForNode(gate, engine::Vec2(0.818f, 0.5f), first);
        }
        engine::Sprite* door =
            plain(engine::SafeFormat::format("stage08_layer10_%.2d.png", {engine::FormatArg(row.door)}, ""));
        gate->addChild(door);
        setRelativePosition(door, engine::Vec2(0.5f, 0.5f));
        engine::Sprite* lamp = plain("stage08_layer10_09.png");
        gate->addChild(lamp);
        setRelativePosition(lamp, engine::Vec2(row.lampX, 0.42f));
    }
}

void SelectLevelBackground::addParticles(const Backdrops::Layer& layer) {
    engine::ParticleSystem* system = ParticlesCache::getInstance()->getParticlesWithName(layer.frame);
    if (!system) return;
    _clipper->addChild(system);
    // Reads the first point only, so a particle layer must list at least one.
    setRelativePositionForNode(system, layer.at.front(), _base);
    if (layer.grouped) system->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    if (layer.particleFactor != 1.0f) {
        // The product is truncated: 101 particles at a factor of 0.5 become 50.
        system->setTotalParticles(
            static_cast<int>(static_cast<float>(system->getTotalParticles()) * layer.particleFactor));
    }
}

void SelectLevelBackground::addDust(float alpha) {
    engine::ParticleSystem* dust = ParticlesCache::getInstance()->getParticlesWithName("particles_dust.plist");
    if (!dust) return;
    // The dust is added to this node and not to the clipper, so the base's outline does not cut
    // it.
    addChild(dust);
    setRelativePositionForNode(dust, engine::Vec2(0.5f, 0.25f), _base);
    dust->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    engine::Color4F colour = dust->getStartColor();
    // Cubing makes low factors fade much faster than high ones: 0.5 leaves 0.125 of the start
    // alpha, 0.9 leaves 0.729.
    colour.a *= alpha * alpha * alpha;
    dust->setStartColor(colour);
    dust->setTotalParticles(dust->getTotalParticles() / 2);
}

void SelectLevelBackground::addCloud(const char* frame, const engine::Vec2& at) {
    engine::Sprite* cloud = plain(frame);
    _clipper->addChild(cloud);
    setRelativePositionForNode(cloud, at, _base);
    const float speed = engine::random::uniformFloat(3.0f, 15.0f);
    // The schedule sits on the cloud itself, so it ends with the cloud. Every cloud draws its own
    // speed, which keeps them from moving as one block.
    cloud->schedule([this, cloud, speed](float dt) { driftCloud(cloud, speed, dt); }, CLOUD_KEY);
    _clouds.push_back(cloud);
}

void SelectLevelBackground::driftCloud(engine::Sprite* cloud, float speed, float dt) {
    cloud->setPositionX(cloud->getPositionX() - dt * speed);
    const float half = cloud->getBoundingBox().size.width * 0.5f;
    const float baseHalf = _base->getBoundingBox().size.width * 0.5f;
    const float left = _base->getPositionX() - baseHalf;
    const float right = _base->getPositionX() + baseHalf;
    // A cloud wraps only when its right edge has left the base, and returns just beyond the right
    // edge, so the jump is not seen. With a base from 0 to 900 and a cloud 100 wide, passing -50
    // puts it at 950.
    if (cloud->getPositionX() + half < left) cloud->setPositionX(right + half);
}

// ---- drawing ----

void SelectLevelBackground::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                                  uint32_t flags) {
    // Leaves before the texture is touched, so a hidden backdrop costs neither the offscreen pass
    // nor the border shader.
    if (!isVisible()) return;
    _texture->beginWithClear(0, 0, 0, 0);
    // The identity keeps the ancestors' transform out of the offscreen picture; it is applied
    // below, when the texture is shown.
    engine::Node::visit(renderer, engine::AffineTransform::identity(), flags);
    _texture->end();
    engine::Sprite* shown = _texture->getSprite();
    if (engine::Program* program = engine::ProgramCache::getInstance()->getProgram(BORDER_PROGRAM)) {
        engine::ProgramState* state = engine::ProgramState::create(program);
        engine::Texture2D* texture = shown->getTexture();
        const engine::Rect rect = shown->getSpriteFrame() ? shown->getSpriteFrame()->getRectInPixels() : engine::Rect();
        // The shader gets the shown rectangle as shares of the whole texture: 900 by 420 inside
        // 1024 by 512 gives about 0.88 and 0.82. The lower bound of 1 avoids a division by zero.
        const float wide = texture ? static_cast<float>(std::max(1, texture->getPixelsWide())) : 1.0f;
        const float high = texture ? static_cast<float>(std::max(1, texture->getPixelsHigh())) : 1.0f;
        state->setUniformVec2("u_topLeft", engine::Vec2(rect.origin.x / wide, rect.origin.y / high));
        state->setUniformVec2("u_size", engine::Vec2(rect.size.width / wide, rect.size.height / high));
        state->setUniformVec4("u_thresholds", engine::Vec4(0.05f, 0.95f, 0.4f, 0.9f));
        shown->setProgramState(state);
    }
    shown->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // The texture is not a child of this node, so nothing else visits it. It has to be drawn here,
    // under the parent's and this node's transforms.
    _texture->visit(renderer, parentTransform * getNodeToParentTransform(), flags);
}

void SelectLevelBackground::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    // The texture's sprite is outside the child tree and needs the opacity passed on by hand. The
    // check covers a call made before init() has created the texture.
    if (_texture) _texture->getSprite()->setOpacity(opacity);
}

}  // namespace morvane

/*
 * Strings translucent flares along a line from the sun through the middle of the window and dims
 * them when something covers the sun. init creates the flares with random looks and records each
 * one's place on the line and its base opacity. Each update computes the line and one shared cover
 * opacity, then derives every flare's position and opacity from those records.
 */
#include "ui/SunFlare.h"

#include <algorithm>
#include <deque>

#include "app/Utilities.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "ui/LowByte.h"

namespace morvane {
namespace {

// A sun nearer a corner than this share of the window's diagonal starts the line at its centre.
constexpr float kCornerShare = 0.8f;

// A node without a user object counts as affecting, since dynamic_cast turns null into null.
bool isUnaffecting(engine::Node* node) {
    return dynamic_cast<SunFlare::UnaffectsSunFlare*>(node->getUserObject()) != nullptr;
}

}  // namespace

SunFlare::UnaffectsSunFlare* SunFlare::UnaffectsSunFlare::create() {
    return engine::createAutoreleased<UnaffectsSunFlare>();
}

SunFlare* SunFlare::create(engine::Node* sun, const std::vector<engine::Node*>& occluders) {
    return engine::createAutoreleasedWith<SunFlare>([&](SunFlare* flare) { return flare->init(sun, occluders); });
}

bool SunFlare::init(engine::Node* sun, const std::vector<engine::Node*>& occluders) {
    if (!engine::Node::init() || !sun) return false;
    _sun = sun;
    _occluders = occluders;
    _strength = 255;
    for (int i = 0; i < FLARE_COUNT; ++i) addFlare(i);
    scheduleUpdate();
    return true;
}

void SunFlare::addFlare(int index) {
    engine::Sprite* flare = engine::Sprite::createWithSpriteFrameName("sun_flare.png");
    if (!flare) return;
    addChild(flare);
    const bool big = engine::random::uniformInt(0, 5) == 0;
    flare->setScale(big ? engine::random::uniformFloat(1.6f, 2.0f) : engine::random::uniformFloat(0.1f, 0.7f));
    // Big flares are much fainter than small ones, which keeps their large area from dominating.
    const uint8_t opacity =
        static_cast<uint8_t>(big ? engine::random::uniformInt(15, 20) : engine::random::uniformInt(40, 80));
    flare->setOpacity(opacity);
    // Flares in the first half, nearer the sun, have channels of at least 200 and look pale; the
    // others may go down to 100 and show more colour.
    const int least = index < FLARE_COUNT / 2 ? 200 : 100;
    const uint8_t red = static_cast<uint8_t>(engine::random::uniformInt(least, 255));
    const uint8_t green = static_cast<uint8_t>(engine::random::uniformInt(least, 255));
    const uint8_t blue = static_cast<uint8_t>(engine::random::uniformInt(least, 255));
    flare->setColor(engine::Color3B(red, green, blue));
    // A share of the line from 0 at the sun's end to just under 1; the cast keeps the division
    // from truncating to 0.
    _places[flare] = static_cast<float>(index) / FLARE_COUNT;
    // Kept apart from the sprite because update overwrites the sprite's opacity on each call.
    _baseOpacities[flare] = opacity;
}

SunFlare::Line SunFlare::flareLine() const {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float W = window.width, H = window.height;
    const engine::Vec2 sun = _sun->getPosition();
    const float dx = W - 2 * sun.x, dy = H - 2 * sun.y;
    // Both sides are squared lengths. In a 1000 x 600 window a sun at (900, 500) gives 800,000
    // against 1,088,000, so the line starts at the corner of its box that faces away from the
    // window's middle. For a 100 x 100 box that is (950, 550), with direction (-900, -500).
    if (dx * dx + dy * dy < kCornerShare * (W * W + H * H)) {
        const engine::Size box = _sun->getBoundingBox().size;
        const engine::Vec2 start(sun.x + (dx < 0 ? 1 : -1) * box.width / 2, sun.y + (dy < 0 ? 1 : -1) * box.height / 2);
        return {start, engine::Vec2(W - start.x, H - start.y) - start};
    }
    return {sun, {dx, dy}};
}

uint8_t SunFlare::coverOpacity() const {
    const engine::Rect sunBox = _sun->getBoundingBox();
    // The overlap area at which the flares vanish completely. A sun box without area returns early
    // below, which also avoids dividing by zero.
    const float hiding = FULL_COVER * sunBox.size.width * sunBox.size.height;
    uint8_t opacity = _strength;
    if (hiding <= 0) return opacity;
    std::deque<engine::Node*> pending;
    for (engine::Node* occluder : _occluders)
        if (occluder)
            for (engine::Node* child : occluder->getChildren()) pending.push_back(child);
    while (!pending.empty()) {
        engine::Node* node = pending.front();
        pending.pop_front();
        // Children are queued before the marker is checked, so a marked node exempts itself but
        // not its descendants.
        for (engine::Node* child : node->getChildren()) pending.push_back(child);
        if (isUnaffecting(node)) continue;
        engine::Rect box = node->getBoundingBox();
        box.origin = node->getParent()->convertToWorldSpace(box.origin);
        const engine::Rect cover = Utilities::rectIntersection(box, sunBox);
        if (cover.size.width <= 0 || cover.size.height <= 0) continue;
        // With hiding = 5000, an overlap of 2000 gives 0.6 x 255 = 153. The max stops larger
        // overlaps at 0.
        const float v = std::max(0.0f, 1.0f - cover.size.width * cover.size.height / hiding) * 255.0f;
        // The single largest overlap decides; overlaps of several nodes are not added up.
        if (v < opacity) opacity = lowByte(v);
    }
    return opacity;
}

float SunFlare::placeOf(engine::Node* flare) const {
    auto found = _places.find(flare);
    return found == _places.end() ? 0.0f : found->second;
}

uint8_t SunFlare::baseOpacityOf(engine::Node* flare) const {
    auto found = _baseOpacities.find(flare);
    return found == _baseOpacities.end() ? 0 : found->second;
}

void SunFlare::update(float) {
    const Line line = flareLine();
    const uint8_t cover = coverOpacity();
    for (engine::Node* flare : getChildren()) {
        // A place of 0.5 falls on the middle of the window, because the line ends at the mirror
        // image of its start.
        flare->setPosition(line.start + line.direction * placeOf(flare));
        // Scales the base by the cover: 80 under a cover of 153 becomes 48.
        flare->setOpacity(lowByte(baseOpacityOf(flare) * cover / 255.0));
    }
}

}  // namespace morvane

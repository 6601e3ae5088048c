/*
 * Lays a row of dots around the node's origin and lights one of them by opacity. init names the
 * dots by number from 1 and setWorld looks the lit one up by that same name, so both must use
 * getWorldMarkerName.
 */
#include "menus/SelectLevelWorldMarker.h"

#include <algorithm>

#include "engine/render/Sprite.h"

namespace morvane {

SelectLevelWorldMarker* SelectLevelWorldMarker::create(int count) {
    return engine::createAutoreleasedWith<SelectLevelWorldMarker>(
        [count](SelectLevelWorldMarker* marker) { return marker->init(count); });
}

bool SelectLevelWorldMarker::init(int count) {
    if (!Node::init()) return false;
    _world = 1;
    _count = std::max(count, 0);
    // Centred on the origin: an even count puts the origin between the two middle dots, an odd one
    // on the middle dot.
    const float half = static_cast<float>(_count + 1) * 0.5f;
    for (int i = 1; i <= _count; ++i) {
        engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName(DOT_FRAME);
        if (!dot) return false;
        const float width = dot->getContentSize().width;
        // With 4 dots `half` is 2.5, which puts them at -1.5, -0.5, 0.5 and 1.5 spacings.
        dot->setPosition(engine::Vec2((static_cast<float>(i) - half) * DOT_SPACING * width, 0.0f));
        addChild(dot, 0, getWorldMarkerName(i));
    }
    return true;
}

std::string SelectLevelWorldMarker::getWorldMarkerName(int number) { return "WORLD_" + std::to_string(number); }

void SelectLevelWorldMarker::setWorld(int number) {
    _world = number;
    for (engine::Node* dot : getChildren()) dot->setOpacity(DIM_OPACITY);
    // std::clamp needs a low bound no higher than the high one, so an empty row has to leave here.
    if (_count < 1) return;
    if (engine::Node* lit = getChildByName(getWorldMarkerName(std::clamp(number, 1, _count)))) {
        lit->setOpacity(BRIGHT_OPACITY);
    }
}

}  // namespace morvane

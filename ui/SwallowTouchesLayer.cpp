/*
 * Claims a touch by its x position alone, through a table of tests indexed by swallow type.
 */
#include "ui/SwallowTouchesLayer.h"

#include <iterator>

#include "ui/TouchListener.h"

namespace morvane {
namespace {

using Claim = bool (*)(float x, float width);

// By swallow type.
const Claim kClaims[] = {
    [](float, float) { return true; },
    [](float x, float width) { return x <= width / 2; },
    [](float x, float width) { return x >= width / 2; },
};

}  // namespace

SwallowTouchesLayer* SwallowTouchesLayer::create() { return engine::createAutoreleased<SwallowTouchesLayer>(); }

bool SwallowTouchesLayer::init() {
    if (!engine::Layer::init()) return false;
    _swallowType = ALL;
    // The listener swallows, so a touch that touchBegan claims goes no further.
    addTouchListener(this, true);
    return true;
}

bool SwallowTouchesLayer::touchBegan(engine::Touch* touch, engine::Event*) {
    const int type = static_cast<int>(_swallowType);
    // The table has no row for other values, so they are turned away before indexing.
    if (type < 0 || type >= static_cast<int>(std::size(kClaims))) return false;
    return kClaims[type](touch->getLocation().x, getContentSize().width);
}

}  // namespace morvane

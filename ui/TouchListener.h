#pragma once
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Node.h"

namespace morvane {

// Registers, at scene-graph priority for `owner`, a one-by-one listener whose four handlers are the
// owner's touchBegan, touchMoved, touchEnded and touchCancelled. The listener goes with the owner.
template <typename Owner>
engine::EventListenerTouchOneByOne* addTouchListener(Owner* owner, bool swallow) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [owner](engine::Touch* t, engine::Event* e) { return owner->touchBegan(t, e); };
    listener->onTouchMoved = [owner](engine::Touch* t, engine::Event* e) { owner->touchMoved(t, e); };
    listener->onTouchEnded = [owner](engine::Touch* t, engine::Event* e) { owner->touchEnded(t, e); };
    listener->onTouchCancelled = [owner](engine::Touch* t, engine::Event* e) { owner->touchCancelled(t, e); };
    engine::Node::eventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
    return listener;
}

}  // namespace morvane

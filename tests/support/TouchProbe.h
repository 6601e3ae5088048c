#pragma once
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace testsupport {

// A node at z-order −10 in `parent` whose listener claims and swallows every touch that reaches it,
// noting `name` in `journal` for each touch that begins there.
inline engine::Node* addTouchProbeBeneath(engine::Node* parent, std::vector<std::string>* journal,
                                          const std::string& name = "beneath") {
    engine::Node* probe = engine::Node::create();
    parent->addChild(probe, -10);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [journal, name](engine::Touch*, engine::Event*) {
        journal->push_back(name);
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, probe);
    return probe;
}

// Injects a touch that goes down and up at one point.
inline void tapAt(const engine::Vec2& at, int id = 0) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->injectTouchBegan(id, at);
    dispatcher->injectTouchEnded(id, at);
}

}  // namespace testsupport

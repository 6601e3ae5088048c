/*
 * Holds each frame back until the kit's thread is idle, through a director hook removed again on
 * destruction.
 */
#include "host/FrameSync.h"

#include "engine/scene/Director.h"
#include "gamekit/GameServices.h"

namespace host {

FrameSync::FrameSync() {
    _hook = engine::Director::getInstance()->addBetweenFramesHook(
        [] { gamekit::GameServices::getInstance()->thread().waitUntilIdle(); });
}

FrameSync::~FrameSync() { engine::Director::getInstance()->removeBetweenFramesHook(_hook); }

}  // namespace host

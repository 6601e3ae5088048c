#include "run/GameLayer.h"

#include "app/ScreenMetrics.h"
#include "engine/scene/Director.h"

namespace morvane {
namespace {

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

engine::Rect GameLayer::ActionWindow() {
    const engine::Size w = windowSize();
    return {0, 0, w.width, w.height};
}

engine::Rect GameLayer::SpawnWindow() {
    const engine::Size w = windowSize();
    return {-0.5f * w.width, -0.2f * w.height, 1.5f * w.width + 14 * getPTMRatio(), 1.4f * w.height};
}

engine::Rect GameLayer::AliveWindow() {
    const engine::Size w = windowSize();
    return {-0.2f * w.width, -0.5f * w.height, 1.4f * w.width, 1.6f * w.height};
}

engine::Rect GameLayer::TerrainWindow() {
    const engine::Size w = windowSize();
    return {-0.6f * w.width, 0, 2.2f * w.width, w.height};
}

}  // namespace morvane

/*
 * Fades a node and its descendants together over one interval. startWithTarget walks the tree once
 * and records a start and an end opacity per node; update walks the tree again and sets a value
 * between the two. When fading from zero, a node's own opacity scales its end value, so
 * half-transparent nodes stay proportionally so.
 */
#include "ui/FadeAllTo.h"

#include <algorithm>
#include <cfloat>
#include <deque>

#include "app/Utilities.h"
#include "engine/scene/Node.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

// Clamped before the cast, since converting an out-of-range float to an integer type is undefined;
// fractions are cut.
uint8_t toOpacity(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)); }

}  // namespace

FadeAllTo* FadeAllTo::create(float duration, float opacity, bool fromZero, float delay,
                             const std::vector<engine::Node*>& excluded) {
    return engine::createAutoreleasedWith<FadeAllTo>(&FadeAllTo::initWithDuration, duration, opacity, fromZero, delay,
                                                     excluded);
}

bool FadeAllTo::initWithDuration(float duration, float opacity, bool fromZero, float delay,
                                 const std::vector<engine::Node*>& excluded) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _opacity = opacity;
    _fromZero = fromZero;
    _delay = delay;
    _initialDelay = delay;
    for (engine::Node* node : excluded) {
        if (node) _excluded.pushBack(node);
    }
    return true;
}

// Passes the initial delay because _delay runs down while step waits.
FadeAllTo* FadeAllTo::clone() const { return create(_duration, _opacity, _fromZero, _initialDelay, excludedNodes()); }

std::vector<engine::Node*> FadeAllTo::excludedNodes() const { return {_excluded.begin(), _excluded.end()}; }

bool FadeAllTo::isExcluded(const engine::Node* node) const {
    return std::find(_excluded.begin(), _excluded.end(), node) != _excluded.end();
}

// From zero with opacity 128, a node at 200 ends at 100; otherwise it goes from 200 to 128.
void FadeAllTo::addToFade(engine::Node* node) {
    const float own = node->getOpacity();
    _startOpacity[node] = _fromZero ? 0 : toOpacity(own);
    _endOpacity[node] = toOpacity(_fromZero ? _opacity * own / 255.0f : _opacity);
}

void FadeAllTo::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    _startOpacity.clear();
    _endOpacity.clear();
    std::deque<engine::Node*> queue{target};
    while (!queue.empty()) {
        engine::Node* node = queue.front();
        queue.pop_front();
        // Skipping here also leaves out the children of an excluded node.
        if (isExcluded(node)) continue;
        // A button fades its own content.
        if (!dynamic_cast<ScalableItem*>(node)) {
            for (engine::Node* child : node->getChildren()) queue.push_back(child);
        }
        addToFade(node);
    }
    // Must follow the walk, because addToFade needs the opacities as they were before this call.
    if (_fromZero) Utilities::fadeAll(target, 0, excludedNodes());
}

void FadeAllTo::step(float dt) {
    // While the delay lasts the interval's own clock is not advanced, so update is not reached.
    if (_delay > FLT_EPSILON) {
        const float left = _delay;
        _delay -= dt;
        if (_delay > FLT_EPSILON) return;
        dt = left;
    }
    ActionInterval::step(dt);
}

void FadeAllTo::update(float t) {
    if (!_target) return;
    std::deque<engine::Node*> queue{_target};
    while (!queue.empty()) {
        engine::Node* node = queue.front();
        queue.pop_front();
        for (engine::Node* child : node->getChildren()) queue.push_back(child);
        auto start = _startOpacity.find(node);
        // A node added since the start has no entry and keeps its opacity; a removed one is no
        // longer reached, so its stored pointer is not followed.
        if (start == _startOpacity.end()) continue;
        const float from = start->second, to = _endOpacity[node];
        node->setOpacity(toOpacity(from + (to - from) * t));
    }
}

}  // namespace morvane

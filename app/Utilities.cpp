/*
 * Gathers stateless helpers for saved values, light sweeps, node trees, layout and text. Saving
 * and sweeps are passed on to ValueMapText and LightSweep. Pausing, resuming, stopping and fading
 * a tree share one breadth-first walk and differ in the call made on each node and in whether
 * stencils are reached. The remaining helpers work directly on the nodes, rectangles or strings
 * they are given.
 */
#include "app/Utilities.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>

#include "app/LightSweep.h"
#include "app/ValueMapText.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace morvane {

// The map is taken by value and moved into the Value, so a caller that is done with its map can
// move it in and save the copy.
std::string Utilities::serializeValueMap(engine::ValueMap map) {
    return ValueMapText::write(engine::Value(std::move(map)));
}

std::string Utilities::serializeValue(engine::Value value) { return ValueMapText::write(value); }

engine::ValueMap Utilities::deserializeValueMap(std::string text, const std::string& source) {
    return ValueMapText::read(text, source);
}

namespace {

using engine::Node;

constexpr float kBeatHalfPeriod = 0.8f;
constexpr int kMaxBeatPhase = 12;

// Compares pointers, not names or tags, and searches the list once for each node asked about.
bool isException(const Node* node, const std::vector<Node*>& exceptions) {
    return std::find(exceptions.begin(), exceptions.end(), node) != exceptions.end();
}

enum class Stencils { Visited, PassedOver };

// Breadth-first from `root`, passing over excepted subtrees; a clipping node's stencil is queued
// before its children when stencils are visited.
template <typename Visit>
void forEachBreadthFirst(Node* root, const std::vector<Node*>& exceptions, Stencils stencils, Visit visit) {
    // The queue holds bare pointers, so `visit` must not destroy nodes that are still waiting in
    // it.
    std::deque<Node*> queue{root};
    while (!queue.empty()) {
        Node* node = queue.front();
        queue.pop_front();
        // Skipping before the children are queued is what spares the whole subtree of an
        // exception. The null check covers a clipping node without a stencil.
        if (!node || isException(node, exceptions)) continue;
        visit(node);
        if (stencils == Stencils::Visited) {
            if (auto* clip = dynamic_cast<engine::ClippingNode*>(node)) queue.push_back(clip->getStencil());
        }
        for (Node* child : node->getChildren()) queue.push_back(child);
    }
}

}  // namespace

void Utilities::reflex(engine::Sprite* sprite, Node* parent, const std::string& sweepFrame, ReflexType type,
                       uint8_t opacity, int zOrder, float duration, float alphaThreshold, float scale) {
    LightSweep::run(sprite, parent, {sweepFrame, type, opacity, zOrder, duration, alphaThreshold, scale});
}

void Utilities::singleReflex(engine::Sprite* sprite, Node* parent, const std::string& sweepFrame, ReflexType type,
                             uint8_t opacity, int zOrder, float delay, float duration, float alphaThreshold,
                             float scale) {
    // The delay stays outside the sweep's settings because it belongs to the wait, not to the
    // sweep.
    LightSweep::runAfter(sprite, parent, {sweepFrame, type, opacity, zOrder, duration, alphaThreshold, scale}, delay);
}

void Utilities::periodicReflex(engine::Sprite* sprite, Node* parent, const std::string& sweepFrame, ReflexType type,
                               uint8_t opacity, int zOrder, float minDelay, float maxDelay, float duration,
                               float alphaThreshold, float scale) {
    LightSweep::runPeriodically(sprite, parent, {sweepFrame, type, opacity, zOrder, duration, alphaThreshold, scale},
                                minDelay, maxDelay);
}

void Utilities::cancelReflex(engine::Sprite* sprite, Node* parent) { LightSweep::cancel(sprite, parent); }

void Utilities::beatAction(Node* node, float fromScale, float toScale, float speed, int phase) {
    // The pulse ends each round at this scale, so starting from it avoids a jump when the action
    // repeats.
    node->setScale(fromScale);
    auto* pulse = engine::Sequence::create(
        engine::EaseAction::create(engine::ScaleTo::create(kBeatHalfPeriod, toScale), engine::EaseType::SineIn),
        engine::EaseAction::create(engine::ScaleTo::create(kBeatHalfPeriod, fromScale), engine::EaseType::SineOut));
    auto* beat = engine::Speed::create(engine::RepeatForever::create(pulse), speed);
    node->runAction(beat);
    // The offset goes through the speed action: phase 3 steps it by 0.3, while 12 and 40 both step
    // it by 1.2. A phase of 0 or less begins at the start of the pulse.
    if (phase >= 1) {
        beat->step(0.0f);
        beat->step(static_cast<float>(std::min(phase, kMaxBeatPhase)) * 0.1f);
    }
}

void Utilities::floatingAction(Node* node, float distance, float period) {
    // Both moves are relative and cancel out, so the node does not drift. With distance 10 and
    // period 2 it rises 10 in 0.6 s and sinks 10 in 1.4 s.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.3f * period, engine::Vec2(0, distance)),
                                 engine::MoveBy::create(0.7f * period, engine::Vec2(0, -distance)))));
}

void Utilities::pauseTreeWithExceptions(Node* root, const std::vector<Node*>& exceptions) {
    forEachBreadthFirst(root, exceptions, Stencils::Visited, [](Node* node) { node->pause(); });
}

// Takes no exceptions, so it also resumes nodes that were already paused before
// pauseTreeWithExceptions ran.
void Utilities::resumeTree(Node* root) {
    forEachBreadthFirst(root, {}, Stencils::Visited, [](Node* node) { node->resume(); });
}

void Utilities::stopTreeActions(Node* root) {
    forEachBreadthFirst(root, {}, Stencils::PassedOver, [](Node* node) { node->stopAllActions(); });
}

// Each node reached gets the same absolute opacity whatever it had before, so earlier differences
// between nodes are lost.
void Utilities::fadeAll(Node* root, uint8_t opacity, const std::vector<Node*>& exceptions) {
    forEachBreadthFirst(root, exceptions, Stencils::PassedOver, [opacity](Node* node) { node->setOpacity(opacity); });
}

void Utilities::removeAllChildrenWithExceptions(Node* node, const std::vector<Node*>& exceptions) {
    // Collected first, because removing a child changes the list that the loop is walking.
    std::vector<Node*> doomed;
    for (Node* child : node->getChildren()) {
        if (!isException(child, exceptions)) doomed.push_back(child);
    }
    for (Node* child : doomed) node->removeChild(child, true);
}

// Cuts the scaled width down to a whole number and divides back: width 33 at scale 0.5 gives 16.5,
// cut to 16, so the scale becomes 16/33, about 0.485. The height follows the same scale and may
// stay fractional.
float Utilities::scaleToIntSize(Node* node, float scale) {
    float width = node->getContentSize().width;
    // A node without width has no whole-point width to aim at: it takes the asked scale.
    float whole = width > 0 ? std::trunc(width * scale) / width : scale;
    node->setScale(whole);
    return whole;
}

bool Utilities::isUltraWideDevice() {
    engine::Size window = engine::Director::getInstance()->getWinSize();
    // The height check prevents a division by zero. A ratio of exactly 2 does not count: 2000 x
    // 1000 is false, 2340 x 1080 (about 2.17) is true.
    return window.height > 0 && window.width / window.height > 2.0f;
}

std::string Utilities::getClass(Node* node) { return node->getClassName(); }

// For (0, 0, 10, 10) and (6, 4, 10, 10) the result is (6, 4, 4, 6). Move the second to x = 15 and
// the width is 10 - 15 = -5, so callers must check the signs before using the size; edges that
// just touch give 0.
engine::Rect Utilities::rectIntersection(const engine::Rect& a, const engine::Rect& b) {
    float x = std::max(a.getMinX(), b.getMinX());
    float y = std::max(a.getMinY(), b.getMinY());
    return engine::Rect(x, y, std::min(a.getMaxX(), b.getMaxX()) - x, std::min(a.getMaxY(), b.getMaxY()) - y);
}

int Utilities::stoi(const std::string& text) {
    const char* c = text.c_str();
    while (*c == ' ' || (*c >= '\t' && *c <= '\r')) ++c;
    bool negative = *c == '-';
    if (*c == '-' || *c == '+') ++c;
    // Widened before negating, because -INT_MIN does not fit an int. The negative limit is one
    // larger than the positive one, which lets INT_MIN itself be read.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    // Stops at the first non-digit or at the limit, so "-42abc" gives -42 and "99999999999" gives
    // INT_MAX. The magnitude is below the limit before each multiplication, so the long long
    // cannot overflow.
    for (; *c >= '0' && *c <= '9' && magnitude < limit; ++c) magnitude = std::min(limit, magnitude * 10 + (*c - '0'));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::vector<std::string> Utilities::stringSplit(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last delimiter is added even when empty: "a,,b" gives "a", "", "b", "a,"
    // gives "a", "", and an empty text gives one empty piece. The result therefore has at least
    // one element.
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace morvane

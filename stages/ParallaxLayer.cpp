/*
 * Scrolls a layer's children at a ratio picked by their index, brings sprites round again or
 * removes them once they pass the left edge, and answers ground height questions. Scenery sprites
 * are made to come round, ground pieces to be removed. On each scroll step computeSteps fills the
 * per-index steps, the cached list from members() is moved by them, and then removal, culling and,
 * on a ground layer, GroundGenerator follow. The content size has to be set before sprites are
 * added, since relative positions and culling read it.
 */
#include "stages/ParallaxLayer.h"

#include <cmath>
#include <utility>

#include "app/ScreenMetrics.h"
#include "app/Utilities.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "run/GameLayer.h"
#include "stages/GroundGenerator.h"

namespace morvane {
namespace {

engine::Vec2 truncated(const engine::Vec2& point) { return {std::trunc(point.x), std::trunc(point.y)}; }

// Enough tiles of width w to cover the terrain window once; none for a sprite without width.
int tileCount(float width, const std::string& frame) {
    if (!(width > 0)) return 0;
    // These come on top of the first sprite: a 1000-point window and 300-point tiles give
    // ceil(3.33) = 4 copies, five tiles in all. The limit is checked while the value is still a
    // float, because a tiny width could give a quotient too large for an int.
    const float needed = std::ceil(GameLayer::TerrainWindow().size.width / width);
    if (needed <= ParallaxLayer::MAX_TILES) return static_cast<int>(needed);
    engine::Log::line("ParallaxLayer: " + frame + " is too narrow to tile the terrain; laid in " +
                      std::to_string(ParallaxLayer::MAX_TILES) + " tiles");
    return ParallaxLayer::MAX_TILES;
}

}  // namespace

// ---- children ----

ParallaxLayer::ParallaxChild* ParallaxLayer::ParallaxChild::createWithIndex(const std::string& frame, int index) {
    return engine::createAutoreleasedWith<ParallaxChild>(&ParallaxChild::initWithIndex, frame, index);
}

bool ParallaxLayer::ParallaxChild::initWithIndex(const std::string& frame, int index) {
    if (!initWithSpriteFrameName(frame)) return false;
    setIndex(index);
    return true;
}

ParallaxLayer::GroundParallaxChild* ParallaxLayer::GroundParallaxChild::createWithIndex(const std::string& frame,
                                                                                        int index) {
    return engine::createAutoreleasedWith<GroundParallaxChild>(&GroundParallaxChild::initWithIndex, frame, index);
}

bool ParallaxLayer::GroundParallaxChild::initWithIndex(const std::string& frame, int index) {
    if (!Ground::initWithSpriteFrameName(frame)) return false;
    setIndex(index);
    return true;
}

// ---- layer ----

ParallaxLayer* ParallaxLayer::createWithGround(bool isGround, std::unordered_map<int, float> indexRatioMap) {
    return engine::createAutoreleasedWith<ParallaxLayer>(&ParallaxLayer::initWithGround, isGround,
                                                         std::move(indexRatioMap));
}

bool ParallaxLayer::initWithGround(bool isGround, std::unordered_map<int, float> indexRatioMap) {
    if (!engine::Layer::init()) return false;
    _isGround = isGround;
    // Gives the three maps the same keys, so each scrolling index starts with no remainder and no
    // step. An index absent here does not move its children.
    for (const auto& [index, ratio] : indexRatioMap) {
        _indexRatioMap[index] = ratio;
        _indexRemainderMap[index] = 0.0f;
        _indexStepMap[index] = engine::Vec2::ZERO;
    }
    return true;
}

float ParallaxLayer::getRemainder(int index) const {
    auto found = _indexRemainderMap.find(index);
    return found == _indexRemainderMap.end() ? 0.0f : found->second;
}

engine::RefVector<ParallaxLayer::ParallaxChild*> ParallaxLayer::addParallaxChild(
    const std::string& frame, int z, int tag, int index, float scale, const engine::Vec2& position, bool relative,
    bool repeat, float reallocationFactor, bool cullable) {
    engine::RefVector<ParallaxChild*> made;
    ParallaxChild* first = ParallaxChild::createWithIndex(frame, index);
    if (!first) return made;
    made.pushBack(first);
    addChild(first, z, tag);
    if (frame == ParallaxInfo::CONTAINER_FRAME) {
        first->setScale(scale);
    } else {
        Utilities::scaleToIntSize(first, scale);
    }
    first->setName(frame);
    first->setCanBeCulled(cullable);
    // x is scaled by the layer's content width, while ground pieces use the reference width. With
    // a layer 1000 wide and a reference height of 600, (0.25, 0.5) lands at (250, 300).
    const engine::Vec2 at =
        relative ? engine::Vec2(position.x * getContentSize().width, position.y * _refSize.height) : position;
    first->setPosition(truncated(at));

    float distance = engine::Director::getInstance()->getWinSize().width * reallocationFactor;
    if (repeat) {
        placeTiles(made, frame, z, tag, index, cullable);
        // made includes the first sprite, so this is the width of the whole row: five 300-point
        // tiles give 1500. The leftmost tile then lands right behind the last one, which stands
        // 1200 points from it.
        distance = Utilities::quickBoundingBox(first).size.width * static_cast<float>(made.size());
    }
    for (ParallaxChild* sprite : made) {
        sprite->setIsReallocable(true);
        sprite->setReallocationDistance(distance);
    }
    culling();
    return made;
}

// The copies of a repeated sprite, side by side to its right; the row comes round one tile further
// than its own width, so it stays seamless.
void ParallaxLayer::placeTiles(engine::RefVector<ParallaxChild*>& made, const std::string& frame, int z, int tag,
                               int index, bool cullable) {
    ParallaxChild* first = made.front();
    const float width = Utilities::quickBoundingBox(first).size.width;
    const int copies = tileCount(width, frame);
    for (int i = 1; i <= copies; ++i) {
        ParallaxChild* copy = ParallaxChild::createWithIndex(frame, index);
        if (!copy) break;
        made.pushBack(copy);
        addChild(copy, z, tag);
        copy->setScaleX(first->getScaleX());
        copy->setScaleY(first->getScaleY());
        copy->setPosition(first->getPositionX() + width * static_cast<float>(i), first->getPositionY());
        copy->setName(frame);
        copy->setCanBeCulled(cullable);
    }
}

engine::RefVector<ParallaxLayer::ParallaxChild*> ParallaxLayer::addParallaxChild(const ParallaxInfo& info) {
    engine::RefVector<ParallaxChild*> made =
        addParallaxChild(info.frame, info.z, info.z, info.index, info.scale, info.position, info.relative, info.repeat,
                         info.reallocationFactor, info.cullable);
    for (ParallaxChild* sprite : made) sprite->addFXs(info.fxs);
    return made;
}

ParallaxLayer::GroundParallaxChild* ParallaxLayer::addGroundParallaxChild(const std::string& frame, int z, int tag,
                                                                          int index, float scale,
                                                                          const engine::Vec2& position, bool relative,
                                                                          float heightOffsetFactor) {
    GroundParallaxChild* piece = GroundParallaxChild::createWithIndex(frame, index);
    if (!piece) return nullptr;
    addChild(piece, z, tag);
    Utilities::scaleToIntSize(piece, scale);
    piece->setName(frame);
    piece->setCanBeCulled(false);
    const engine::Vec2 at =
        relative ? engine::Vec2(position.x * _refSize.width, position.y * _refSize.height) : position;
    piece->setPosition(truncated(at));
    const engine::Rect box = Utilities::quickBoundingBox(piece);
    // Shifts by half the width and a share of the height, both known only once the piece is
    // scaled. It comes after the truncation, so a box 301 wide leaves a half point in x.
    piece->setPosition(piece->getPosition() +
                       engine::Vec2(box.size.width * 0.5f, heightOffsetFactor * box.size.height));
    piece->setIsReallocable(false);
    culling();
    return piece;
}

// Looked at again only when these children changed; only a change that left them different rebuilds.
const std::vector<ParallaxLayer::Member>& ParallaxLayer::members() const {
    const uint64_t revision = childrenRevision();
    if (_membersKnown && _membersRevision == revision) return _members;
    const std::vector<engine::Node*>& children = getChildren();
    if (!_membersKnown || !membersMatch(children)) {
        _members.clear();
        for (engine::Node* child : children) {
            auto* parallax = dynamic_cast<ParallaxChildProtocol*>(child);
            auto step = parallax ? _indexStepMap.find(parallax->getIndex()) : _indexStepMap.end();
            // step points into _indexStepMap, whose elements keep their address, so the values
            // computeSteps writes later are seen without a rebuild. It is null for an index
            // without a ratio, and the cast pointers are null where the child is of another type.
            _members.push_back({child, child->getOrderOfArrival(), parallax, dynamic_cast<ParallaxChild*>(child),
                                dynamic_cast<Ground*>(child), step == _indexStepMap.end() ? nullptr : &step->second});
        }
    }
    _membersRevision = revision;
    _membersKnown = true;
    return _members;
}

bool ParallaxLayer::membersMatch(const std::vector<engine::Node*>& children) const {
    if (children.size() != _members.size()) return false;
    for (size_t i = 0; i < children.size(); ++i) {
        // The pointer alone is not enough, as a new node can get the address of a removed one; the
        // arrival order tells them apart.
        if (children[i] != _members[i].node || children[i]->getOrderOfArrival() != _members[i].arrival) return false;
    }
    return true;
}

// Whole points per index; the fraction of x waits for the next step, y keeps none.
void ParallaxLayer::computeSteps(const engine::Vec2& translation) {
    for (const auto& [index, ratio] : _indexRatioMap) {
        float& remainder = _indexRemainderMap[index];
        // With ratio 0.5 and two translations of 3, the first sum is 1.5, giving step 1 and
        // remainder 0.5; the second is 2, giving step 2 and remainder 0. The total of 3 matches
        // 0.5 × 6, so slow layers do not fall behind.
        const float sum = remainder + ratio * translation.x;
        const float dx = std::trunc(sum);
        remainder = sum - dx;
        _indexStepMap[index] = engine::Vec2(dx, std::trunc(ratio * translation.y));
    }
}

void ParallaxLayer::updateWithTraslation(const engine::Vec2& translation) {
    computeSteps(translation);
    const float leftEdge = GameLayer::TerrainWindow().getMinX();
    // Children to remove are held here until the loop ends, because removing one at once would
    // change the list being walked. RefPtr keeps them alive meanwhile.
    std::vector<engine::RefPtr<engine::Node>> leaving;
    const std::vector<Member>& all = members();
    for (size_t i = 0; i < all.size(); ++i) {
        // A copy, so nothing here points into the cached list if a call on the child causes it to
        // be rebuilt.
        const Member member = all[i];
        engine::Node* child = member.node;
        ParallaxChildProtocol* parallax = member.parallax;
        if (!parallax) continue;
        if (member.step) child->setPosition(child->getPosition() - *member.step);
        if (!(Utilities::quickBoundingBox(child).getMaxX() < leftEdge)) continue;
        if (parallax->isReallocable()) {
            child->setPositionX(child->getPositionX() + parallax->getReallocationDistance());
            if (member.sprite) member.sprite->renewFXs();
        } else {
            leaving.emplace_back(child);
        }
    }
    for (const engine::RefPtr<engine::Node>& child : leaving) removeChild(child.get(), true);
    culling();
    // Comes last, so the generator meets the pieces already moved and the departed ones gone.
    if (_isGround) GroundGenerator::getInstance()->addGroundOnLayer(this);
}

// Sets the visibility of each child on every call: children that may not be culled, and ones that
// are no parallax children, are turned visible even if something else hid them. The bounds are the
// layer's own content area, not the terrain window used for leaving.
void ParallaxLayer::culling() {
    const engine::Rect bounds(0, 0, getContentSize().width, getContentSize().height);
    const std::vector<Member>& all = members();
    for (size_t i = 0; i < all.size(); ++i) {
        const Member& member = all[i];
        const bool cullable = member.parallax && member.parallax->canBeCulled();
        member.node->setVisible(!cullable || Utilities::quickBoundingBox(member.node).intersectsRect(bounds));
    }
}

Ground::HeightInfo ParallaxLayer::getGroundHeightForX(float x) const {
    for (const Member& member : members()) {
        Ground* piece = member.ground;
        // A gap holds no x: its box is not worth working out.
        if (!piece || piece->isGap()) continue;
        const engine::Rect box = Utilities::quickBoundingBox(piece);
        // The first piece in child order that holds x decides, so overlapping pieces are not
        // combined.
        if (piece->isXInBounds(x, box)) return piece->getHeightForX(x, box);
    }
    return Ground::noGroundAt(x);
}

// Samples the ground from GAP_SCAN_REACH_METRES before x, advancing by GAP_SCAN_STEP_METRES, both
// turned into points by getPTMRatio(). Gaps are found by absence: getGroundHeightForX skips gap
// pieces, so over a gap it reaches Ground::noGroundAt unless another piece covers that x.
bool ParallaxLayer::hasGapNear(float x) const {
    const float ptm = getPTMRatio();
    const float first = x - GAP_SCAN_REACH_METRES * ptm;
    for (int sample = 0; sample < GAP_SCAN_SAMPLES; ++sample) {
        if (getGroundHeightForX(first + static_cast<float>(sample) * GAP_SCAN_STEP_METRES * ptm).noGround) return true;
    }
    return false;
}

}  // namespace morvane

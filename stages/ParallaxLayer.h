#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "stages/Ground.h"
#include "stages/ParallaxChildProtocol.h"
#include "stages/ParallaxInfo.h"
#include "ui/ExtendedSprite.h"

namespace morvane {

// One plane of a run's scenery, scrolled by the run: the back plane, the front plane or the ground.
// Every child carries a parallax index; a scroll step moves all children of an index by the same
// whole number of points (the translation times the index's ratio, the fraction carried to the next
// step), so sprites never sit between pixels. A child that leaves the terrain window on the left
// comes round again ahead by its reallocation distance (scenery) or is removed (ground pieces, which
// the ground generator lays anew on the right). Cullable children are hidden outside the layer.
class ParallaxLayer : public engine::Layer {
public:
    // The four values of the child protocol, the same for both kinds of child.
    template <typename Base>
    class Child : public Base, public ParallaxChildProtocol {
    public:
        int getIndex() const override { return _index; }
        bool isReallocable() const override { return _reallocable; }
        void setIsReallocable(bool reallocable) override { _reallocable = reallocable; }
        float getReallocationDistance() const override { return _reallocationDistance; }
        void setReallocationDistance(float distance) override { _reallocationDistance = distance; }
        bool canBeCulled() const override { return _cullable; }
        void setCanBeCulled(bool cullable) override { _cullable = cullable; }

    protected:
        void setIndex(int index) { _index = index; }

    private:
        int _index = 0;
        bool _reallocable = false;
        float _reallocationDistance = 0.0f;
        bool _cullable = false;
    };

    // A scenery sprite of a back or front plane, dressed with the effects of its stage entry; they
    // are renewed each time the sprite comes round again.
    class ParallaxChild : public Child<ExtendedSprite> {
    public:
        // Null when the frame is missing.
        static ParallaxChild* createWithIndex(const std::string& frame, int index);
        virtual bool initWithIndex(const std::string& frame, int index);
    };

    // A ground piece on the ground plane.
    class GroundParallaxChild : public Child<Ground> {
    public:
        // An empty frame makes a gap; null when a named frame is missing.
        static GroundParallaxChild* createWithIndex(const std::string& frame, int index);
        virtual bool initWithIndex(const std::string& frame, int index);
    };

    // Ground samples either side of a spawn point: 11 of them, 3.2 m apart, from 16 m before it to
    // 16 m after it.
    static constexpr float GAP_SCAN_REACH_METRES = 16.0f;
    static constexpr float GAP_SCAN_STEP_METRES = 3.2f;
    static constexpr int GAP_SCAN_SAMPLES = 11;
    // The most tiles one repeated sprite is laid in; a narrower frame would mean a runaway count.
    static constexpr int MAX_TILES = 512;

    // Null when the layer cannot be made.
    static ParallaxLayer* createWithGround(bool isGround, std::unordered_map<int, float> indexRatioMap);
    // Window-sized; every index of the map starts with no carried fraction.
    virtual bool initWithGround(bool isGround, std::unordered_map<int, float> indexRatioMap);
    // The size relative heights (and relative ground x) are fractions of.
    virtual void setRefSize(const engine::Size& size) { _refSize = size; }
    const engine::Size& getRefSize() const { return _refSize; }
    bool isGround() const { return _isGround; }
    // The fraction of a point an index carries to the next step; 0 for an index outside the map.
    float getRemainder(int index) const;

    // A scenery sprite at `position` (relative: x of the layer's width, y of the reference height),
    // truncated to whole points and scaled to a whole-point width (the effect container keeps its
    // scale as given). A repeated sprite is followed by copies to its right, enough to tile the
    // terrain window, all coming round together; any other comes round after `reallocationFactor`
    // window widths. The first sprite, then its copies from left to right; empty when the frame is
    // missing.
    engine::RefVector<ParallaxChild*> addParallaxChild(const std::string& frame, int z, int tag, int index, float scale,
                                                       const engine::Vec2& position, bool relative, bool repeat,
                                                       float reallocationFactor, bool cullable);
    // A stage entry: its z is also its tag, and every sprite made for it takes its effects.
    engine::RefVector<ParallaxChild*> addParallaxChild(const ParallaxInfo& info);
    // A ground piece whose left edge sits at `position` (relative: of the reference size), raised by
    // `heightOffsetFactor` of its own height; never culled, never coming round. Null when the frame
    // is missing.
    GroundParallaxChild* addGroundParallaxChild(const std::string& frame, int z, int tag, int index, float scale,
                                                const engine::Vec2& position, bool relative, float heightOffsetFactor);

    // One scroll step: a positive x moves the children to the left. A ground layer then has the
    // ground generator extend its chain.
    void updateWithTraslation(const engine::Vec2& translation);
    // Cullable children are visible exactly while their box meets the layer; the others always are.
    void culling();

    // The first piece, in child order, that holds x answers; with none, the no-ground answer.
    Ground::HeightInfo getGroundHeightForX(float x) const;
    // Whether any ground sample within 16 m of x finds no ground.
    bool hasGapNear(float x) const;

private:
    // A child with the kinds it was found to be, so the per-step walks need no type checks. The
    // arrival number is given anew on every insertion, so it tells a child from one that took its place.
    struct Member {
        engine::Node* node = nullptr;
        uint64_t arrival = 0;
        ParallaxChildProtocol* parallax = nullptr;
        ParallaxChild* sprite = nullptr;
        Ground* ground = nullptr;
        // The step of the child's index (the map's entries stay put); null for an index outside the map.
        const engine::Vec2* step = nullptr;
    };
    // The children in child order, looked at again only after this layer's children changed.
    const std::vector<Member>& members() const;
    bool membersMatch(const std::vector<engine::Node*>& children) const;

    void placeTiles(engine::RefVector<ParallaxChild*>& made, const std::string& frame, int z, int tag, int index,
                    bool cullable);
    void computeSteps(const engine::Vec2& translation);

    bool _isGround = false;
    engine::Size _refSize;
    std::unordered_map<int, float> _indexRatioMap;
    std::unordered_map<int, float> _indexRemainderMap;
    // The step of each index in the current update, kept to spare an allocation per step.
    std::unordered_map<int, engine::Vec2> _indexStepMap;
    mutable std::vector<Member> _members;
    mutable uint64_t _membersRevision = 0;
    mutable bool _membersKnown = false;
};

}  // namespace morvane

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "skeleton/SkeletonNode.h"
#include "ui/ShaderState.h"

namespace morvane {

// Every animated figure of the game: a skeleton node made from the shared data of SpineCache, with
// the game's rules for starting animations on tracks (cross-fade, or wait for the end of the current
// loop), blocks run when a one-shot animation completes (optionally locking its track meanwhile), the
// last animation started on each track, and an inner scale folded into every scale setter.
//
// A one-shot animation started here empties its track when it completes. The skeleton-wide completion
// listener and the entries' completion handlers belong to this class: no other code sets them.
class SpineSkeleton : public skeleton::SkeletonNode {
public:
    using Block = std::function<void()>;

    // How an animation starts on a track. Only one waited start per skeleton can be pending: a later
    // one, on any track, replaces it (one log line says so, so that a figure that then stalls leaves a
    // trace).
    struct MixingOptions {
        MixingOptions(bool waitLoopFinish, bool mix, float mixDuration, Block callback);

        // Start only when the animation now on the track completes (the end of its current loop).
        bool waitLoopFinish;
        // When starting at once, cross-fade from the animation now on the track...
        bool mix;
        // ...for this many seconds; the duration stays in the mix table for later starts too.
        float mixDuration;
        // Called right after a waited-for start; may be empty.
        Block callback;

        static MixingOptions Default();
        static MixingOptions NoMix();
        static MixingOptions OnLoopFinish(Block callback);
    };

    struct CompletionBlockStruct {
        std::weak_ptr<skeleton::TrackEntry> entry;
        Block block;
    };

    // Null when the name has no data in the cache.
    static SpineSkeleton* createWithName(const std::string& name);
    virtual bool initWithName(const std::string& name);

    // False, changing nothing, only when the track is locked. Drops a block waiting on the track. An
    // animation the skeleton lacks sets nothing, yet is recorded as the track's last animation.
    bool runAnimation(int track, const std::string& name, bool loop, MixingOptions options = MixingOptions::Default());
    // Runs `block` as an action on this node after the one-shot animation now on the track completes,
    // replacing the track's earlier block. False for a locked or empty track; true without registering
    // anything for a looping animation (such a block would never run; one log line says so). With
    // `lock`, the track refuses new animations and blocks until that completion.
    bool executeBlockOnCompletion(int track, Block block, bool lock);
    // Unlocks the track and drops its block.
    void stopExecutionBlock(int track);
    bool cannotModify(int track) const;
    // The runtime's clears, which also unlock the cleared tracks and drop their blocks: a cleared
    // entry never completes, so its lock would never be released.
    void clearTrack(int track = 0);
    void clearTracks();

    // Empty when the track plays nothing.
    std::string getCurrentAnimation(int track) const;
    // Empty when nothing was started on the track.
    std::string getLastAnimation(int track) const;
    // The full length of the track's animation divided by the skeleton's time scale (not the time
    // left); 0 for an empty track. A stopped skeleton (time scale 0 or less) answers the length itself,
    // as at scale 1: the callers wait that long, and no wait could be infinite.
    float getTimeToFinish(int track) const;
    // Moves the track to its animation's end, so that it completes at the next advance.
    void endCurrentAnimation(int track);

    // Keeps the pose. The given name is remembered even when the skeleton lacks that skin.
    void setSkin(const std::string& name);
    void setSkin(const char* name) { setSkin(std::string(name ? name : "")); }
    // The last name given to setSkin; empty until then.
    const std::string& getSkinName() const { return _skinName; }
    // The name the node was made from.
    const std::string& getSkeletonName() const { return _name; }

    // The skeleton's own scale factor: every scale given to the node is multiplied by it, and the
    // scale getters answer the product.
    float getInnerScale() const { return _innerScale; }
    using skeleton::SkeletonNode::setScale;
    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScaleZ(float scaleZ) override;

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

    // A white flash for the given time, drawn with the program "shader_color_blink"; overlapping
    // flashes each end on their own and the node's program before them comes back after the last.
    void blink(float seconds);
    ShaderState* getShaderState() const { return _shaderState.get(); }

    // With perfect opacity on, a translucent skeleton is drawn at full opacity into a texture of its
    // size (times `scale`), and that picture is drawn at the skeleton's opacity, so the whole figure
    // fades as one instead of showing its overlapping parts through each other.
    void setPerfectOpacity(bool on, float scale);
    bool isPerfectOpacity() const { return _perfectOpacity; }
    float getPerfectOpacityScale() const { return _perfectOpacityScale; }

private:
    // Replaces the track's entry; a one-shot entry gets the handler that empties the track.
    void startOnTrack(int track, const std::string& name, bool loop);
    void oneShotCompleted(int track, const skeleton::TrackEntry& entry);
    void waitForCompletion(int track, const std::string& name, const std::shared_ptr<skeleton::TrackEntry>& awaited,
                           Block start);
    // The waited start that will still happen: its entry is the current one of its track.
    bool hasPendingStart() const;
    void visitAsOnePicture(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                           uint32_t parentFlags);

    float _innerScale = 1.0f;
    std::string _skinName;
    std::string _name;
    engine::RefPtr<ShaderState> _shaderState;
    std::unordered_map<int, std::string> _lastAnimations;
    std::vector<int> _lockedTracks;
    std::unordered_map<int, CompletionBlockStruct> _completionBlocks;
    bool _perfectOpacity = false;
    float _perfectOpacityScale = 1.0f;

    // The waited start set last, for the line that tells when a later one replaces it.
    struct PendingStart {
        int track = 0;
        std::string name;
        std::weak_ptr<skeleton::TrackEntry> awaited;
    };
    PendingStart _pendingStart;
};

}  // namespace morvane

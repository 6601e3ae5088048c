/*
 * Starts animations on a skeleton node's tracks and draws the node with an inner scale, a flash
 * and an optional fade as one picture. runAnimation either starts at once or parks the start in
 * the completion listener; both ways end in startOnTrack, whose handler for one-shots empties the
 * track and hands over the block registered for that entry. Locks and blocks are kept per track
 * and dropped together by each new start, so a block has to be registered after the animation it
 * belongs to. The skeleton's data must be in SpineCache before a node is created.
 */
#include "characters/SpineSkeleton.h"

#include <algorithm>

#include "app/GraphicsManager.h"
#include "app/ScreenMetrics.h"
#include "characters/SpineCache.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderTexture.h"

namespace morvane {

SpineSkeleton::MixingOptions::MixingOptions(bool waitLoopFinish, bool mix, float mixDuration, Block callback)
    : waitLoopFinish(waitLoopFinish), mix(mix), mixDuration(mixDuration), callback(std::move(callback)) {}

SpineSkeleton::MixingOptions SpineSkeleton::MixingOptions::Default() { return {false, true, 0.1f, nullptr}; }

SpineSkeleton::MixingOptions SpineSkeleton::MixingOptions::NoMix() { return {false, false, 0.0f, nullptr}; }

SpineSkeleton::MixingOptions SpineSkeleton::MixingOptions::OnLoopFinish(Block callback) {
    return {true, false, 0.0f, std::move(callback)};
}

SpineSkeleton* SpineSkeleton::createWithName(const std::string& name) {
    return engine::createAutoreleasedWith<SpineSkeleton>(&SpineSkeleton::initWithName, name);
}

bool SpineSkeleton::initWithName(const std::string& name) {
    std::shared_ptr<const skeleton::SkeletonData> data = SpineCache::getInstance()->getSkeletonData(name);
    if (!data) {
        engine::Log::line("SpineSkeleton: no skeleton data for \"" + name + "\"");
        return false;
    }
    if (!SkeletonNode::init(std::move(data))) return false;
    _name = name;
    _skinName.clear();
    setSlotsToSetupPose();
    updateAnimation(0);
    _perfectOpacity = false;
    _perfectOpacityScale = 1.0f;
    // Must be set before the setScale below, which multiplies by it. A spine inner scale of 1 with
    // an HD ratio of 2 gives 0.5, and setScale(1.0f) then puts 0.5 on the node.
    _innerScale = getSpineInnerScale(name) / GraphicsManager::getInstance()->getHdRatio();
    setScale(1.0f);
    _shaderState = ShaderState::create(this);
    return _shaderState != nullptr;
}

void SpineSkeleton::startOnTrack(int track, const std::string& name, bool loop) {
    // The old entry loses its handler first; a late completion of it would otherwise empty the
    // track under the new entry.
    if (std::shared_ptr<skeleton::TrackEntry> current = getCurrent(track)) current->setCompletionHandler(nullptr);
    std::shared_ptr<skeleton::TrackEntry> entry = setAnimation(track, name, loop);
    // A missing animation leaves nothing to hook, and a looping entry must keep its track after a
    // round ends.
    if (!entry || loop) return;
    entry->setCompletionHandler([this, track](skeleton::TrackEntry& done) { oneShotCompleted(track, done); });
}

void SpineSkeleton::oneShotCompleted(int track, const skeleton::TrackEntry& entry) {
    // The runtime's own clear: the block below still has to be handed over.
    SkeletonNode::clearTrack(track);
    auto record = _completionBlocks.find(track);
    // The block runs only if it was registered for the very entry that completed; a record of any
    // other entry is dropped unrun.
    if (record != _completionBlocks.end() && record->second.entry.lock().get() == &entry && record->second.block) {
        // Has to come before stopExecutionBlock, which erases the record and the block in it and
        // releases the lock.
        runAction(engine::CallFunc::create(record->second.block));
    }
    stopExecutionBlock(track);
}

bool SpineSkeleton::hasPendingStart() const {
    std::shared_ptr<skeleton::TrackEntry> awaited = _pendingStart.awaited.lock();
    // The null check matters: an expired or never set handle gives null, which would otherwise
    // equal the null entry of an empty track and report a start that does not exist.
    return awaited && awaited == getCurrent(_pendingStart.track);
}

void SpineSkeleton::waitForCompletion(int track, const std::string& name,
                                      const std::shared_ptr<skeleton::TrackEntry>& awaited, Block start) {
    // One waited start per skeleton: this replaces any earlier one that has not happened yet.
    if (hasPendingStart()) {
        engine::Log::format(
            "SpineSkeleton \"%s\": waiting to start \"%s\" on track %d cancels the waited start of "
            "\"%s\" on track %d",
            _name.c_str(), name.c_str(), track, _pendingStart.name.c_str(), _pendingStart.track);
    }
    _pendingStart = PendingStart{track, name, awaited};
    // A weak handle, so that waiting does not keep a replaced entry alive.
    std::weak_ptr<skeleton::TrackEntry> handle = awaited;
    setCompletionListener([this, handle, start](skeleton::TrackEntry& done) {
        // The listener serves the whole skeleton, so completions on other tracks arrive here too
        // and must not trigger the start.
        if (handle.lock().get() != &done) return;
        // Cleared before the start runs, so that a wait set by its callback stays pending.
        setCompletionListener(nullptr);
        _pendingStart = PendingStart();
        start();
    });
}

bool SpineSkeleton::runAnimation(int track, const std::string& name, bool loop, MixingOptions options) {
    if (cannotModify(track)) return false;
    stopExecutionBlock(track);
    const std::string current = getCurrentAnimation(track);
    const std::string last = getLastAnimation(track);
    if (options.waitLoopFinish) {
        // Packed up so that an empty track can run it at once and a busy one on completion. This
        // is the only place that calls options.callback; a start without waitLoopFinish ignores
        // it.
        Block start = [this, track, name, loop, callback = std::move(options.callback)] {
            startOnTrack(track, name, loop);
            if (callback) callback();
        };
        if (std::shared_ptr<skeleton::TrackEntry> awaited = getCurrent(track)) {
            waitForCompletion(track, name, awaited, std::move(start));
        } else {
            start();
        }
    } else {
        // Mixing needs something to mix from. After a one-shot has completed its track is empty,
        // so current is empty and the mix table is left alone.
        if (!last.empty() && !current.empty() && options.mix) setMix(current, name, options.mixDuration);
        startOnTrack(track, name, loop);
    }
    // Recorded when the start is requested, not when it happens: during a wait getLastAnimation
    // already answers the new name while getCurrentAnimation still answers the old one.
    _lastAnimations[track] = name;
    return true;
}

bool SpineSkeleton::executeBlockOnCompletion(int track, Block block, bool lock) {
    if (cannotModify(track)) return false;
    stopExecutionBlock(track);
    std::shared_ptr<skeleton::TrackEntry> current = getCurrent(track);
    if (!current) return false;
    // Checked before the lock is taken: startOnTrack gives looping entries no handler, so nothing
    // would reach oneShotCompleted to release the track again.
    if (current->getLoop()) {
        engine::Log::format(
            "SpineSkeleton \"%s\": a block on track %d waits for the looping \"%s\", which never "
            "completes; it will not run",
            _name.c_str(), track, current->getAnimationName().c_str());
        return true;
    }
    if (lock) _lockedTracks.push_back(track);
    _completionBlocks[track] = CompletionBlockStruct{current, std::move(block)};
    return true;
}

void SpineSkeleton::stopExecutionBlock(int track) {
    _lockedTracks.erase(std::remove(_lockedTracks.begin(), _lockedTracks.end(), track), _lockedTracks.end());
    _completionBlocks.erase(track);
}

void SpineSkeleton::clearTrack(int track) {
    stopExecutionBlock(track);
    SkeletonNode::clearTrack(track);
}

// The names in _lastAnimations survive, so getLastAnimation still answers after a clear.
void SpineSkeleton::clearTracks() {
    _lockedTracks.clear();
    _completionBlocks.clear();
    SkeletonNode::clearTracks();
}

bool SpineSkeleton::cannotModify(int track) const {
    return std::find(_lockedTracks.begin(), _lockedTracks.end(), track) != _lockedTracks.end();
}

std::string SpineSkeleton::getCurrentAnimation(int track) const {
    std::shared_ptr<skeleton::TrackEntry> entry = getCurrent(track);
    return entry ? entry->getAnimationName() : std::string();
}

std::string SpineSkeleton::getLastAnimation(int track) const {
    auto found = _lastAnimations.find(track);
    return found == _lastAnimations.end() ? std::string() : found->second;
}

float SpineSkeleton::getTimeToFinish(int track) const {
    std::shared_ptr<skeleton::TrackEntry> entry = getCurrent(track);
    if (!entry) return 0.0f;
    const float scale = getTimeScale();
    // An animation that ends at 1.2 seconds takes 0.6 at time scale 2 and 2.4 at time scale 0.5.
    // The test also avoids a division by zero.
    return scale > 0.0f ? entry->getAnimationEnd() / scale : entry->getAnimationEnd();
}

void SpineSkeleton::endCurrentAnimation(int track) {
    if (std::shared_ptr<skeleton::TrackEntry> entry = getCurrent(track)) entry->setTrackTime(entry->getAnimationEnd());
}

void SpineSkeleton::setSkin(const std::string& name) {
    _skinName = name;
    SkeletonNode::setSkin(name);
}

// The factor is applied on each call, so a value read back from a scale getter already contains it
// and must be divided by _innerScale before it is passed in again.
void SpineSkeleton::setScale(float scale) { SkeletonNode::setScale(scale * _innerScale); }
void SpineSkeleton::setScaleX(float scaleX) { SkeletonNode::setScaleX(scaleX * _innerScale); }
void SpineSkeleton::setScaleY(float scaleY) { SkeletonNode::setScaleY(scaleY * _innerScale); }
void SpineSkeleton::setScaleZ(float scaleZ) { SkeletonNode::setScaleZ(scaleZ * _innerScale); }

void SpineSkeleton::blink(float seconds) {
    engine::Program* program = engine::ProgramCache::getInstance()->getProgram("shader_color_blink");
    if (!program) return;
    engine::ProgramState* state = engine::ProgramState::create(program);
    state->setUniformVec4("u_blinkColor", engine::Vec4(1, 1, 1, 1));
    // The handle ties the delayed pop to this flash alone, so a short flash started during a long
    // one can end first without removing the other's shader.
    const int handle = _shaderState->pushShader(program, state);
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([this, handle] { _shaderState->popShader(handle); })));
}

// The scale must be above 0, since it sizes the texture and is later divided by. Below 1 the
// texture is smaller and coarser; above 1 it is finer and costs more memory.
void SpineSkeleton::setPerfectOpacity(bool on, float scale) {
    _perfectOpacity = on;
    _perfectOpacityScale = scale;
}

void SpineSkeleton::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                          uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!_perfectOpacity || getOpacity() == 255) {
        SkeletonNode::visit(renderer, parentTransform, parentFlags);
        return;
    }
    visitAsOnePicture(renderer, parentTransform, parentFlags);
}

// Changes the node's own opacity, scale and position to draw it into a texture, so the order of
// steps matters: both boxes are measured before the node is moved, and the node is restored before
// the picture is drawn.
void SpineSkeleton::visitAsOnePicture(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                                      uint32_t parentFlags) {
    const uint8_t opacity = getOpacity();
    const float k = _perfectOpacityScale;
    // Inside the texture the parts must cover each other fully; the real opacity is applied once,
    // to the sprite.
    setOpacity(255);
    const engine::Rect shown = getBoundingBox();
    const engine::Vec2 position = getPosition();
    const engine::Vec2 world = getParent() ? getParent()->convertToWorldSpace(position) : position;
    // The getters include the inner scale; dividing it out leaves the caller's factors, which are
    // also what the restore below needs.
    const float scaleX = getScaleX() / _innerScale;
    const float scaleY = getScaleY() / _innerScale;
    setScale(scaleX * k, scaleY * k);
    const engine::Rect scaled = getBoundingBox();
    engine::RenderTexture* picture =
        engine::RenderTexture::create(static_cast<int>(scaled.size.width), static_cast<int>(scaled.size.height));
    if (picture) {
        // Moves the figure's box to the texture's corner. Without a parent, a node at (100, 50)
        // whose scaled box starts at (80, 40) goes to (20, 10), and its box then starts at (0, 0).
        setPosition(world - scaled.origin);
        picture->beginWithClear(0, 0, 0, 0);
        SkeletonNode::visit(renderer, parentTransform, parentFlags);
        picture->end();
    }
    // Restored even when no texture could be made, so a failed draw leaves the node as it was.
    setPosition(position);
    setOpacity(opacity);
    setScale(scaleX, scaleY);
    if (!picture) return;  // nothing shown: nothing to draw
    engine::Sprite* sprite = picture->getSprite();
    sprite->setPosition(engine::Vec2(shown.getMidX(), shown.getMidY()));
    sprite->setOpacity(opacity);
    // Undoes the texture's scale: with k at 0.5, a 200 by 300 figure is drawn into 100 by 150 and
    // shown at scale 2.
    sprite->setScale(1.0f / k);
    picture->visit(renderer, parentTransform, parentFlags);
}

}  // namespace morvane

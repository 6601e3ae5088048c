#pragma once
#include <functional>

#include "app/InputBlock.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The padlock with chains over a locked menu entry. An animated lock glints now and then; opening
// it shakes the lock, bursts it open and fades everything out, blocking input meanwhile, then runs
// the caller's callback and removes the lock. The block is given back when the lock leaves the
// tree, so a lock removed half-way through never leaves input blocked.
class MenuLock : public engine::Node {
public:
    static constexpr const char* CHAINS_FRAME = "modal_lock_chains.png";
    static constexpr const char* SHADOW_FRAME = "modal_lock_shadow.png";
    static constexpr const char* LOCK_FRAME = "modal_lock.png";
    static constexpr const char* OPENED_FRAME = "modal_lock_opened.png";
    static constexpr const char* FLASH_FRAME = "modal_hard_flash.png";
    static constexpr const char* GLINT_FRAME = "flare_03.png";
    static constexpr const char* SHAKE_SOUND = "sfx_lock_shake.ogg";
    static constexpr const char* OPEN_SOUND = "sfx_lock_open.ogg";
    static constexpr float SHAKE_DURATION = 0.5f;
    static constexpr float SHAKE_AMPLITUDE = 0.05f;  // of the lock's size
    static constexpr int SHAKE_STEPS = 30;
    static constexpr float BURST_DURATION = 0.5f;
    static constexpr float FLASH_SCALE = 5.0f;
    static constexpr float OPENED_SCALE = 2.0f;

    // Null when a picture is missing.
    static MenuLock* create(bool animated);
    // The lock node and each of its children.
    void setOpacity(uint8_t opacity) override;
    virtual bool init(bool animated);
    // Gives up the input block of an opening that can no longer end.
    void onExit() override;

    // Stretches the chains across the node's width and/or height.
    void rescaleChainsWithNode(engine::Node* node, bool width, bool height);
    // Once only: shakes, bursts open and fades out, then runs `callback`, unblocks input and removes
    // the lock. Input stays blocked from the call until then.
    void open(std::function<void()> callback);

    bool isOpened() const { return _opened; }
    bool isBlockingInput() const { return _inputBlock.isHeld(); }
    // Null once the opening has removed them.
    engine::Sprite* getChains() const { return _chains.get(); }
    engine::Sprite* getShadow() const { return _shadow.get(); }
    engine::Sprite* getLock() const { return _lock; }

private:
    struct Glint;
    void startGlints();
    void glint(const Glint& glint);
    void burstOpen();
    void finishOpening();

    engine::WeakRef<engine::Sprite> _chains;
    engine::WeakRef<engine::Sprite> _shadow;
    engine::Sprite* _lock = nullptr;
    bool _opened = false;
    std::function<void()> _callback;
    InputBlock _inputBlock;
};

}  // namespace morvane

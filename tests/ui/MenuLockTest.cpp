/*
 * Takes a lock widget from construction to the end of its opening: locks are put into an empty
 * scene, time advances in frames of 1/60 s, and children, positions, sounds and the count of input
 * blocks are read back. Opening runs through a shake of 0.5 s and a burst to the callback, after
 * which the lock has left its parent and given its input block back, about one second in all. The
 * block count lives in a singleton, so the tests compare it with a value they know beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NavigationManager.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/UiTest.h"
#include "ui/MenuLock.h"

namespace morvane {
namespace {

using engine::Sprite;

class MenuLockTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        // The base fixture comes first, and the sprite sheets must be registered before a lock is
        // created, because its parts are looked up by frame name.
        UiTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_modal.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_flares.plist");
        scene = testsupport::runEmptyScene();
    }
    void TearDown() override {
        // Read before the base class tears down, so a missing sprite frame fails a test even if
        // none of its assertions looked at the picture.
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        UiTest::TearDown();
    }
    MenuLock* addLock(bool animated, engine::Node* parent = nullptr) {
        MenuLock* lock = MenuLock::create(animated);
        if (lock) (parent ? parent : scene)->addChild(lock);
        return lock;
    }
    static NavigationManager* navigation() { return NavigationManager::getInstance(); }
    // Tells glints from the fixed parts by frame name. The cast is unchecked, so it relies on the
    // lock having only sprites as direct children.
    static std::vector<Sprite*> glints(MenuLock* lock) {
        std::vector<Sprite*> found;
        for (engine::Node* child : lock->getChildren()) {
            auto* sprite = static_cast<Sprite*>(child);
            if (sprite->getSpriteFrameName() == MenuLock::GLINT_FRAME) found.push_back(sprite);
        }
        return found;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(MenuLockTest, ChainsShadowAndLockLieAtTheOrigin) {
    MenuLock* lock = addLock(false);
    ASSERT_NE(lock, nullptr);
    ASSERT_EQ(lock->getChildrenCount(), 3u);
    EXPECT_EQ(lock->getChildren()[0], lock->getChains());
    EXPECT_EQ(lock->getChildren()[1], lock->getShadow());
    EXPECT_EQ(lock->getChildren()[2], lock->getLock());
    for (engine::Node* part : lock->getChildren()) EXPECT_EQ(part->getPosition(), engine::Vec2::ZERO);
    EXPECT_FALSE(lock->isOpened());

    lock->setOpacity(90);
    for (engine::Node* part : lock->getChildren()) EXPECT_EQ(part->getOpacity(), 90);

    engine::Node* entry = engine::Node::create();
    entry->setContentSize(engine::Size(512, 64));  // the chains are 256 x 128
    // The flags choose the axis: width alone gives 512 / 256 = 2 and leaves y at 1, then height
    // alone gives 64 / 128 = 0.5.
    lock->rescaleChainsWithNode(entry, true, false);
    EXPECT_FLOAT_EQ(lock->getChains()->getScaleX(), 2);
    EXPECT_FLOAT_EQ(lock->getChains()->getScaleY(), 1);
    lock->rescaleChainsWithNode(entry, false, true);
    EXPECT_FLOAT_EQ(lock->getChains()->getScaleY(), 0.5f);
}

// The lock is 96 x 112, centred on the lock node.
TEST_F(MenuLockTest, AnimatedLockGlintsEveryFewSecondsUntilOpened) {
    MenuLock* still = addLock(false);
    MenuLock* lock = addLock(true);
    testsupport::stepFrames(185);  // 3.08 s
    EXPECT_TRUE(glints(lock).empty());
    testsupport::stepFrames(2);
    ASSERT_EQ(glints(lock).size(), 1u);
    Sprite* first = glints(lock).front();
    // The glint's place is a fraction of the lock's size from its lower left corner, less half the
    // size because the lock is centred: x = 70.08 - 48 = 22.08, y = 20.16 - 56 = -35.84.
    EXPECT_NEAR(first->getPositionX(), 0.73f * 96 - 48, 1e-3);
    EXPECT_NEAR(first->getPositionY(), 0.18f * 112 - 56, 1e-3);
    EXPECT_EQ(first->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    testsupport::stepFrames(6);  // on its 0.2 s rise to (0.08, 0.3)
    EXPECT_GT(first->getScaleX(), 0.0f);
    EXPECT_LT(first->getScaleX(), 0.08f);
    // Six frames are about half of the rise. The ratio 0.3 / 0.08 = 3.75 shows both axes growing
    // together without fixing the exact moment.
    EXPECT_NEAR(first->getScaleY() / first->getScaleX(), 0.3f / 0.08f, 1e-3);
    testsupport::stepFrames(50);  // 4.05 s: the first one is gone, the other comes
    ASSERT_EQ(glints(lock).size(), 1u);
    EXPECT_NEAR(glints(lock).front()->getPositionX(), 0.39f * 96 - 48, 1e-3);
    EXPECT_NEAR(glints(lock).front()->getPositionY(), 0.78f * 112 - 56, 1e-3);
    EXPECT_TRUE(glints(still).empty());

    lock->open(nullptr);
    // Stops at 59 frames because an opened lock removes itself at about 60, and this test holds
    // only a raw pointer to it.
    for (int frame = 0; frame < 59; ++frame) {
        testsupport::stepFrames(1);
        EXPECT_LE(glints(lock).size(), 1u);
    }
    EXPECT_TRUE(glints(still).empty());
}

TEST_F(MenuLockTest, OpeningShakesBurstsAndRunsTheCallbackBeforeInputComesBack) {
    // The reference keeps the lock alive after it leaves the scene, so its parent can still be
    // read at the end.
    engine::RefPtr<MenuLock> lock(addLock(true));
    const int before = navigation()->inputBlockCount;
    int calls = 0;
    lock->open([&] {
        ++calls;
        EXPECT_FALSE(navigation()->isUserInteractionEnabled());
        EXPECT_EQ(navigation()->inputBlockCount, before + 1);
        EXPECT_EQ(lock->getParent(), scene);
    });
    // Adding 100 makes an accepted second call visible, since the final count would no longer be
    // 1.
    lock->open([&] { calls += 100; });  // refused: already opening
    EXPECT_TRUE(lock->isOpened());
    EXPECT_TRUE(lock->isBlockingInput());
    EXPECT_FALSE(navigation()->isUserInteractionEnabled());
    EXPECT_EQ(playedSounds(), std::vector<std::string>{MenuLock::SHAKE_SOUND});

    testsupport::stepFrames(15);
    EXPECT_NE(lock->getLock()->getPosition(), engine::Vec2::ZERO) << "shaking";
    testsupport::stepFrames(16);  // past 0.5 s: burst open
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{MenuLock::SHAKE_SOUND, MenuLock::OPEN_SOUND}));
    EXPECT_EQ(lock->getLock()->getPosition(), engine::Vec2::ZERO) << "the shake left no offset";
    EXPECT_EQ(lock->getLock()->getSpriteFrameName(), MenuLock::OPENED_FRAME);
    EXPECT_GT(lock->getLock()->getScale(), 1);
    testsupport::stepFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lock->getParent(), nullptr);
    EXPECT_EQ(navigation()->inputBlockCount, before);
    EXPECT_TRUE(navigation()->isUserInteractionEnabled());
    EXPECT_EQ(playedSounds().size(), 2u);
}

TEST_F(MenuLockTest, LockRemovedMidAnimationGivesTheInputBlockBack) {
    enum class Removal { Cleanup, NoCleanup, Parent, Scene };
    const struct {
        Removal how;
        int afterFrames;
        int earlierBlocks;  // held by others all along
    } rows[] = {
        {Removal::Cleanup, 0, 0},    {Removal::Cleanup, 10, 0}, {Removal::Cleanup, 45, 1},
        {Removal::NoCleanup, 20, 0}, {Removal::Parent, 40, 2},  {Removal::Scene, 10, 0},
    };
    for (const auto& row : rows) {
        for (int i = 0; i < row.earlierBlocks; ++i) navigation()->disableUserInteraction();
        const int before = navigation()->inputBlockCount;
        engine::RefPtr<engine::Node> holder(engine::Node::create());
        scene->addChild(holder.get());
        // Both references outlive the checks below, so the block has to come back on removal
        // itself and not through the lock's destruction.
        engine::RefPtr<MenuLock> lock(addLock(true, holder.get()));
        bool called = false;
        lock->open([&] { called = true; });
        EXPECT_EQ(navigation()->inputBlockCount, before + 1);
        testsupport::stepFrames(row.afterFrames);
        switch (row.how) {
            case Removal::Cleanup:
                lock->removeFromParent();
                break;
            case Removal::NoCleanup:
                lock->removeFromParentAndCleanup(false);
                break;
            case Removal::Parent:
                holder->removeFromParent();
                break;
            case Removal::Scene:
                scene = testsupport::runEmptyScene();
                break;
        }
        // 1.5 s is longer than the whole opening, so a callback that was still pending would have
        // run by now.
        testsupport::stepFrames(90);
        EXPECT_FALSE(called) << row.afterFrames;
        EXPECT_EQ(navigation()->inputBlockCount, before) << row.afterFrames;
        // Input stays disabled while others hold blocks: the row with 2 earlier blocks goes 2, 3,
        // 2 and reaches 0 only through the loop below.
        EXPECT_EQ(navigation()->isUserInteractionEnabled(), before == 0) << row.afterFrames;
        for (int i = 0; i < row.earlierBlocks; ++i) navigation()->enableUserInteraction();
        if (holder->getParent()) holder->removeFromParent();
    }
    EXPECT_EQ(navigation()->inputBlockCount, 0);
}

TEST_F(MenuLockTest, CallbackThatRemovesTheLockStillGivesTheBlockBackOnce) {
    navigation()->disableUserInteraction();
    MenuLock* lock = addLock(false);
    // The callback removes the lock while its own block is still held, so the removal and the end
    // of the opening could both release it. The block taken beforehand shows the difference: 2
    // falls to 1, whereas a double release would reach 0.
    lock->open([&] { lock->removeFromParent(); });
    testsupport::stepFrames(61);
    EXPECT_EQ(navigation()->inputBlockCount, 1);
    navigation()->enableUserInteraction();
}

}  // namespace
}  // namespace morvane

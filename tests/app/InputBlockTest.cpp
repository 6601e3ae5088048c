/*
 * Checks that an input block adds itself to the shared count once, however often it is held, and
 * takes itself off once, by release or by its destructor.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/InputBlock.h"
#include "app/NavigationManager.h"

namespace morvane {
namespace {

int blocks() { return NavigationManager::getInstance()->inputBlockCount; }

TEST(InputBlockTest, HoldsAndGivesBackOnceEach) {
    const int before = blocks();
    {
        InputBlock block;
        block.hold();
        block.hold();
        EXPECT_TRUE(block.isHeld());
        EXPECT_EQ(blocks(), before + 1);
        EXPECT_FALSE(NavigationManager::getInstance()->isUserInteractionEnabled());
        block.release();
        block.release();
        EXPECT_EQ(blocks(), before);
        // Held again and not released, so the end of the scope has to give the block back.
        block.hold();
    }
    EXPECT_EQ(blocks(), before) << "given back when the holder dies";
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
}

TEST(InputBlockTest, OthersBlocksOutliveOneHolder) {
    NavigationManager::getInstance()->disableUserInteraction();
    auto block = std::make_unique<InputBlock>();
    block->hold();
    block.reset();
    // The count went from 1 to 2 and back to 1: the holder takes away its own block and leaves the
    // one made directly.
    EXPECT_EQ(blocks(), 1);
    EXPECT_FALSE(NavigationManager::getInstance()->isUserInteractionEnabled());
    NavigationManager::getInstance()->enableUserInteraction();
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
}

}  // namespace
}  // namespace morvane

/*
 * Drives a Fruit through its split pieces in an EnemyArena, first stepping one piece by hand
 * against a ground at 100, then running the whole show to check its callback and where the pieces
 * end up.
 */
#include <gtest/gtest.h>

#include "characters/Fruit.h"
#include "run/FXLayer.h"
#include "tests/support/EnemyArena.h"

using morvane::Fruit;
using testsupport::EnemyArena;

TEST(FruitTest, APieceBouncesWithNinetyPerCentAcrossAndTwentyUpReversed) {
    EnemyArena arena;
    Fruit* fruit = Fruit::create(arena.layer()->getBackFXLayer(), 100.0f);
    ASSERT_NE(fruit, nullptr);
    arena.layer()->getFrontFXLayer()->addNonUpdatableChild(fruit);
    auto* piece = dynamic_cast<Fruit::Chunk*>(fruit->getChildren().at(0));
    const float half = 0.5f * std::min(piece->getContentSize().width, piece->getContentSize().height);
    fruit->setPosition(0.0f, 0.0f);
    // One unit above the resting height, so this single step takes the piece into the ground and
    // forces the bounce.
    piece->setPosition(300.0f, 100.0f + half + 1.0f);
    piece->setLinearVelocity({2.0f, -5.0f});
    piece->step(0.1f, 100.0f);
    EXPECT_FLOAT_EQ(fruit->convertToWorldSpace(piece->getPosition()).y, 100.0f + half) << "never below the ground";
    EXPECT_FLOAT_EQ(piece->getLinearVelocity().x, 1.8f);
    // The fall gains 0.8 during the step before it is reversed: -5 becomes -5.8, which leaves as
    // 0.2 * 5.8 = 1.16 upward.
    EXPECT_FLOAT_EQ(piece->getLinearVelocity().y, 0.2f * (5.0f + 0.8f));
}

TEST(FruitTest, TheShowEndsOnceASecondAfterTheSplitAndThePiecesStayAboveTheGround) {
    EnemyArena arena;
    Fruit* fruit = Fruit::create(arena.layer()->getBackFXLayer(), 90.0f);
    arena.layer()->getFrontFXLayer()->addNonUpdatableChild(fruit);
    int done = 0;
    fruit->startAnimation({300.0f, 200.0f}, [&done] { ++done; });
    // At 60 frames a second 2.5 s is 150 frames, so checks after 148 and 151 bracket the callback.
    arena.run(148);
    EXPECT_EQ(done, 0) << "1.5 s of flight and 1 s after the split";
    arena.run(3);
    EXPECT_EQ(done, 1);
    // Two more seconds would expose a repeated callback.
    arena.run(120);
    EXPECT_EQ(done, 1);
    for (engine::Node* piece : fruit->getChildren())
        EXPECT_GE(fruit->convertToWorldSpace(piece->getPosition()).y, 90.0f) << "pieces bounce on the ground";
    // Inputs beyond either end still give exactly 1 or 0.
    EXPECT_EQ(Fruit::shadowShare(-10.0f, 100.0f), 1.0f);
    EXPECT_EQ(Fruit::shadowShare(500.0f, 100.0f), 0.0f);
}

#include <gtest/gtest.h>

#include "data/Card.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "meta/CardNode.h"

namespace morvane {
namespace {

TEST(CardNodeTest, KeepsItsCardAliveWhileShowingIt) {
    engine::RefPtr<Card> card(Card::createDefault(Card::CHARACTER_C1_01));
    engine::AutoreleasePool::getInstance()->clear();
    const unsigned before = card->getReferenceCount();
    engine::RefPtr<CardNode> node(CardNode::create(card.get(), CardNode::NO_NAME_PLATE));
    ASSERT_NE(node.get(), nullptr);
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(card->getReferenceCount(), before + 1);
    EXPECT_EQ(node->getCard(), card.get());
    EXPECT_EQ(node->getShowInfo(), CardNode::NO_NAME_PLATE);
    EXPECT_EQ(node->getOwnerId(), 0);
    node.reset();
    EXPECT_EQ(card->getReferenceCount(), before);
}

TEST(CardNodeTest, NoCardNoNode) { EXPECT_EQ(CardNode::create(nullptr, CardNode::FULL), nullptr); }

}  // namespace
}  // namespace morvane

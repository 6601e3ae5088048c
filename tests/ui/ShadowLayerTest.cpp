/*
 * Checks how shadows on the ground follow the nodes that cast them. A node is registered with the
 * layer, and update() then sets the position, scale, opacity and visibility of its shadow from the
 * node's place and the ground height below it. Changes to a node therefore show after the next
 * update(). The fixture supplies a ground with an edge at x = 500.
 */
#include <gtest/gtest.h>

#include "app/ScreenMetrics.h"
#include "app/Utilities.h"
#include "run/CollisionNode.h"
#include "tests/support/SceneryTest.h"
#include "ui/ShadowLayer.h"

namespace morvane {
namespace {

class ShadowLayerTest : public testsupport::SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        shadows = ShadowLayer::create();
        holder->addChild(shadows);
        // Ground at 100 up to x = 500, a gap beyond.
        shadows->setGroundHeight([](float x) { return x <= 500 ? 100.0f : -768.0f; });
    }
    CollisionNode* entity(float x, float heightInMetres) {
        CollisionNode* node = CollisionNode::create();
        holder->addChild(node);
        shadows->addShadowForCollisionNode(node);
        engine::Sprite* shadow = shadows->getShadows().at(shadows->getShadows().size() - 1);
        // Heights are measured from where the shadow sits, just under the ground line.
        const float sunk = 100 - 0.2f * Utilities::quickBoundingBox(shadow).size.height;
        node->setPosition(x, sunk + heightInMetres * getPTMRatio());
        return node;
    }
    engine::Sprite* shadowOf(CollisionNode* node) {
        for (engine::Sprite* shadow : shadows->getShadows())
            if (shadow->getUserObject() == node) return shadow;
        return nullptr;
    }
    ShadowLayer* shadows = nullptr;
};

TEST_F(ShadowLayerTest, ShadowsShrinkAndFadeAsTheirNodeRises) {
    // Over 20 metres the scale falls from 0.6 to 0.2 and the opacity from 255 to 0, so 10 metres
    // give 0.4 and 127. Higher nodes keep the end values. At 5 metres below the ground nothing
    // changes yet; at 12 the shadow is gone.
    const struct {
        float metres;
        float scale;
        int opacity;
    } heights[] = {{0, 0.6f, 255}, {10, 0.4f, 127}, {20, 0.2f, 0}, {25, 0.2f, 0}, {-5, 0.6f, 255}, {-12, 0.2f, 0}};
    for (const auto& h : heights) {
        CollisionNode* node = entity(200, h.metres);
        node->setShadowScale(1.5f);
        node->setShadowColor(engine::Color3B(35, 20, 15));
        shadows->update(0);
        engine::Sprite* shadow = shadowOf(node);
        // For the node far below the ground its own shadow scale of 1.5 is not applied.
        const float k = h.metres <= -10 ? 1.0f : 1.5f;
        EXPECT_NEAR(shadow->getScale(), h.scale * k, 1e-3) << h.metres;
        EXPECT_EQ(shadow->getOpacity(), h.opacity) << h.metres;
        EXPECT_EQ(shadow->getColor(), engine::Color3B(35, 20, 15));
        EXPECT_FLOAT_EQ(shadow->getPositionX(), 200);
        shadows->removeShadowForCollisionNode(node);
        node->removeFromParent();
    }
}

TEST_F(ShadowLayerTest, GapsHideAndEdgesHalveTheShadow) {
    // The node at 490 still has ground below it but is ten points from the gap, which halves 255
    // to 127.
    CollisionNode* overGap = entity(600, 0);
    CollisionNode* atEdge = entity(490, 0);
    CollisionNode* inland = entity(100, 0);
    shadows->update(0);
    EXPECT_EQ(shadowOf(overGap)->getOpacity(), 0);
    EXPECT_EQ(shadowOf(atEdge)->getOpacity(), 127);
    EXPECT_EQ(shadowOf(inland)->getOpacity(), 255);
}

TEST_F(ShadowLayerTest, DetachedOrHiddenNodesHaveHiddenShadowsAndLostNodesLoseThem) {
    CollisionNode* hidden = entity(100, 0);
    hidden->setVisible(false);
    engine::RefPtr<CollisionNode> detached(entity(150, 0));
    detached->removeFromParent();
    shadows->update(0);
    EXPECT_FALSE(shadowOf(hidden)->isVisible());
    EXPECT_FALSE(shadowOf(detached.get())->isVisible());

    shadows->addShadowForCollisionNode(hidden);
    EXPECT_EQ(shadows->getShadows().size(), 2u) << "one shadow per node";
    shadows->removeShadowForCollisionNode(CollisionNode::create());
    EXPECT_EQ(shadows->getShadows().size(), 2u);

    // With the test's reference gone and the pool emptied, the shadow is the last to hold the
    // node. The update has to notice this, or the pair would keep each other's place for good.
    detached = nullptr;
    testsupport::stepFrames(1);  // the autorelease pool lets go too
    shadows->update(0);
    EXPECT_EQ(shadows->getShadows().size(), 1u) << "a shadow that is its node's last holder goes";
    EXPECT_EQ(shadows->getChildrenCount(), 1u);
    EXPECT_EQ(shadows->getActionLayer(), holder);
}

}  // namespace
}  // namespace morvane

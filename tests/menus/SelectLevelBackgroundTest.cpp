/*
 * Builds the level map's backdrop for each world from the bundled pictures and checks the
 * resulting nodes: layer counts, dust particles, the texture pass and the drifting clouds. SetUp
 * loads the textures and hangs a sized reference node in an empty scene; build then creates a
 * backdrop from that node and attaches it there, so stepped frames reach it. The expected counts
 * and picture names follow each world's layout and have to change with it.
 */
#include <gtest/gtest.h>

#include "app/GraphicsManager.h"
#include "engine/base/SafeFormat.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "menus/SelectLevelBackground.h"
#include "tests/support/BundledGame.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ParticlesCache.h"

namespace morvane {
namespace {

class SelectLevelBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the preloading below, which needs the bundled files to load from.
        testsupport::useBundledGame();
        GraphicsManager* graphics = GraphicsManager::getInstance();
        graphics->preloadResources(ResourcesManager::MENU, true);
        for (int world = 1; world <= SelectLevelBackdrops::WORLD_COUNT; ++world) {
            // The format pads the number to two digits, so world 3 asks for texture_stage_03.
            graphics->preloadTexture(engine::SafeFormat::format("texture_stage_%.2d", {engine::FormatArg(world)}, ""),
                                     false);
        }
        scene = testsupport::runEmptyScene();
        reference = engine::Node::create();
        reference->setContentSize(engine::Size(900, 600));
        scene->addChild(reference);
    }

    // A failed creation is returned as null for the caller to check. Backdrops built earlier in
    // the same test stay attached to the reference node, so a loop over the worlds piles them up.
    SelectLevelBackground* build(int world) {
        SelectLevelBackground* backdrop = SelectLevelBackground::create(reference, world);
        if (backdrop) reference->addChild(backdrop);
        return backdrop;
    }

    engine::Scene* scene = nullptr;
    engine::Node* reference = nullptr;
};

TEST_F(SelectLevelBackgroundTest, EachWorldLaysItsLayersInsideItsBasePicture) {
    // Pictures, copies, clouds and particle systems inside the clipping, by world.
    const size_t layers[] = {24, 30, 26, 77, 25, 18, 29, 87};
    testsupport::LogCapture log;
    for (int world = 1; world <= SelectLevelBackdrops::WORLD_COUNT; ++world) {
        SelectLevelBackground* backdrop = build(world);
        ASSERT_NE(backdrop, nullptr) << world;
        // Worlds count from 1 and the table from 0, so world 4 is compared with layers[3], which
        // is 77.
        EXPECT_EQ(backdrop->getClipper()->getChildrenCount(), layers[world - 1]) << "world " << world;
        EXPECT_EQ(backdrop->getBase()->getBoundingBox().size,
                  backdrop->getRenderTexture()->getSprite()->getContentSize());
    }
    // The counts alone do not tell whether each picture was found, so the log is searched for
    // failed lookups too.
    EXPECT_EQ(log.count("no sprite frame"), 0u);
    EXPECT_EQ(log.count("cannot read"), 0u);
    EXPECT_EQ(build(9)->getClipper()->getChildrenCount(), 0u) << "another world shows its base picture only";
}

TEST_F(SelectLevelBackgroundTest, WorldSixsDustGrowsOverTheClippedPictureAtHalfItsParticles) {
    SelectLevelBackground* backdrop = build(6);
    std::vector<engine::ParticleSystem*> dust;
    // The dust is looked for among the backdrop's own children, not inside the clipper, because it
    // lies over the clipped picture.
    for (engine::Node* child : backdrop->getChildren()) {
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) dust.push_back(system);
    }
    ASSERT_EQ(dust.size(), 4u);
    // An untouched system from the same file supplies the values that the scaled ones are measured
    // against.
    engine::ParticleSystem* fresh = ParticlesCache::getInstance()->getParticlesWithName("particles_dust.plist");
    ASSERT_NE(fresh, nullptr);
    // The cubes of 1/4, 2/4, 3/4 and 1: for example 0.75 * 0.75 * 0.75 = 0.421875. The opacity
    // therefore rises slowly at first and steeply towards the last system.
    const float factors[] = {0.015625f, 0.125f, 0.421875f, 1.0f};
    for (size_t i = 0; i < dust.size(); ++i) {
        EXPECT_FLOAT_EQ(dust[i]->getStartColor().a, fresh->getStartColor().a * factors[i]) << i;
        // Integer division rounds down, so an odd total such as 101 would give 50.
        EXPECT_EQ(dust[i]->getTotalParticles(), fresh->getTotalParticles() / 2);
        EXPECT_EQ(dust[i]->getPositionType(), engine::ParticleSystem::PositionType::GROUPED);
    }
}

TEST_F(SelectLevelBackgroundTest, AHiddenBackdropSkipsItsTexturePass) {
    SelectLevelBackground* backdrop = build(1);
    testsupport::stepFrames(1);
    // Taken after one visible frame as the mark to compare with; the three hidden frames below
    // must not raise it.
    const uint64_t passes = backdrop->getRenderTexture()->getPassCount();
    EXPECT_GE(passes, 1u);
    const engine::ProgramState* state = backdrop->getRenderTexture()->getSprite()->getProgramState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getUniformVec4("u_thresholds"), engine::Vec4(0.05f, 0.95f, 0.4f, 0.9f));
    backdrop->setVisible(false);
    testsupport::stepFrames(3);
    EXPECT_EQ(backdrop->getRenderTexture()->getPassCount(), passes);
}

TEST_F(SelectLevelBackgroundTest, ACloudPastTheLeftEdgeComesBackBeyondTheRight) {
    SelectLevelBackground* backdrop = build(1);
    ASSERT_EQ(backdrop->getClouds().size(), 3u);
    engine::Sprite* cloud = backdrop->getClouds().front();
    engine::Sprite* base = backdrop->getBase();
    // Positions refer to the middle of a picture, so half a width leads from there to its edge.
    const float half = cloud->getBoundingBox().size.width * 0.5f;
    const float left = base->getPositionX() - base->getBoundingBox().size.width * 0.5f;
    const float right = base->getPositionX() + base->getBoundingBox().size.width * 0.5f;
    // Leaves the cloud's right edge 0.01 inside the base's left edge. With left at 0 and half at
    // 50, the middle is at -49.99 and the right edge at 0.01, so the next bit of drift takes it
    // out. It must then reappear with its left edge at the base's right edge; the tolerance of 1
    // covers the drift since.
    cloud->setPositionX(left - half + 0.01f);
    testsupport::stepFrames(2);
    EXPECT_NEAR(cloud->getPositionX(), right + half, 1.0f) << "then drifts on at its few points a second";
}

}  // namespace
}  // namespace morvane

namespace morvane {
namespace {

// Counts matching sprites at any depth below root, but not root itself. The recursion also enters
// children that are not sprites or do not match, since a wanted picture may hang beneath them.
size_t childrenNamed(engine::Node* root, const std::string& frame) {
    size_t found = 0;
    for (engine::Node* child : root->getChildren()) {
        auto* picture = dynamic_cast<engine::Sprite*>(child);
        if (picture && picture->getSpriteFrameName() == frame) ++found;
        found += childrenNamed(child, frame);
    }
    return found;
}

// Some pictures are children of other pictures, so they are searched for by name through the whole
// tree. The expected number is how often each frame occurs, for instance twice for the frame
// ending in 10_05 in world 8.
TEST_F(SelectLevelBackgroundTest, PicturesLaidOnPicturesAndWorldEightsGates) {
    SelectLevelBackground* second = build(2);
    EXPECT_EQ(childrenNamed(second->getClipper(), "stage02_layer10_03.png"), 1u);
    EXPECT_EQ(childrenNamed(second->getClipper(), "stage02_layer08_03.png"), 1u);
    SelectLevelBackground* eighth = build(8);
    EXPECT_EQ(childrenNamed(eighth->getClipper(), "stage08_layer10_05.png"), 2u);
    EXPECT_EQ(childrenNamed(eighth->getClipper(), "stage08_layer10_06.png"), 1u);
    EXPECT_EQ(childrenNamed(eighth->getClipper(), "stage08_layer10_07.png"), 1u);
    EXPECT_EQ(childrenNamed(eighth->getClipper(), "stage08_layer10_09.png"), 2u);
}

}  // namespace
}  // namespace morvane

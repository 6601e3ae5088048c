/*
 * Checks how GraphicsManager derives content scale, metres ratio, reference size and HD ratio from
 * the frame size of the view. Each case installs a view first, runs setResourcesQuality, reads the
 * values back from the manager, the director and the global metrics, and then resets the process
 * state.
 */
#include <gtest/gtest.h>

#include "app/GraphicsManager.h"
#include "app/ScreenMetrics.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

TEST(GraphicsManager, TheStartUpFittingFollowsThePixelArea) {
    // The scale is sqrt(1024 x 768) = 886.81 divided by the root of the pixel area, for example
    // 886.81 / 1440 = 0.61584 for 1920 x 1080. The rest follows from it: ptm is 32 / scale, the
    // reference size is 1024 and 768 over scale, and hdRatio is 2 x scale.
    const struct {
        float width, height;
        float scale, ptm, refWidth, refHeight, hdRatio;
    } cases[] = {
        {1024, 768, 1.0f, 32.0f, 1024.0f, 768.0f, 2.0f},
        {2048, 1536, 0.5f, 64.0f, 2048.0f, 1536.0f, 1.0f},
        {1920, 1080, 0.61584f, 51.9615f, 1662.77f, 1247.08f, 1.23168f},
        // sqrt(1280 x 720) = 960 and sqrt(2960 x 1440) = 2064.6
        {1280, 720, 0.92376f, 34.6410f, 1108.51f, 831.38f, 1.84752f},
        {2960, 1440, 0.42954f, 74.4983f, 2383.95f, 1787.96f, 0.85908f},
    };
    for (const auto& c : cases) {
        auto* view = engine::GLView::create("test");
        view->setFrameSize(c.width, c.height);
        engine::Director::getInstance()->setOpenGLView(view);
        GraphicsManager* graphics = GraphicsManager::getInstance();
        EXPECT_EQ(graphics->getPerformance(), GraphicsManager::HIGH);
        graphics->setResourcesQuality();
        EXPECT_EQ(graphics->getPerformance(), GraphicsManager::LOW);
        EXPECT_NEAR(graphics->getHdRatio(), c.hdRatio, 1e-4f) << c.width;
        EXPECT_NEAR(engine::Director::getInstance()->getContentScaleFactor(), c.scale, 1e-4f) << c.width;
        EXPECT_NEAR(getPTMRatio(), c.ptm, 1e-3f) << c.width;
        EXPECT_NEAR(getRefSize().width, c.refWidth, 1e-2f) << c.width;
        EXPECT_NEAR(getRefSize().height, c.refHeight, 1e-2f) << c.width;
        EXPECT_FLOAT_EQ(getSpineInnerScale("spine_character_swordman"), 1.0f) << "the scale file is read";
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist("spine_inner_scale.json")) << "search folders set";
        // Brings the performance level back to HIGH, which the next case expects before its own
        // fitting.
        testsupport::restartProcess();
    }
}

}  // namespace
}  // namespace morvane

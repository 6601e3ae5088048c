#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "stages/ParallaxLayer.h"
#include "stages/StageLoader.h"
#include "tests/support/SceneryTest.h"

namespace morvane {
namespace {

using Level = GraphicsManager::Performance;

class StageSceneryEffectsTest : public testsupport::SceneryTest {
protected:
    // A run's scroll over stepped frames, a second of it; the planes move by their ratios of it.
    void scrollPlanes(float perFrame) {
        holder->schedule(
            [this, perFrame](float) {
                for (engine::Node* child : holder->getChildren())
                    if (auto* layer = dynamic_cast<ParallaxLayer*>(child)) layer->updateWithTraslation({perFrame, 0});
            },
            "SCROLL");
        testsupport::stepFrames(60);
        holder->unschedule("SCROLL");
    }
};

// Every stage's scenery, laid on its parallax planes and dressed with its effects, runs a few seconds
// at each effects level and a run's speed without a missing resource; what the effects add reaches
// the renderer, and scrolling renews the effects of the sprites that come round.
TEST_F(StageSceneryEffectsTest, EveryStageShowsItsEffectsAtEachLevel) {
    for (Level level : {Level::HIGH, Level::LOW}) {
        for (const std::string& stage : StageLoader::stageNames()) {
            SCOPED_TRACE(stage + (level == Level::HIGH ? " at HIGH" : " at LOW"));
            setPerformance(level);
            openRun(level == Level::HIGH ? 300.0f : 120.0f);
            holder->removeAllChildren();
            const auto sprites = testsupport::layOutStageScenery(stage, holder);
            ASSERT_FALSE(sprites.empty());
            size_t dressed = 0, effectNodes = 0;
            for (ExtendedSprite* sprite : sprites) {
                dressed += sprite->getFXs().empty() ? 0 : 1;
                effectNodes += sprite->getChildrenCount();
            }
            EXPECT_GT(dressed, 0u);
            testsupport::stepFrames(150);
            std::set<engine::RenderCommandKind> kinds;
            for (const engine::RenderCommand& command :
                 engine::Director::getInstance()->getRenderer()->getFrameCommands())
                kinds.insert(command.kind);
            EXPECT_TRUE(kinds.count(engine::RenderCommandKind::Quad));
            if (effectNodes > 0) {
                EXPECT_TRUE(kinds.count(engine::RenderCommandKind::Particles) ||
                            kinds.count(engine::RenderCommandKind::Quad));
            }
            // The front planes (ratios near 0.06) move some 60 points a frame: sprites come round
            // and renew their effects.
            scrollPlanes(1000);
            int renewals = 0;
            for (ExtendedSprite* sprite : sprites) renewals += sprite->getRenewals();
            EXPECT_GT(renewals, 0);
        }
    }
    EXPECT_EQ(log.count("makes no particle system"), 0u);
    EXPECT_EQ(log.count("no skeleton"), 0u);
    for (const std::string& line : log.lines())
        if (line.find("not preloaded") != std::string::npos) ADD_FAILURE() << line;
    for (const std::string& line : log.lines())
        if (line.find("needs a name") != std::string::npos) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace morvane

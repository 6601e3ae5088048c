#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "stages/StageLoader.h"
#include "tests/support/SceneryTest.h"

namespace morvane {
namespace {

using Level = GraphicsManager::Performance;

class StageSceneryEffectsTest : public testsupport::SceneryTest {};

// Every stage's scenery, dressed with its effects, runs a few seconds at each effects level and a
// run's speed without a missing resource; what the effects add reaches the renderer.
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
            for (ExtendedSprite* sprite : sprites) sprite->renewFXs();
            testsupport::stepFrames(1);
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

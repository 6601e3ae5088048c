#pragma once
#include <string>

#include "app/GraphicsManager.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneryFixture.h"
#include "tests/support/UiTest.h"
#include "ui/ExtendedSprite.h"
#include "ui/RunSpeed.h"

namespace testsupport {

// A running scene with a window-sized holder and the scenery's resources loaded; no run is open
// until `openRun` registers its speed.
class SceneryTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        preloadSceneryResources();
        scene = runEmptyScene();
        holder = engine::Node::create();
        scene->addChild(holder);
        holder->setContentSize(engine::Director::getInstance()->getWinSize());
    }

    static void openRun(float speed) {
        morvane::RunSpeed::setReader([speed] { return speed; });
    }
    static void setPerformance(morvane::GraphicsManager::Performance level) {
        morvane::GraphicsManager::getInstance()->setPerformance(level);
    }

    // A scenery sprite of `frame` at the holder's centre, named after its frame as the layers name it.
    morvane::ExtendedSprite* sceneSprite(const std::string& frame = "stage08_layer10_01.png") {
        morvane::ExtendedSprite* sprite = morvane::ExtendedSprite::createWithSpriteFrameName(frame);
        sprite->setName(frame);
        holder->addChild(sprite);
        sprite->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        return sprite;
    }

    engine::Scene* scene = nullptr;
    engine::Node* holder = nullptr;
};

}  // namespace testsupport

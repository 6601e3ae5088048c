#pragma once
#include <string>

#include "app/GraphicsManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "run/GameScene.h"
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

    // A run scene loaded (not shown: the effects only ask whether one is open) and a speed reader
    // standing in for its run state.
    void openRun(float speed) {
        if (!run) {
            run = morvane::GameScene::create();
            run->load();
        }
        morvane::RunSpeed::setReader([speed] { return speed; });
    }
    void openRun(morvane::RunSpeed::Reader reader) {
        openRun(0.0f);
        morvane::RunSpeed::setReader(std::move(reader));
    }
    void closeRun() {
        morvane::RunSpeed::setReader(nullptr);
        if (!run) return;
        engine::Ref* scene = run.get();
        run = nullptr;
        // The run scene goes (and with it the open run) once the frame's pool lets go of it.
        if (scene) engine::AutoreleasePool::getInstance()->clear();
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
    engine::RefPtr<morvane::GameScene> run;
};

}  // namespace testsupport

/*
 * Saves the game to the cloud and follows the mark that shows how it went: a sprite that appears
 * on the scene at once, changes its frame when the answer arrives and then removes itself. The
 * fixture's scripted game services decide whether the save succeeds.
 */
#include <gtest/gtest.h>

#include "app/ResourcesManager.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "gamekit/GameServices.h"
#include "tests/support/CloudSaveFixture.h"
#include "tests/support/UiScene.h"
#include "ui/CloudSaveMark.h"

namespace morvane {
namespace {

class CloudSaveMarkTest : public testsupport::CloudSaveFixture {
protected:
    void SetUp() override {
        CloudSaveFixture::SetUp();
        ResourcesManager::loadSearchPaths(true);
        scene = testsupport::runUiScene({"texture_cloud.plist"});
    }

    engine::Scene* scene = nullptr;
};

TEST_F(CloudSaveMarkTest, NotSignedInSavesNothingAndShowsNothing) {
    // Null tells the caller that no save was started, and the stored bytes stay empty after
    // everything has settled.
    EXPECT_EQ(CloudSaveMark::saveWithMark(scene), nullptr);
    settle();
    EXPECT_TRUE(savedBytes().empty());
}

TEST_F(CloudSaveMarkTest, TheMarkGrowsInThenShowsTheAnswerAndGoes) {
    struct Case {
        const char* name;
        bool fails;
        const char* answerFrame;
    };
    for (const Case& c :
         {Case{"saved", false, CloudSaveMark::OK_FRAME}, Case{"failed", true, CloudSaveMark::FAIL_FRAME}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(signIn(), std::optional<bool>(true));
        if (c.fails)
            kit()->script(gamekit::GameServices::Request::SaveSavedGame, {gamekit::ScriptedAnswer::Kind::Failure});
        // Earlier content to compare with: it must survive a failed save and be replaced by a
        // successful one.
        putSavedGame("before");
        engine::Sprite* mark = CloudSaveMark::saveWithMark(scene);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getSpriteFrameName(), CloudSaveMark::SAVING_FRAME);
        EXPECT_EQ(mark->getParent(), scene);
        EXPECT_FLOAT_EQ(mark->getScale(), 0.0f);
        // Holds the sprite past its removal from the scene, so that its parent can still be
        // checked.
        engine::RefPtr<engine::Sprite> kept(mark);
        settle();
        EXPECT_EQ(mark->getSpriteFrameName(), c.answerFrame);
        testsupport::stepFrames(120);
        EXPECT_EQ(mark->getParent(), nullptr) << "faded and removed";
        const std::vector<unsigned char> bytes = savedBytes();
        // One comparison serves both cases: the bytes still read "before" exactly when the save
        // was scripted to fail.
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()) == "before", c.fails);
        kit()->script(gamekit::GameServices::Request::SaveSavedGame, {});
    }
}

}  // namespace
}  // namespace morvane

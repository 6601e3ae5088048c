/*
 * Checks how touches and the back key pass through a stack of modals that contains a
 * DummyAndroidPauseLayer. The probe, the pause callbacks and the other modals all write to one
 * journal, so its contents show who answered and in which order. The key is offered to the topmost
 * modal first and goes down until one returns true.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "runscreens/DummyAndroidPauseLayer.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"

namespace morvane {
namespace {

// A modal that answers the back key itself, noting it under its name.
class AnsweringModal : public ModalLayer {
public:
    // The journal is borrowed, not owned, and has to outlive the modal; here it belongs to the
    // fixture. Both fields are set before the init call, whose result decides whether creation
    // succeeded.
    static AnsweringModal* create(std::vector<std::string>* journal, std::string name = "above") {
        return engine::createAutoreleasedWith<AnsweringModal>([&](AnsweringModal* modal) {
            modal->_journal = journal;
            modal->_name = name;
            return modal->initWithType(BARE);
        });
    }
    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override { return 0.0f; }
    void didDismiss(bool) override {}
    bool didTapAndroidBackButton() override {
        _journal->push_back(_name);
        return true;
    }

private:
    std::vector<std::string>* _journal = nullptr;
    std::string _name;
};

class DummyAndroidPauseLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = testsupport::runUiScene({});
        // Lying under the catcher, the probe hears a touch only if the catcher lets it through.
        testsupport::addTouchProbeBeneath(scene, &journal);
        catcher = DummyAndroidPauseLayer::create([this] {
            journal.push_back("pause");
            return true;
        });
        ASSERT_NE(catcher, nullptr);
        catcher->addAsModal(scene);
        testsupport::stepFrames(1);
    }

    engine::Scene* scene = nullptr;
    DummyAndroidPauseLayer* catcher = nullptr;
    std::vector<std::string> journal;
};

TEST_F(DummyAndroidPauseLayerTest, TouchesPassAndTheBackKeyPauses) {
    testsupport::tapAt({500, 400});
    EXPECT_EQ(journal, std::vector<std::string>{"beneath"}) << "the catcher takes no touch";
    EXPECT_EQ(catcher->getModalLayerMenu(), nullptr);

    EXPECT_TRUE(GameApplication::walkBackButton(scene));
    EXPECT_EQ(journal.back(), "pause");
    // Asked directly this time, without the walk, so the journal holds "beneath", "pause" and
    // "pause".
    EXPECT_TRUE(catcher->didTapAndroidBackButton());
    EXPECT_EQ(journal.size(), 3u) << "every back key pauses again; the run decides whether it opens";
}

// A run that cannot pause (its mission card is up) lets the key on to the modal beneath its catcher.
TEST_F(DummyAndroidPauseLayerTest, AKeyTheRunDoesNotTakeGoesOnBeneath) {
    // The stack from the top is now idle, card and the fixture's own catcher. The idle one returns
    // false, the card takes the key, and the lowest is never reached, so "pause" is absent.
    AnsweringModal::create(&journal, "card")->addAsModal(scene);
    DummyAndroidPauseLayer* idle = DummyAndroidPauseLayer::create([this] {
        journal.push_back("not running");
        return false;
    });
    ASSERT_NE(idle, nullptr);
    idle->addAsModal(scene);
    testsupport::stepFrames(1);
    EXPECT_TRUE(GameApplication::walkBackButton(scene));
    EXPECT_EQ(journal, (std::vector<std::string>{"not running", "card"}));
    // This call adds another "not running" to the journal, so it has to follow the comparison
    // above.
    EXPECT_FALSE(idle->didTapAndroidBackButton());
}

TEST_F(DummyAndroidPauseLayerTest, AModalAboveAnswersFirst) {
    AnsweringModal::create(&journal)->addAsModal(scene);
    testsupport::stepFrames(1);
    EXPECT_TRUE(GameApplication::walkBackButton(scene));
    EXPECT_EQ(journal, std::vector<std::string>{"above"}) << "the catcher is not asked";
}

}  // namespace
}  // namespace morvane

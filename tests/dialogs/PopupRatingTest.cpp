/*
 * Opens the rating dialog and its mail variant through the popup fixture and checks what their
 * buttons answer and how their glints and tears come and go. Two recursive helpers search the node
 * tree by sprite frame name, so the tests see only what is attached at that moment. Time moves by
 * stepped frames, 60 to the second, and the counts are chosen to land just past an animation's
 * boundary.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "tests/support/PopupFixture.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class PopupRatingTest : public testsupport::PopupFixture {
protected:
    // Every glint on the popup's content (not those still waiting to start).
    static int glints(engine::Node* node) {
        // The node itself counts before its subtree is added, so the popup can be passed in
        // directly.
        int found = 0;
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->getSpriteFrameName() == "flare_03.png") ++found;
        for (engine::Node* child : node->getChildren()) found += glints(child);
        return found;
    }
    // Depth first, a node before its children: the first match wins, and nullptr means that no
    // attached sprite shows the frame.
    static engine::Sprite* sprite(engine::Node* node, const std::string& frame) {
        auto* found = dynamic_cast<engine::Sprite*>(node);
        if (found && found->getSpriteFrameName() == frame) return found;
        for (engine::Node* child : node->getChildren()) {
            if (engine::Sprite* deeper = sprite(child, frame)) return deeper;
        }
        return nullptr;
    }
};

TEST_F(PopupRatingTest, AnswersByButtonWithoutItsReferenceBackground) {
    Popup* popup = open(request(Popup::RATING));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getDescriptionBackground(), nullptr);
    ASSERT_NE(button(popup, 0), nullptr);
    ASSERT_NE(button(popup, 1), nullptr);
    EXPECT_LT(button(popup, 0)->getPositionX(), button(popup, 1)->getPositionX());
    press(button(popup, 0));
    press(button(popup, 1));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0].choice) << "NOT REALLY";
    EXPECT_TRUE(answers[1].choice) << "YEAH";
}

TEST_F(PopupRatingTest, GlintsComeAndGoOnTheirOwnClocks) {
    Popup* popup = open(request(Popup::RATING), 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(glints(popup), 0);
    // Multiplying before dividing keeps the integer arithmetic exact: 1560 / 10 is 156 frames, and
    // one more steps past the boundary.
    stepFrames(60 * 26 / 10 + 1);  // the quickest picture glint, every 2.6 s
    EXPECT_GE(glints(popup), 1);
    stepFrames(60 * 44 / 10);
    const int many = glints(popup);
    EXPECT_GE(many, 1);
    // 0.7 s is 42 frames, so at 43 the glints counted in `many` have ended and the bound limits
    // the newcomers.
    stepFrames(43);  // each glint is gone 0.7 s after it came
    EXPECT_LT(glints(popup), many + 3);
}

TEST_F(PopupRatingTest, MailDialogsContactButtonAnswersOnceAndCloses) {
    finish = true;
    Popup* popup = open(request(Popup::RATING_MAIL));
    ASSERT_NE(popup, nullptr);
    engine::Sprite* contact = sprite(popup, "modal_contact_button.png");
    ASSERT_NE(contact, nullptr);
    // Taken before the press, because `popup` may dangle once the dialog has closed; the weak
    // reference reads null instead.
    engine::WeakRef<Popup> shown(popup);
    press(contact);
    stepFrames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].choice);
    EXPECT_EQ(answers[0].amount, 0);
    EXPECT_EQ(shown.get(), nullptr);
}

TEST_F(PopupRatingTest, TheSushiCriesATearEveryTwoAndAHalfSeconds) {
    Popup* popup = open(request(Popup::RATING_MAIL), 1);
    ASSERT_NE(popup, nullptr);
    engine::Sprite* sushi = sprite(popup, "rate_sushi.png");
    ASSERT_NE(sushi, nullptr);
    auto tears = [sushi] {
        int found = 0;
        for (engine::Node* child : sushi->getChildren()) {
            auto* drop = dynamic_cast<engine::Sprite*>(child);
            if (drop && drop->getSpriteFrameName() == "rate_sushi_drop.png") ++found;
        }
        return found;
    };
    EXPECT_EQ(tears(), 1) << "the first at once";
    stepFrames(61);
    EXPECT_EQ(tears(), 0) << "gone after a second";
    // 61 + 90 makes 151 frames, one past the 150 of 2.5 s, so the second tear is out.
    stepFrames(90);
    EXPECT_EQ(tears(), 1);
}

}  // namespace
}  // namespace morvane

/*
 * Follows a modal layer through its life: adding it with hooks and intro, taking touches,
 * blurring, showing a title, and dismissing it with a delay, an outro and an input block. The
 * modal and its delegate write their hooks into one shared journal, so their order can be compared
 * as a list of strings. Time advances only by stepped frames, and 0.5 seconds take 30 of them.
 * Several tests remove a modal, or the node that carries it, without a finished dismissal, to
 * check that blocks, blur requests and links are undone on that path too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NavigationManager.h"
#include "dialogs/ModalLayer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/GameLabel.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using Journal = std::vector<std::string>;

// A modal that notes its hooks; its dismissal waits `dismissSeconds`.
class NotingModal : public ModalLayer {
public:
    // The journal and name are set before initWithType(), because note() uses the journal without
    // a null check. The result is autoreleased: a modal that is to be examined after its removal
    // has to be held by a RefPtr.
    static NotingModal* create(Journal* journal, Type type, const std::string& name = "modal") {
        return engine::createAutoreleasedWith<NotingModal>([&](NotingModal* modal) {
            modal->_journal = journal;
            modal->_name = name;
            return modal->initWithType(type);
        });
    }
    void willAddAsModal() override { note("willAddAsModal"); }
    void didAddAsModal() override { note("didAddAsModal"); }
    // The returned seconds are the time the modal waits before its outro or removal starts.
    float willDismiss() override {
        note("willDismiss");
        return dismissSeconds;
    }
    // Copies the content's position and scale at the moment of the hook, so a test can compare
    // where the outro ended after the modal has left the scene.
    void didDismiss(bool flag) override {
        note(flag ? "didDismiss(true)" : "didDismiss(false)");
        contentAtDismissal = getContentLayer()->getPosition();
        scaleAtDismissal = getContentLayer()->getScale();
    }

    float dismissSeconds = 0.5f;
    engine::Vec2 contentAtDismissal;
    // The outros end at scale 0 or 1, so -1 shows that didDismiss() never ran.
    float scaleAtDismissal = -1.0f;

private:
    // The name in front tells several modals in one journal apart.
    void note(const std::string& what) { _journal->push_back(_name + "." + what); }
    Journal* _journal = nullptr;
    std::string _name;
};

// Notes the same four hooks from the delegate's side. It writes no modal name, and only the
// fixture's own modal has it attached; modals that a test creates itself leave just their own
// entries.
class NotingDelegate : public ModalLayer::Delegate {
public:
    explicit NotingDelegate(Journal* journal) : _journal(journal) {}
    void willAddAsModal(ModalLayer*) override { _journal->push_back("delegate.willAddAsModal"); }
    void didAddAsModal(ModalLayer*) override { _journal->push_back("delegate.didAddAsModal"); }
    void willDismiss(ModalLayer*) override { _journal->push_back("delegate.willDismiss"); }
    void didDismiss(ModalLayer*, bool flag) override {
        _journal->push_back(flag ? "delegate.didDismiss(true)" : "delegate.didDismiss(false)");
    }

private:
    Journal* _journal;
};

class ModalLayerTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The sprite sheet has to be loaded before framed modals are created, because their frames
        // are looked up by sprite frame name.
        scene = testsupport::runUiScene({"texture_modal.plist"});
        modal = NotingModal::create(&journal, ModalLayer::BARE);
        ASSERT_NE(modal, nullptr);
        modal->setDelegate(&delegate);
    }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    static int inputBlocks() { return NavigationManager::getInstance()->inputBlockCount; }

    Journal journal;
    NotingDelegate delegate{&journal};
    engine::Scene* scene = nullptr;
    // A plain pointer that does not keep the modal alive. Once added, the modal lives through its
    // parent, so tests that read it after a removal take a RefPtr first.
    NotingModal* modal = nullptr;
};

// The content root is the modal's only direct child, and addChild() passes nodes on to the content
// layer inside it, so intro, outro and blur can treat the content as one. Without a frame,
// getFrameNode() returns the modal itself. The blur textures have an eighth of the size on each
// side, 1024 x 768 becoming 128 x 96, and only the pass texture has a depth-stencil buffer.
TEST_F(ModalLayerTest, ABareModalForwardsItsChildrenAndKeepsEighthSizeBlurTextures) {
    EXPECT_EQ(modal->getContentSize(), engine::Size(1024, 768));
    ASSERT_EQ(modal->getChildrenCount(), 1u);
    EXPECT_EQ(modal->getChildren().at(0), modal->getContentRoot());
    EXPECT_EQ(modal->getContentLayer()->getParent(), modal->getContentRoot());
    engine::Node* child = engine::Node::create();
    modal->addChild(child, 4, 9);
    EXPECT_EQ(child->getParent(), modal->getContentLayer());
    EXPECT_EQ(modal->getFrameNode(), modal);
    for (engine::RenderTexture* texture : {modal->getBlurPassTexture(), modal->getBlurOutputTexture()}) {
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getSprite()->getContentSize(), engine::Size(128, 96));
        EXPECT_EQ(texture->getSprite()->getAnchorPoint(), engine::Vec2::ZERO);
    }
    EXPECT_EQ(modal->getBlurPassTexture()->getDepthStencilFormat(), engine::gl::DEPTH24_STENCIL8);
    EXPECT_EQ(modal->getBlurOutputTexture()->getDepthStencilFormat(), 0u);
    EXPECT_EQ(modal->getIntroDuration(), 0.0f);
    EXPECT_TRUE(modal->isIntroAnimationEnabled());
    EXPECT_TRUE(modal->isDismissAnimationEnabled());
    EXPECT_FALSE(modal->isDismissing());
    EXPECT_EQ(modal->getModalLayerMenu(), nullptr);
    EXPECT_TRUE(modal->getTouchListener()->isSwallowTouches());
}

// The corner frame consists of four sprites that share one position, 43 % up the screen, at scale
// 2; the first of them is the frame node. The popup frame is a single sprite at the centre. Both
// lie in the content layer, so they move and scale with the content.
TEST_F(ModalLayerTest, FramedModalsCarryTheirFrameInTheirContent) {
    NotingModal* corners = NotingModal::create(&journal, ModalLayer::CORNER_FRAME);
    ASSERT_EQ(corners->getContentLayer()->getChildrenCount(), 4u);
    auto* topLeft = dynamic_cast<engine::Sprite*>(corners->getContentLayer()->getChildren().at(0));
    ASSERT_NE(topLeft, nullptr);
    EXPECT_EQ(topLeft->getSpriteFrameName(), "modal_big_top_left.png");
    EXPECT_EQ(corners->getFrameNode(), topLeft);
    for (engine::Node* piece : corners->getContentLayer()->getChildren()) {
        EXPECT_EQ(piece->getPosition(), engine::Vec2(512, 768 * 0.43f));
        EXPECT_FLOAT_EQ(piece->getScale(), 2.0f);
    }
    NotingModal* popup = NotingModal::create(&journal, ModalLayer::POPUP_FRAME);
    ASSERT_EQ(popup->getContentLayer()->getChildrenCount(), 1u);
    auto* frame = dynamic_cast<engine::Sprite*>(popup->getFrameNode());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getSpriteFrameName(), "modal_popup.png");
    EXPECT_EQ(frame->getPosition(), engine::Vec2(512, 384));
}

// A modal takes the highest z-order among the children already there, but never less than 0: with
// only a child at -3 it gets 0, with one at 7 it gets 7. Being added last, it is still drawn above
// the child it shares the value with. In both add hooks the delegate is told before the modal.
TEST_F(ModalLayerTest, WithoutAnIntroEveryAddHookHasRunWhenAddAsModalReturns) {
    engine::Node* low = engine::Node::create();
    scene->addChild(low, -3);
    modal->enableModalMenu(true, false, 0.0f);
    modal->addAsModal(scene);
    EXPECT_EQ(journal, (Journal{"delegate.willAddAsModal", "modal.willAddAsModal", "delegate.didAddAsModal",
                                "modal.didAddAsModal"}));
    EXPECT_EQ(modal->getParent(), scene);
    EXPECT_EQ(modal->getLocalZOrder(), 0) << "children with negative z-orders only";
    EXPECT_TRUE(modal->getModalLayerMenu()->isEnabled());

    NotingModal* above = NotingModal::create(&journal, ModalLayer::BARE, "above");
    engine::Node* high = engine::Node::create();
    scene->addChild(high, 7);
    above->addAsModal(scene);
    EXPECT_EQ(above->getLocalZOrder(), 7);
    EXPECT_EQ(scene->getChildren().back(), above) << "drawn last among equal z-orders";
}

TEST_F(ModalLayerTest, AModalTakesEveryTouchSoNothingBeneathSeesIt) {
    testsupport::addTouchProbeBeneath(scene, &journal);
    testsupport::tapAt(engine::Vec2(10, 10));
    // This first tap proves that the probe works. Without it, the empty journal at the end could
    // also mean that the probe never hears anything.
    ASSERT_EQ(journal, Journal{"beneath"});
    modal->addAsModal(scene);
    // Adding the modal has written its hooks into the same journal, so they are cleared before the
    // second tap.
    journal.clear();
    testsupport::tapAt(engine::Vec2(10, 10));
    EXPECT_TRUE(journal.empty());
}

// The content starts one screen width to the side, or at scale 0, and has to arrive exactly at
// position zero and scale 1. Until then the menu stays disabled and the back key is consumed
// without effect, so the modal cannot be dismissed by the player halfway in.
TEST_F(ModalLayerTest, IntrosSlideOrGrowTheContentElasticallyBeforeTheMenuWakes) {
    struct Case {
        ModalLayer::IntroType type;
        engine::Vec2 startPosition;
        float startScale;
        const char* sound;
    };
    const Case cases[] = {
        {ModalLayer::SLIDE_FROM_LEFT, engine::Vec2(-1024, 0), 1.0f, "sfx_modal_intro.ogg"},
        {ModalLayer::SLIDE_FROM_RIGHT, engine::Vec2(1024, 0), 1.0f, "sfx_modal_intro.ogg"},
        {ModalLayer::GROW, engine::Vec2::ZERO, 0.0f, "sfx_modal_intro_02.ogg"},
    };
    for (const Case& c : cases) {
        journal.clear();
        NotingModal* intro = NotingModal::create(&journal, ModalLayer::POPUP_FRAME);
        intro->setIntroType(c.type);
        intro->setIntroDuration(0.5f);
        intro->enableModalMenu(true, true, 0.0f);
        intro->addAsModal(scene);
        engine::Layer* content = intro->getContentLayer();
        // Checked before any frame is stepped: addAsModal() itself has to put the content in its
        // starting place, or it would be seen at rest for one frame.
        EXPECT_EQ(content->getPosition(), c.startPosition) << c.type;
        EXPECT_FLOAT_EQ(content->getScale(), c.startScale) << c.type;
        EXPECT_EQ(playedSounds().back(), c.sound) << c.type;
        EXPECT_FALSE(intro->getModalLayerMenu()->isEnabled());
        EXPECT_TRUE(intro->didTapAndroidBackButton()) << "consumed during the intro";
        EXPECT_FALSE(intro->isDismissing()) << "and nothing else happens";
        // The intro lasts 0.5 seconds, which is 30 frames. After 29 the did-add hook must still be
        // missing, and the next frame brings the end position, the hook and the enabled menu
        // together.
        testsupport::stepFrames(29);
        EXPECT_EQ(journal, Journal{"modal.willAddAsModal"}) << "the did-add hook waits for the intro";
        testsupport::stepFrames(1);
        EXPECT_EQ(content->getPosition(), engine::Vec2::ZERO) << c.type;
        EXPECT_FLOAT_EQ(content->getScale(), 1.0f) << c.type;
        EXPECT_EQ(journal, (Journal{"modal.willAddAsModal", "modal.didAddAsModal"}));
        EXPECT_TRUE(intro->getModalLayerMenu()->isEnabled());
    }
}

// The switch overrides the duration: although one second is set, the did-add hook has run by the
// time addAsModal() returns, and no intro sound is played.
TEST_F(ModalLayerTest, ASwitchedOffIntroShowsTheModalAtOnce) {
    modal->setIntroDuration(1.0f);
    modal->enableIntroAnimation(false);
    modal->addAsModal(scene);
    EXPECT_EQ(journal.back(), "modal.didAddAsModal");
    EXPECT_TRUE(playedSounds().empty());
}

// The second dismiss() is ignored completely, so the hooks get false from the first call and only
// one input block is added. The bare modal has no outro and leaves after its 30 frames of delay.
// At the start the delegate is told first, at the end the modal is.
TEST_F(ModalLayerTest, DismissBlocksInputUntilTheModalIsGoneAndRunsOnce) {
    modal->addAsModal(scene);
    journal.clear();
    const int blocksBefore = inputBlocks();
    // Leaving the scene drops the parent's reference, so this one keeps the modal valid for the
    // checks after it.
    engine::RefPtr<ModalLayer> kept(modal);
    modal->dismiss(false);
    modal->dismiss(true);
    EXPECT_EQ(journal, (Journal{"delegate.willDismiss", "modal.willDismiss"}));
    EXPECT_EQ(inputBlocks(), blocksBefore + 1);
    EXPECT_FALSE(NavigationManager::getInstance()->isUserInteractionEnabled());
    testsupport::stepFrames(29);
    EXPECT_EQ(modal->getParent(), scene);
    testsupport::stepFrames(1);
    EXPECT_EQ(journal, (Journal{"delegate.willDismiss", "modal.willDismiss", "modal.didDismiss(false)",
                                "delegate.didDismiss(false)"}));
    EXPECT_EQ(modal->getParent(), nullptr);
    EXPECT_EQ(inputBlocks(), blocksBefore);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
}

// With the animation off there is no delay to ask for, so the modal's own willDismiss() is skipped
// while the delegate's still runs. Work that must happen on every dismissal therefore belongs in
// didDismiss(). Everything ends inside the dismiss() call, and no input block remains.
TEST_F(ModalLayerTest, WithoutTheDismissAnimationTheModalIsGoneAtOnceWithoutItsWillDismiss) {
    modal->addAsModal(scene);
    journal.clear();
    engine::RefPtr<ModalLayer> kept(modal);
    modal->enableDismissAnimation(false);
    modal->dismiss(true);
    EXPECT_EQ(journal, (Journal{"delegate.willDismiss", "modal.didDismiss(true)", "delegate.didDismiss(true)"}));
    EXPECT_EQ(modal->getParent(), nullptr);
    EXPECT_EQ(inputBlocks(), 0);
}

// The outro starts only after the delay of 0.25 seconds, or 15 frames. A slide then takes 18
// frames and a shrink 30, so the modal leaves after about 33 or 45 frames in all. Only the slides
// play a sound, and not before the delay is over.
TEST_F(ModalLayerTest, FramedModalsSlideOrShrinkOutAfterTheirDelay) {
    struct Case {
        ModalLayer::DismissType type;
        int outroFrames;
        engine::Vec2 endPosition;
        float endScale;
        size_t sounds;
    };
    const Case cases[] = {
        {ModalLayer::SLIDE_TO_LEFT, 18, engine::Vec2(-1024, 0), 1.0f, 1},
        {ModalLayer::SLIDE_TO_RIGHT, 18, engine::Vec2(1024, 0), 1.0f, 1},
        {ModalLayer::SHRINK, 30, engine::Vec2::ZERO, 0.0f, 0},
    };
    for (const Case& c : cases) {
        NotingModal* popup = NotingModal::create(&journal, ModalLayer::POPUP_FRAME);
        popup->setDismissType(c.type);
        popup->dismissSeconds = 0.25f;
        popup->addAsModal(scene);
        engine::RefPtr<NotingModal> kept(popup);
        const size_t soundsBefore = playedSounds().size();
        popup->dismiss(false);
        testsupport::stepFrames(14);
        EXPECT_EQ(popup->getContentLayer()->getPosition(), engine::Vec2::ZERO) << "waits its delay first";
        EXPECT_EQ(playedSounds().size(), soundsBefore);
        int frames = 14;
        // Counts on from the 14 frames already stepped until the modal has left its parent. The
        // limit of 120 turns a modal that never leaves into a failed test instead of an endless
        // loop.
        for (; popup->getParent() && frames < 120; ++frames) testsupport::stepFrames(1);
        EXPECT_NEAR(frames, 15 + c.outroFrames, 1) << c.type;
        EXPECT_EQ(popup->contentAtDismissal, c.endPosition) << c.type;
        EXPECT_FLOAT_EQ(popup->scaleAtDismissal, c.endScale) << c.type;
        ASSERT_EQ(playedSounds().size(), soundsBefore + c.sounds);
        if (c.sounds) {
            EXPECT_EQ(playedSounds().back(), "sfx_modal_outro.ogg");
        }
        EXPECT_EQ(inputBlocks(), 0);
    }
}

// The back key is reported as consumed in every state, but it dismisses only through an enabled
// menu. The exit button and the back key share one path, so whichever comes first wins and the
// other finds the dismissal already running.
TEST_F(ModalLayerTest, TheExitButtonAndTheBackKeyDismissWithTrueWhileTheMenuIsEnabled) {
    EXPECT_TRUE(modal->didTapAndroidBackButton()) << "no menu: consumed, nothing happens";
    EXPECT_FALSE(modal->isDismissing());
    modal->enableModalMenu(true, true, 0.5f);
    // The repeated call must reuse the menu and its button; the child count below would otherwise
    // be 2.
    modal->enableModalMenu(true, true, 0.5f);
    engine::Menu* menu = modal->getModalLayerMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 1u) << "no second exit button";
    auto* exit = dynamic_cast<ScalableItem*>(menu->getChildByTag(ModalLayer::EXIT_BUTTON_TAG));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->getSFX(), "sfx_button_cancel.ogg");
    EXPECT_EQ(exit->getOpacity(), 0);
    // Pressed into the bare modal's top-right corner.
    EXPECT_EQ(exit->convertToWorldSpace(engine::Vec2(96, 96)), engine::Vec2(1024, 768));
    modal->addAsModal(scene);
    // The button starts transparent and fades in over the 0.5 seconds given to enableModalMenu(),
    // which is 30 frames.
    testsupport::stepFrames(30);
    EXPECT_EQ(exit->getOpacity(), 255);
    journal.clear();
    engine::RefPtr<ModalLayer> kept(modal);
    // The touch lies 24 points left of and 28 below the screen's top-right corner, where the
    // button has been placed.
    dispatcher()->injectTouchBegan(0, engine::Vec2(1000, 740));
    dispatcher()->injectTouchEnded(0, engine::Vec2(1000, 740));
    EXPECT_EQ(playedSounds().back(), "sfx_button_cancel.ogg");
    EXPECT_TRUE(modal->isDismissing());
    EXPECT_TRUE(modal->didTapAndroidBackButton());
    // The dismissal waits 0.5 seconds, which is 30 frames, and one more is allowed for its end.
    // The journal then holds exactly two will and two did entries; a restart by the back key would
    // have added more.
    testsupport::stepFrames(31);
    EXPECT_EQ(journal.back(), "delegate.didDismiss(true)");
    EXPECT_EQ(journal.size(), 4u) << "the back key after the dismissal started did nothing";
}

// addAsModal() does not go through the forwarding addChild(): the child modal becomes a direct
// child, beside the content root, and parent and child point to each other. Dismissing it clears
// the link and leaves the content root as the only child.
TEST_F(ModalLayerTest, AModalOnAModalIsItsDirectChildUntilDismissed) {
    modal->addAsModal(scene);
    NotingModal* child = NotingModal::create(&journal, ModalLayer::BARE, "child");
    child->addAsModal(modal);
    EXPECT_EQ(child->getParent(), modal) << "not part of the content";
    EXPECT_EQ(modal->getChildModal(), child);
    EXPECT_EQ(child->getParentModal(), modal);
    EXPECT_EQ(modal->getChildren().back(), child);
    child->enableDismissAnimation(false);
    child->dismiss(false);
    EXPECT_EQ(modal->getChildModal(), nullptr);
    EXPECT_EQ(modal->getChildrenCount(), 1u);
}

// Blur is counted, not switched. The layer beneath holds one request of its own and one taken
// through addModalBlurable(); the dismissal returns only the latter, so the count falls from 2 to
// 1 and the layer stays blurred.
TEST_F(ModalLayerTest, BlursOfOtherModalsAreReleasedByTheDismissal) {
    NotingModal* beneath = NotingModal::create(&journal, ModalLayer::BARE, "beneath");
    beneath->addAsModal(scene);
    beneath->addBlur();
    modal->addModalBlurable(beneath);
    EXPECT_EQ(beneath->getBlurCount(), 2);
    modal->addAsModal(scene);
    modal->enableDismissAnimation(false);
    modal->dismiss(false);
    EXPECT_EQ(beneath->getBlurCount(), 1) << "two requests need two releases";
}

TEST_F(ModalLayerTest, AModalRemovedDuringItsDismissalLeavesTheInputBlockAsItWas) {
    modal->addAsModal(scene);
    const int blocksBefore = inputBlocks();
    modal->dismiss(false);
    ASSERT_EQ(inputBlocks(), blocksBefore + 1);
    // Removal has to return the input block at once, as the delayed end of the dismissal no longer
    // comes.
    modal->removeFromParent();
    EXPECT_EQ(inputBlocks(), blocksBefore);
    // Steps well past the 30 frames of delay. If the end of the dismissal still ran and released
    // the block again, the count would fall below its starting value.
    testsupport::stepFrames(60);
    EXPECT_EQ(inputBlocks(), blocksBefore);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());

    // The same when the modal goes with its whole screen.
    engine::Node* screen = engine::Node::create();
    scene->addChild(screen);
    NotingModal* other = NotingModal::create(&journal, ModalLayer::BARE, "other");
    other->addAsModal(screen);
    other->dismiss(false);
    scene->removeChild(screen);
    testsupport::stepFrames(1);
    EXPECT_EQ(inputBlocks(), blocksBefore);
}

// The programs drawn this frame for `node`.
std::vector<std::string> programsDrawnFor(engine::Node* node) {
    // The command list belongs to the last frame drawn, so a caller has to step a frame after each
    // change. A node drawn several times yields one entry per command.
    std::vector<std::string> programs;
    for (const engine::RenderCommand& command : engine::Director::getInstance()->getRenderer()->getFrameCommands()) {
        if (command.node == node) programs.push_back(command.program);
    }
    return programs;
}

// Compares the last command of the one node with the first command of the other. A node that was
// not drawn keeps index -1, and the result is then false: with the earlier node at 3 and the later
// one at 5 it is true, with either missing it is not.
bool drawnAfter(engine::Node* later, engine::Node* earlier) {
    int laterAt = -1, earlierAt = -1, index = 0;
    for (const engine::RenderCommand& command : engine::Director::getInstance()->getRenderer()->getFrameCommands()) {
        if (command.node == later) laterAt = index;
        if (command.node == earlier && earlierAt < 0) earlierAt = index;
        ++index;
    }
    return laterAt > earlierAt && earlierAt >= 0;
}

// While blurred, the content is drawn only into the blur textures, so the frame's own commands
// show the output sprite with the vertical program and no command for the content. The child modal
// lies outside the content and is drawn directly, after the output.
TEST_F(ModalLayerTest, ABlurredModalDrawsItsContentThroughBothPassesUntilEveryRequestIsReleased) {
    engine::ProgramCache* programs = engine::ProgramCache::getInstance();
    // Lets the two blur programs be loaded without their shader sources, as this test looks at the
    // recorded commands and not at pixels.
    programs->setAllowMissingSources(true);
    programs->loadProgram(ModalLayer::BLUR_H_PROGRAM);
    programs->loadProgram(ModalLayer::BLUR_V_PROGRAM);
    engine::Sprite* content = engine::Sprite::createWithSpriteFrameName("modal_popup.png");
    modal->addChild(content);
    modal->addAsModal(scene);
    NotingModal* child = NotingModal::create(&journal, ModalLayer::BARE, "child");
    engine::Sprite* childContent = engine::Sprite::createWithSpriteFrameName("modal_exit_button.png");
    child->addChild(childContent);
    child->addAsModal(modal);
    child->addModalBlurable(modal);
    // The second request on the same modal: the child holds one through addModalBlurable(), this
    // one is taken directly. The child's dismissal returns only its own.
    modal->addBlur();
    testsupport::stepFrames(1);
    engine::Sprite* output = modal->getBlurOutputTexture()->getSprite();
    EXPECT_EQ(programsDrawnFor(output), std::vector<std::string>{ModalLayer::BLUR_V_PROGRAM});
    EXPECT_EQ(output->getColor(), engine::Color3B(100, 100, 100)) << "darkened";
    EXPECT_TRUE(programsDrawnFor(content).empty()) << "only inside the passes";
    EXPECT_TRUE(drawnAfter(childContent, output)) << "the child modal last and sharp";

    child->enableDismissAnimation(false);
    child->dismiss(false);
    testsupport::stepFrames(1);
    EXPECT_EQ(programsDrawnFor(output).size(), 1u) << "one request left";
    // With the last request returned, the very next frame draws the content itself again, once,
    // and the output sprite not at all.
    modal->removeBlur();
    testsupport::stepFrames(1);
    EXPECT_TRUE(programsDrawnFor(output).empty());
    EXPECT_EQ(programsDrawnFor(content).size(), 1u);
}

// Colours are chosen when the banner is created. A later setTitle() finds the banner and replaces
// only the label's text, so TITLE_RED has no effect here. An empty title removes both nodes, and
// the next title builds a new banner in its own colour.
TEST_F(ModalLayerTest, ATitleShowsItsBannerChangesOnlyItsTextAndGoes) {
    NotingModal* framed = NotingModal::create(&journal, ModalLayer::CORNER_FRAME, "framed");
    scene->addChild(framed);
    framed->setTitle("ARMORY", ModalLayer::BLUE, false);
    engine::Sprite* banner = framed->getTitleBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getSpriteFrameName(), "modal_title_background_big_blue.png");
    EXPECT_FLOAT_EQ(banner->getScale(), 1.4f);
    EXPECT_FLOAT_EQ(banner->getRotation(), -4.0f);
    ASSERT_NE(framed->getTitleLabel(), nullptr);
    EXPECT_EQ(framed->getTitleLabel()->getConfig().strokeColor, engine::Color3B(1, 98, 133));
    framed->setTitle("SHOP", ModalLayer::TITLE_RED, false);
    EXPECT_EQ(framed->getTitleBanner(), banner) << "the banner and its colours stay";
    EXPECT_EQ(framed->getTitleLabel()->getString(), "SHOP");
    framed->setTitle("", ModalLayer::NO_TITLE, false);
    EXPECT_EQ(framed->getTitleBanner(), nullptr);
    EXPECT_EQ(framed->getTitleLabel(), nullptr);

    // Too wide and without spaces: shrunk to 1.2 banner widths; always within 70 % of its height.
    framed->setTitle("AVERYLONGTITLEWITHOUTANYSPACEATALLTOBESHRUNK", ModalLayer::GREEN, true);
    GameLabel* label = framed->getTitleLabel();
    EXPECT_EQ(label->getOpacity(), 0) << "fading in";
    // The size is checked only after 70 frames, when the fade has brought the label to full
    // opacity.
    testsupport::stepFrames(70);
    EXPECT_LE(label->getBoundingBox().size.width, 1.2f * framed->getTitleBanner()->getContentSize().width + 0.5f);
    EXPECT_LE(label->getBoundingBox().size.height, 0.7f * framed->getTitleBanner()->getContentSize().height + 0.5f);
    EXPECT_EQ(label->getOpacity(), 255);
}

// The corner frame has an outro of its own, which runs even with a delay of 0. The title goes
// first, then the frame breaks under a flash, and only afterwards is the modal removed and
// didDismiss() noted.
TEST_F(ModalLayerTest, TheCornerFrameSlashesAndBreaksApartBeforeTheModalGoes) {
    NotingModal* framed = NotingModal::create(&journal, ModalLayer::CORNER_FRAME, "framed");
    framed->dismissSeconds = 0.0f;
    framed->setTitle("ARMORY", ModalLayer::BLUE, false);
    framed->addAsModal(scene);
    // A weak reference is used because a RefPtr would keep the modal alive and hide whether it is
    // really released. The plain pointer may be read only while the modal is still in the scene.
    engine::WeakRef<NotingModal> alive(framed);
    framed->dismiss(true);
    testsupport::stepFrames(2);
    EXPECT_EQ(framed->getTitleBanner(), nullptr) << "the title fades away";
    EXPECT_EQ(framed->getParent(), scene);
    testsupport::stepFrames(30);
    // The break is under way: the pieces fade and the white flash lies on the modal itself.
    bool flash = false;
    // The content root is normally the only direct child, so any other node found here is the
    // flash.
    for (engine::Node* node : framed->getChildren()) flash |= node != framed->getContentRoot();
    EXPECT_TRUE(flash);
    testsupport::stepFrames(40);
    EXPECT_EQ(alive.get(), nullptr) << "removed and gone";
    EXPECT_EQ(journal.back(), "framed.didDismiss(true)");
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
}

// The intro would end after 60 frames. Dismissed at frame 10, the modal leaves about 30 frames
// later, and the 70 steps run past both times. A did-add hook appearing now would mean that the
// intro went on and finished over the dismissal.
TEST_F(ModalLayerTest, ADismissalDuringTheIntroIsNotUndoneWhenTheIntroEnds) {
    modal->setIntroDuration(1.0f);
    modal->setIntroType(ModalLayer::GROW);
    modal->enableModalMenu(true, true, 0.0f);
    modal->addAsModal(scene);
    testsupport::stepFrames(10);
    modal->dismiss(false);
    testsupport::stepFrames(70);
    for (const std::string& entry : journal) EXPECT_NE(entry, "modal.didAddAsModal");
}

// Nothing is dismissed here: removing the nodes alone has to return the blur request and clear the
// parent's pointer to its child. Otherwise the layer beneath would stay blurred and keep a pointer
// to a modal that is gone.
TEST_F(ModalLayerTest, AModalGoneWithItsScreenReleasesItsBlursAndItsChildLink) {
    NotingModal* beneath = NotingModal::create(&journal, ModalLayer::BARE, "beneath");
    beneath->addAsModal(scene);
    engine::Node* screen = engine::Node::create();
    scene->addChild(screen);
    modal->addAsModal(screen);
    modal->addModalBlurable(beneath);
    NotingModal* child = NotingModal::create(&journal, ModalLayer::BARE, "child");
    child->addAsModal(beneath);
    ASSERT_EQ(beneath->getBlurCount(), 1);
    screen->removeFromParent();
    EXPECT_EQ(beneath->getBlurCount(), 0);
    child->removeFromParent();
    EXPECT_EQ(beneath->getChildModal(), nullptr);
}

// The child modal goes along with the content, and both ends of the link are cleared, so neither
// modal points to the other. What stays is the content root as direct child and a single node in
// the content layer; the menu can still be fetched. The child is read before a frame is stepped,
// as its parent no longer holds it.
TEST_F(ModalLayerTest, RemovingAllButTheModalsKeepsTheMenuAndUnlinksAChildModal) {
    modal->addAsModal(scene);
    modal->enableModalMenu(true, true, 0.0f);
    modal->addChild(engine::Sprite::createWithSpriteFrameName("modal_popup.png"));
    NotingModal* child = NotingModal::create(&journal, ModalLayer::BARE, "child");
    child->addAsModal(modal);
    modal->removeAllChildrenExceptModals();
    EXPECT_EQ(modal->getChildModal(), nullptr);
    EXPECT_EQ(child->getParentModal(), nullptr);
    EXPECT_EQ(modal->getChildrenCount(), 1u);
    ASSERT_EQ(modal->getContentLayer()->getChildrenCount(), 1u);
    EXPECT_NE(modal->getModalLayerMenu(), nullptr);
    testsupport::stepFrames(1);  // drawing after it is safe
}

}  // namespace
}  // namespace morvane

/*
 * Checks the two sides of FullscreenMask: the reduced texture into which it draws its holes, and
 * the way it handles touches while it covers a menu. The drawing tests put a mask into an empty
 * scene, step frames and read the texture's recorded passes and the renderer's commands. The touch
 * tests build on the same fixture with three buttons and a listener beneath the mask, then inject
 * touches straight into the event dispatcher. There the buttons' states are set before the mask is
 * created, because the tests compare them with what the buttons have once it is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "tests/support/UiTest.h"
#include "ui/FullscreenMask.h"
#include "ui/MenuLock.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

// A 100 x 100 button at `position` of its menu that counts its activations.
ScalableItem* makeButton(const Vec2& position, int* taps) {
    // The counter is held by address in the callback, so it must outlive the button. The button is
    // autoreleased and needs a parent before the pool is emptied.
    ScalableItem* button = engine::createAutoreleased<ScalableItem>();
    button->setContentSize(Size(100, 100));
    // With the anchor in the middle, a button at (400, 200) covers x 350 to 450 and y 150 to 250;
    // the touch tables rely on these edges.
    button->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    button->setPosition(position);
    button->setCallback([taps](engine::Ref*) { ++*taps; });
    return button;
}

// Shared ground for both groups of tests: an empty running scene, the picture used as a hole, and
// the loaded mask program.
class FullscreenMaskTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_modal.plist");
        engine::ProgramCache::getInstance()->loadProgram(FullscreenMask::MASK_PROGRAM);
        scene = testsupport::runEmptyScene();
        window = engine::Director::getInstance()->getWinSize();
    }
    // A missing frame or program is looked for in the log, so a test can't pass unnoticed with a
    // picture that was never found.
    void TearDown() override {
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        EXPECT_EQ(log.count("no program"), 0u);
        UiTest::TearDown();
    }
    static engine::EventDispatcher* events() { return engine::Director::getInstance()->getEventDispatcher(); }
    // Press and release at one point with the same finger number and no frame in between, so the
    // result can be checked right after the call.
    static void tap(const Vec2& at) {
        events()->injectTouchBegan(1, at);
        events()->injectTouchEnded(1, at);
    }

    engine::Scene* scene = nullptr;
    Size window;
};

TEST_F(FullscreenMaskTest, TextureIsAReducedCopyOfTheScreenBehindTheMask) {
    // An empty list of holes is valid and still gives a complete mask.
    FullscreenMask* mask = FullscreenMask::create({}, 0.5f, false, 1.0f);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getContentSize(), window);
    engine::RenderTexture* texture = mask->getRenderTexture();
    EXPECT_EQ(texture->getParent(), mask);
    EXPECT_EQ(texture->getLocalZOrder(), FullscreenMask::TEXTURE_Z_ORDER);
    EXPECT_EQ(texture->getPixelFormat(), engine::RenderTexture::PixelFormat::RGBA4444);
    EXPECT_EQ(texture->getDepthStencilFormat(), engine::gl::DEPTH24_STENCIL8);
    // The texture scale of 0.5 halves both sides, which leaves a quarter of the window's pixels.
    EXPECT_EQ(texture->getSprite()->getContentSize(), Size(window.width / 2, window.height / 2));
    EXPECT_EQ(texture->getSprite()->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    // The picture is shown by the texture's sprite, so the mask's opacity has to be passed on to
    // it.
    mask->setOpacity(150);
    EXPECT_EQ(mask->getOpacity(), 150);
    EXPECT_EQ(texture->getSprite()->getOpacity(), 150);
}

TEST_F(FullscreenMaskTest, HolesAreDrawnIntoTheTextureAtItsScaleAndPutBack) {
    const struct {
        Vec2 position;
        float scale, textureScale, holeScale;
    } rows[] = {{{300, 200}, 2.0f, 0.5f, 0.9f}, {{600, 400}, 1.0f, 0.5f, 1.0f}, {{100, 500}, 0.5f, 1.0f, 1.2f}};
    for (const auto& row : rows) {
        engine::Sprite* hole = engine::Sprite::createWithSpriteFrameName("modal_lock.png");  // 96 x 112
        hole->setPosition(row.position);
        hole->setScale(row.scale);
        scene->addChild(hole);
        FullscreenMask* mask = FullscreenMask::create({hole}, row.textureScale, false, row.holeScale);
        scene->addChild(mask);
        // The pass is recorded while a frame is drawn, so there is nothing to read before this
        // step.
        testsupport::stepFrames(1);

        engine::RenderTexture* texture = mask->getRenderTexture();
        ASSERT_FALSE(texture->getPasses().empty());
        const engine::RenderTexture::Pass& pass = texture->getPasses().back();
        // Clearing to full transparency keeps what an earlier pass drew from remaining in the
        // texture.
        EXPECT_TRUE(pass.cleared);
        EXPECT_EQ(pass.clearColor, engine::Color4F(0, 0, 0, 0));
        ASSERT_EQ(pass.commands.size(), 1u);
        EXPECT_EQ(pass.commands[0].node, hole);
        // Drawn at the texture's share of its world centre, scaled by texture scale, own scale and hole scale.
        const float drawnScale = row.textureScale * row.scale * row.holeScale;
        const engine::AffineTransform& drawn = pass.commands[0].transform;
        // For the first row the scale is 0.5 * 2 * 0.9 = 0.9.
        EXPECT_NEAR(drawn.a, drawnScale, 1e-4);
        EXPECT_NEAR(drawn.d, drawnScale, 1e-4);
        // tx and ty are where the picture's lower left corner lands: the centre less half of 96 x
        // 112 at the drawn scale. The first row gives 150 - 0.9 * 48 = 106.8 and 100 - 0.9 * 56 =
        // 49.6.
        EXPECT_NEAR(drawn.tx, row.position.x * row.textureScale - drawnScale * 48, 1e-3);
        EXPECT_NEAR(drawn.ty, row.position.y * row.textureScale - drawnScale * 56, 1e-3);
        // Back as it was, and the mask shows its texture at the screen's size through the mask program.
        EXPECT_EQ(hole->getPosition(), row.position);
        EXPECT_FLOAT_EQ(hole->getScaleX(), row.scale);
        EXPECT_FLOAT_EQ(hole->getScaleY(), row.scale);
        engine::Sprite* sprite = texture->getSprite();
        // The enlargement undoes the reduction: a texture at 0.5 is shown at 2, one at 1 stays as
        // it is.
        EXPECT_FLOAT_EQ(sprite->getScaleX(), 1 / row.textureScale);
        ASSERT_NE(sprite->getProgram(), nullptr);
        EXPECT_EQ(sprite->getProgram()->getName(), FullscreenMask::MASK_PROGRAM);
        mask->removeFromParent();
        hole->removeFromParent();
    }
}

TEST_F(FullscreenMaskTest, MaskDrawsOnlyItsTextureAndForgetsHolesThatAreGone) {
    engine::Sprite* hole = engine::Sprite::createWithSpriteFrameName("modal_lock.png");
    scene->addChild(hole);
    FullscreenMask* mask = FullscreenMask::create({hole}, 0.5f, false, 1.0f);
    // A child added from outside isn't part of the mask's picture, and its command count of 0
    // below shows that the mask doesn't draw it.
    engine::Sprite* stray = engine::Sprite::createWithSpriteFrameName("modal_lock.png");
    mask->addChild(stray);
    scene->addChild(mask);
    testsupport::stepFrames(1);
    const auto& frame = engine::Director::getInstance()->getRenderer()->getFrameCommands();
    EXPECT_EQ(
        std::count_if(frame.begin(), frame.end(),
                      [&](const engine::RenderCommand& c) { return c.node == mask->getRenderTexture()->getSprite(); }),
        1);
    EXPECT_EQ(
        std::count_if(frame.begin(), frame.end(), [&](const engine::RenderCommand& c) { return c.node == stray; }), 0);
    // The hole leaves while the mask stays. The newest pass must then be empty instead of still
    // drawing the old node.
    hole->removeFromParent();
    testsupport::stepFrames(2);
    EXPECT_TRUE(mask->getRenderTexture()->getPasses().back().commands.empty());
}

// Three buttons side by side in a menu at the origin; the middle one is usable through the mask.
class MaskTouchTest : public FullscreenMaskTest {
protected:
    void SetUp() override {
        FullscreenMaskTest::SetUp();
        left = makeButton({200, 200}, &leftTaps);
        middle = makeButton({400, 200}, &middleTaps);
        right = makeButton({600, 200}, &rightTaps);
        // The right button starts out disabled and the left one enabled, so the tests can tell a
        // restored state from one that is simply switched on for all.
        right->setEnabled(false);
        right->setAutomaticOpacity(false);
        lock = MenuLock::create(false);
        left->addChild(lock);
        menu = engine::Menu::create(left, middle, right);
        menu->setPosition(Vec2::ZERO);
        scene->addChild(menu);
        // Something under the mask that would take any touch.
        under = engine::EventListenerTouchOneByOne::create();
        // The comma counts the touch and then returns true, so this listener claims whatever
        // reaches it.
        under->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++underTouches, true; };
        events()->addEventListenerWithFixedPriority(under, 1);
        mask = FullscreenMask::create({middle}, 0.5f, true, 1.0f);
        scene->addChild(mask);
        mask->setTouchableItem(middle);
    }
    void TearDown() override {
        // The listener was registered with a fixed priority and its callback holds this fixture,
        // so it must be gone before the fixture is.
        events()->removeEventListener(under);
        FullscreenMaskTest::TearDown();
    }

    // The buttons' callbacks write to these counters through pointers.
    int leftTaps = 0, middleTaps = 0, rightTaps = 0, underTouches = 0;
    ScalableItem *left = nullptr, *middle = nullptr, *right = nullptr;
    MenuLock* lock = nullptr;
    engine::Menu* menu = nullptr;
    engine::EventListenerTouchOneByOne* under = nullptr;
    // A plain pointer that owns nothing; a test that destroys the mask early must not use it
    // afterwards.
    FullscreenMask* mask = nullptr;
};

TEST_F(MaskTouchTest, OnlyTheTouchableItemTakesTouchesAndNothingGetsThrough) {
    EXPECT_EQ(mask->getTouchableItem(), middle);
    EXPECT_FALSE(left->isEnabled());
    EXPECT_FALSE(left->isAutomaticOpacity()) << "keeps its look";
    EXPECT_TRUE(middle->isEnabled());
    // The second and third rows lie on either side of the edge at x = 450: 445 hits and 451
    // misses.
    const struct {
        Vec2 at;
        bool onItem;
        int middle;
    } rows[] = {{{400, 200}, true, 1},  {{445, 245}, true, 1},  {{451, 200}, false, 0},
                {{200, 200}, false, 0}, {{600, 200}, false, 0}, {{900, 700}, false, 0}};
    for (const auto& row : rows) {
        // Only asks the mask and dispatches nothing, so the touch with number 7 doesn't disturb
        // the tap that follows.
        EXPECT_EQ(mask->testTouch(engine::Touch::create(7, row.at)), row.onItem) << row.at.x << "," << row.at.y;
        const int before = middleTaps;
        tap(row.at);
        EXPECT_EQ(middleTaps - before, row.middle) << row.at.x << "," << row.at.y;
    }
    EXPECT_EQ(leftTaps, 0);
    EXPECT_EQ(rightTaps, 0);
    EXPECT_EQ(underTouches, 0);
    EXPECT_FALSE(mask->isForwarding());
}

// Once a press has begun on the item, moves are passed on even outside it; that is how the menu
// can deselect the item and ignore the release.
TEST_F(MaskTouchTest, DragOffTheItemIsFollowedByItsMenu) {
    events()->injectTouchBegan(1, {400, 200});
    EXPECT_TRUE(mask->isForwarding());
    EXPECT_TRUE(middle->isSelected());
    events()->injectTouchMoved(1, {700, 600});
    EXPECT_FALSE(middle->isSelected());
    events()->injectTouchEnded(1, {700, 600});
    EXPECT_EQ(middleTaps, 0);
    EXPECT_FALSE(mask->isForwarding());
    events()->injectTouchBegan(1, {400, 200});
    // Cancelled on the item itself, where a normal release would count as a tap.
    events()->injectTouchCancelled(1, {400, 200});
    EXPECT_EQ(middleTaps, 0);
    EXPECT_FALSE(middle->isSelected());
}

TEST_F(MaskTouchTest, ButtonsGetTheirStateBackWhenTheMaskGoes) {
    // Sets the lock to something other than its final state, with a tagged fade still under way.
    // The mask's end must stop the fade and restore 255, or the fade would go on towards 30.
    lock->setOpacity(100);
    engine::Action* fade = engine::FadeTo::create(5, 30);
    fade->setTag(FullscreenMask::LOCK_OPACITY_ACTION_TAG);
    lock->runAction(fade);
    mask->removeFromParent();
    mask = nullptr;
    testsupport::stepFrames(1);  // the mask is gone with the frame's pool
    EXPECT_TRUE(left->isEnabled());
    EXPECT_TRUE(left->isAutomaticOpacity());
    EXPECT_FALSE(right->isEnabled());
    EXPECT_FALSE(right->isAutomaticOpacity());
    EXPECT_TRUE(middle->isEnabled());
    EXPECT_EQ(lock->getOpacity(), 255);
    EXPECT_EQ(lock->getNumberOfRunningActions(), 0u);
    // The left button was dead under the mask; the tap shows that it works again and isn't merely
    // reported as enabled.
    tap({200, 200});
    EXPECT_EQ(leftTaps, 1);
    EXPECT_EQ(underTouches, 0) << "the menu swallows its own touches";
    // Hits no button, so the listener underneath gets it. This also shows that the zero counted
    // under the mask was the mask's doing.
    tap({900, 700});
    EXPECT_EQ(underTouches, 1);
}

// Under the address sanitizer: the mask touches no button that died before it.
TEST_F(MaskTouchTest, ButtonsThatDieBeforeTheMaskAreSkipped) {
    engine::WeakRef<ScalableItem> gone(left);
    menu->removeFromParent();
    testsupport::stepFrames(1);
    // Makes sure the button is really destroyed; if something still held it, the rest would prove
    // nothing.
    ASSERT_EQ(gone.get(), nullptr);
    // The spot where the touchable item used to be, pressed while the mask is still up.
    tap({400, 200});
    EXPECT_EQ(middleTaps, 0);
    // The mask's end is when button states are given back, so here it has to pass over buttons
    // that no longer exist.
    mask->removeFromParent();
    testsupport::stepFrames(1);
}

// With the buttons' menu drawn at twice its size, the usable item takes touches where it is shown.
TEST_F(MaskTouchTest, AnItemUnderAScaledParentTakesTouchesWhereItIsDrawn) {
    // With the anchor at the origin, doubling moves the middle button's centre from (400, 200) to
    // (800, 400), and it covers x 700 to 900 and y 300 to 500. Its old centre now misses, and so
    // does x = 910.
    menu->setAnchorPoint(Vec2::ZERO);
    menu->setScale(2.0f);
    const struct {
        Vec2 at;
        bool onItem;
    } rows[] = {{{800, 400}, true}, {{890, 490}, true}, {{720, 330}, true}, {{400, 200}, false}, {{910, 400}, false}};
    for (const auto& row : rows) {
        EXPECT_EQ(mask->testTouch(engine::Touch::create(7, row.at)), row.onItem) << row.at.x << "," << row.at.y;
    }
    const int before = middleTaps;
    // Goes through the dispatcher, so the menu has to agree with the mask on where the enlarged
    // button lies.
    tap({880, 470});
    EXPECT_EQ(middleTaps - before, 1) << "pressed near the drawn button's corner";
}

}  // namespace
}  // namespace morvane

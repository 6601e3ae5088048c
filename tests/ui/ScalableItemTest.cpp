/*
 * Drives a ScalableItem button through injected touches and stepped frames, and checks its node
 * tree, its look, its sounds and its callbacks. The fixture puts one button in a menu in an empty
 * scene. The button's callback and the one-time hook write to a shared journal, so a test can read
 * their order there, while click sounds are read from playedSounds(). Effects that take time are
 * read after stepFrames, where 15 frames are 0.25 s. Tests of a custom node, a named animation, a
 * skeleton or the opacity switches build items of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenMetrics.h"
#include "characters/SpineCache.h"
#include "characters/SpineSkeleton.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "tests/support/UiTest.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using Journal = std::vector<std::string>;

constexpr const char* kFrame = "modal_exit_button.png";
// Half of this side is the 48 that the tests expect as the centre of the inner nodes, so a frame
// of another size means changing those numbers too.
constexpr float kFrameSide = 96;

class ScalableItemTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The frames have to be in the cache before the button is created, because create finds
        // its frame by name and returns null for a name it does not know.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_modal.plist");
        scene = testsupport::runEmptyScene();
        // The lambda reads the member `button` when it is called, not when it is made, so the
        // comparison works although `button` is assigned only after create returns.
        button = ScalableItem::create(kFrame, [this](engine::Ref* sender) {
            journal.push_back(sender == button ? "callback" : "callback from another sender");
        });
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // null button.
        ASSERT_NE(button, nullptr);
        menu = engine::Menu::create(button);
        // With the menu at the origin, the button's (200, 200) is also its point in the scene,
        // which is where tap() touches by default.
        menu->setPosition(engine::Vec2::ZERO);
        button->setPosition(200, 200);
        scene->addChild(menu);
    }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    // Press and release come with no frame between them, so a tap activates the button before the
    // press animation has moved at all.
    void tap(const engine::Vec2& at = engine::Vec2(200, 200)) {
        dispatcher()->injectTouchBegan(0, at);
        dispatcher()->injectTouchEnded(0, at);
    }
    // The opacity of the content after `frames` frames.
    uint8_t contentOpacityAfter(int frames) {
        // With 0 frames this reads the opacity as the last call left it, which tells an immediate
        // change from a fade.
        testsupport::stepFrames(frames);
        return button->getContentNode()->getOpacity();
    }

    engine::Scene* scene = nullptr;
    engine::Menu* menu = nullptr;
    ScalableItem* button = nullptr;
    Journal journal;
};

// Pins the tree of button, scaling node, beat node and content. Press scaling and the beat act on
// different nodes, so they can run together without overwriting each other's scale.
TEST_F(ScalableItemTest, ContentSitsInABeatNodeInsideAScalingNodeOfTheButtonsSize) {
    const engine::Size size(kFrameSide, kFrameSide);
    EXPECT_EQ(button->getContentSize(), size);
    ASSERT_EQ(button->getChildrenCount(), 1u);
    engine::Node* scaling = button->getScalingNode();
    EXPECT_EQ(button->getChildren().at(0), scaling);
    ASSERT_EQ(scaling->getChildrenCount(), 1u);
    engine::Node* beat = button->getBeatNode();
    EXPECT_EQ(scaling->getChildren().at(0), beat);
    for (engine::Node* inner : {scaling, beat}) {
        EXPECT_EQ(inner->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(inner->getContentSize(), size);
        EXPECT_EQ(inner->getPosition(), engine::Vec2(48, 48));
    }
    ASSERT_EQ(beat->getChildrenCount(), 1u);
    EXPECT_EQ(beat->getChildren().at(0), button->getSprite());
    EXPECT_EQ(button->getContentNode(), button->getSprite());
    EXPECT_EQ(button->getSprite()->getPosition(), engine::Vec2(48, 48));
    EXPECT_EQ(button->getSFX(), "sfx_button_ok.ogg");
    // An unknown frame gives null and one log entry that names it. The entry is expected here, so
    // the log is emptied afterwards.
    EXPECT_EQ(ScalableItem::create("no_such_frame.png", nullptr), nullptr);
    EXPECT_EQ(log.count("no_such_frame.png"), 1u);
    log.clear();
}

// The touch at (210, 190) is 10 off the centre both ways, well within the half side of 48, so it
// counts as a press on the button.
TEST_F(ScalableItemTest, PressShrinksElasticallyAndReleaseActivatesWithTheClick) {
    dispatcher()->injectTouchBegan(0, engine::Vec2(210, 190));
    EXPECT_TRUE(button->isSelected());
    testsupport::stepFrames(30);
    EXPECT_FLOAT_EQ(button->getScalingNode()->getScale(), 0.85f);
    EXPECT_TRUE(journal.empty()) << "nothing fires on press";
    dispatcher()->injectTouchEnded(0, engine::Vec2(210, 190));
    // The callback and the sound are there with no frame stepped after the release, so both come
    // from the touch event itself and not from the end of the animation.
    EXPECT_EQ(journal, Journal{"callback"});
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"sfx_button_ok.ogg"});
    testsupport::stepFrames(30);
    EXPECT_FLOAT_EQ(button->getScalingNode()->getScale(), 1.0f);
}

// There is room for one hook: registering a second replaces the first, so "first hook" never
// reaches the journal. The hook is dropped once it has run, which is why the second tap adds only
// "callback".
TEST_F(ScalableItemTest, TheOneTimeHookRunsAfterTheCallbackOnTheFirstActivationOnly) {
    // Starts at -1 so that a hook that never ran cannot be mistaken for one that ran with 0 sounds
    // played.
    int soundsWhenHooked = -1;
    button->registerOneTimeTutorialCallback([this] { journal.push_back("first hook"); });
    button->registerOneTimeTutorialCallback([this, &soundsWhenHooked] {
        journal.push_back("hook");
        soundsWhenHooked = static_cast<int>(playedSounds().size());
    });
    tap();
    tap();
    EXPECT_EQ(journal, (Journal{"callback", "hook", "callback"}));
    EXPECT_EQ(soundsWhenHooked, 0) << "the hook runs before the click sound";
    EXPECT_EQ(playedSounds().size(), 2u);
    EXPECT_FALSE(button->hasOneTimeTutorialCallback());
}

// Two taps give two callbacks but one sound: the empty name silences the click and leaves the
// activation alone.
TEST_F(ScalableItemTest, TheClickSoundIsPlayedAsStoredAndAnEmptyNameIsSilent) {
    button->setSFX("sfx_button_info.ogg");
    tap();
    button->setSFX("");
    tap();
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"sfx_button_info.ogg"});
    EXPECT_EQ(journal, (Journal{"callback", "callback"}));
}

TEST_F(ScalableItemTest, DisablingFadesTheContentToTheDisabledOpacityAndEnablingBack) {
    button->setEnabled(false);
    EXPECT_EQ(contentOpacityAfter(0), 255);
    // The fade is linear: after 8 of 15 frames, 155 * 8 / 15 = 82.7 is gone from 255, leaving
    // about 172. The tolerance covers rounding to a whole opacity.
    EXPECT_NEAR(contentOpacityAfter(8), 255 - (255 - 100) * 8 / 15.0, 1.5);
    EXPECT_EQ(contentOpacityAfter(7), 100) << "0.25 s";
    EXPECT_EQ(button->getScalingNode()->getOpacity(), 100);
    // The same value again changes nothing: no fade starts over.
    button->setEnabled(false);
    EXPECT_EQ(button->getContentNode()->getNumberOfRunningActions(), 0u);
    // While the button is disabled, an opacity above the disabled maximum is held down to it, so a
    // caller asking for 255 still gets 100.
    button->setOpacity(255);
    EXPECT_EQ(button->getOpacity(), 100);
    EXPECT_EQ(button->getContentNode()->getOpacity(), 100);
    tap();
    EXPECT_TRUE(journal.empty()) << "a disabled button takes no touch";
    button->setEnabled(true);
    EXPECT_EQ(contentOpacityAfter(15), 255);
    EXPECT_TRUE(playedSounds().empty());
}

// Each row reads the opacity twice, right after disabling and again when a fade would be over.
// Only the animated row differs between the two; the row without automatic opacity stays at 255
// and is not capped by setOpacity either.
TEST_F(ScalableItemTest, DimmingFollowsTheOpacitySwitches) {
    struct Case {
        const char* name;
        bool animated, automatic;
        uint8_t maxDisabled;
        uint8_t atOnce, afterFade;
    };
    const Case cases[] = {
        {"animated", true, true, 100, 255, 100},
        {"at once", false, true, 100, 100, 100},
        {"own maximum", false, true, 40, 40, 40},
        {"no automatic opacity", true, false, 100, 255, 255},
    };
    for (const Case& c : cases) {
        ScalableItem* item = ScalableItem::create(kFrame, nullptr);
        // This item is read after stepped frames, so it goes into the scene; the last item of the
        // test is read at once and stays outside.
        scene->addChild(item);
        item->setMaxDisabledOpacity(c.maxDisabled);
        // The switches are set before setEnabled(false), because disabling is what starts the
        // dimming and it goes by their values at that moment.
        item->setAnimatedOpacity(c.animated);
        item->setAutomaticOpacity(c.automatic);
        item->setEnabled(false);
        EXPECT_EQ(item->getContentNode()->getOpacity(), c.atOnce) << c.name;
        testsupport::stepFrames(15);
        EXPECT_EQ(item->getContentNode()->getOpacity(), c.afterFade) << c.name;
        item->setOpacity(255);
        EXPECT_EQ(item->getOpacity(), c.automatic ? c.maxDisabled : 255) << c.name;
    }
    // Turning automatic opacity back on dims a disabled button at once.
    ScalableItem* item = ScalableItem::create(kFrame, nullptr);
    item->setAutomaticOpacity(false);
    item->setEnabled(false);
    // Animation is turned off before automatic opacity comes back on; otherwise the dimming would
    // be a fade and the opacity would still be 255 when read below.
    item->setAnimatedOpacity(false);
    item->setAutomaticOpacity(true);
    EXPECT_EQ(item->getContentNode()->getOpacity(), 100);
}

TEST_F(ScalableItemTest, ALabelAddedLaterShrinksAndDimsWithTheButton) {
    engine::Node* label = engine::Node::create();
    // addChild on the button hands the child to the beat node and keeps its z-order, tag or name.
    // That is what makes later children shrink, beat and dim with the content.
    button->addChild(label, 3, 7);
    EXPECT_EQ(label->getParent(), button->getBeatNode());
    EXPECT_EQ(label->getLocalZOrder(), 3);
    EXPECT_EQ(label->getTag(), 7);
    engine::Node* named = engine::Node::create();
    button->addChild(named, 1, std::string("icon"));
    EXPECT_EQ(button->getBeatNode()->getChildByName("icon"), named);

    dispatcher()->injectTouchBegan(0, engine::Vec2(200, 200));
    testsupport::stepFrames(30);
    // Two parents up from the label is the scaling node, whose box is 96 * 0.85 = 81.6 wide while
    // the press is held.
    const engine::Rect shrunk = label->getParent()->getParent()->getBoundingBox();
    EXPECT_FLOAT_EQ(shrunk.size.width, kFrameSide * 0.85f) << "the label's holder shrinks";
    // Cancelling ends the press without activating; an ended touch at this point would put
    // "callback" in the journal, which must be empty at the end.
    dispatcher()->injectTouchCancelled(0, engine::Vec2(200, 200));

    button->setColor(engine::Color3B(10, 20, 30));
    EXPECT_EQ(label->getColor(), engine::Color3B(10, 20, 30));
    button->setEnabled(false);
    testsupport::stepFrames(15);
    EXPECT_EQ(label->getOpacity(), 100);
    EXPECT_EQ(named->getOpacity(), 100);
    EXPECT_TRUE(journal.empty()) << "a cancelled touch activates nothing";
}

TEST_F(ScalableItemTest, ASecondBeatWhileTheFirstRunsDoesNothingAndDisablingPutsTheNodeBack) {
    engine::Node* beat = button->getBeatNode();
    // The first value is the scale the beat starts from, and it is applied at once: 0.95 is seen
    // before any frame is stepped.
    button->enableBeatAction({0.95f, 1.05f, 1.0f, 0});
    EXPECT_EQ(beat->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(beat->getScale(), 0.95f);
    // A second beat that was taken up would set the scale to 0.5 straight away, so the unchanged
    // 0.95 shows that the call was ignored.
    button->enableBeatAction({0.5f, 2.0f, 1.0f, 0});
    EXPECT_EQ(beat->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(beat->getScale(), 0.95f);
    testsupport::stepFrames(48);
    EXPECT_NEAR(beat->getScale(), 1.05f, 1e-4) << "the first beat goes on";

    button->disableAction();
    EXPECT_EQ(beat->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(beat->getScale(), 1.0f);

    // The sway goes to the offset in 0.8 s and back in 0.8 s.
    button->enableMoveAction({engine::Vec2(0.5f, -0.25f), 1.0f});
    testsupport::stepFrames(48);
    EXPECT_NEAR(beat->getPositionX(), 48 + 48, 1e-3);
    EXPECT_NEAR(beat->getPositionY(), 48 - 24, 1e-3);
    testsupport::stepFrames(48);
    EXPECT_NEAR(beat->getPositionX(), 48, 1e-3);
    // Leaves the node partway through the next sway, off its centre, so the check below proves
    // that disableAction resets the position and does not merely stop the action.
    testsupport::stepFrames(20);
    button->disableAction();
    EXPECT_EQ(beat->getPosition(), engine::Vec2(48, 48));
}

TEST_F(ScalableItemTest, ACustomNodeIsTakenFromItsParentAndFindsItsButton) {
    engine::Node* holder = engine::Node::create();
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kFrame);
    // At half scale the 96 frame has a box of 48, so the item is 48 wide and the icon's centre is
    // at 24.
    icon->setScale(0.5f);
    holder->addChild(icon);
    ScalableItem* item = ScalableItem::create(icon, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(item->getContentNode(), icon);
    EXPECT_EQ(item->getSprite(), nullptr);
    EXPECT_EQ(item->getContentSize(), engine::Size(48, 48)) << "the bounding box, scale included";
    EXPECT_EQ(icon->getPosition(), engine::Vec2(24, 24));
    EXPECT_EQ(ScalableItem::getItemFromCustomNode(icon), item);
    EXPECT_EQ(ScalableItem::getItemFromCustomNode(holder), nullptr);
    EXPECT_EQ(ScalableItem::getItemFromCustomNode(nullptr), nullptr);
    // create also accepts a frame name, so the cast is what selects the overload that takes a
    // node.
    EXPECT_EQ(ScalableItem::create(static_cast<engine::Node*>(nullptr), nullptr), nullptr);
    // An item made from a custom node has no sprite of its own, even when that node is a Sprite,
    // so changeSprite leaves the icon as it was.
    item->changeSprite("modal_popup.png");
    EXPECT_EQ(icon->getSpriteFrameName(), kFrame) << "only buttons made from a frame change their sprite";
    button->changeSprite("modal_popup.png");
    EXPECT_EQ(button->getSprite()->getSpriteFrameName(), "modal_popup.png");
}

TEST_F(ScalableItemTest, ANamedAnimationPlaysForeverOnTheSprite) {
    engine::RefVector<engine::SpriteFrame*> frames;
    for (const char* name : {"modal_sound_icon_on.png", "modal_sound_icon_off.png"}) {
        frames.pushBack(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
    }
    auto* animation = engine::Animation::create(frames, 0.1f);
    // The animation must be cached under its name before create looks it up. A name that is not
    // there still gives a working item, only with no action on its sprite, as the end of the test
    // shows.
    engine::AnimationCache::getInstance()->addAnimation(animation, "knob_blink");
    ScalableItem* item = ScalableItem::create(kFrame, "knob_blink", nullptr);
    scene->addChild(item);
    EXPECT_EQ(item->getSprite()->getNumberOfRunningActions(), 1u);
    // Two frames of 0.1 s last 0.2 s, so after one second a single run would have ended long ago.
    testsupport::stepFrames(60);
    EXPECT_EQ(item->getSprite()->getNumberOfRunningActions(), 1u) << "still playing after its length";
    ScalableItem* still = ScalableItem::create(kFrame, "no_animation", nullptr);
    EXPECT_EQ(still->getSprite()->getNumberOfRunningActions(), 0u);
}

// A plain TEST without the fixture: there is no scene, button or menu here, and the test sets its
// resource root and loads its skeleton data itself.
TEST(ScalableItemSkeleton, ASkeletonStandsAtTheBottomCentreOfItsBox) {
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::fixturePath("skeleton"));
    readSpineInnerScale(false, false);
    ASSERT_TRUE(SpineCache::getInstance()->addSkeletonData("fixture_hero", ""));
    SpineSkeleton* hero = SpineSkeleton::createWithName("fixture_hero");
    ASSERT_NE(hero, nullptr);
    const engine::Size box = hero->getBoundingBox().size;
    // With an empty box the expected size and position would be zero and the checks below would
    // prove little, so both sides must be positive first.
    ASSERT_GT(box.width, 0.0f);
    ASSERT_GT(box.height, 0.0f);
    ScalableItem* item = ScalableItem::create(hero, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), box);
    // The skeleton is centred only across the box, at y 0, while a custom sprite is centred both
    // ways.
    EXPECT_EQ(hero->getPosition(), engine::Vec2(box.width / 2, 0));
}

}  // namespace
}  // namespace morvane

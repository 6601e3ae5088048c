/*
 * Injects touches into the dispatcher and checks who receives them: a button, a scroll view, a
 * swallowing layer or a probe beneath. Buttons and probe write to one journal, so the order of its
 * entries shows the order in which a touch was handled. ScrollListTest builds on the plain fixture
 * and adds a scrolling list, where a long drag must pass from the button to the scroll view. The
 * tests clear the journal between gestures when only the later one matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollView.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/MenuNoSwallow.h"
#include "ui/ScalableItem.h"
#include "ui/SwallowTouchesLayer.h"

namespace morvane {
namespace {

using Journal = std::vector<std::string>;
using engine::Vec2;

constexpr const char* kButtonFrame = "modal_exit_button.png";

// A button that notes its press, release and activation.
class NotingButton : public ScalableItem {
public:
    static NotingButton* create(Journal* journal) {
        return engine::createAutoreleasedWith<NotingButton>([journal](NotingButton* button) {
            // The journal is set before init() runs because selected() and unselected() use it
            // without a null check. The button does not own it, so the journal must outlive the
            // button; here it is a member of the fixture.
            button->_journal = journal;
            return button->init(kButtonFrame, [journal](engine::Ref*) { journal->push_back("activate"); });
        });
    }
    void selected() override {
        ScalableItem::selected();
        _journal->push_back("selected");
    }
    void unselected() override {
        ScalableItem::unselected();
        _journal->push_back("unselected");
    }

private:
    Journal* _journal = nullptr;
};

class TouchRoutingTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = testsupport::runUiScene({"texture_modal.plist"}, 1280, 720);
    }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    void listenerBeneath() { testsupport::addTouchProbeBeneath(scene, &journal); }
    static void tap(const Vec2& at) { testsupport::tapAt(at); }

    // Compared as a whole where the exact sequence matters; back() is enough where only the
    // outcome does.
    Journal journal;
    engine::Scene* scene = nullptr;
};

// A full-window vertical list holding one button in a touch-passing menu, shown at the window's centre.
class ScrollListTest : public TouchRoutingTest {
protected:
    void SetUp() override {
        TouchRoutingTest::SetUp();
        scroll = engine::ScrollView::create();
        scroll->setContentSize(engine::Size(1280, 720));
        scroll->setInnerContainerSize(engine::Size(1280, 2000));
        // Without inertia the container moves only with the finger, which lets the drag test
        // compare exact distances.
        scroll->setInertiaScrollEnabled(false);
        scene->addChild(scroll);
        button = NotingButton::create(&journal);
        menu = MenuNoSwallow::create(button, nullptr);
        ASSERT_NE(menu, nullptr);
        menu->setPosition(Vec2::ZERO);
        // At the start the list shows its top, so the container sits at 720 - 2000 = -1280 and the
        // button's 1640 becomes 360 on screen. With the menu at the origin, button coordinates
        // equal container coordinates.
        button->setPosition(640, 2000 - 360);
        scroll->addChild(menu);
        ASSERT_EQ(button->convertToWorldSpaceAR(Vec2::ZERO), Vec2(640, 360));
    }
    float containerY() const { return scroll->getInnerContainerPosition().y; }

    engine::ScrollView* scroll = nullptr;
    MenuNoSwallow* menu = nullptr;
    NotingButton* button = nullptr;
};

TEST_F(ScrollListTest, AButtonFiresOnReleaseWithoutADrag) {
    dispatcher()->injectTouchBegan(0, Vec2(640, 360));
    EXPECT_EQ(journal, Journal{"selected"}) << "nothing fires on press";
    dispatcher()->injectTouchEnded(0, Vec2(640, 360));
    EXPECT_EQ(journal, (Journal{"selected", "unselected", "activate"}));
}

TEST_F(ScrollListTest, ADragOfExactlyAFortiethOfTheWindowKeepsTheButton) {
    // 1280 / 40 = 32. The limit itself still belongs to the button; only a drag beyond it is
    // handed over.
    ASSERT_FLOAT_EQ(MenuNoSwallow::handOverDistance(), 32.0f);
    dispatcher()->injectTouchBegan(0, Vec2(640, 360));
    dispatcher()->injectTouchMoved(0, Vec2(640 + 32, 360));
    EXPECT_TRUE(menu->getHandedOverTouches().empty());
    dispatcher()->injectTouchEnded(0, Vec2(640 + 32, 360));
    EXPECT_EQ(journal, (Journal{"selected", "unselected", "activate"}));
}

TEST_F(ScrollListTest, ALongerDragHandsTheTouchToTheScrollViewAndTheButtonNeverFires) {
    const float startY = containerY();
    dispatcher()->injectTouchBegan(0, Vec2(640, 360));
    // 20 points from the press, so still short of 32; the next move reaches 33 and triggers the
    // hand-over.
    dispatcher()->injectTouchMoved(0, Vec2(640, 380));
    EXPECT_EQ(journal, Journal{"selected"});
    dispatcher()->injectTouchMoved(0, Vec2(640, 393));
    EXPECT_EQ(journal, (Journal{"selected", "unselected"})) << "let go without activation";
    EXPECT_TRUE(menu->getHandedOverTouches().empty()) << "the fresh start came back within the hand-over";
    EXPECT_FALSE(menu->getTouchListener()->getClaimedTouches().size());
    // The list moves by all 33 points since the press at 360, not just by the last 13, so the
    // scroll view counts the drag from where the finger went down.
    EXPECT_FLOAT_EQ(containerY(), startY + 33);
    dispatcher()->injectTouchMoved(0, Vec2(640, 460));
    EXPECT_FLOAT_EQ(containerY(), startY + 100) << "the scroll view goes on with the drag";
    // The finger ends over the button, which moved up with the list.
    ASSERT_TRUE(button->containsWorldPoint(Vec2(640, 460)));
    // The release lands on the button, so only the earlier hand-over can keep it from firing.
    dispatcher()->injectTouchEnded(0, Vec2(640, 460));
    EXPECT_EQ(journal, (Journal{"selected", "unselected"}));
    // The next tap works as usual.
    journal.clear();
    tap(Vec2(640, 460));
    EXPECT_EQ(journal, (Journal{"selected", "unselected", "activate"}));
}

TEST_F(ScrollListTest, TheMenuStartsAfreshAfterATouchLostWhileInputWasOff) {
    dispatcher()->injectTouchBegan(0, Vec2(640, 360));
    // With the dispatcher off the release is lost, and the menu is left with a press that has no
    // end. The tap that follows must still work.
    dispatcher()->setEnabled(false);
    dispatcher()->injectTouchEnded(0, Vec2(640, 360));
    dispatcher()->setEnabled(true);
    // Only the last entry is checked below, which leaves open whether the unfinished press adds an
    // entry of its own before the new tap.
    journal.clear();
    tap(Vec2(640, 360));
    EXPECT_EQ(journal.back(), "activate");
}

TEST_F(TouchRoutingTest, ATouchOffTheMenusButtonsPassesThrough) {
    listenerBeneath();
    NotingButton* button = NotingButton::create(&journal);
    MenuNoSwallow* menu = MenuNoSwallow::create(button);
    menu->setPosition(Vec2::ZERO);
    button->setPosition(100, 100);
    scene->addChild(menu);
    // No button lies here, so the first tap leaves just one "beneath". In the second, the menu
    // hears the press before the probe does, which puts "selected" ahead of "beneath".
    tap(Vec2(600, 600));
    tap(Vec2(100, 100));
    EXPECT_EQ(journal, (Journal{"beneath", "selected", "beneath", "unselected", "activate"}))
        << "the touch on the button reaches beneath too: the menu does not swallow";
}

TEST_F(TouchRoutingTest, ASwallowingLayerClaimsTheTouchesOfItsType) {
    listenerBeneath();
    SwallowTouchesLayer* layer = SwallowTouchesLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getSwallowType(), SwallowTouchesLayer::ALL);
    scene->addChild(layer);
    struct Case {
        int type;
        float x;
        bool swallowed;
    };
    // Type 0 takes the whole window, 1 the left half and 2 the right half; the other values take
    // nothing. The middle, x = 640, belongs to both halves: 641 escapes type 1 and 639 escapes
    // type 2.
    const Case cases[] = {
        {0, 10, true},  {0, 1270, true}, {1, 10, true},  {1, 640, true},  {1, 641, false},  {2, 1270, true},
        {2, 640, true}, {2, 639, false}, {3, 10, false}, {3, 640, false}, {7, 1270, false}, {-1, 10, false},
    };
    for (const Case& c : cases) {
        journal.clear();
        // The type is changed on a layer already in the scene, so it has to be consulted for each
        // touch and not only when the layer is added.
        layer->setSwallowType(static_cast<SwallowTouchesLayer::SwallowType>(c.type));
        tap(Vec2(c.x, 300));
        EXPECT_EQ(journal.empty(), c.swallowed) << "type " << c.type << " at x " << c.x;
    }
}

TEST_F(TouchRoutingTest, AButtonUnderASwallowingLayerGetsNothingAndTheLayerTakesItsListenerAlong) {
    NotingButton* button = NotingButton::create(&journal);
    engine::Menu* menu = engine::Menu::create(button);
    menu->setPosition(Vec2::ZERO);
    button->setPosition(100, 100);
    scene->addChild(menu);
    // Counted before the layer exists, so that the checks below see only the listener the layer
    // adds and later gives back.
    const size_t listeners = dispatcher()->getListenerCount();
    SwallowTouchesLayer* layer = SwallowTouchesLayer::create();
    // The order of 5 puts the layer above the menu, so it gets the touch first.
    scene->addChild(layer, 5);
    EXPECT_EQ(dispatcher()->getListenerCount(), listeners + 1);
    tap(Vec2(100, 100));
    EXPECT_TRUE(journal.empty());
    layer->setSwallowType(SwallowTouchesLayer::RIGHT_HALF);
    tap(Vec2(100, 100));
    EXPECT_EQ(journal.back(), "activate") << "the left half lets the touch through";
    scene->removeChild(layer);
    // The listener count is read one frame after the removal, not at once.
    testsupport::stepFrames(1);
    EXPECT_EQ(dispatcher()->getListenerCount(), listeners);
}

}  // namespace
}  // namespace morvane

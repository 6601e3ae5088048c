/*
 * Drives menus with injected touches and compares the exact order of what happened with an
 * expected journal. NotingItem writes its selection changes and activation to the fixture's
 * journal, and the extra layers write there when a touch reaches them, so one list shows both who
 * got a touch and what followed. The fixture puts two items in a menu on a running scene; the
 * tests then hide, disable, cover or remove parts of it. The final test checks only the alignment
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEnvironment.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// An item that notes its selection state changes.
class NotingItem : public MenuItem {
public:
    // The item is centred on the given point and reaches 50 each way, so left covers x from 50 to
    // 150 and right from 250 to 350.
    static NotingItem* create(Journal* journal, const std::string& name, const Vec2& at) {
        auto* item = new NotingItem();
        item->initWithCallback([journal, name](Ref*) { journal->push_back(name + ":activate"); });
        // Set before the item is handed out, because selected() and unselected() use the pointer
        // unchecked.
        item->_journal = journal;
        item->setName(name);
        item->setContentSize(Size(100, 100));
        item->setPosition(at);
        item->autorelease();
        return item;
    }
    void selected() override {
        MenuItem::selected();
        _journal->push_back(getName() + ":selected");
    }
    void unselected() override {
        MenuItem::unselected();
        _journal->push_back(getName() + ":unselected");
    }

private:
    // Borrowed from the fixture, which has to outlive the item.
    Journal* _journal = nullptr;
};

class MenuTouches : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        testsupport::stepFrames(1);
        left = NotingItem::create(&journal, "left", Vec2(100, 100));
        right = NotingItem::create(&journal, "right", Vec2(300, 100));
        menu = Menu::create(left, right, nullptr);
        // With the menu at the origin, item positions and touch positions use the same numbers.
        menu->setPosition(Vec2::ZERO);
        scene->addChild(menu);
    }
    // Takes the phase as a member pointer and always sends touch id 0, so successive calls
    // describe one finger.
    void touch(void (EventDispatcher::*phase)(int, const Vec2&), const Vec2& at) {
        (Director::getInstance()->getEventDispatcher()->*phase)(0, at);
    }
    void tapAt(const Vec2& at) {
        touch(&EventDispatcher::injectTouchBegan, at);
        touch(&EventDispatcher::injectTouchEnded, at);
    }
    // A swallow-all listener on a layer beneath the menu.
    void layerBeneath() {
        Layer* layer = Layer::create();
        // Order -1 puts the layer behind the menu, so "layer:began" appears only for touches that
        // the menu lets through.
        scene->addChild(layer, -1);
        auto* swallow = EventListenerTouchOneByOne::create();
        swallow->setSwallowTouches(true);
        swallow->onTouchBegan = [this](Touch*, Event*) {
            journal.push_back("layer:began");
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, layer);
    }

    Journal journal;
    Scene* scene = nullptr;
    Menu* menu = nullptr;
    NotingItem* left = nullptr;
    NotingItem* right = nullptr;
};

}  // namespace

TEST_F(MenuTouches, TapSelectsThenActivatesOnRelease) {
    tapAt(Vec2(110, 90));
    // The item is unselected before its callback runs, so the callback sees it in its normal
    // state.
    EXPECT_EQ(journal, (Journal{"left:selected", "left:unselected", "left:activate"}));
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

TEST_F(MenuTouches, MovingReselectsAndReleaseActivatesTheItemUnderTheTouch) {
    touch(&EventDispatcher::injectTouchBegan, Vec2(100, 100));
    // x = 200 lies in the gap between the items, so left is unselected and nothing takes its place
    // until the next move.
    touch(&EventDispatcher::injectTouchMoved, Vec2(200, 100));
    touch(&EventDispatcher::injectTouchMoved, Vec2(300, 100));
    EXPECT_EQ(menu->getSelectedItem(), right);
    touch(&EventDispatcher::injectTouchEnded, Vec2(300, 100));
    EXPECT_EQ(journal,
              (Journal{"left:selected", "left:unselected", "right:selected", "right:unselected", "right:activate"}));
}

TEST_F(MenuTouches, ReleaseAwayFromTheItemOrCancelActivatesNothing) {
    touch(&EventDispatcher::injectTouchBegan, Vec2(100, 100));
    touch(&EventDispatcher::injectTouchEnded, Vec2(700, 700));
    // The second gesture selects right, which shows that a release outside the items left the menu
    // ready for new touches.
    touch(&EventDispatcher::injectTouchBegan, Vec2(300, 100));
    touch(&EventDispatcher::injectTouchCancelled, Vec2(300, 100));
    EXPECT_EQ(journal, (Journal{"left:selected", "left:unselected", "right:selected", "right:unselected"}));
}

TEST_F(MenuTouches, DisabledOrHiddenItemsLetTheTouchThroughToTheLayerBeneath) {
    layerBeneath();
    left->setEnabled(false);
    tapAt(Vec2(100, 100));
    right->setVisible(false);
    tapAt(Vec2(300, 100));
    // Shown again, so that the disabled menu is the only reason for the next touch to pass.
    right->setVisible(true);
    menu->setEnabled(false);
    tapAt(Vec2(300, 100));
    EXPECT_EQ(journal, (Journal{"layer:began", "layer:began", "layer:began"}));
}

TEST_F(MenuTouches, HiddenAncestorHidesTheMenuFromTouches) {
    layerBeneath();
    Node* holder = Node::create();
    scene->addChild(holder);
    // Takes the fixture's own menu out, leaving the one under the holder as the only menu that
    // could react.
    menu->removeFromParent();
    menu = Menu::create(NotingItem::create(&journal, "inner", Vec2(100, 100)));
    menu->setPosition(Vec2::ZERO);
    holder->addChild(menu);
    // The menu and its item stay visible themselves; only their parent is hidden.
    holder->setVisible(false);
    tapAt(Vec2(100, 100));
    EXPECT_EQ(journal, (Journal{"layer:began"}));
}

TEST_F(MenuTouches, MenuInsideASwallowingModalLayerGetsTheTouchFirst) {
    layerBeneath();
    LayerColor* modal = LayerColor::create(Color4B(0, 0, 0, 150));
    // Order 10 places the modal above the main menu, which was added with the default order.
    scene->addChild(modal, 10);
    auto* swallowAll = EventListenerTouchOneByOne::create();
    swallowAll->setSwallowTouches(true);
    swallowAll->onTouchBegan = [this](Touch*, Event*) {
        journal.push_back("modal:began");
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallowAll, modal);
    Menu* modalMenu = Menu::create(NotingItem::create(&journal, "ok", Vec2(500, 500)));
    modalMenu->setPosition(Vec2::ZERO);
    // As a child of the modal the menu lies above it, so its item is asked before the modal's
    // listener swallows the touch.
    modal->addChild(modalMenu);
    tapAt(Vec2(500, 500));
    tapAt(Vec2(100, 100));  // the main menu lies under the modal: the modal swallows it
    // One "modal:began" for two taps, and no "layer:began": the first tap ended at the item, the
    // second at the modal.
    EXPECT_EQ(journal, (Journal{"ok:selected", "ok:unselected", "ok:activate", "modal:began"}));
}

TEST_F(MenuTouches, MenuAndItemStayAliveWhileTheCallbackRemovesThem) {
    WeakRef<Menu> watchMenu(menu);
    WeakRef<MenuItem> watchItem(left);
    testsupport::stepFrames(1);  // only the tree holds them now
    bool itemAliveAfter = false;
    left->setCallback([&](Ref* sender) {
        menu->removeFromParent();
        static_cast<MenuItem*>(sender)->removeFromParent();
        // Evaluated after both removals: the tree no longer holds the item, so something must keep
        // it alive until the callback has returned.
        itemAliveAfter = watchItem.get() != nullptr && sender == left;
    });
    tapAt(Vec2(100, 100));
    EXPECT_TRUE(itemAliveAfter);
    // Nothing may hold on to them once the tap is over; from here the fixture's menu and left
    // pointers must not be used.
    EXPECT_FALSE(watchMenu);
    EXPECT_FALSE(watchItem);
}

TEST_F(MenuTouches, HandlersCanBeDrivenByAnotherListener) {
    // Removes the menu's own listener, so the touches reach it only through the forwarding one.
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(menu);
    auto* forward = EventListenerTouchOneByOne::create();
    // Passes the menu's answer on, since the return value decides whether the listener gets the
    // rest of the touch.
    forward->onTouchBegan = [this](Touch* t, Event* e) { return menu->onTouchBegan(t, e); };
    forward->onTouchEnded = [this](Touch* t, Event* e) { menu->onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(forward, -2147483647);
    tapAt(Vec2(300, 100));
    EXPECT_EQ(journal, (Journal{"right:selected", "right:unselected", "right:activate"}));
}

TEST_F(MenuTouches, TouchEndedWhileInputWasBlockedDoesNotFreezeTheMenu) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    touch(&EventDispatcher::injectTouchBegan, Vec2(100, 100));
    dispatcher->setEnabled(false);
    // The disabled dispatcher drops this release, so the menu is not told that the touch ended.
    touch(&EventDispatcher::injectTouchEnded, Vec2(100, 100));
    dispatcher->setEnabled(true);
    // The new tap must work in spite of the lost release; left ends up unselected without being
    // activated.
    tapAt(Vec2(300, 100));
    EXPECT_EQ(journal,
              (Journal{"left:selected", "left:unselected", "right:selected", "right:unselected", "right:activate"}));
}

TEST(Menu, AlignsItemsAboutItsOrigin) {
    auto* a = MenuItem::create();
    auto* b = MenuItem::create();
    a->setContentSize(Size(40, 20));
    b->setContentSize(Size(60, 20));
    Menu* menu = Menu::create(a, b);
    menu->alignItemsHorizontally(10);
    // The row is 40 + 10 + 60 = 110 wide and starts at -55, so the centres are -55 + 20 = -35 and
    // -5 + 30 = 25.
    EXPECT_EQ(a->getPosition(), Vec2(-35, 0));
    EXPECT_EQ(b->getPosition(), Vec2(25, 0));
    menu->alignItemsVertically(0);
    // Two heights of 20 span 20 to -20, and the first item goes on top.
    EXPECT_EQ(a->getPosition(), Vec2(0, 10));
    EXPECT_EQ(b->getPosition(), Vec2(0, -10));
}

/*
 * Checks the Utilities helpers that change a live scene: turning a node into a button, showing a
 * label that fades away, and removing decorations when the effects level is too low. The fixture
 * builds a UI scene before each test and the tests hang their nodes below it. Buttons are then
 * tapped at world positions, while labels and decorations are followed by stepping frames, 60 to
 * the second. Sounds played and lines logged are read through the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GraphicsManager.h"
#include "app/Utilities.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/GameLabel.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using engine::Node;
using engine::Vec2;

// GoogleTest makes a new fixture object for each test, so the scene pointer is set afresh in SetUp
// and is valid only within that test.
class UtilitiesWidgetsTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = testsupport::runUiScene({"texture_modal.plist"});
    }
    engine::Scene* scene = nullptr;
};

// A parent at (100, 50) holding, in drawing order: "first", the icon (an exit-button sprite, 96 x 96,
// at (300, 200)), "tagged" (tag 5) and "high" (z-order 2). Only the parent holds the siblings.
struct Row {
    Node* parent;
    engine::Sprite* icon;

    // Builds the children in the order the tests compare against. The icon is looked up by sprite
    // frame name, so its frame must be loaded before a Row is made.
    explicit Row(Node* scene) {
        parent = Node::create();
        parent->setPosition(100, 50);
        scene->addChild(parent);
        add("first", 0);
        icon = engine::Sprite::createWithSpriteFrameName("modal_exit_button.png");
        icon->setPosition(300, 200);
        parent->addChild(icon);
        add("tagged", 0)->setTag(5);
        add("high", 2);
        testsupport::stepFrames(1);
    }
    Node* add(const std::string& name, int z) {
        Node* node = Node::create();
        parent->addChild(node, z, name);
        return node;
    }
    // Reads the names in the parent's current child order, so a child that was inserted, moved or
    // lost shows up in one comparison. The icon has no name set here.
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (Node* child : parent->getChildren()) names.push_back(child->getName());
        return names;
    }
};

TEST_F(UtilitiesWidgetsTest, ANodeBecomesAButtonWhereItDrewAndAtItsPlace) {
    Row row(scene);
    // Keeps both callback arguments, so the test can tell that the button comes first and the
    // original node second.
    std::vector<std::pair<ScalableItem*, Node*>> calls;
    ScalableItem* button = Utilities::becomeButton(
        row.icon, [&calls](ScalableItem* pressed, Node* node) { calls.emplace_back(pressed, node); });
    ASSERT_NE(button, nullptr);
    testsupport::stepFrames(1);
    auto* menu = dynamic_cast<engine::Menu*>(button->getParent());
    ASSERT_NE(menu, nullptr);
    // The menu was made inside becomeButton; naming it lets order() show that it took the icon's
    // place between its siblings.
    menu->setName("menu");
    EXPECT_EQ(row.order(), (std::vector<std::string>{"first", "menu", "tagged", "high"}));
    EXPECT_EQ(menu->getLocalZOrder(), 0);
    // The siblings must come through with tag and z-order intact. As only the parent holds them,
    // taking them out without another reference would free them.
    EXPECT_EQ(row.parent->getChildByName("tagged")->getTag(), 5);
    EXPECT_EQ(row.parent->getChildByName("high")->getLocalZOrder(), 2);
    EXPECT_EQ(button->getContentNode(), row.icon);
    // Parent (100, 50) plus icon (300, 200) gives (400, 250).
    EXPECT_EQ(button->convertToWorldSpaceAR(Vec2::ZERO), Vec2(400, 250)) << "at the node's middle";
    EXPECT_EQ(button->getSFX(), "sfx_button_ok.ogg");
    // The tap is 20 points off the middle on both axes, within the icon's half size of 48.
    testsupport::tapAt(Vec2(420, 270));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, button);
    EXPECT_EQ(calls[0].second, row.icon);
}

TEST_F(UtilitiesWidgetsTest, AButtonIntoAGivenMenuLeavesTheParentAloneAndInfoButtonsClickTheirOwnWay) {
    Row row(scene);
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin of the scene, a position inside it equals the world position, so
    // the button is expected at (400, 250).
    menu->setPosition(Vec2::ZERO);
    scene->addChild(menu);
    ScalableItem* button = Utilities::becomeInfoButton(row.icon, menu, nullptr);
    ASSERT_NE(button, nullptr);
    // No menu is put in the icon's old place: the icon simply leaves the row.
    EXPECT_EQ(row.order(), (std::vector<std::string>{"first", "tagged", "high"}));
    EXPECT_EQ(button->getParent(), menu);
    EXPECT_EQ(button->getPosition(), Vec2(400, 250));
    EXPECT_EQ(button->getSFX(), "sfx_button_info.ogg");
    testsupport::tapAt(Vec2(400, 250));
    // The callback was null, so the tap has only the sound to show for it.
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"sfx_button_info.ogg"});

    Row other(scene);
    EXPECT_EQ(Utilities::becomeInfoButton(other.icon, nullptr)->getSFX(), "sfx_button_info.ogg");
    // A node without a parent has no place where a button could go: the result is null and one
    // line is logged.
    EXPECT_EQ(Utilities::becomeButton(Node::create(), nullptr), nullptr);
    EXPECT_EQ(log.count("becomeButton"), 1u);
    // Takes out the expected line so that the fixture's log ends empty.
    log.clear();
}

TEST_F(UtilitiesWidgetsTest, AnAddedLabelIsWhiteAndGoneAfterItsFade) {
    Node* holder = Node::create();
    holder->setContentSize(engine::Size(400, 200));
    scene->addChild(holder);
    GameLabel* label = Utilities::addLabel("Saved", holder, Vec2(0.5f, 0.25f));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), holder);
    // The given point is a fraction of the holder's size: 0.5 x 400 and 0.25 x 200.
    EXPECT_EQ(label->getPosition(), Vec2(200, 50));
    EXPECT_EQ(label->getConfig().fillColor, engine::Color3B::WHITE);
    EXPECT_TRUE(label->getConfig().stroke);
    EXPECT_EQ(label->getConfig().strokeColor, engine::Color3B::WHITE);
    EXPECT_FLOAT_EQ(label->getConfig().scale, 1.0f);
    // Asserted first because reading an empty optional is undefined.
    ASSERT_TRUE(label->getWidthSet().has_value());
    EXPECT_FLOAT_EQ(*label->getWidthSet(), 1024.0f);
    testsupport::stepFrames(22);
    EXPECT_NEAR(label->getOpacity(), 255 / 2, 6);
    // Once removed, the label may already be freed, so the check asks the holder for its children
    // instead.
    testsupport::stepFrames(24);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(UtilitiesWidgetsTest, DecorationsLeaveOnceTheEffectsLevelIsBelowWhatTheyNeed) {
    using P = GraphicsManager::Performance;
    struct Case {
        P needed, current;
        bool removed;
    };
    // A decoration goes only when the current level is below the needed one; equal levels keep it.
    const Case cases[] = {
        {P::HIGH, P::HIGH, false},     {P::HIGH, P::MEDIUM, true}, {P::HIGH, P::LOW, true}, {P::MEDIUM, P::HIGH, false},
        {P::MEDIUM, P::MEDIUM, false}, {P::MEDIUM, P::LOW, true},  {P::LOW, P::LOW, false},
    };
    for (const Case& c : cases) {
        GraphicsManager::getInstance()->setPerformance(c.current);
        // The reference keeps the decoration readable after the scene has dropped it.
        engine::RefPtr<Node> decoration(Node::create());
        scene->addChild(decoration.get());
        Utilities::autoremoveByPerformance(decoration.get(), c.needed);
        EXPECT_TRUE(decoration->isScheduled(Utilities::AUTOREMOVE_BY_PERFORMANCE_KEY));
        // 58 frames stop short of the first check; three more pass the one-second mark.
        testsupport::stepFrames(58);
        EXPECT_EQ(decoration->getParent(), scene) << "checked once a second";
        testsupport::stepFrames(3);
        EXPECT_EQ(decoration->getParent() == nullptr, c.removed) << c.needed << " at " << c.current;
        if (!c.removed) decoration->removeFromParent();
    }
    // A decoration that may stay is checked again when the level drops later.
    GraphicsManager::getInstance()->setPerformance(P::HIGH);
    engine::RefPtr<Node> decoration(Node::create());
    scene->addChild(decoration.get());
    Utilities::autoremoveByPerformance(decoration.get(), P::MEDIUM);
    // The check at about 60 frames finds the level high enough. The drop at frame 90 removes
    // nothing by itself; the next check, at about frame 120, does, and 90 + 31 frames go just past
    // it.
    testsupport::stepFrames(90);
    GraphicsManager::getInstance()->setPerformance(P::LOW);
    EXPECT_EQ(decoration->getParent(), scene);
    testsupport::stepFrames(31);
    EXPECT_EQ(decoration->getParent(), nullptr);
}

}  // namespace
}  // namespace morvane

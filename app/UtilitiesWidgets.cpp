/*
 * Turns existing nodes into tappable buttons, shows labels that fade and remove themselves, and
 * drops nodes that the current performance level does not allow. The button helpers all end in the
 * becomeButton overload that takes a menu; the one without a menu first makes one at the node's
 * place among its siblings. The info variants add a sound to the result. Failure is reported as a
 * null pointer, which callers must check.
 */
#include <utility>

#include "app/Utilities.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

// The children that come after `node` in its parent's drawing order, taken out without cleanup and
// held here so that the parent's release does not free them.
engine::RefVector<engine::Node*> takeLaterSiblings(engine::Node* node) {
    // The node must have a parent; becomeButton checks this before calling.
    engine::Node* parent = node->getParent();
    engine::RefVector<engine::Node*> later;
    bool after = false;
    for (engine::Node* child : parent->getChildren()) {
        if (after) later.pushBack(child);
        after = after || child == node;
    }
    // Removal waits for a second loop because it changes the child list that the first one walks.
    for (engine::Node* child : later) parent->removeChild(child, false);
    return later;
}

// A node that needs MEDIUM goes only at LOW, one that needs HIGH goes at MEDIUM and LOW, and one
// with another needed level stays.
bool removedAtLevel(GraphicsManager::Performance needed, GraphicsManager::Performance current) {
    if (needed == GraphicsManager::HIGH) return current != GraphicsManager::HIGH;
    if (needed == GraphicsManager::MEDIUM) return current == GraphicsManager::LOW;
    return false;
}

}  // namespace

ScalableItem* Utilities::becomeButton(engine::Node* node, ButtonCallback callback) {
    engine::Node* parent = node ? node->getParent() : nullptr;
    if (!parent) {
        engine::Log::line("Utilities::becomeButton: the node has no parent");
        return nullptr;
    }
    // The later siblings step aside so that the menu is added straight after the node and they
    // follow it again. Children A, node, B with equal z-orders become A, node, menu, B before the
    // button is made.
    engine::RefVector<engine::Node*> later = takeLaterSiblings(node);
    engine::Menu* menu = engine::Menu::create();
    parent->addChild(menu, node->getLocalZOrder());
    // Their own z-orders, tags and names stay on them.
    for (engine::Node* child : later) parent->addChild(child, child->getLocalZOrder());
    return becomeButton(node, menu, std::move(callback));
}

ScalableItem* Utilities::becomeButton(engine::Node* node, engine::Menu* menu, ButtonCallback callback) {
    if (!node || !menu) return nullptr;
    const engine::Size& size = node->getContentSize();
    // Measured in world space before the node is handed to the button, then converted to the
    // menu's space, so the button lands where the node's middle was even if the menu lies
    // elsewhere.
    const engine::Vec2 middle = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    // The button holds the node, so the node outlives every call.
    ScalableItem* button = ScalableItem::create(node, [callback = std::move(callback), node](engine::Ref* sender) {
        // An empty callback is allowed and the tap then calls nothing. The cast relies on the
        // sender being the button created here.
        if (callback) callback(static_cast<ScalableItem*>(sender), node);
    });
    if (!button) return nullptr;
    menu->addChild(button);
    button->setPosition(menu->convertToNodeSpace(middle));
    return button;
}

ScalableItem* Utilities::becomeInfoButton(engine::Node* node, ButtonCallback callback) {
    ScalableItem* button = becomeButton(node, std::move(callback));
    if (button) button->setSFX(INFO_BUTTON_SFX);
    return button;
}

ScalableItem* Utilities::becomeInfoButton(engine::Node* node, engine::Menu* menu, ButtonCallback callback) {
    ScalableItem* button = becomeButton(node, menu, std::move(callback));
    if (button) button->setSFX(INFO_BUTTON_SFX);
    return button;
}

GameLabel* Utilities::addLabel(const std::string& text, engine::Node* parent, const engine::Vec2& relativePosition) {
    if (!parent) return nullptr;
    GameLabel* label =
        GameLabel::create(text, GameLabel::Config(engine::Color3B::WHITE, engine::Color3B::WHITE, false, 1.0f));
    if (!label) return nullptr;
    label->setMaxWidth(engine::Director::getInstance()->getWinSize().width);
    parent->addChild(label);
    setRelativePosition(label, relativePosition);
    // The label is removed from its parent when the fade ends, so the returned pointer should not
    // be kept beyond ADDED_LABEL_SECONDS without a reference of its own.
    label->runAction(
        engine::Sequence::create(engine::FadeOut::create(ADDED_LABEL_SECONDS), engine::RemoveSelf::create()));
    return label;
}

void Utilities::autoremoveByPerformance(engine::Node* node, GraphicsManager::Performance neededLevel) {
    if (!node) return;
    node->schedule(
        [node, neededLevel](float) {
            // The level is read anew at each one-second check, so a change of setting during play
            // takes effect too. Removal is final: a later rise in level does not bring the node
            // back.
            if (removedAtLevel(neededLevel, GraphicsManager::getInstance()->getPerformance())) {
                node->removeFromParentAndCleanup(true);
            }
        },
        1.0f, AUTOREMOVE_BY_PERFORMANCE_KEY);
}

}  // namespace morvane

/*
 * Picks the node a dialog hangs from, makes the popup and shows it, with the live menu scene
 * looked up anew on each call rather than kept.
 */
#include "meta/MetaDialogs.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"

namespace morvane {

engine::Node* MetaDialogs::modalParent() {
    if (MenuScene* menu = MenuScene::searchMenuScene()) return menu;
    return engine::Director::getInstance()->getRunningScene();
}

Popup* MetaDialogs::open(const Popup::Config& config, ModalLayer* screen) {
    engine::Node* parent = modalParent();
    Popup* popup = parent ? Popup::create(config) : nullptr;
    if (!popup) return nullptr;
    if (screen) popup->addModalBlurable(screen);
    blurMenuUnder(popup, false);
    // Comes last, so that the asking screen and the menu's top layer are already registered as
    // blurable when the popup goes up.
    popup->addAsModal(parent);
    return popup;
}

void MetaDialogs::blurMenuUnder(ModalLayer* over, bool backdrop) {
    MenuScene* menu = MenuScene::searchMenuScene();
    if (!over || !menu) return;
    if (menu->getTopLayer()) over->addModalBlurable(menu->getTopLayer());
    if (backdrop) over->setMenuBottomLayerBlurred(menu->getBottomLayer());
}

}  // namespace morvane

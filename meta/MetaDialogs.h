#pragma once
#include "dialogs/Popup.h"

namespace engine {
class Node;
}

namespace morvane {

class ModalLayer;

// How the armory, the shop and the event screens open their dialogs: the popup of a request blurs
// the screen that asks and stands above everything, as a modal of the menu scene.
class MetaDialogs {
public:
    // The popup, added over the menu scene (the running scene outside the menu); null when it cannot
    // be made.
    static Popup* open(const Popup::Config& config, ModalLayer* screen);
    // Blurs the live menu's bar of mode buttons under `over`, and with `backdrop` its backdrop too,
    // as everything opened over a mode screen or the menu does; nothing outside the menu.
    static void blurMenuUnder(ModalLayer* over, bool backdrop);
    // The live menu scene, else the running scene.
    static engine::Node* modalParent();
};

}  // namespace morvane

#pragma once
#include <string>

#include "data/Card.h"

namespace engine {
class Node;
}

namespace morvane {

class SpineSkeleton;

// The figures who speak in the dialogue scenes: how each speaker is made, scaled and placed, and how
// it shows each expression (animations on its tracks, icons over it, a sound). Speakers are numbered
// as the story script numbers them: 0 the hero, 1 the shopkeeper, 2 the companion, 3 and 7 the tower,
// 4 and 8 the dragon, 5 and 9 the annubis, 6 and 10 the samurai.
class StorySpeaker {
public:
    static constexpr int HERO = 0;
    static constexpr int COMPANION = 2;
    static constexpr const char* ICONS_SKELETON = "spine_state_icons";
    // The event of the samurai's unmasking animation at which the mask is cut away.
    static constexpr const char* UNMASKED_EVENT = "UNMASKED";
    static constexpr const char* UNMASK_SLASH = "modal_slash.png";
    static constexpr const char* UNMASK_FLASH = "modal_flash.png";

    // The speaker's skeleton, scaled as it stands in a scene, not placed; null for an unknown
    // speaker or a skeleton missing from the cache. The hero is the navigation state's hero.
    static SpineSkeleton* create(int character);
    // Where the speaker's feet stand, as a fraction of the scene's height (below the bottom edge).
    static float heightOf(int character);
    // The hero and the companion can be turned to face the other side.
    static bool canFace(int character) { return character == HERO || character == COMPANION; }
    // Plays the expression's animations on `speaker` and adds its icons, placed around the speaker,
    // to `icons`. A combination without an entry changes nothing.
    static void express(SpineSkeleton* speaker, int character, int state, engine::Node* icons);
    // Whether the speaker has an entry for that expression.
    static bool hasExpression(int character, int state);

    // The skeleton to load before a scene with that speaker; `hero` is the chosen hero. Empty when
    // there is none to load.
    static std::string skeletonOf(int character, Card::Id hero);
};

}  // namespace morvane

#pragma once
#include <string>

#include "data/Card.h"
#include "engine/base/Geometry.h"

namespace morvane {

class CharacterSkeleton;

// The hero's slash combo: which strike comes next and how each strike looks. A hero with three
// slashes strikes 1, 2, 3, 1, ... and one with four 1, 2, 3, 4, 1, ..., as long as each slash starts
// before the last one's animation has finished; after that the combo starts over at 1.
class SlashCombo {
public:
    struct Step {
        // The skeleton's slash animation.
        std::string animation;
        const char* frame;
        const char* frameAnimation;
        float angle;
        // Of the effect sprite's content size, from the hero's reference point.
        engine::Vec2 factors;
    };

    // 1 to `numSlashes`, following `lastAnimation` (empty when the combo starts over).
    static int nextStep(int numSlashes, const std::string& lastAnimation, const CharacterSkeleton& skeleton);
    // Strike 3 turns by the skeleton's class; strike 4 looks by the hero card's class.
    static Step step(int index, const CharacterSkeleton& skeleton, Card::Class heroClass);
};

}  // namespace morvane

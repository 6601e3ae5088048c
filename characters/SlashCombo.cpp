/*
 * Works out a strike of the slash combo from nothing but its arguments: nextStep finds the next
 * strike's number by matching the last animation's name against the skeleton's own slash names,
 * and step turns a number into the animation, effect frame, angle and offset. Both take the names
 * from animationOf, so their numbering stays in agreement.
 */
#include "characters/SlashCombo.h"

#include "characters/CharacterSkeleton.h"

namespace morvane {
namespace {

using Class = Card::Class;

bool turnsThirdStrike(Class skeletonClass) {
    return skeletonClass == Class::SAIWOMAN || skeletonClass == Class::TOURNAMENT;
}

std::string animationOf(int index, const CharacterSkeleton& skeleton) {
    switch (index) {
        case 2:
            return skeleton.spineAnimationSlash02();
        case 3:
            return skeleton.spineAnimationSlash03();
        case 4:
            return skeleton.spineAnimationSlash04();
        default:
            return skeleton.spineAnimationSlash01();
    }
}

}  // namespace

int SlashCombo::nextStep(int numSlashes, const std::string& lastAnimation, const CharacterSkeleton& skeleton) {
    if (lastAnimation.empty()) return 1;
    // The last strike is never compared, so it ends in the 1 below: with three slashes, the name
    // of strike 2 gives 3, while the name of strike 3 is not looked for and gives 1.
    for (int index = 1; index < numSlashes; ++index) {
        if (lastAnimation == animationOf(index, skeleton)) return index + 1;
    }
    return 1;
}

SlashCombo::Step SlashCombo::step(int index, const CharacterSkeleton& skeleton, Card::Class heroClass) {
    switch (index) {
        case 2:
            return {
                animationOf(2, skeleton), "cfx_slash_02.png", "animation_characters_slash_02", 0.0f, {0.0f, -0.03f}};
        case 3:
            return {animationOf(3, skeleton),
                    "cfx_slash_03.png",
                    "animation_characters_slash_03",
                    turnsThirdStrike(skeleton.getCardClass()) ? 25.0f : 0.0f,
                    {0.0f, 0.015f}};
        case 4:
            if (heroClass == Class::BOROLLER)
                return {animationOf(4, skeleton),
                        "cfx_slash_04-3.png",
                        "animation_characters_slash_04-3",
                        0.0f,
                        {0.1f, 0.0f}};
            return {animationOf(4, skeleton), "cfx_slash_04.png", "animation_characters_slash_04", 0.0f, {0.0f, 0.0f}};
        // Takes strike 1 and every index outside 2 to 4, as animationOf does.
        default:
            return {animationOf(1, skeleton), "cfx_slash_01.png", "animation_characters_slash", -25.0f, {0.0f, -0.06f}};
    }
}

}  // namespace morvane

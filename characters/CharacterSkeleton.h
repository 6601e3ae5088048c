#pragma once
#include <string>

#include "characters/SpineSkeleton.h"
#include "data/Card.h"

namespace morvane {

struct HeroSkeletonNames;

// The skeleton of a playable character wherever one is shown. From the hero's card it picks the
// skeleton, the skin and the bird skin, dresses the skeleton in armour cards by switching slot
// attachments, and answers the names of animations, events, bones and tracks by the hero's class,
// so that the hero's states and the screens never spell those names themselves. Tournament heroes
// (class 5) answer as saiwomen; the fistbot (class 4) answers empty names.
class CharacterSkeleton : public SpineSkeleton {
public:
    static constexpr const char* SKELETON_SWORDMAN = "spine_character_swordman";
    static constexpr const char* SKELETON_SAIWOMAN = "spine_character_saiwoman";
    static constexpr const char* SKELETON_BOROLLER = "spine_character_boroller";
    static constexpr const char* SKELETON_FISTBOT = "spine_character_fistbot";
    // Every hero's bird form.
    static constexpr const char* SKELETON_BIRD = "spine_bird";

    // Null for a card that is no hero (ids outside 3 to 17) or a skeleton missing from the cache.
    static CharacterSkeleton* create(Card::Id id, bool colourShift);
    static CharacterSkeleton* createBird(Card::Id id, bool colourShift);
    using SpineSkeleton::init;
    bool init(Card::Id id, bool bird, bool colourShift);

    // The skeleton that shows a hero on foot, and its body and bird skins; empty for no hero.
    static std::string skeletonNameOf(Card::Id id);
    static std::string skinOf(Card::Id id);
    static std::string birdSkinOf(Card::Id id);

    // Shows one armour card, or an unset card of a type to empty that type's slots. Cards that do not
    // fit the skeleton (another class's armour, magic armour) change nothing.
    void setArmour(const Card* card);
    // The whole equipment: the fixed outfit of a tournament hero, else the armour of the hero's saved
    // model, an empty slot for each type it does not wear.
    void setEquipment();

    Card::Id getCardId() const { return _cardId; }
    Card::Class getCardClass() const { return _cardClass; }

    std::string spineBoneShadow() const;
    std::string spineBoneFruit() const;
    std::string spineAnimationDeath() const;
    std::string spineAnimationHit() const;
    std::string spineAnimationIdle() const;
    std::string spineAnimationIdleMenu() const;
    std::string spineAnimationIdleWeapon() const;
    std::string spineAnimationDrawWeapon() const;
    std::string spineAnimationWalk() const;
    std::string spineAnimationRun() const;
    std::string spineAnimationSlide() const;
    std::string spineAnimationJump() const;
    std::string spineAnimationFall() const;
    std::string spineAnimationQuickFall() const;
    std::string spineAnimationSlash01() const;
    std::string spineAnimationSlash02() const;
    std::string spineAnimationSlash03() const;
    std::string spineAnimationSlash04() const;
    std::string spineAnimationScarfIdle() const;
    std::string spineAnimationScarfJump() const;
    std::string spineAnimationScarfRun() const;
    std::string spineAnimationScarfFall() const;
    std::string spineAnimationScarfHit() const;
    std::string spineAnimationScarfDeath() const;
    std::string spineAnimationEyesHit() const;
    std::string spineAnimationEyesDeath() const;
    std::string spineAnimationVictory() const;
    std::string spineAnimationMenuAppear() const;
    std::string spineAnimationOutOfStamina() const;
    std::string spineAnimationStoryAngry() const;
    std::string spineAnimationStoryIdle() const;
    std::string spineAnimationStorySurprise() const;
    std::string spineAnimationStoryChallenge() const;
    std::string spineAnimationStorySweat() const;
    std::string spineAnimationStoryBattery() const;
    std::string spineAnimationStorySushi() const;
    std::string spineAnimationStorySamurai() const;
    std::string spineEventsStep() const;
    std::string spineEventsHop() const;
    std::string spineEventsDoubleHop() const;
    std::string spineEventsLand() const;
    std::string spineEventsDash() const;
    std::string spineEventsDrawWeapon() const;
    std::string spineEventsSlash() const;
    std::string spineEventsSlash01() const;
    std::string spineEventsSlash02() const;
    std::string spineEventsSlash03() const;
    std::string spineEventsMotionRun() const;
    std::string spineEventsMotionSlide() const;
    std::string spineEventsMotionJump() const;
    std::string spineEventsMotionFall() const;
    std::string spineEventsMotionQuickFall() const;
    std::string spineEventsThrowFruit() const;
    std::string spineEventsThrowSai() const;
    std::string spineEventsDummy() const;
    std::string spineEventsVictoryRoller() const;

    // The same for every class.
    int spineTrackBody() const { return 0; }
    int spineTrackSlash() const { return 1; }
    int spineTrackScarf() const { return 2; }
    int spineTrackEyes() const { return 3; }

private:
    const HeroSkeletonNames& names() const;
    // The names the swordman and saiwoman classes share, or the empty names of the other classes.
    const HeroSkeletonNames& sharedWithSaiwoman() const;

    Card::Id _cardId = Card::NONE;
    Card::Class _cardClass = Card::Class::NONE;
};

}  // namespace morvane

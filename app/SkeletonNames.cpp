/*
 * Builds the table of skeleton names for each of four hero classes and hands it out by reference.
 * Three builders start from a shared base and then assign what differs, so their later assignment
 * wins; the fourth starts from the struct's defaults. Each accessor builds its table on the first
 * call and returns the same object from then on. The tables hold pointers to string literals and
 * to the skin arrays here, which exist for the whole run of the program.
 */
#include "app/SkeletonNames.h"

namespace morvane {
namespace {

// Skins are picked by position, so the order is part of the data: index 1 is "SENJI 2".
constexpr const char* kSwordmanSkins[] = {"SENJI 1", "SENJI 2", ""};
// The three tournament skins are also worn by the tournament rival.
constexpr const char* kSaiwomanSkins[] = {
    "RAN", "ROBOTO", "", "TOURNAMENT ROBOTTO 01", "TOURNAMENT ROBOTTO 02", "TOURNAMENT ROBOTTO 03"};
// A name inserted in the middle would shift those after it; "AKANE" is index 2.
constexpr const char* kBorollerSkins[] = {"NEKO", "BONZU", "AKANE"};
constexpr const char* kFistbotSkins[] = {"", "", ""};

// What every playable class shares; each class then overrides its own names.
HeroSkeletonNames commonHeroNames() {
    // A role that neither this function nor a class builder assigns keeps the default from the
    // struct.
    HeroSkeletonNames n;
    n.boneShadow = "HIPS";
    // The same text as eventDash below, but this one names an animation and the other an event.
    n.animationSlide = "DASH";
    n.animationQuickFall = "JUMP DASH 01 NO SCARF";
    n.animationSlash01 = "SLASH ARM 01";
    n.animationSlash02 = "SLASH ARM 02";
    n.animationSlash03 = "SLASH ARM 03";
    n.animationEyesDeath = "DEATH EYES";
    n.animationMenuAppear = "WORKOUT LANDING2";
    n.animationOutOfStamina = "SLOW RUN TIRED NO SCARF";
    n.animationStoryAngry = "ZZZ STORY ANGRY IDLE";
    n.animationStoryIdle = "ZZZ STORY NORMAL IDLE";
    n.animationStorySurprise = "ZZZ STORY SURPRISE IDLE";
    n.animationStoryChallenge = "ZZZ STORY CHALLENGE IDLE";
    // A base value that makeSwordman() replaces; the saiwoman and the boroller keep it.
    n.animationStorySweat = "ZZZ STORY SWEAT";
    n.eventStep = "STEP";
    n.eventHop = "HOP";
    n.eventDoubleHop = "DOUBLE HOP";
    n.eventLand = "LAND";
    n.eventDash = "DASH";
    n.eventDrawWeapon = "SWISH!";
    n.eventSlash = "SLASH";
    n.eventSlash01 = "SLASH_01";
    n.eventSlash02 = "SLASH_02";
    n.eventSlash03 = "SLASH_03";
    n.eventMotionRun = "MOTION_RUN";
    n.eventMotionSlide = "MOTION_SLIDE";
    n.eventMotionJump = "MOTION_JUMP";
    n.eventMotionFall = "MOTION_FALL";
    n.eventMotionQuickFall = "MOTION_QUICKFALL";
    n.eventThrowFruit = "THROW FRUIT";
    return n;
}

HeroSkeletonNames makeSwordman() {
    HeroSkeletonNames n = commonHeroNames();
    n.boneFruit = "LEFT HAND";
    n.animationDeath = "DEATH NO SCARF";
    n.animationHit = "HIT NO SCARF";
    n.animationIdle = "IDLE NO SCARF";
    // The same animation as the plain idle, yet a role of its own, because the saiwoman uses a
    // different one in this place.
    n.animationIdleMenu = "IDLE NO SCARF";
    n.animationIdleWeapon = "IDLE WITH SWORD NO SCARF";
    n.animationDrawWeapon = "START ANIMATION NO SCARF";
    n.animationWalk = "SLOW RUN NO SCARF";
    n.animationRun = "RUNNER NO TICKS NO SCARF";
    n.animationJump = "JUMP 01 NO SCARF";
    n.animationFall = "JUMP IDLE 01 NO SCARF";
    n.animationScarfIdle = "SCARF IDLE";
    n.animationScarfJump = "SCARF JUMP 01";
    n.animationScarfRun = "SCARF RUN";
    n.animationScarfFall = "SCARF JUMP IDLE";
    n.animationScarfHit = "SCARF HIT";
    n.animationScarfDeath = "SCARF DEATH";
    n.animationEyesHit = "EYES HIT";
    n.animationVictory = "CUT FRUIT [NO FRUIT]";
    // Overrides the shared "ZZZ STORY SWEAT", so it has to come after commonHeroNames() has filled
    // the field.
    n.animationStorySweat = "ZZZ STORY SWEAT IDLE";
    n.skins = kSwordmanSkins;
    // Written by hand and not derived from the array, so adding or removing a skin means changing
    // both.
    n.skinCount = 3;
    return n;
}

HeroSkeletonNames makeSaiwoman() {
    HeroSkeletonNames n = commonHeroNames();
    n.boneFruit = "LEFT HAND";
    n.animationDeath = "DEATH";
    n.animationHit = "HIT";
    n.animationIdle = "IDLE NO WEAPONS";
    n.animationIdleAlternative = "IDLE MATRIX";
    n.animationIdleMenu = "VICTORY 01";
    n.animationIdleWeapon = "IDLE";
    n.animationDrawWeapon = "START ANIMATION";
    n.animationWalk = "SLOW RUN";
    n.animationRun = "RUNNER NO TICK";
    n.animationJump = "JUMP 01";
    n.animationFall = "JUMP IDLE 01";
    // A fourth slash on top of the shared three; eventSlash04 is set along with it.
    n.animationSlash04 = "SLASH ARM 04";
    n.animationEyesHit = "EYES HIT";
    n.animationVictory = "VICTORY 02";
    n.animationStoryBattery = "ZZZ STORY BATTERY IDLE";
    n.animationStorySushi = "ZZZ STORY SUSHI IDLE";
    n.animationStorySamurai = "ZZZ STORY BIG BOSS";
    n.eventSlash04 = "SLASH_04";
    n.eventThrowSai = "VICTORY SAI";
    n.eventDummy = "DUMMIE";
    n.skins = kSaiwomanSkins;
    n.skinCount = 6;
    return n;
}

HeroSkeletonNames makeBoroller() {
    HeroSkeletonNames n = commonHeroNames();
    n.animationDeath = "DEATH2";
    n.animationHit = "HIT";
    n.animationIdle = "IDLE START";
    n.animationIdleMenu = "IDLE START";
    n.animationIdleWeapon = "IDLE START";
    n.animationDrawWeapon = "IDLE START BO";
    // Walk and run share one animation in this class.
    n.animationWalk = "RUNNER";
    n.animationRun = "RUNNER";
    n.animationJump = "JUMP 01";
    n.animationFall = "JUMP IDLE 01";
    n.animationSlash04 = "SLASH ARM 04";
    // The shared names already use this animation for animationEyesDeath, so here a hit and a
    // death show the same eyes.
    n.animationEyesHit = "DEATH EYES";
    n.animationVictory = "VICTORIA";
    n.eventSlash04 = "SLASH_04";
    n.eventDummy = "DUMMIE";
    n.eventVictoryRoller = "VICTORY ROLLER";
    n.skins = kBorollerSkins;
    n.skinCount = 3;
    return n;
}

HeroSkeletonNames makeFistbot() {
    // Starts from the bare defaults and not from commonHeroNames(), so shared names such as "HIPS"
    // are not set.
    HeroSkeletonNames n;
    n.skins = kFistbotSkins;
    n.skinCount = 3;
    return n;
}

}  // namespace

const HeroSkeletonNames& SkeletonNames::swordman() {
    // A function-local static is initialised once, on the first call, even if several threads make
    // that call together (C++11 and later).
    static const HeroSkeletonNames names = makeSwordman();
    return names;
}

const HeroSkeletonNames& SkeletonNames::saiwoman() {
    static const HeroSkeletonNames names = makeSaiwoman();
    return names;
}

const HeroSkeletonNames& SkeletonNames::boroller() {
    static const HeroSkeletonNames names = makeBoroller();
    return names;
}

const HeroSkeletonNames& SkeletonNames::fistbot() {
    static const HeroSkeletonNames names = makeFistbot();
    return names;
}

}  // namespace morvane

/*
 * Gathers the names by which code addresses skeleton data, so that a name is spelled once per
 * skeleton. Hero classes share one set of roles: a struct with a pointer per role is filled for
 * each class and handed out by const reference, so the same code can drive different classes. The
 * other skeletons have fixed names, kept as compile-time constants in nested structs. All of them
 * are plain C strings, so equality means comparing contents, not pointers. The quoted text is what
 * has to match the skeleton; the identifier in front of it is free to change.
 */
#pragma once

namespace morvane {

// The names of one hero class's skeleton roles; an empty name means the class has none for that role.
struct HeroSkeletonNames {
    // The roles hold borrowed pointers, so the text has to outlive the struct, as string literals
    // do. The default is an empty string and not null: a test for a missing role looks at the
    // first character, and the pointer can be turned into a std::string without a null check.
    const char* boneShadow = "";
    // The swordman and the saiwoman both set this to "LEFT HAND"; the boroller leaves the default.
    const char* boneFruit = "";
    // One role, three texts: "DEATH NO SCARF", "DEATH" and "DEATH2" for the swordman, the saiwoman
    // and the boroller. Code that serves several classes has to go through the role, since a
    // literal would fit only one of them.
    const char* animationDeath = "";
    const char* animationHit = "";
    const char* animationIdle = "";
    // The saiwoman has a second idle ("IDLE MATRIX") for one of its heroes.
    const char* animationIdleAlternative = "";
    // Equal to the plain idle for the swordman and the boroller, but "VICTORY 01" for the
    // saiwoman, so the two roles cannot be merged.
    const char* animationIdleMenu = "";
    // The boroller uses "IDLE START" for this role as well as for its other two idles; the
    // swordman and the saiwoman have a separate animation with the weapon.
    const char* animationIdleWeapon = "";
    // The texts do not mention drawing: they are "START ANIMATION NO SCARF", "START ANIMATION" and
    // "IDLE START BO".
    const char* animationDrawWeapon = "";
    // The boroller gives walk and run the same text, "RUNNER", so comparing the playing
    // animation's name cannot tell the two states apart for that class.
    const char* animationWalk = "";
    const char* animationRun = "";
    // Filled with "DASH", the same text as eventDash. Animations and events are separate kinds of
    // name, so the match has no effect as long as each goes to its own lookup.
    const char* animationSlide = "";
    const char* animationJump = "";
    const char* animationFall = "";
    // The shared text is "JUMP DASH 01 NO SCARF" for three classes, and animationOutOfStamina is
    // shared in the same way. "NO SCARF" in a name therefore does not tell whether the class sets
    // the scarf roles.
    const char* animationQuickFall = "";
    const char* animationSlash01 = "";
    const char* animationSlash02 = "";
    const char* animationSlash03 = "";
    // Set by the saiwoman and the boroller only, together with eventSlash04. Code that steps
    // through the slashes has to allow for a class that stops at three.
    const char* animationSlash04 = "";
    // The six scarf roles are set by the swordman only. Its body animations carry "NO SCARF" in
    // their names, so a change to one of its body states usually has a scarf role to go with it,
    // such as "JUMP 01 NO SCARF" and "SCARF JUMP 01".
    const char* animationScarfIdle = "";
    const char* animationScarfJump = "";
    const char* animationScarfRun = "";
    const char* animationScarfFall = "";
    const char* animationScarfHit = "";
    const char* animationScarfDeath = "";
    // For the boroller this is "DEATH EYES", the same animation as animationEyesDeath; the
    // swordman and the saiwoman have "EYES HIT".
    const char* animationEyesHit = "";
    const char* animationEyesDeath = "";
    // The swordman's text is "CUT FRUIT [NO FRUIT]"; the square brackets are part of the name.
    const char* animationVictory = "";
    const char* animationMenuAppear = "";
    const char* animationOutOfStamina = "";
    const char* animationStoryAngry = "";
    const char* animationStoryIdle = "";
    const char* animationStorySurprise = "";
    const char* animationStoryChallenge = "";
    // The shared text is "ZZZ STORY SWEAT", and the swordman replaces it with "ZZZ STORY SWEAT
    // IDLE".
    const char* animationStorySweat = "";
    // This role and the next two are set by the saiwoman only, so a story scene that can show
    // another class has to handle the default.
    const char* animationStoryBattery = "";
    const char* animationStorySushi = "";
    const char* animationStorySamurai = "";
    // From here on the roles name events, to be compared with the name of an event that the
    // skeleton reports while an animation plays.
    const char* eventStep = "";
    const char* eventHop = "";
    const char* eventDoubleHop = "";
    const char* eventLand = "";
    const char* eventDash = "";
    // The shared text is "SWISH!", and the exclamation mark counts in a comparison.
    const char* eventDrawWeapon = "";
    // "SLASH" is an event of its own besides "SLASH_01" and its numbered siblings. Compare the
    // whole name, as a prefix test would take the numbered events for this one too.
    const char* eventSlash = "";
    const char* eventSlash01 = "";
    const char* eventSlash02 = "";
    const char* eventSlash03 = "";
    const char* eventSlash04 = "";
    // The five motion events are spelled with an underscore, as in "MOTION_RUN", where most
    // animation names have spaces.
    const char* eventMotionRun = "";
    const char* eventMotionSlide = "";
    const char* eventMotionJump = "";
    const char* eventMotionFall = "";
    const char* eventMotionQuickFall = "";
    const char* eventThrowFruit = "";
    // Set to "VICTORY SAI" by the saiwoman only.
    const char* eventThrowSai = "";
    // Set to "DUMMIE" by the saiwoman and the boroller; the text is spelled differently from the
    // field.
    const char* eventDummy = "";
    // Set by the boroller only.
    const char* eventVictoryRoller = "";
    // Body skins, in the order the character skeleton picks them; empty names hold places.
    const char* const* skins = nullptr;
    // The number of entries behind `skins`, so valid indices run from 0 to skinCount - 1. The
    // pointer carries no length of its own; with the defaults, null and 0, a loop bounded by this
    // count never touches the pointer.
    int skinCount = 0;
};

// Every bone, skin, animation and event name the code passes to or compares with a skeleton,
// grouped by skeleton. A name used by several skeletons is a separate constant in each group.
struct SkeletonNames {
    // Each accessor returns the same object on every call, so the reference can be kept. The table
    // is const and shared by all users of the class, so a variation for one hero has to be made on
    // a copy.
    static const HeroSkeletonNames& swordman();
    static const HeroSkeletonNames& saiwoman();
    static const HeroSkeletonNames& boroller();
    // Three empty skin names and nothing else.
    static const HeroSkeletonNames& fistbot();

    // Enemies. STAGE_SKINS: per stage, the skins of the swordman, armoured and big kinds.
    struct Enemy {
        // Differs from BONE_BOMB_WICK_EDGE_00 by the ending only. They are two bone names, so one
        // cannot stand in for the other.
        static constexpr const char* BONE_BOMB_WICK_EDGE = "BOMB WICK EDGE";
        static constexpr const char* BONE_SPEAR_EDGE = "SPEAR EDGE";
        static constexpr const char* BONE_BOMB_WICK_EDGE_00 = "BOMB WICK EDGE 00";
        static constexpr const char* SKIN_BOMBONASO = "BOMBONASO";
        // Also the beginning of "KARASU MASTER", so telling these skins apart takes a comparison
        // of the whole name.
        static constexpr const char* SKIN_KARASU = "KARASU";
        static constexpr const char* SKIN_KARASU_MASTER = "KARASU MASTER";
        static constexpr const char* SKIN_TENGU_CHAN = "TENGU CHAN";
        static constexpr const char* SKIN_MONKEY_MAGIC = "MONKEY MAGIC";
        static constexpr const char* SKIN_ARCHER_00 = "ARCHER 00";
        static constexpr const char* SKIN_CANNON_SOLDIER = "CANNON SOLDIER";
        static constexpr const char* SKIN_BOMBERMAN = "BOMBERMAN";
        // "KITE NINJA" is the beginning of "KITE NINJA SWORD" but not of "KITE BOMB NINJA", so a
        // prefix test would group the three kite skins wrongly.
        static constexpr const char* SKIN_KITE_NINJA = "KITE NINJA";
        static constexpr const char* SKIN_KITE_BOMB_NINJA = "KITE BOMB NINJA";
        static constexpr const char* SKIN_KITE_NINJA_SWORD = "KITE NINJA SWORD";
        static constexpr const char* SKIN_MAGICIAN_01 = "MAGICIAN 01";
        // Indexed as [stage][kind], both from 0, with kind 0 for the swordman, 1 for the armoured
        // and 2 for the big one: STAGE_SKINS[0][2] is "GIANT ARMOURED" and STAGE_SKINS[3][1] is
        // "RAIDEN CHAN". Kinds may share a skin: the second and third rows use one for armoured
        // and big, the last row one for swordman and big. A skin name therefore does not identify
        // the kind. A new stage needs a new row and a larger first bound.
        static constexpr const char* STAGE_SKINS[4][3] = {{"SAMURAI CHAN", "ARMOURED", "GIANT ARMOURED"},
                                                          {"SKULL", "SKULL2", "SKULL2"},
                                                          {"MUMMY SOLDIER", "MUMMY", "MUMMY"},
                                                          {"NEKO CHAN", "RAIDEN CHAN", "NEKO CHAN"}};
        static constexpr const char* ANIMATION_NINJA_RUN = "NINJA RUN";
        static constexpr const char* ANIMATION_ATTACK = "ATTACK";
        static constexpr const char* ANIMATION_AIR_KICK = "AIR KICK";
        static constexpr const char* ANIMATION_JUMP_IDLE_CHAN = "JUMP IDLE CHAN";
        // The digit belongs to the name, as it does in "DEATH CUT MID2"; it is not an index to
        // count up from.
        static constexpr const char* ANIMATION_STROKED2 = "STROKED2";
        // Karasu and the kite ninjas have death animations of their own further down, so this is
        // not the death of every enemy in the group.
        static constexpr const char* ANIMATION_DEATH = "DEATH";
        static constexpr const char* ANIMATION_DEATH_CUT_MID2 = "DEATH CUT MID2";
        static constexpr const char* ANIMATION_KARASU_FLIGHT = "KARASU FLIGHT";
        static constexpr const char* ANIMATION_KARASU_ATTACK = "KARASU ATTACK";
        static constexpr const char* ANIMATION_KARASU_DEATH = "KARASU DEATH";
        // The beginning of "ROLL ATTACK SLASH" as well; the two are separate animations.
        static constexpr const char* ANIMATION_ROLL_ATTACK = "ROLL ATTACK";
        static constexpr const char* ANIMATION_ROLL_ATTACK_SLASH = "ROLL ATTACK SLASH";
        static constexpr const char* ANIMATION_SPEAR_RUN = "SPEAR RUN";
        // The low and high attacks are two animations with no common "SPEAR ATTACK" here to fall
        // back on, so the caller has to choose a height.
        static constexpr const char* ANIMATION_SPEAR_ATTACK_LOW = "SPEAR ATTACK LOW";
        static constexpr const char* ANIMATION_SPEAR_ATTACK_HIGH = "SPEAR ATTACK HIGH";
        // The archer has two stances, knees and stand, each with an idle, a shot and an after-shot
        // animation. The stance chosen for the idle has to be carried through the other two, or
        // the pose jumps between them.
        static constexpr const char* ANIMATION_ARCHER_IDLE_KNEES = "ARCHER IDLE KNEES";
        static constexpr const char* ANIMATION_ARCHER_IDLE_STAND = "ARCHER IDLE STAND";
        static constexpr const char* ANIMATION_ARCHER_SHOOT_KNEES = "ARCHER SHOOT KNEES";
        static constexpr const char* ANIMATION_ARCHER_SHOOT_STAND = "ARCHER SHOOT STAND";
        static constexpr const char* ANIMATION_ARCHER_AFTER_SHOOT_KNEES = "ARCHER AFTER SHOOT KNEES";
        // Spelled "SHOOTING" where the kneeling one has "SHOOT", so the name cannot be built by
        // swapping the stance word.
        static constexpr const char* ANIMATION_ARCHER_AFTER_SHOOTING_STAND = "ARCHER AFTER SHOOTING STAND";
        static constexpr const char* ANIMATION_CANNON_IDLE_STAND = "CANNON IDLE STAND";
        static constexpr const char* ANIMATION_CANNON_SHOOT = "CANNON SHOOT";
        // This animation begins with the text of SKIN_BOMBERMAN, but skins and animations are
        // looked up separately.
        static constexpr const char* ANIMATION_BOMBERMAN_RUN = "BOMBERMAN RUN";
        static constexpr const char* ANIMATION_KITE_NINJA_IDLE = "KITE NINJA IDLE";
        static constexpr const char* ANIMATION_KITE_NINJA_SHOOT = "KITE NINJA SHOOT";
        static constexpr const char* ANIMATION_KITE_NINJA_DEATH = "KITE NINJA DEATH";
        // The bomb-carrying kite ninja has two idles, this one and "NO BOMB". With "KITE BOMB
        // NINJA THROW" they give a state with the bomb, a throw and a state without it.
        static constexpr const char* ANIMATION_KITE_BOMB_NINJA_IDLE = "KITE BOMB NINJA IDLE";
        static constexpr const char* ANIMATION_KITE_BOMB_NINJA_IDLE_NO_BOMB = "KITE BOMB NINJA IDLE NO BOMB";
        static constexpr const char* ANIMATION_KITE_BOMB_NINJA_THROW = "KITE BOMB NINJA THROW";
        static constexpr const char* ANIMATION_KITE_BOMB_NINJA_DEATH = "KITE BOMB NINJA DEATH";
        static constexpr const char* ANIMATION_KITE_NINJA_SWORD_IDLE = "KITE NINJA SWORD IDLE";
        static constexpr const char* ANIMATION_KITE_NINJA_SWORD_ATTACK = "KITE NINJA SWORD ATTACK";
        // The 02 is independent of the 01 in SKIN_MAGICIAN_01: the numbers of skins and animations
        // do not run in step.
        static constexpr const char* ANIMATION_MAGICIAN_IDLE_02 = "MAGICIAN IDLE 02";
        static constexpr const char* ANIMATION_MAGICIAN_ATTACK = "MAGICIAN ATTACK";
        static constexpr const char* EVENT_CLANG = "CLANG";
        // "HOP", "LAND", "SLASH" and "STEP" are also event texts of the hero classes. The name
        // alone does not tell who raised the event, so a handler has to know which skeleton it
        // listens to.
        static constexpr const char* EVENT_HOP = "HOP";
        static constexpr const char* EVENT_LAND = "LAND";
        static constexpr const char* EVENT_OUCH = "OUCH";
        static constexpr const char* EVENT_SLASH = "SLASH";
        static constexpr const char* EVENT_SLIDE = "SLIDE";
        static constexpr const char* EVENT_STEP = "STEP";
        static constexpr const char* EVENT_STOMP = "STOMP";
        static constexpr const char* EVENT_WING_DEATH = "WING DEATH";
        static constexpr const char* EVENT_WING_FLUSH = "WING FLUSH";
        // The three BIG events are names apart from "LAND", "STEP" and "SLASH". A handler that
        // compares only with the plain names does not react to them.
        static constexpr const char* EVENT_BIG_LAND = "BIG LAND";
        static constexpr const char* EVENT_BIG_STEP = "BIG STEP";
        static constexpr const char* EVENT_BIG_SLASH = "BIG SLASH";
        // "ARROW" and "SHOOT" are two events, so a handler for one does not cover the other.
        static constexpr const char* EVENT_ARROW = "ARROW";
        static constexpr const char* EVENT_SHOOT = "SHOOT";
        static constexpr const char* EVENT_BOMB_THROW_AIR = "BOMB THROW AIR";
        static constexpr const char* EVENT_MAGICIAN_CAST = "MAGICIAN CAST";
        static constexpr const char* EVENT_MAGICIAN_SHOT = "MAGICIAN SHOT";
    };

    // A further group; its CLANG is read by the results screen.
    struct Misc {
        // The NAME_ prefix does not tell whether a text is a skin, an animation or an event, so
        // look at the place of use before passing one on. This text also differs by its last
        // letter from the saiwoman's "RUNNER NO TICK".
        static constexpr const char* NAME_RUNNER_NO_TICKS = "RUNNER NO TICKS";
        static constexpr const char* NAME_WALK = "WALK";
        static constexpr const char* NAME_IDLE = "IDLE";
        static constexpr const char* NAME_PRAYING_AND_IDLE = "PRAYING AND IDLE";
        static constexpr const char* NAME_HIT_01 = "HIT 01";
        static constexpr const char* NAME_BELL = "BELL";
        // The same text as Enemy::EVENT_CLANG, but a constant of its own: if one skeleton renames
        // it, only that group changes. STEP and STOMP below repeat Enemy texts in the same way.
        static constexpr const char* NAME_CLANG = "CLANG";
        static constexpr const char* NAME_STEP = "STEP";
        static constexpr const char* NAME_STOMP = "STOMP";
    };

    // The bird a hero becomes; SKINS follows the order of the hero cards (empty: no bird of its own).
    struct Bird {
        static constexpr const char* ANIMATION_START = "START";
        // The beginning of the three FLYING HARD names as well, so ask for equality and not for a
        // prefix when checking which flight is playing.
        static constexpr const char* ANIMATION_FLYING = "FLYING";
        static constexpr const char* ANIMATION_FLYING_HARD = "FLYING HARD";
        // The up and down variants extend "FLYING HARD" and are full names of their own; the
        // NSWEAT spelling is part of the text.
        static constexpr const char* ANIMATION_FLYING_HARD_NSWEAT_UP = "FLYING HARD NSWEAT UP";
        static constexpr const char* ANIMATION_FLYING_HARD_NSWEAT_DOWN = "FLYING HARD NSWEAT DOWN";
        static constexpr const char* ANIMATION_GLIDE = "GLIDE";
        static constexpr const char* ANIMATION_IDLE = "IDLE";
        static constexpr const char* ANIMATION_JUMP_01 = "JUMP 01";
        static constexpr const char* ANIMATION_KNOCK_OUT = "KNOCK OUT";
        static constexpr const char* ANIMATION_LANDING = "LANDING";
        // Indexed by the hero card's position from 0: SKINS[3] is "HANA" and SKINS[8] is "ROLLER
        // GIRL BIRD". The empty entries keep later names at their index, so removing one would
        // give the following heroes the wrong bird. A caller has to test for an empty name before
        // using it as a skin, and a thirteenth card needs a larger bound.
        static constexpr const char* SKINS[12] = {
            "SENJI", "KIRA", "", "HANA", "TETSU", "", "OWL CAT", "SKELETON", "ROLLER GIRL BIRD", "", "", ""};
    };

    // The tower boss and its alternate.
    struct TowerBoss {
        // The three cannons are numbered alike through bones, animations and events: cannon 02 has
        // "CANNON 02 EDGE", "CANNON 02 IDLE" and "CANNON 02 SHOOT". Keep the number the same
        // across the three kinds when wiring up a cannon.
        static constexpr const char* BONE_CANNON_01_EDGE = "CANNON 01 EDGE";
        static constexpr const char* BONE_CANNON_02_EDGE = "CANNON 02 EDGE";
        static constexpr const char* BONE_CANNON_03_EDGE = "CANNON 03 EDGE";
        static constexpr const char* BONE_WHEEL_01_SMOKE = "WHEEL 01 SMOKE";
        static constexpr const char* BONE_WHEEL_02_SMOKE = "WHEEL 02 SMOKE";
        static constexpr const char* BONE_WHEEL_03_SMOKE = "WHEEL 03 SMOKE";
        static constexpr const char* BONE_TUBO_ESCAPE = "TUBO ESCAPE";
        static constexpr const char* BONE_TOWER_01_A = "TOWER 01 A";
        static constexpr const char* SKIN_TAWA = "TAWA";
        static constexpr const char* SKIN_DENSETSU = "DENSETSU";
        static constexpr const char* ANIMATION_CANNON_01_IDLE = "CANNON 01 IDLE";
        // The same text as EVENT_CANNON_01_SHOOT below, and likewise for cannons 02 and 03. Use
        // the ANIMATION_ constant to play the shot and the EVENT_ constant to recognise the event.
        static constexpr const char* ANIMATION_CANNON_01_SHOOT = "CANNON 01 SHOOT";
        static constexpr const char* ANIMATION_CANNON_02_IDLE = "CANNON 02 IDLE";
        static constexpr const char* ANIMATION_CANNON_02_SHOOT = "CANNON 02 SHOOT";
        static constexpr const char* ANIMATION_CANNON_03_IDLE = "CANNON 03 IDLE";
        static constexpr const char* ANIMATION_CANNON_03_SHOOT = "CANNON 03 SHOOT";
        // Up and down come in two numbered pairs, so an UP 01 is matched by DOWN 01 and not by
        // DOWN 02.
        static constexpr const char* ANIMATION_TOWER_UP_01 = "TOWER UP 01";
        static constexpr const char* ANIMATION_TOWER_DOWN_01 = "TOWER DOWN 01";
        static constexpr const char* ANIMATION_TOWER_UP_02 = "TOWER UP 02";
        static constexpr const char* ANIMATION_TOWER_DOWN_02 = "TOWER DOWN 02";
        static constexpr const char* ANIMATION_TOWER_FULL_THROTTLE_01 = "TOWER FULL THROTTLE 01";
        // The part in parentheses is lower case, unlike the other names of the group, and is
        // needed for an exact match.
        static constexpr const char* ANIMATION_TOWER_RUN_IDLE_NO_CANNONS = "TOWER RUN IDLE (no cannons)";
        static constexpr const char* ANIMATION_TOWER_SHOT = "TOWER SHOT";
        // "TOWER HIT" and "TOWER HIT 01" are two animations; the one without a number is not short
        // for the other.
        static constexpr const char* ANIMATION_TOWER_HIT = "TOWER HIT";
        static constexpr const char* ANIMATION_TOWER_HIT_01 = "TOWER HIT 01";
        static constexpr const char* EVENT_CANNON_01_SHOOT = "CANNON 01 SHOOT";
        static constexpr const char* EVENT_CANNON_02_SHOOT = "CANNON 02 SHOOT";
        static constexpr const char* EVENT_CANNON_03_SHOOT = "CANNON 03 SHOOT";
        static constexpr const char* EVENT_INCOMING_01 = "INCOMING 01";
    };

    // The dragon boss and its alternate (the ambient dragon uses SUSANOO, IDLE2 and IDLE3).
    struct DragonBoss {
        static constexpr const char* BONE_SPIT_MOUTH = "SPIT MOUTH";
        static constexpr const char* BONE_NOSE = "NOSE";
        // Lower case and without a space, unlike the other bones in this group. The identifier
        // repeats the prefix because the bone's own name starts with "bone".
        static constexpr const char* BONE_BONE44 = "bone44";
        static constexpr const char* SKIN_RAIJIN = "RAIJIN";
        static constexpr const char* SKIN_SUSANOO = "SUSANOO";
        // Several states exist as a NO FACE animation and a FACE one, such as "IDLE NO FACE" with
        // "FACE IDLE". The word order changes from pair to pair, as in "HIGH SHOOT NO FACE" and
        // "FACE HIGH SHOOT IDLE", so a partner has to be named and cannot be derived.
        static constexpr const char* ANIMATION_IDLE_NO_FACE = "IDLE NO FACE";
        static constexpr const char* ANIMATION_FACE_IDLE = "FACE IDLE";
        static constexpr const char* ANIMATION_HIT_NO_FACE = "HIT NO FACE";
        static constexpr const char* ANIMATION_HIT_FACE = "HIT FACE";
        static constexpr const char* ANIMATION_FACE_SHOOT_IDLE = "FACE SHOOT IDLE";
        static constexpr const char* ANIMATION_HIGH_SHOOT_NO_FACE = "HIGH SHOOT NO FACE";
        static constexpr const char* ANIMATION_FACE_HIGH_SHOOT_IDLE = "FACE HIGH SHOOT IDLE";
        // The stun, angry and shout faces have no NO FACE partner in this group.
        static constexpr const char* ANIMATION_FACE_STUN_IDLE = "FACE STUN IDLE";
        static constexpr const char* ANIMATION_FACE_ANGRY_IDLE = "FACE ANGRY IDLE";
        static constexpr const char* ANIMATION_FACE_SHOUT_IDLE = "FACE SHOUT IDLE";
        static constexpr const char* ANIMATION_IDLE_MAP = "IDLE MAP";
        static constexpr const char* ANIMATION_IDLE3 = "IDLE3";
        static constexpr const char* ANIMATION_IDLE2 = "IDLE2";
        // Besides this plain idle there are "IDLE2", "IDLE3" and "IDLE MAP", each a separate
        // animation. The ambient dragon depends on two of them, so renaming those for the boss
        // affects it as well.
        static constexpr const char* ANIMATION_IDLE = "IDLE";
        static constexpr const char* ANIMATION_HORIZONTAL_SHOOT = "HORIZONTAL SHOOT";
        static constexpr const char* ANIMATION_TOP_SHOOT = "TOP SHOOT";
        // PharaohBoss has the same text in a constant of its own; the two skeletons can change
        // independently.
        static constexpr const char* ANIMATION_IDLE_SMOKE = "IDLE SMOKE";
        static constexpr const char* ANIMATION_FIRE_SMOKE = "FIRE SMOKE";
        static constexpr const char* EVENT_SHOUT = "SHOUT";
    };

    // The pharaoh boss, its alternate and its hands.
    struct PharaohBoss {
        static constexpr const char* BONE_BONE3 = "bone3";
        static constexpr const char* SKIN_EGYPT = "EGYPT";
        static constexpr const char* SKIN_SEVILLA = "SEVILLA";
        // The four hand skins are numbered from 01, so a zero-based choice needs one added: choice
        // 0 is "HAND 01".
        static constexpr const char* SKIN_HAND_01 = "HAND 01";
        static constexpr const char* SKIN_HAND_02 = "HAND 02";
        static constexpr const char* SKIN_HAND_03 = "HAND 03";
        static constexpr const char* SKIN_HAND_04 = "HAND 04";
        static constexpr const char* ANIMATION_IDLE = "IDLE";
        static constexpr const char* ANIMATION_IDLE_STUN = "IDLE STUN";
        static constexpr const char* ANIMATION_IDLE_HIT = "IDLE HIT";
        // The shot is split into start, aim, bang and finish. The digits in "BANG BANG3" and
        // "FINISH2" are part of the names and do not give the order of play.
        static constexpr const char* ANIMATION_IDLE_SHOOT_START = "IDLE SHOOT START";
        static constexpr const char* ANIMATION_IDLE_SHOOT_AIM = "IDLE SHOOT AIM";
        static constexpr const char* ANIMATION_IDLE_SHOOT_BANG_BANG3 = "IDLE SHOOT BANG BANG3";
        static constexpr const char* ANIMATION_IDLE_SHOOT_FINISH2 = "IDLE SHOOT FINISH2";
        static constexpr const char* ANIMATION_IDLE_ANGRY = "IDLE ANGRY";
        static constexpr const char* ANIMATION_IDLE_CHALLENGE = "IDLE CHALLENGE";
        // Each hand has six animations, and every LEFT name has a RIGHT one that differs in that
        // word only. The side stands in the middle of the longer names, as in "FIST SHOOT LEFT
        // START", so it cannot simply be appended to a common stem.
        static constexpr const char* ANIMATION_HAND_IDLE_LEFT = "HAND IDLE LEFT";
        static constexpr const char* ANIMATION_FIST_READY_LEFT = "FIST READY LEFT";
        static constexpr const char* ANIMATION_FIST_SHOOT_LEFT_START = "FIST SHOOT LEFT START";
        static constexpr const char* ANIMATION_FIST_SHOOT_LEFT_IDLE = "FIST SHOOT LEFT IDLE";
        // The floor stamp has a START and an IDLE part for each side, as the fist shot does; take
        // both parts from the same side.
        static constexpr const char* ANIMATION_FIST_FLOOR_STAMP_LEFT_START = "FIST FLOOR STAMP LEFT START";
        static constexpr const char* ANIMATION_FIST_FLOOR_STAMP_LEFT_IDLE = "FIST FLOOR STAMP LEFT IDLE";
        static constexpr const char* ANIMATION_HAND_IDLE_RIGHT = "HAND IDLE RIGHT";
        static constexpr const char* ANIMATION_FIST_READY_RIGHT = "FIST READY RIGHT";
        static constexpr const char* ANIMATION_FIST_SHOOT_RIGHT_START = "FIST SHOOT RIGHT START";
        static constexpr const char* ANIMATION_FIST_SHOOT_RIGHT_IDLE = "FIST SHOOT RIGHT IDLE";
        static constexpr const char* ANIMATION_FIST_FLOOR_STAMP_RIGHT_START = "FIST FLOOR STAMP RIGHT START";
        static constexpr const char* ANIMATION_FIST_FLOOR_STAMP_RIGHT_IDLE = "FIST FLOOR STAMP RIGHT IDLE";
        static constexpr const char* ANIMATION_IDLE_SMOKE = "IDLE SMOKE";
    };

    // The samurai boss and its alternate (story scenes and magic shots play some of its animations).
    struct SamuraiBoss {
        static constexpr const char* BONE_BALL = "BALL";
        static constexpr const char* SKIN_BIG_BOSS_ARMOURED = "BIG BOSS ARMOURED";
        static constexpr const char* SKIN_BIG_BOSS = "BIG BOSS";
        // The leading numbers belong to the names but are not unique: "03" begins both "03 SLASH
        // IDLE ENERGY PREPARATION" and "03 IDLE MAGIC MOVING". Select by the full name, never by
        // the number.
        static constexpr const char* ANIMATION_00_IDLE2 = "00 IDLE2";
        static constexpr const char* ANIMATION_00_STUNT_IDLE = "00 STUNT IDLE";
        // An extension of "00 STUNT IDLE", as is the HIT variant next to it, so a prefix test
        // would accept all three.
        static constexpr const char* ANIMATION_00_STUNT_IDLE_STAR = "00 STUNT IDLE STAR";
        static constexpr const char* ANIMATION_00_STUNT_IDLE_HIT = "00 STUNT IDLE HIT";
        static constexpr const char* ANIMATION_01_READY_SLASH = "01 READY SLASH";
        static constexpr const char* ANIMATION_02_SLASH_IDLE = "02 SLASH IDLE";
        static constexpr const char* ANIMATION_03_SLASH_IDLE_ENERGY_PREPARATION = "03 SLASH IDLE ENERGY PREPARATION";
        // High, middle and low recovering slashes carry 04, 06 and 05. The middle one is declared
        // before the low one, which has no effect, because nothing here is addressed by position.
        static constexpr const char* ANIMATION_04_SLASH_HIGH_SLASH_AND_RECOVER2 = "04 SLASH HIGH SLASH AND RECOVER2";
        static constexpr const char* ANIMATION_06_MIDDLE_SLASH_AND_RECOVER2 = "06 MIDDLE SLASH AND RECOVER2";
        static constexpr const char* ANIMATION_05_SLASH_LOW_SLASH_AND_RECOVER2 = "05 SLASH LOW SLASH AND RECOVER2";
        // The magic names run from 07 to 10 as preparation, charge, idle and shot; the moving idle
        // stands outside that run with its 03.
        static constexpr const char* ANIMATION_07_IDLE_MAGIC_PREPARATION = "07 IDLE MAGIC PREPARATION";
        static constexpr const char* ANIMATION_08_IDLE_MAGIC_CHARGE = "08 IDLE MAGIC CHARGE";
        static constexpr const char* ANIMATION_09_IDLE_MAGIC = "09 IDLE MAGIC";
        static constexpr const char* ANIMATION_10_IDLE_MAGIC_SHOOT = "10 IDLE MAGIC SHOOT";
        static constexpr const char* ANIMATION_03_IDLE_MAGIC_MOVING = "03 IDLE MAGIC MOVING";
        // "11 FINISHED" and "11 FINISHED2" differ by one digit and are separate animations, so a
        // mistyped constant still compiles and picks the other one.
        static constexpr const char* ANIMATION_11_FINISHED = "11 FINISHED";
        static constexpr const char* ANIMATION_11_FINISHED2 = "11 FINISHED2";
        static constexpr const char* ANIMATION_BIG_BANG_ATTACK = "BIG BANG ATTACK";
        static constexpr const char* ANIMATION_UNMASKED = "UNMASKED";
    };

    // The life pick-up fish.
    struct Fish {
        static constexpr const char* SKIN_SALMON = "SALMON";
        static constexpr const char* SKIN_TUNA = "TUNA";
        // The 00 skins are separate from the plain "SALMON" and "TUNA". The movement animations
        // have no 00 form, so the kind of fish and the look of its skin are two choices.
        static constexpr const char* SKIN_SALMON_00 = "SALMON 00";
        static constexpr const char* SKIN_TUNA_00 = "TUNA 00";
        // All lower case, unlike the other names of the group; a comparison that minds case needs
        // it exactly so.
        static constexpr const char* ANIMATION_ANIMATION = "animation";
        static constexpr const char* ANIMATION_MOVE_SALMON = "MOVE SALMON";
        static constexpr const char* ANIMATION_MOVE_TUNA = "MOVE TUNA";
    };

    // The barrels.
    struct Barrel {
        static constexpr const char* SKIN_WOOD = "WOOD";
        // The double L of "BARRELL" is part of the skeleton's text here and in the animations
        // below. Correcting the spelling in the quotes would break the match.
        static constexpr const char* SKIN_EXPLOSIVE_BARRELL = "EXPLOSIVE BARRELL";
        static constexpr const char* ANIMATION_WOOD_BARRELL_IDLE = "WOOD BARRELL IDLE";
        // The wood barrel has a cut for the left and one for the right, the explosive one only
        // "CUT RIGHT2". Code that picks a cut by side therefore has to treat the explosive barrel
        // separately.
        static constexpr const char* ANIMATION_WOOD_BARRELL_CUT_LEFT = "WOOD BARRELL CUT LEFT";
        static constexpr const char* ANIMATION_WOOD_BARRELL_CUT_RIGHT = "WOOD BARRELL CUT RIGHT";
        static constexpr const char* ANIMATION_EXPLOSIVE_BARRELL_IDLE = "EXPLOSIVE BARRELL IDLE";
        static constexpr const char* ANIMATION_EXPLOSIVE_BARRELL_CUT_RIGHT2 = "EXPLOSIVE BARRELL CUT RIGHT2";
    };

    // The box and the logs.
    struct BoxAndLogs {
        // These constants do not say whether they name a skin or an animation, and "01" alone says
        // little in a log, so check the use before moving one.
        static constexpr const char* NAME_01 = "01";
        static constexpr const char* NAME_BROKEN = "BROKEN";
        static constexpr const char* NAME_TREE_01 = "TREE 01";
        static constexpr const char* NAME_TREE_02 = "TREE 02";
        static constexpr const char* NAME_BAMBOOLEO = "BAMBOOLEO";
    };

    // The training dummy.
    struct Dummy {
        static constexpr const char* ANIMATION_POP_UP = "POP UP";
        // Cut A, cut B and no cut are three outcomes of the same attack name, and the caller has
        // to settle on one before it starts the animation.
        static constexpr const char* ANIMATION_SAI_ATTACK_CUT_A = "SAI ATTACK CUT A";
        static constexpr const char* ANIMATION_SAI_ATTACK_CUT_B = "SAI ATTACK CUT B";
        static constexpr const char* ANIMATION_SAI_ATTACK_NO_CUT = "SAI ATTACK NO CUT";
        // Names with NO HOLE stand beside those without the words. A dummy that pops up with this
        // one is matched by the NO HOLE attack below.
        static constexpr const char* ANIMATION_POP_UP_NO_HOLE = "POP UP NO HOLE";
        // The square brackets are part of this name and of the next one, while the identifiers
        // drop them; copy the text, not the identifier, when searching the skeleton data.
        static constexpr const char* ANIMATION_SAI_ATTACK_JUST_DUMMIE_NO_HOLE = "SAI ATTACK [JUST DUMMIE] NO HOLE";
        static constexpr const char* ANIMATION_SAI_ATTACK_JUST_SAIS = "SAI ATTACK [JUST SAIS]";
    };

    // The shop master and his shop (the conversation animations are shared with other screens).
    struct Shop {
        // "CHOP STICKS" is plural in the idle and the stomp but singular in the up and down
        // animations.
        static constexpr const char* ANIMATION_MASTER_CHOP_STICKS_IDLE = "MASTER CHOP STICKS IDLE";
        static constexpr const char* ANIMATION_MASTER_CHOP_STICK_UP = "MASTER CHOP STICK UP";
        static constexpr const char* ANIMATION_MASTER_CHOP_STICK_DOWN = "MASTER CHOP STICK DOWN";
        // The stomp exists for four pieces: the master here, and the back shop, the canopy and the
        // table below. A stomp that should move the whole scene has to start all four, each by its
        // own name.
        static constexpr const char* ANIMATION_MASTER_CHOP_STICKS_STOMP = "MASTER CHOP STICKS STOMP";
        // The explaining pose comes as an up, a steady and a down animation, and the conversation
        // set below repeats the three with its own prefix.
        static constexpr const char* ANIMATION_MASTER_IDLE_EXPLAIN = "MASTER IDLE EXPLAIN";
        static constexpr const char* ANIMATION_MASTER_IDLE_EXPLAIN_UP = "MASTER IDLE EXPLAIN UP";
        static constexpr const char* ANIMATION_MASTER_IDLE_EXPLAIN_DOWN = "MASTER IDLE EXPLAIN DOWN";
        static constexpr const char* ANIMATION_THE_LOOK = "THE LOOK";
        static constexpr const char* ANIMATION_THUG_LIFE = "THUG LIFE";
        static constexpr const char* ANIMATION_BACK_SHOP_IDLE_01 = "BACK SHOP IDLE 01";
        static constexpr const char* ANIMATION_BACK_SHOP_STOMP = "BACK SHOP STOMP";
        static constexpr const char* ANIMATION_CANOPY_IDLE = "CANOPY IDLE";
        static constexpr const char* ANIMATION_CANOPY_STOMP = "CANOPY STOMP";
        static constexpr const char* ANIMATION_TABLE_IDLE_01 = "TABLE IDLE 01";
        static constexpr const char* ANIMATION_TABLE_STOMP = "TABLE STOMP";
        static constexpr const char* ANIMATION_GLASS_REFLECTIONS = "GLASS REFLECTIONS";
        // The "ZZZ CONVERSATION" names are the ones other screens use too, so a change here
        // reaches beyond the shop.
        static constexpr const char* ANIMATION_ZZZ_CONVERSATION_IDLE = "ZZZ CONVERSATION IDLE";
        static constexpr const char* ANIMATION_ZZZ_CONVERSATION_IDLE_EXPLAIN_UP = "ZZZ CONVERSATION IDLE EXPLAIN UP";
        static constexpr const char* ANIMATION_ZZZ_CONVERSATION_IDLE_EXPLAIN = "ZZZ CONVERSATION IDLE EXPLAIN";
        static constexpr const char* ANIMATION_ZZZ_CONVERSATION_IDLE_EXPLAIN_DOWN =
            "ZZZ CONVERSATION IDLE EXPLAIN DOWN";
        static constexpr const char* ANIMATION_ZZZ_CONVERSATION_THE_LOOK = "ZZZ CONVERSATION THE LOOK";
        // The conversation version of "THUG LIFE" is split into an intro and an idle, where the
        // shop's own is a single animation.
        static constexpr const char* ANIMATION_ZZZ_CONVERSATION_THUG_LIFE_INTRO = "ZZZ CONVERSATION THUG LIFE INTRO";
        static constexpr const char* ANIMATION_ZZZ_CONVERSATION_THUG_LIFE_IDLE = "ZZZ CONVERSATION THUG LIFE IDLE";
    };

    // The chests.
    struct Chest {
        // The skin and the animations of a chest have to be chosen together, and the words do not
        // line up: "GOLD CHEST" goes with "GOLDEN CHEST IDLE 00" and "GOLD OPEN FRONT". The
        // animation name cannot be formed from the skin name.
        static constexpr const char* SKIN_RED_CHEST = "RED CHEST";
        static constexpr const char* SKIN_GOLD_CHEST = "GOLD CHEST";
        static constexpr const char* SKIN_SUPER = "SUPER";
        static constexpr const char* SKIN_TOURNAMENT = "TOURNAMENT";
        static constexpr const char* ANIMATION_RED_CHEST_IDLE_00 = "RED CHEST IDLE 00";
        static constexpr const char* ANIMATION_RED_OPEN_FRONT = "RED OPEN FRONT";
        // The red and gold chests say "BACKSIDE" where the super and tournament chests say "BACK".
        static constexpr const char* ANIMATION_RED_OPEN_BACKSIDE = "RED OPEN BACKSIDE";
        static constexpr const char* ANIMATION_GOLDEN_CHEST_IDLE_00 = "GOLDEN CHEST IDLE 00";
        static constexpr const char* ANIMATION_GOLD_OPEN_FRONT = "GOLD OPEN FRONT";
        static constexpr const char* ANIMATION_GOLD_OPEN_BACKSIDE = "GOLD OPEN BACKSIDE";
        // Ends in a single 0, where the red and golden idles end in 00.
        static constexpr const char* ANIMATION_SUPER_CHEST_IDLE_0 = "SUPER CHEST IDLE 0";
        // Only the super and tournament chests have an idle with a cushion, so a screen that shows
        // chests on cushions has no such animation for the other two.
        static constexpr const char* ANIMATION_SUPER_CHEST_IDLE_CUSHION = "SUPER CHEST IDLE CUSHION";
        static constexpr const char* ANIMATION_SUPER_OPEN_FRONT = "SUPER OPEN FRONT";
        static constexpr const char* ANIMATION_SUPER_OPEN_BACK = "SUPER OPEN BACK";
        static constexpr const char* ANIMATION_TOURNAMENT_CHEST_IDLE = "TOURNAMENT CHEST IDLE";
        static constexpr const char* ANIMATION_TOURNAMENT_CHEST_IDLE_CUSHION = "TOURNAMENT CHEST IDLE CUSHION";
        static constexpr const char* ANIMATION_TOURNAMENT_OPEN_FRONT = "TOURNAMENT OPEN FRONT";
        static constexpr const char* ANIMATION_TOURNAMENT_OPEN_BACK = "TOURNAMENT OPEN BACK";
    };

    // Emotion marks.
    struct Emotion {
        static constexpr const char* ANIMATION_ANGRY_BREATH = "ANGRY BREATH";
        // The angry mark has a start, an idle and an end, plus a breath; the other two emotions
        // have one animation each, so they need no sequence.
        static constexpr const char* ANIMATION_ANGRY_END = "ANGRY END";
        static constexpr const char* ANIMATION_ANGRY_IDLE = "ANGRY IDLE";
        static constexpr const char* ANIMATION_ANGRY_START = "ANGRY START";
        static constexpr const char* ANIMATION_SURPRISE_RAYS = "SURPRISE RAYS";
        static constexpr const char* ANIMATION_SWEAT = "SWEAT";
    };

    // The story world map.
    struct WorldMap {
        // The eight maps are numbered from 1 and are single constants, not an array: a zero-based
        // world index 0 stands for "MAPA WORLD 1". Adding a ninth takes a new constant and a new
        // case wherever the world is chosen.
        static constexpr const char* ANIMATION_MAPA_WORLD_1 = "MAPA WORLD 1";
        static constexpr const char* ANIMATION_MAPA_WORLD_2 = "MAPA WORLD 2";
        static constexpr const char* ANIMATION_MAPA_WORLD_3 = "MAPA WORLD 3";
        static constexpr const char* ANIMATION_MAPA_WORLD_4 = "MAPA WORLD 4";
        static constexpr const char* ANIMATION_MAPA_WORLD_5 = "MAPA WORLD 5";
        static constexpr const char* ANIMATION_MAPA_WORLD_6 = "MAPA WORLD 6";
        static constexpr const char* ANIMATION_MAPA_WORLD_7 = "MAPA WORLD 7";
        static constexpr const char* ANIMATION_MAPA_WORLD_8 = "MAPA WORLD 8";
        // Entering and leaving are not numbered, so the same two animations serve whichever world
        // is shown.
        static constexpr const char* ANIMATION_MAPA_ENTER = "MAPA ENTER";
        static constexpr const char* ANIMATION_MAPA_EXIT = "MAPA EXIT";
    };

    // The power pick-up.
    struct PowerPickUp {
        // The only name of this skeleton used from code; it has a group of its own so that its
        // text stays separate from the other idles.
        static constexpr const char* ANIMATION_SOUP_IDLE = "SOUP IDLE";
    };
};

}  // namespace morvane

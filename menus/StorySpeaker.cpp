/*
 * Builds the speaking figures of dialogue scenes and switches their expressions, driven by two
 * constant tables. Creation looks a speaker number up in the figure table, builds the matching
 * skeleton and scales it. Showing an expression looks up speaker and state together, then plays
 * the sound, starts the animations, clears leftover tracks and adds the icons, in that order. An
 * unknown number or pairing ends in null, zero, an empty name or no change instead of an error.
 * Nothing is remembered between calls except what the speaker and the icon node hold, including
 * the event listener that one expression installs for a delayed effect.
 */
#include "menus/StorySpeaker.h"

#include <algorithm>
#include <vector>

#include "app/AudioManager.h"
#include "app/NavigationManager.h"
#include "app/UtilitiesColor.h"
#include "characters/CharacterSkeleton.h"
#include "data/UnsetCard.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"

namespace morvane {
namespace {

using HeroAnimation = std::string (CharacterSkeleton::*)() const;

// The hero's and the companion's body and scarf tracks.
constexpr int kBodyTrack = 0;
constexpr int kScarfTrack = 2;

// One row serves one or two script numbers that share a skeleton, a scale and a height.
struct Figure {
    // A figure with a single number repeats it, so figureOf() can compare both entries without a
    // marker for an unused one.
    int characters[2];
    // createFigure() does not read this for the hero and the companion, whose skeletons
    // CharacterSkeleton builds from a card id.
    const char* skeleton;
    // For the second of the two speakers, the other skin.
    const char* skins[2];
    float scale;
    float height;
};

// The hero and the companion are character skeletons, made apart.
const Figure kFigures[] = {
    {{0, 0}, "", {"", ""}, 3.0f, -0.125f},
    {{1, 1}, "spine_shop", {"", ""}, 1.5f, -0.335f},
    {{2, 2}, "", {"", ""}, 3.0f, -0.125f},
    {{3, 7}, "spine_boss_tower", {"TAWA", "DENSETSU"}, 1.4f, -0.175f},
    {{4, 8}, "spine_boss_dragon", {"RAIJIN", "SUSANOO"}, 1.4f, -0.575f},
    {{5, 9}, "spine_boss_annubis", {"EGYPT", "SEVILLA"}, 2.5f, -0.175f},
    {{6, 10}, "spine_boss_samurai", {"BIG BOSS ARMOURED", "BIG BOSS"}, 2.5f, -0.575f},
};

// Matches either number of a row: 9 misses the first entry of {5, 9} but hits the second, so it
// shares the row of 5. The result points into the constant table and must not be freed; an
// unlisted number gives null.
const Figure* figureOf(int character) {
    for (const Figure& figure : kFigures) {
        if (figure.characters[0] == character || figure.characters[1] == character) return &figure;
    }
    return nullptr;
}

// The companion's fixed outfit and its empty helmet slot.
const Card::Id kCompanionHero = Card::CHARACTER_C2_02;
const Card::Id kCompanionArmour[] = {52, 62, 57, 72, 77};
constexpr Card::ArmourType kCompanionEmptySlot = Card::ArmourType::HELMET;

// One animation of an expression: a literal name, or the hero class's name for it.
struct Animation {
    int track;
    // Null when heroName is set; if both were present, play() would use heroName.
    const char* name;
    HeroAnimation heroName;
    // False in onceThen(), so that the first animation can end and hand the track to `then`.
    bool loop;
    // Looped on the same track once the first has played through.
    const char* then;
};

struct Icon {
    const char* animation;
    // A negative value flips the icon left to right, which is how mirrored() works.
    float scaleX;
    float scaleY;
    // In the speaker's bounding-box width and height, from its position.
    float dx;
    float dy;
    // Playback speed: the dragon's sweat runs at 2.0, twice the 1.0 that icon() and mirrored()
    // fill in.
    float timeScale;
};

// A row covers every pairing of its characters with its states: {4, 8} with {9} answers for (4, 9)
// and (8, 9).
struct Expression {
    std::vector<int> characters;
    std::vector<int> states;
    std::vector<Animation> animations;
    // Tracks an earlier expression may have left looping and this one does not replace. The
    // tower's hit plays on track 0 alone, so the cannon tracks 5, 4 and 3 have to be stopped
    // explicitly.
    std::vector<int> clearedTracks;
    std::vector<Icon> icons;
    const char* sound;
    // Set where the animation is to trigger the unmasking effect; express() then installs the
    // listener for it.
    bool unmasks;
};

// Stores the method and not its result, so the name is asked of the actual skeleton at play time
// and one row fits whichever hero is speaking.
Animation hero(int track, HeroAnimation name) { return {track, nullptr, name, true, nullptr}; }
Animation named(int track, const char* name) { return {track, name, nullptr, true, nullptr}; }
Animation onceThen(int track, const char* name, const char* then) { return {track, name, nullptr, false, then}; }
Icon icon(const char* animation, float scale, float dx, float dy) { return {animation, scale, scale, dx, dy, 1.0f}; }
Icon mirrored(const char* animation, float scale, float dx, float dy) {
    return {animation, -scale, scale, dx, dy, 1.0f};
}

// This and the shared pieces below are copied into kExpressions while it is being built at
// start-up. Variables of one source file are initialised from top to bottom, so they have to stay
// above the table.
const Animation kScarf = hero(kScarfTrack, &CharacterSkeleton::spineAnimationScarfIdle);
const std::vector<Animation> kTowerIdle = {named(0, "TOWER RUN IDLE (no cannons)"), named(5, "CANNON 03 IDLE"),
                                           named(4, "CANNON 02 IDLE"), named(3, "CANNON 01 IDLE")};
const std::vector<Animation> kDragonIdle = {named(0, "FACE IDLE"), named(1, "IDLE NO FACE")};
const Icon kSweat = icon("SWEAT", 1.4f, 0.0f, 0.45f);

// Searched from the top: the first row that fits wins, and a later row for the same pairing would
// never be reached.
const std::vector<Expression> kExpressions = {
    // The hero.
    {{0}, {0}, {hero(kBodyTrack, &CharacterSkeleton::spineAnimationStoryIdle), kScarf}, {}, {}, nullptr, false},
    {{0},
     {1},
     {hero(kBodyTrack, &CharacterSkeleton::spineAnimationStorySurprise), kScarf},
     {},
     {icon("SURPRISE RAYS", 1.0f, 0.05f, 0.42f)},
     nullptr,
     false},
    {{0},
     {2},
     {hero(kBodyTrack, &CharacterSkeleton::spineAnimationStoryAngry), kScarf},
     {},
     {icon("ANGRY IDLE", 1.0f, 0.05f, 0.48f), icon("ANGRY BREATH", 1.0f, 0.05f, 0.42f)},
     nullptr,
     false},
    {{0}, {3}, {hero(kBodyTrack, &CharacterSkeleton::spineAnimationStorySweat), kScarf}, {}, {kSweat}, nullptr, false},
    {{0}, {4}, {hero(kBodyTrack, &CharacterSkeleton::spineAnimationStoryChallenge), kScarf}, {}, {}, nullptr, false},
    // The shopkeeper.
    {{1}, {0, 2}, {named(3, "ZZZ CONVERSATION IDLE")}, {}, {}, nullptr, false},
    {{1}, {3}, {named(3, "ZZZ CONVERSATION IDLE")}, {}, {icon("SWEAT", 1.4f, 0.0f, 0.54f)}, nullptr, false},
    {{1}, {5}, {named(3, "ZZZ CONVERSATION THE LOOK")}, {}, {}, nullptr, false},
    {{1},
     {6},
     {onceThen(3, "ZZZ CONVERSATION THUG LIFE INTRO", "ZZZ CONVERSATION THUG LIFE IDLE")},
     {},
     {},
     "sfx_thug_life.ogg",
     false},
    // The companion.
    {{2}, {0}, {hero(kBodyTrack, &CharacterSkeleton::spineAnimationIdle)}, {}, {}, nullptr, false},
    {{2}, {1}, {hero(kBodyTrack, &CharacterSkeleton::spineAnimationStorySurprise)}, {}, {}, nullptr, false},
    {{2}, {2}, {hero(kBodyTrack, &CharacterSkeleton::spineAnimationStoryAngry)}, {}, {}, nullptr, false},
    {{2}, {3}, {hero(kBodyTrack, &CharacterSkeleton::spineAnimationStorySweat)}, {}, {kSweat}, nullptr, false},
    {{2}, {7}, {hero(kBodyTrack, &CharacterSkeleton::spineAnimationStorySushi)}, {}, {}, nullptr, false},
    {{2}, {8}, {hero(kBodyTrack, &CharacterSkeleton::spineAnimationStoryBattery)}, {}, {}, nullptr, false},
    {{2}, {10}, {hero(kBodyTrack, &CharacterSkeleton::spineAnimationStorySamurai)}, {}, {}, nullptr, false},
    // The tower.
    {{3, 7}, {0}, kTowerIdle, {}, {}, nullptr, false},
    {{3}, {1}, kTowerIdle, {}, {mirrored("SURPRISE RAYS", 1.5f, -0.15f, 0.48f)}, nullptr, false},
    {{7}, {1}, kTowerIdle, {}, {mirrored("SURPRISE RAYS", 1.5f, -0.15f, 0.38f)}, nullptr, false},
    {{3, 7}, {3}, kTowerIdle, {}, {icon("SWEAT", 1.4f, 0.1f, 0.55f)}, nullptr, false},
    {{3, 7}, {9}, {named(0, "TOWER HIT 01")}, {5, 4, 3}, {}, nullptr, false},
    // The dragon.
    {{4, 8}, {0}, kDragonIdle, {}, {}, nullptr, false},
    {{4, 8}, {2}, kDragonIdle, {}, {mirrored("SURPRISE RAYS", 1.5f, -0.15f, 0.48f)}, nullptr, false},
    {{4, 8}, {3}, kDragonIdle, {}, {{"SWEAT", 1.4f, 1.4f, 0.1f, 0.54f, 2.0f}}, nullptr, false},
    {{4, 8}, {9}, {named(0, "HIT FACE"), named(1, "IDLE NO FACE")}, {}, {}, nullptr, false},
    // The annubis.
    {{5, 9}, {0}, {named(0, "IDLE")}, {}, {}, nullptr, false},
    {{5, 9}, {2}, {named(0, "IDLE ANGRY")}, {}, {}, nullptr, false},
    {{5, 9}, {3}, {named(0, "IDLE")}, {}, {icon("SWEAT", 1.4f, 0.2f, 0.54f)}, nullptr, false},
    {{5, 9}, {9}, {named(0, "IDLE STUN")}, {}, {}, nullptr, false},
    // The samurai.
    {{6, 10}, {0}, {named(0, "00 IDLE2")}, {}, {}, nullptr, false},
    {{6, 10}, {2}, {named(0, "00 IDLE2")}, {}, {mirrored("SURPRISE RAYS", 1.5f, -0.15f, 0.68f)}, nullptr, false},
    {{6, 10}, {9}, {named(0, "00 STUNT IDLE"), named(1, "00 STUNT IDLE STAR")}, {}, {}, nullptr, false},
    {{6, 10}, {11}, {onceThen(0, "11 FINISHED", "11 FINISHED2")}, {}, {}, nullptr, true},
    {{6, 10}, {12}, {named(0, "11 FINISHED2")}, {}, {}, nullptr, false},
};

bool holds(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Both numbers must match in the same row and there is no fallback to a neutral state. The
// shopkeeper has rows for 0, 2, 3, 5 and 6, so (1, 1) gives null.
const Expression* expressionOf(int character, int state) {
    for (const Expression& expression : kExpressions) {
        if (holds(expression.characters, character) && holds(expression.states, state)) return &expression;
    }
    return nullptr;
}

void play(SpineSkeleton* speaker, const Animation& animation) {
    std::string name = animation.name ? animation.name : "";
    if (animation.heroName) {
        // A class-specific name can be asked only of a character skeleton; on another kind of
        // speaker the entry is skipped and its track keeps what it was playing.
        auto* character = dynamic_cast<CharacterSkeleton*>(speaker);
        if (!character) return;
        name = (character->*animation.heroName)();
    }
    speaker->runAnimation(animation.track, name, animation.loop, SpineSkeleton::MixingOptions::Default());
    if (animation.then) {
        speaker->runAnimation(animation.track, animation.then, true,
                              SpineSkeleton::MixingOptions::OnLoopFinish(nullptr));
    }
}

// The offset is added to the speaker's position, which is relative to its parent, so `icons` has
// to share that parent's coordinates for the icon to land over the speaker.
void addIcon(const Icon& icon, SpineSkeleton* speaker, engine::Node* icons) {
    SpineSkeleton* shown = SpineSkeleton::createWithName(StorySpeaker::ICONS_SKELETON);
    if (!shown) return;
    shown->setScaleX(icon.scaleX);
    shown->setScaleY(icon.scaleY);
    shown->setTimeScale(icon.timeScale);
    // Offsets scale with the figure as it is drawn: a dy of 0.45 on a box 400 high puts the icon
    // 180 above the speaker's position.
    const engine::Rect box = speaker->getBoundingBox();
    shown->setPosition(speaker->getPosition() + engine::Vec2(icon.dx * box.size.width, icon.dy * box.size.height));
    shown->runAnimation(0, icon.animation, true);
    icons->addChild(shown);
}

// The slash that cuts the mask away and the flash behind it, at the speaker's face.
void unmask(SpineSkeleton* speaker, engine::Node* icons) {
    const engine::Vec2 at = speaker->getPosition() + engine::Vec2(0.0f, 0.58f * speaker->getBoundingBox().size.height);
    if (engine::Sprite* slash = engine::Sprite::createWithSpriteFrameName(StorySpeaker::UNMASK_SLASH)) {
        Utilities::Color::nodeColorShift(slash, NavigationManager::getInstance()->character);
        slash->setRotation(15.0f);
        slash->setScale(12.0f);
        slash->setPosition(at);
        icons->addChild(slash);
        // The slash narrows from 12 to 6 along its length while its thickness shrinks to 0, so it
        // closes to a line within 0.2 seconds and then removes itself.
        slash->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.2f, 6.0f, 0.0f), engine::RemoveSelf::create()));
    }
    if (engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(StorySpeaker::UNMASK_FLASH)) {
        flash->setScale(5.0f);
        flash->setPosition(at);
        icons->addChild(flash);
        flash->runAction(engine::Sequence::create(engine::FadeTo::create(2.0f, 0), engine::RemoveSelf::create()));
    }
}

// The effect waits for the animation's event; the icons may be gone by then.
void listenForUnmasking(SpineSkeleton* speaker, engine::Node* icons) {
    // The listener is stored on the speaker itself. A strong reference back to the speaker would
    // form a cycle that keeps it alive for good.
    engine::WeakRef<SpineSkeleton> weakSpeaker(speaker);
    engine::WeakRef<engine::Node> weakIcons(icons);
    speaker->setEventListener([weakSpeaker, weakIcons](skeleton::TrackEntry&, const skeleton::EventData& event) {
        if (event.name != StorySpeaker::UNMASKED_EVENT) return;
        if (weakSpeaker && weakIcons) unmask(weakSpeaker.get(), weakIcons.get());
    });
}

// Dresses the companion the same way whichever hero the player has chosen. The slot without a
// piece gets an explicit unset card after the five armour cards.
SpineSkeleton* createCompanion() {
    CharacterSkeleton* companion = CharacterSkeleton::create(kCompanionHero, false);
    if (!companion) return nullptr;
    for (Card::Id armour : kCompanionArmour) companion->setArmour(Card::createDefault(armour));
    companion->setArmour(UnsetCard::create(kCompanionEmptySlot));
    return companion;
}

SpineSkeleton* createFigure(int character, const Figure& figure) {
    if (character == StorySpeaker::HERO)
        return CharacterSkeleton::create(NavigationManager::getInstance()->character, true);
    if (character == StorySpeaker::COMPANION) return createCompanion();
    SpineSkeleton* speaker = SpineSkeleton::createWithName(figure.skeleton);
    // The first number of the pair takes the first skin and the other takes the second: 3 gives
    // "TAWA", 7 gives "DENSETSU". A blank name leaves the skeleton's skin untouched.
    const char* skin = figure.skins[character == figure.characters[0] ? 0 : 1];
    if (speaker && *skin) speaker->setSkin(skin);
    return speaker;
}

}  // namespace

SpineSkeleton* StorySpeaker::create(int character) {
    const Figure* figure = figureOf(character);
    if (!figure) return nullptr;
    SpineSkeleton* speaker = createFigure(character, *figure);
    if (speaker) speaker->setScale(figure->scale);
    return speaker;
}

float StorySpeaker::heightOf(int character) {
    const Figure* figure = figureOf(character);
    return figure ? figure->height : 0.0f;
}

bool StorySpeaker::hasExpression(int character, int state) { return expressionOf(character, state) != nullptr; }

// The pairing is checked before anything changes, so an unknown one leaves the running animations
// alone. Icons from an earlier expression are not removed here; they stay until the owner of
// `icons` clears them.
void StorySpeaker::express(SpineSkeleton* speaker, int character, int state, engine::Node* icons) {
    const Expression* expression = expressionOf(character, state);
    if (!speaker || !expression) return;
    if (expression->sound) AudioManager::getInstance()->playSFX(expression->sound);
    for (const Animation& animation : expression->animations) play(speaker, animation);
    for (int track : expression->clearedTracks) speaker->clearTrack(track);
    // Without an icon node the sound and the animations still run; only the icons and the
    // unmasking effect are dropped.
    if (!icons) return;
    for (const Icon& icon : expression->icons) addIcon(icon, speaker, icons);
    if (expression->unmasks) listenForUnmasking(speaker, icons);
}

// Takes the hero as an argument, while create() reads it from the navigation state, so both must
// name the same hero for the loaded skeleton to be the one used.
std::string StorySpeaker::skeletonOf(int character, Card::Id hero) {
    if (character == HERO) return CharacterSkeleton::skeletonNameOf(hero);
    if (character == COMPANION) return CharacterSkeleton::skeletonNameOf(kCompanionHero);
    const Figure* figure = figureOf(character);
    return figure ? figure->skeleton : "";
}

}  // namespace morvane

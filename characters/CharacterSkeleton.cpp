/*
 * Builds a hero's skeleton from a card id and answers the names that other code needs to animate
 * it. The id leads to a class, the class to a row of CLASS_SKELETONS, and that row gives the
 * skeleton, the skin and the group of names. Init stores id and class, and setArmour, setEquipment
 * and the name getters work from these two afterwards. Armour is put on by swapping slot
 * attachments, so the hero can be dressed again at any time without a new skeleton. The bird form
 * skips armour and uses its own skin list.
 */
#include "characters/CharacterSkeleton.h"

#include <array>
#include <map>
#include <vector>

#include "app/SkeletonNames.h"
#include "app/UtilitiesColor.h"
#include "characters/ArmourAttachments.h"
#include "characters/CharacterData.h"
#include "data/PlayerData.h"
#include "data/UnsetCard.h"

namespace morvane {
namespace {

// First and last playable card ids, both included. Bird skins are also counted from the first one,
// so moving it shifts every bird skin.
constexpr Card::Id kFirstHero = 3;
constexpr Card::Id kLastHero = 17;

// Per class: the skeleton, its name group and the card id whose skin is the group's first.
struct ClassSkeleton {
    Card::Class cardClass;
    const char* skeleton;
    // A function and not a reference, so the name group is fetched only when a lookup needs it.
    const HeroSkeletonNames& (*names)();
    // Subtracted from a card id to get its skin index, so it need not be an id of the class
    // itself, as the tournament row shows.
    Card::Id firstSkinId;
};

// One row per class, found by the class and not by position. The tournament row counts from 12, so
// its ids 15, 16 and 17 get indexes 3, 4 and 5, just past the saiwoman's 0 to 2.
const ClassSkeleton CLASS_SKELETONS[] = {
    {Card::Class::SWORDMAN, CharacterSkeleton::SKELETON_SWORDMAN, &SkeletonNames::swordman, 3},
    {Card::Class::SAIWOMAN, CharacterSkeleton::SKELETON_SAIWOMAN, &SkeletonNames::saiwoman, 6},
    {Card::Class::BOROLLER, CharacterSkeleton::SKELETON_BOROLLER, &SkeletonNames::boroller, 9},
    {Card::Class::FISTBOT, CharacterSkeleton::SKELETON_FISTBOT, &SkeletonNames::fistbot, 12},
    // The tournament heroes are saiwomen whose skins follow the saiwoman's own three.
    {Card::Class::TOURNAMENT, CharacterSkeleton::SKELETON_SAIWOMAN, &SkeletonNames::saiwoman, 12},
};

// Tournament heroes fly as the robot saiwoman does.
constexpr Card::Id kTournamentBirdOf = 7;

// The fixed outfits of the tournament heroes, shown in this order; their helmets stay as they are.
const std::map<Card::Id, std::vector<Card::Id>> TOURNAMENT_OUTFITS = {
    {15, {54, 61, 56, 71}},
    {16, {51, 64, 59, 74}},
    {17, {52, 62, 57, 72}},
};

// The order in which a saved hero's armour is put on.
constexpr std::array<Card::ArmourType, 6> EQUIPMENT_ORDER = {
    Card::ArmourType::WEAPON, Card::ArmourType::HELMET, Card::ArmourType::WRISTBAND,
    Card::ArmourType::CHEST,  Card::ArmourType::BOOTS,  Card::ArmourType::MAGIC,
};

bool isHero(Card::Id id) { return id >= kFirstHero && id <= kLastHero; }

// Null for an id that is no hero and for a class without a row, so each caller has its own
// fallback. The pointer leads into a constant table and stays valid.
const ClassSkeleton* classSkeletonOf(Card::Id id) {
    if (!isHero(id)) return nullptr;
    const Card::Class cardClass = Card::classWithId(id);
    for (const ClassSkeleton& entry : CLASS_SKELETONS) {
        if (entry.cardClass == cardClass) return &entry;
    }
    return nullptr;
}

}  // namespace

CharacterSkeleton* CharacterSkeleton::create(Card::Id id, bool colourShift) {
    return engine::createAutoreleased<CharacterSkeleton>(id, false, colourShift);
}

CharacterSkeleton* CharacterSkeleton::createBird(Card::Id id, bool colourShift) {
    return engine::createAutoreleased<CharacterSkeleton>(id, true, colourShift);
}

std::string CharacterSkeleton::skeletonNameOf(Card::Id id) {
    const ClassSkeleton* entry = classSkeletonOf(id);
    return entry ? entry->skeleton : "";
}

std::string CharacterSkeleton::skinOf(Card::Id id) {
    const ClassSkeleton* entry = classSkeletonOf(id);
    if (!entry) return "";
    const HeroSkeletonNames& names = entry->names();
    // Card 7 among the saiwomen gives 7 - 6 = 1, the second skin; tournament card 16 gives 16 - 12
    // = 4, the fifth skin of the same list.
    const int index = id - entry->firstSkinId;
    // An index past the group's skins gives an empty name instead of reading beyond the list.
    return index < names.skinCount ? names.skins[index] : "";
}

std::string CharacterSkeleton::birdSkinOf(Card::Id id) {
    // Also keeps the subtraction below from going negative, which the cast to size_t would turn
    // into a huge index.
    if (!isHero(id)) return "";
    // All tournament heroes share one bird: ids 15 to 17 become 7, so the index is 7 - 3 = 4.
    // Other heroes keep their own id, so card 3 takes index 0.
    const Card::Id flier = Card::classWithId(id) == Card::Class::TOURNAMENT ? kTournamentBirdOf : id;
    const size_t index = static_cast<size_t>(flier - kFirstHero);
    return index < std::size(SkeletonNames::Bird::SKINS) ? SkeletonNames::Bird::SKINS[index] : "";
}

// Fails for a card that is no hero, a class without a skeleton, or a skeleton that cannot be
// loaded; id and class are stored only after these checks.
bool CharacterSkeleton::init(Card::Id id, bool bird, bool colourShift) {
    if (!isHero(id)) return false;
    const std::string skeleton = bird ? SKELETON_BIRD : skeletonNameOf(id);
    if (skeleton.empty() || !SpineSkeleton::initWithName(skeleton)) return false;
    // Must be set before setEquipment, which picks the outfit or saved model by them, and before
    // setArmour, which picks the armour group by class.
    _cardId = id;
    _cardClass = Card::classWithId(id);
    setSkin(bird ? birdSkinOf(id) : skinOf(id));
    if (colourShift) Utilities::Color::nodeColorShift(this, id);
    // The bird is a different skeleton, without the slots that armour goes on.
    if (!bird) setEquipment();
    return true;
}

// Narrows down in three steps: the hero's class gives the group, the card's type and that group
// give the block of slots, and the card's id gives the row of attachments. A miss at any step
// leaves the current look as it was.
void CharacterSkeleton::setArmour(const Card* card) {
    if (!card) return;
    ArmourAttachments::Group group;
    if (!ArmourAttachments::groupOfClass(_cardClass, group)) return;
    const ArmourAttachments::Block* block = ArmourAttachments::findBlock(card->getArmourType(), group);
    const ArmourAttachments::Row* row = block ? ArmourAttachments::findRow(*block, card->getId()) : nullptr;
    if (!row) return;
    // Slots and attachments run in parallel, so every row needs an entry for each slot of its
    // block, in the same order.
    for (size_t i = 0; i < block->slots.size(); ++i) setAttachment(block->slots[i], row->attachments[i]);
}

void CharacterSkeleton::setEquipment() {
    if (_cardClass == Card::Class::TOURNAMENT) {
        auto outfit = TOURNAMENT_OUTFITS.find(_cardId);
        if (outfit == TOURNAMENT_OUTFITS.end()) return;
        // Default cards are enough here, since setArmour reads only a card's type and id; no saved
        // data is consulted for these heroes.
        for (Card::Id id : outfit->second) setArmour(Card::createDefault(id));
        return;
    }
    // A hero without a saved model (a class's unused id) wears nothing.
    const CharacterData* model = PlayerData::getInstance()->getCharacterData(_cardId);
    // Every type is visited, worn or not. Skipping the unworn ones would leave the attachments of
    // a previous outfit showing when the hero is dressed again.
    for (Card::ArmourType type : EQUIPMENT_ORDER) {
        const Card* worn = model ? model->getArmour(type) : nullptr;
        setArmour(worn ? worn : UnsetCard::create(type));
    }
}

const HeroSkeletonNames& CharacterSkeleton::names() const {
    const ClassSkeleton* entry = classSkeletonOf(_cardId);
    // Falls back to the fistbot's group, whose names are empty, so the getters have a group to
    // read even when no row is found.
    return entry ? entry->names() : SkeletonNames::fistbot();
}

const HeroSkeletonNames& CharacterSkeleton::sharedWithSaiwoman() const {
    // The swordman answers the saiwoman's story, sai and dummy names; the boroller's group keeps a
    // "DUMMIE" of its own that its skeleton never answers with.
    const bool shares = _cardClass == Card::Class::SWORDMAN || _cardClass == Card::Class::SAIWOMAN ||
                        _cardClass == Card::Class::TOURNAMENT;
    // The swordman needs this detour because names() would give him his own group; tournament
    // heroes already get the saiwoman's group there.
    return shares ? SkeletonNames::saiwoman() : SkeletonNames::fistbot();
}

// The getters from here on look the class up anew on each call and return a fresh string. Nothing
// is cached, so they always agree with the stored id, but code that runs every frame repeats the
// table search each time.
std::string CharacterSkeleton::spineBoneShadow() const { return names().boneShadow; }
std::string CharacterSkeleton::spineBoneFruit() const { return names().boneFruit; }
std::string CharacterSkeleton::spineAnimationDeath() const { return names().animationDeath; }
std::string CharacterSkeleton::spineAnimationHit() const { return names().animationHit; }

std::string CharacterSkeleton::spineAnimationIdle() const {
    // One saiwoman, the robot, idles her own way.
    const HeroSkeletonNames& n = names();
    // Decided by the single card, not by the class: the other saiwomen and the tournament heroes
    // read the plain idle from the same group.
    return _cardId == Card::CHARACTER_C2_02 ? n.animationIdleAlternative : n.animationIdle;
}

std::string CharacterSkeleton::spineAnimationIdleMenu() const { return names().animationIdleMenu; }
std::string CharacterSkeleton::spineAnimationIdleWeapon() const { return names().animationIdleWeapon; }
std::string CharacterSkeleton::spineAnimationDrawWeapon() const { return names().animationDrawWeapon; }
std::string CharacterSkeleton::spineAnimationWalk() const { return names().animationWalk; }
std::string CharacterSkeleton::spineAnimationRun() const { return names().animationRun; }
std::string CharacterSkeleton::spineAnimationSlide() const { return names().animationSlide; }
std::string CharacterSkeleton::spineAnimationJump() const { return names().animationJump; }
std::string CharacterSkeleton::spineAnimationFall() const { return names().animationFall; }
std::string CharacterSkeleton::spineAnimationQuickFall() const { return names().animationQuickFall; }
std::string CharacterSkeleton::spineAnimationSlash01() const { return names().animationSlash01; }
std::string CharacterSkeleton::spineAnimationSlash02() const { return names().animationSlash02; }
std::string CharacterSkeleton::spineAnimationSlash03() const { return names().animationSlash03; }
std::string CharacterSkeleton::spineAnimationSlash04() const { return names().animationSlash04; }
std::string CharacterSkeleton::spineAnimationScarfIdle() const { return names().animationScarfIdle; }
std::string CharacterSkeleton::spineAnimationScarfJump() const { return names().animationScarfJump; }
std::string CharacterSkeleton::spineAnimationScarfRun() const { return names().animationScarfRun; }
std::string CharacterSkeleton::spineAnimationScarfFall() const { return names().animationScarfFall; }
std::string CharacterSkeleton::spineAnimationScarfHit() const { return names().animationScarfHit; }
std::string CharacterSkeleton::spineAnimationScarfDeath() const { return names().animationScarfDeath; }
std::string CharacterSkeleton::spineAnimationEyesHit() const { return names().animationEyesHit; }
std::string CharacterSkeleton::spineAnimationEyesDeath() const { return names().animationEyesDeath; }
std::string CharacterSkeleton::spineAnimationVictory() const { return names().animationVictory; }
std::string CharacterSkeleton::spineAnimationMenuAppear() const { return names().animationMenuAppear; }
std::string CharacterSkeleton::spineAnimationOutOfStamina() const { return names().animationOutOfStamina; }
std::string CharacterSkeleton::spineAnimationStoryAngry() const { return names().animationStoryAngry; }
std::string CharacterSkeleton::spineAnimationStoryIdle() const { return names().animationStoryIdle; }
std::string CharacterSkeleton::spineAnimationStorySurprise() const { return names().animationStorySurprise; }
std::string CharacterSkeleton::spineAnimationStoryChallenge() const { return names().animationStoryChallenge; }
std::string CharacterSkeleton::spineAnimationStorySweat() const { return names().animationStorySweat; }
// These three story names come from the shared group, so a swordman gets the saiwoman's names,
// while a boroller gets empty ones even if his own group has an entry.
std::string CharacterSkeleton::spineAnimationStoryBattery() const { return sharedWithSaiwoman().animationStoryBattery; }
std::string CharacterSkeleton::spineAnimationStorySushi() const { return sharedWithSaiwoman().animationStorySushi; }
std::string CharacterSkeleton::spineAnimationStorySamurai() const { return sharedWithSaiwoman().animationStorySamurai; }
// Spine reports an event by the name it has in the skeleton's data, so a listener has to compare
// with the names of the same hero's skeleton.
std::string CharacterSkeleton::spineEventsStep() const { return names().eventStep; }
std::string CharacterSkeleton::spineEventsHop() const { return names().eventHop; }
std::string CharacterSkeleton::spineEventsDoubleHop() const { return names().eventDoubleHop; }
std::string CharacterSkeleton::spineEventsLand() const { return names().eventLand; }
std::string CharacterSkeleton::spineEventsDash() const { return names().eventDash; }
std::string CharacterSkeleton::spineEventsDrawWeapon() const { return names().eventDrawWeapon; }
std::string CharacterSkeleton::spineEventsSlash() const { return names().eventSlash; }
std::string CharacterSkeleton::spineEventsSlash01() const { return names().eventSlash01; }
std::string CharacterSkeleton::spineEventsSlash02() const { return names().eventSlash02; }
std::string CharacterSkeleton::spineEventsSlash03() const { return names().eventSlash03; }
std::string CharacterSkeleton::spineEventsMotionRun() const { return names().eventMotionRun; }
std::string CharacterSkeleton::spineEventsMotionSlide() const { return names().eventMotionSlide; }
std::string CharacterSkeleton::spineEventsMotionJump() const { return names().eventMotionJump; }
std::string CharacterSkeleton::spineEventsMotionFall() const { return names().eventMotionFall; }
std::string CharacterSkeleton::spineEventsMotionQuickFall() const { return names().eventMotionQuickFall; }
std::string CharacterSkeleton::spineEventsThrowFruit() const { return names().eventThrowFruit; }
// Taken from the shared group, unlike the fruit throw above, which each class names for itself.
std::string CharacterSkeleton::spineEventsThrowSai() const { return sharedWithSaiwoman().eventThrowSai; }

std::string CharacterSkeleton::spineEventsDummy() const { return sharedWithSaiwoman().eventDummy; }

// Back to the hero's own group: the shared one would leave a boroller with an empty name here.
std::string CharacterSkeleton::spineEventsVictoryRoller() const { return names().eventVictoryRoller; }

}  // namespace morvane

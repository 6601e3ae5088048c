/*
 * Turns game values into the texts that analytics events carry. Simple values go through lookup
 * tables, where an unknown key gives an empty text, and longer names are joined from those pieces
 * with fixed separators. The class keeps no state of its own, but some names read the player's
 * profile, the progress or the game data, so they depend on the moment of the call. A changed
 * piece changes each name built from it.
 */
#include "platform/AnalyticsHelper.h"

#include <algorithm>
#include <map>

#include "data/PlayerData.h"
#include "run/GameData.h"
#include "run/WorldState.h"

namespace morvane {
namespace {

// Keyed by the character's name in the game data, not by its id; heroNameOf makes the step from id
// to name.
const std::map<std::string, std::string> HERO_NAMES = {
    {"CHARACTER_C1_01", "senji"}, {"CHARACTER_C1_02", "kira"},  {"CHARACTER_C2_01", "hana"},
    {"CHARACTER_C2_02", "tetsu"}, {"CHARACTER_C3_01", "shiro"}, {"CHARACTER_C3_02", "bonzu"},
    {"CHARACTER_C3_03", "akane"}, {"CHARACTER_T_01", "kanchi"}, {"CHARACTER_T_02", "ginje"},
    {"CHARACTER_T_03", "asimo"},
};

// Holds the kinds with one fixed text. GET_RANK is missing because missionKind builds its text
// from several fields.
const std::map<int, std::string> MISSION_KINDS = {
    {DailyMission::GET_COINS, "GetCoins"},       {DailyMission::DO_CRITICALS, "DoCriticals"},
    {DailyMission::KILL_ENEMIES, "KillEnemies"}, {DailyMission::KILL_ENEMIES_JUMPING, "KillEnemiesJumping"},
    {DailyMission::OPEN_CHESTS, "OpenChests"},   {DailyMission::BUY_CARDS, "BuyCards"},
    {DailyMission::SELL_CARDS, "SellCards"},     {DailyMission::UPGRADE, "Upgrade"},
    {DailyMission::GET_SUSHIES, "GetSushies"},
};

const std::map<int, std::string> CATEGORIES = {
    {LevelLoader::Info::TUTORIAL_MODE, "tutorial"},
    {LevelLoader::Info::PRIMARY_MODE, "historia"},
    {LevelLoader::Info::SECONDARY_MODE, "desafio"},
    {LevelLoader::Info::TOURNAMENT_MODE, "torneo"},
};

// Tournament worlds are the difficulty texts; any other text plays as the medium one.
const std::map<std::string, int> TOURNAMENT_DIFFICULTIES = {{"medium", 1}, {"hard", 2}, {"extreme", 3}};

const std::map<int, std::string> CLASS_NAMES = {{1, "sword"}, {2, "sai"}, {3, "bo"}, {4, "fist"}, {5, "tournament"}};
const std::map<int, std::string> ARMOUR_TYPE_NAMES = {{1, "weapon"}, {2, "helmet"}, {3, "chest"},
                                                      {4, "wrist"},  {5, "boots"},  {6, "magic"}};
const std::map<int, std::string> SHARED_MATERIALS = {
    {142, "water"},   {143, "clay"}, {144, "wood"},   {145, "stone"}, {146, "oil"},
    {147, "lithium"}, {148, "wax"},  {149, "silver"}, {150, "gold"},  {151, "diamond"},
};
// Keyed by hero id, and several heroes share a colour: 3 and 10 are both blue. An id not listed,
// such as 5, gives an empty text.
const std::map<int, std::string> COLORS = {{3, "blue"},   {10, "blue"},  {4, "green"},  {9, "green"},
                                           {6, "purple"}, {7, "yellow"}, {11, "yellow"}};
const std::map<int, std::string> CARD_PRODUCT_TYPES = {{1, "TOKEN"}, {2, "EQUIPABLE"}, {3, "MATERIAL"}};
const std::map<int, std::string> CURRENCY_PRODUCT_TYPES = {{Card::MAIN_CURRENCY, "GRIND"},
                                                           {Card::HARD_CURRENCY, "PREMIUM"}};
const std::map<int, std::string> CURRENCY_PRODUCT_NAMES = {{Card::MAIN_CURRENCY, "COIN"}, {Card::HARD_CURRENCY, "GEM"}};

// The slot materials: five ids per armour slot, from 152 on.
struct SlotMaterials {
    // The first id of a run of MATERIALS_PER_SLOT ids that belong to the slot.
    Card::Id first;
    Card::ArmourType slot;
};
// The runs follow each other without gap or overlap, from 152 to 181. Changing the run length
// means moving the first ids too.
const SlotMaterials SLOT_MATERIALS[] = {
    {152, Card::ArmourType::WEAPON}, {157, Card::ArmourType::CHEST}, {162, Card::ArmourType::WRISTBAND},
    {167, Card::ArmourType::HELMET}, {172, Card::ArmourType::BOOTS}, {177, Card::ArmourType::MAGIC},
};
constexpr int MATERIALS_PER_SLOT = 5;

// This table and POPUP_IDS use the same keys, so a new popup needs a row in both: 16 reads as
// "energy" here and as "lifes" there.
const std::map<int, std::string> POPUP_TYPES = {{0, "gameplay"}, {15, "gameplay"}, {16, "energy"}, {17, "energy"}};
const std::map<int, std::string> POPUP_IDS = {{0, "continue"}, {15, "difficulty"}, {16, "lifes"}, {17, "lifes-torneo"}};
const std::map<int, std::string> POPUP_ACTIONS = {{0, "buy"}, {1, "cancel"}, {2, "play"}, {3, "upgrade"}};

// Key is deduced from the table and from the argument, and both must agree, so callers cast an
// enum to int first.
template <typename Key>
std::string nameIn(const std::map<Key, std::string>& names, const Key& key) {
    auto found = names.find(key);
    return found == names.end() ? "" : found->second;
}

bool isSharedMaterial(Card::Id id) { return SHARED_MATERIALS.count(id) != 0; }

std::string heroNameOf(Card::Id id) {
    return AnalyticsHelper::getCharacterAnalyticsName(GameData::getInstance()->getCharacter(id).name);
}

// For rank 1, the hero "senji", world "2" and level "5", a rank mission gives
// "GetRank.3-a.senji.2.5".
std::string missionKind(const DailyMission& mission) {
    if (mission.type == DailyMission::GET_RANK) {
        return "GetRank." + AnalyticsHelper::getMissionRank(mission.rank) + "." + heroNameOf(mission.character_id) +
               "." + mission.world + "." + mission.level;
    }
    auto named = MISSION_KINDS.find(mission.type);
    if (named != MISSION_KINDS.end()) return named->second;
    // Reached only by types without a text of their own, so a type inside this range that has a
    // row in MISSION_KINDS keeps that row's name.
    return mission.type >= DailyMission::COMPLETE_MISSIONS && mission.type <= DailyMission::METERS ? "CompleteMissions"
                                                                                                   : "";
}

}  // namespace

std::string AnalyticsHelper::getMissionCategory(Mode mode) { return nameIn(CATEGORIES, static_cast<int>(mode)); }

bool AnalyticsHelper::getMissionClear(LevelState state) { return state == LevelState::COMPLETED; }

std::string AnalyticsHelper::getMissionShape(bool flying) { return flying ? "pajaro" : "normal"; }

std::string AnalyticsHelper::getMissionGoalType(int missionType) {
    // As unsigned, a negative type becomes a very large number and ends as an empty text; as a
    // signed value it would pass the last test and read as "eliminacion".
    const unsigned type = static_cast<unsigned>(missionType);
    if (type == 1) return "tiempo";
    if (type == 2) return "pajaros";
    if (type == 3) return "vasijas";
    // The boss range is tested before the general one, which would otherwise take it. Types 0, 4
    // to 9 and 18 are left for "eliminacion", and 19 and above give an empty text.
    if (type >= 10 && type <= 17) return "jefe";
    return type <= 18 ? "eliminacion" : "";
}

std::string AnalyticsHelper::getMissionRank(Rank rank) {
    static const std::map<int, std::string> ranks = {{0, "4-s"}, {1, "3-a"}, {2, "2-b"}, {3, "1-c"}};
    return nameIn(ranks, static_cast<int>(rank));
}

// Only tournaments have a difficulty, taken from the world text: "extreme" gives 3. The level does
// not matter.
int AnalyticsHelper::getMissionDifficulty(Mode mode, const std::string& world, const std::string&) {
    if (mode != LevelLoader::Info::TOURNAMENT_MODE) return 1;
    auto found = TOURNAMENT_DIFFICULTIES.find(world);
    return found == TOURNAMENT_DIFFICULTIES.end() ? 1 : found->second;
}

std::string AnalyticsHelper::getMissionType(bool flying, int missionType) {
    return getMissionShape(flying) + "-" + getMissionGoalType(missionType);
}

// World "2" and level "5" give "2-5". A tournament's world is its difficulty, which getMissionName
// reports in a separate piece.
std::string AnalyticsHelper::getMissionLabel(Mode mode, const std::string& world, const std::string& level) {
    if (mode == LevelLoader::Info::TUTORIAL_MODE || mode == LevelLoader::Info::TOURNAMENT_MODE) return "0-0";
    return world + "-" + level;
}

// A completed story level "5" of world "2", not flying and of type 0, gives
// "historia_1_1_normal-eliminacion_2-5". An uncompleted flying tournament of world "hard" and type
// 12 gives "torneo_2_0_pajaro-jefe_0-0".
std::string AnalyticsHelper::getMissionName(Mode mode, LevelState state, bool flying, int missionType,
                                            const std::string& world, const std::string& level, bool) {
    return getMissionCategory(mode) + "_" + std::to_string(getMissionDifficulty(mode, world, level)) + "_" +
           (getMissionClear(state) ? "1" : "0") + "_" + getMissionType(flying, missionType) + "_" +
           getMissionLabel(mode, world, level);
}

std::string AnalyticsHelper::getPlayerLevelName(int level) { return "levelUp_" + std::to_string(level); }

std::string AnalyticsHelper::getReviveProductName(Mode mode, const std::string& world, const std::string& level) {
    return "CONTINUE_" + getMissionCategory(mode) + "_" + getMissionLabel(mode, world, level);
}

std::string AnalyticsHelper::getRetryProductName(Mode mode, const std::string& world, const std::string& level) {
    return "LIFES_" + getMissionCategory(mode) + "_" + getMissionLabel(mode, world, level);
}

// The number is the count of completed primary levels at the time of the call, so the name changes
// as the player advances.
std::string AnalyticsHelper::getChestProductName() {
    return "VideoCofre_" + std::to_string(WorldState::getInstance()->getNumPrimaryLevelsCompleted());
}

std::string AnalyticsHelper::className(Card::Class cardClass) {
    return nameIn(CLASS_NAMES, static_cast<int>(cardClass));
}

std::string AnalyticsHelper::armourTypeName(Card::ArmourType type) {
    return nameIn(ARMOUR_TYPE_NAMES, static_cast<int>(type));
}

// Only 1 to 5 are written as digits; other values give an empty text, which leaves a gap between
// the separators of a joined name.
std::string AnalyticsHelper::rarityName(Card::Rarity rarity) {
    const int value = static_cast<int>(rarity);
    return value >= 1 && value <= 5 ? std::to_string(value) : "";
}

std::string AnalyticsHelper::sharedMaterialName(Card::Id id) { return nameIn(SHARED_MATERIALS, id); }

std::string AnalyticsHelper::getArmourTypeWithMaterial(Card::Id id) {
    if (isSharedMaterial(id)) return "shared";
    for (const SlotMaterials& materials : SLOT_MATERIALS) {
        // The upper bound is exclusive: 159 lies in 157 to 161 and is a chest material, while 162
        // already starts the next slot.
        if (id >= materials.first && id < materials.first + MATERIALS_PER_SLOT) return armourTypeName(materials.slot);
    }
    return "";
}

std::string AnalyticsHelper::getColor(Card::Id id) { return nameIn(COLORS, id); }

std::string AnalyticsHelper::getCharacterAnalyticsName(const std::string& heroKey) {
    return nameIn(HERO_NAMES, heroKey);
}

std::string AnalyticsHelper::getCardProductType(const Card* card) {
    if (!card) return "";
    // All currencies have the same card type, so the id tells them apart; the other cards are
    // named by type.
    if (card->getType() == Card::Type::CURRENCY) return nameIn(CURRENCY_PRODUCT_TYPES, card->getId());
    return nameIn(CARD_PRODUCT_TYPES, static_cast<int>(card->getType()));
}

// The level flag matters only for heroes. Equipment includes its level in any case, and materials
// and currencies have none in their names.
std::string AnalyticsHelper::getCardProductName(const Card* card, bool withLevel) {
    if (!card) return "";
    switch (card->getType()) {
        case Card::Type::CHARACTER:
            return getCharacterProductName(card->getId(), withLevel);
        case Card::Type::ARMOUR:
            return getEquipableProductName(card);
        case Card::Type::MATERIAL:
            return getMaterialProductName(card->getId());
        case Card::Type::CURRENCY:
            return nameIn(CURRENCY_PRODUCT_NAMES, card->getId());
        default:
            return "";
    }
}

std::string AnalyticsHelper::getCharacterProductName(Card::Id id, bool withLevel) {
    std::string rarity = rarityName(Card::rarityWithId(id));
    if (withLevel) {
        // The level comes from the player's profile, not from a card; a hero absent there is
        // written with level 0. For a hero "senji" with id 3, rarity 2, class 1 and level 7 the
        // result is "senji-2:7-sword-blue".
        const CharacterData* hero = PlayerData::getInstance()->getCharacterData(id);
        rarity += ":" + std::to_string(hero ? hero->getLevel() : 0);
    }
    return heroNameOf(id) + "-" + rarity + "-" + className(Card::classWithId(id)) + "-" + getColor(id);
}

// A weapon of rarity 3, level 12 and class 1 gives "weapon-3:12-sword".
std::string AnalyticsHelper::getEquipableProductName(const Card* card) {
    if (!card) return "";
    return armourTypeName(card->getArmourType()) + "-" + rarityName(card->getRarity()) + ":" +
           std::to_string(card->getLevel()) + "-" + className(card->getClass());
}

std::string AnalyticsHelper::getMaterialProductName(Card::Id id) {
    const std::string rarity = rarityName(Card::rarityWithId(id));
    // A shared material needs its own name, as no slot identifies it: 150 with rarity 4 gives
    // "shared-4-gold". A slot material such as 159 with rarity 2 gives just "chest-2".
    if (isSharedMaterial(id)) return "shared-" + rarity + "-" + sharedMaterialName(id);
    return getArmourTypeWithMaterial(id) + "-" + rarity;
}

std::string AnalyticsHelper::getTrophyName(const std::string& heroKey, Card::Rarity rarity) {
    return "trofeo_" + getCharacterAnalyticsName(heroKey) + "_" + rarityName(rarity);
}

// Joins equal cards into pairs of card and count, in the order of their first appearance, and adds
// up the currency given for hero cards beyond the maximum. Currency cards and null entries are
// left out. The result points to the caller's cards, so they must outlive it.
AnalyticsHelper::CardsJoint AnalyticsHelper::getCardsJoint(const std::vector<Card*>& cards) {
    PlayerData* profile = PlayerData::getInstance();
    std::map<Card::Id, int> heroCounts;
    for (const CharacterData* hero : profile->getAllCharactersData()) {
        if (hero) heroCounts[hero->getId()] = 0;
    }
    CardsJoint joint;
    for (Card* card : cards) {
        if (!card || card->getId() == Card::MAIN_CURRENCY || card->getId() == Card::HARD_CURRENCY) continue;
        if (card->getType() == Card::Type::CHARACTER) {
            int& count = heroCounts[card->getId()];
            // The count holds the hero's cards met earlier in this list, which lets the test
            // include them before the profile has them. If the test first holds at a count of 2,
            // three equal cards give one pair with 2 and one compensation.
            const bool maxed = profile->testBlueprintsMaxedOutForCharacter(card->getId(), count);
            if (maxed) joint.compensation += profile->getMainCurrencyCompensation(card->getId());
            // The reference points into the map, so this updates the stored count. It comes after
            // the test, which must not include the current card.
            ++count;
            if (maxed) continue;
        }
        auto same = std::find_if(joint.cards.begin(), joint.cards.end(),
                                 [card](const auto& pair) { return pair.first->isEqual(card); });
        if (same != joint.cards.end()) {
            ++same->second;
        } else {
            joint.cards.emplace_back(card, 1);
        }
    }
    return joint;
}

// A mission that kills enemies with ident 4 gives "KillEnemies_4"; the number keeps missions of
// the same kind apart.
std::string AnalyticsHelper::getDailyMissionId(const DailyMission& mission) {
    return missionKind(mission) + "_" + std::to_string(mission.ident);
}

std::string AnalyticsHelper::getPopupType(int popupType) { return nameIn(POPUP_TYPES, popupType); }

std::string AnalyticsHelper::getPopupId(int popupType, const std::string&) { return nameIn(POPUP_IDS, popupType); }

std::string AnalyticsHelper::getPopupAction(int action) { return nameIn(POPUP_ACTIONS, action); }

}  // namespace morvane

/*
 * Builds the in-memory catalogue of levels from the parsed data and answers lookups by mode, world
 * and name. Loading clears the old catalogue, lets a LevelInfoReader turn each array entry into an
 * Info, adjusts rewards when the test variant is on, and files the result into four containers.
 * Those containers hold separate copies, and queries hand out copies too, so changing a returned
 * level does not change the catalogue. The static name lookups translate the data file's words
 * through the tables below and need no loaded levels.
 */
#include "run/LevelLoader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/Card.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "platform/ABTestManager.h"
#include "run/LevelInfoReader.h"
#include "stages/StageLoader.h"

namespace morvane {
namespace {

LevelLoader* instance = nullptr;

// The position is the Mode value, because findMode casts the index: TOURNAMENT_MODE sits at 3 here
// and in the enum. Keep both in the same order.
const std::array<const char*, 4> MODE_NAMES = {"TUTORIAL_MODE", "PRIMARY_MODE", "SECONDARY_MODE", "TOURNAMENT_MODE"};

// Stage names in stage order, 1 to 8.
const std::array<const char*, 8> STAGE_NAMES = {"MOUNTAINS",       "ROOFS",        "DESERT",       "DOJO_DAY",
                                                "MOUNTAINS_NIGHT", "ROOFS_SUNSET", "DESERT_NIGHT", "DOJO"};

const char* const BOSS_NAME = "BOSS";

// "BOSS" has no row because its type depends on the stage; getTypeFromName resolves it before
// searching here.
const std::array<std::pair<const char*, AEClassification::Type>, 22> TYPE_NAMES = {{
    {"BIRDO", 15},         {"SWORDMAN", 16},  {"SPEARMAN", 17},   {"BIRDMAN", 18},     {"SPEARJUMPER", 19},
    {"ARMOURED", 20},      {"ARCHER", 21},    {"MUSKETEER", 22},  {"WIZARD", 23},      {"BOMBER", 24},
    {"BIG", 25},           {"KITERIDER", 26}, {"KITEBOMBER", 27}, {"KITESLASHER", 28}, {"LIFE", 48},
    {"BURST_LIFE", 49},    {"BIRD", 50},      {"POWER_BIG", 52},  {"BOX", 59},         {"VESSEL", 63},
    {"POISON_VESSEL", 64}, {"DUMMY", 65},
}};

// The story level whose guaranteed reward the second starter variant replaces, and with what.
const char* const VARIANT_WORLD = "1";
const char* const VARIANT_LEVEL = "7";
constexpr Card::Id VARIANT_GUARANTEED_CARD = 70;

// Runs on entries that failed to read, so it checks the kind and both keys before using them.
// Index 4 with world "1" and name "7" gives "level entry 4 (1 - 7)"; without those fields only the
// index is named.
std::string describeEntry(size_t index, const engine::Value& entry) {
    std::string text = "level entry " + std::to_string(index);
    if (entry.getType() != engine::Value::Type::MAP) return text;
    const engine::ValueMap& map = entry.asValueMap();
    auto world = map.find("world");
    auto name = map.find("name");
    if (world != map.end() && name != map.end())
        text += " (" + world->second.asString() + " - " + name->second.asString() + ")";
    return text;
}

}  // namespace

LevelLoader* LevelLoader::getInstance() {
    if (!instance) {
        instance = new LevelLoader();
        engine::registerSingleton(instance, "LevelLoader");
    }
    return instance;
}

void LevelLoader::loadLevels(const engine::ValueMap& root) {
    // Clearing comes before the check of the root, so a root without a usable array leaves an
    // empty catalogue, not the previous one.
    unload();
    auto levels = root.find("levels");
    if (levels == root.end() || levels->second.getType() != engine::Value::Type::VECTOR) {
        engine::Log::format("LevelLoader: the data file has no \"levels\" array; no level loaded");
        return;
    }
    // Asked once before the loop, so one load applies the same variant to every level.
    const bool rewardVariant = ABTestManager::getInstance()->hasSwappedStarterHero();
    const engine::ValueVector& entries = levels->second.asValueVector();
    for (size_t index = 0; index < entries.size(); ++index) {
        // A new reader for each entry keeps its problem and fallback messages tied to that entry.
        LevelInfoReader reader(entries[index]);
        std::optional<Info> info = reader.read();
        if (!info) {
            engine::Log::format("LevelLoader: %s %s; skipped", describeEntry(index, entries[index]).c_str(),
                                reader.problem().c_str());
            continue;
        }
        const std::string level = levelKey(info->mode, info->world, info->name);
        for (const std::string& fallback : reader.fallbacks())
            engine::Log::format("LevelLoader: level %s (entry %zu): %s", level.c_str(), index, fallback.c_str());
        // Must happen before file(), which copies the Info into several containers; a later change
        // to this local would reach none of them.
        if (rewardVariant) applyRewardVariant(*info);
        file(*info);
    }
}

// Touches primary-mode levels only. The guaranteed card of the special level is set first, so the
// trade below also runs over the new value. Cards are compared by their dictionary text, the form
// in which Info stores rewards.
void LevelLoader::applyRewardVariant(Info& info) {
    if (info.mode != Info::PRIMARY_MODE) return;
    if (info.world == VARIANT_WORLD && info.name == VARIANT_LEVEL)
        info.guaranteedReward = Card::getDictionaryId(VARIANT_GUARANTEED_CARD);
    const std::string first = Card::getDictionaryId(Card::CHARACTER_C1_01);
    const std::string second = Card::getDictionaryId(Card::CHARACTER_C2_02);
    auto trade = [&](std::string& card) {
        // The else-if makes this a swap: a card just changed from first to second is not changed
        // straight back.
        if (card == first) {
            card = second;
        } else if (card == second) {
            card = first;
        }
    };
    for (std::string& reward : info.rewards) trade(reward);
    trade(info.guaranteedReward);
}

// A level whose mode, world and name repeat an earlier one replaces it in _levelsByKey, while
// _levels and _levelsByModeWorld keep both.
void LevelLoader::file(const Info& info) {
    _levelsByKey[levelKey(info.mode, info.world, info.name)] = info;
    _levels.push_back(info);
    _levelsByModeWorld[getModeWorldKey(info.mode, info.world)].push_back(info);
    std::vector<std::string>& worlds = _worldIdsByMode[info.mode];
    // The linear search keeps the order of first appearance, which a sorted set would lose: worlds
    // "2", "1", "2" are listed as "2", "1".
    if (std::find(worlds.begin(), worlds.end(), info.world) == worlds.end()) worlds.push_back(info.world);
}

void LevelLoader::unload() {
    _levelsByKey.clear();
    _levels.clear();
    _levelsByModeWorld.clear();
    _worldIdsByMode.clear();
}

std::vector<LevelLoader::Info> LevelLoader::getLevelsWithModeAndWorld(Info::Mode mode, const std::string& world) const {
    auto found = _levelsByModeWorld.find(getModeWorldKey(mode, world));
    return found == _levelsByModeWorld.end() ? std::vector<Info>() : found->second;
}

LevelLoader::Info LevelLoader::getLevelInfoWithLevel(Info::Mode mode, const std::string& world,
                                                     const std::string& name) const {
    // A miss yields a default Info whose mode is TUTORIAL_MODE, so the mode alone does not tell a
    // caller that nothing was found.
    auto found = _levelsByKey.find(levelKey(mode, world, name));
    return found == _levelsByKey.end() ? Info() : found->second;
}

std::vector<std::string> LevelLoader::getWorldIdsWithMode(Info::Mode mode) const {
    auto found = _worldIdsByMode.find(mode);
    return found == _worldIdsByMode.end() ? std::vector<std::string>() : found->second;
}

std::optional<LevelLoader::Info::Mode> LevelLoader::findMode(const std::string& name) {
    for (size_t mode = 0; mode < MODE_NAMES.size(); ++mode) {
        if (name == MODE_NAMES[mode]) return static_cast<Info::Mode>(mode);
    }
    return std::nullopt;
}

LevelLoader::Info::Mode LevelLoader::getModeFromName(const std::string& name) {
    return findMode(name).value_or(Info::TUTORIAL_MODE);
}

std::string LevelLoader::getStageFromName(const std::string& name, bool flying) {
    for (size_t stage = 0; stage < STAGE_NAMES.size(); ++stage) {
        // Relies on stageNames() listing the eight flying variants after the eight ground stages
        // in the same order. "DESERT" is index 2, so it reads entry 2 on the ground and entry 10
        // when flying.
        if (name == STAGE_NAMES[stage]) return StageLoader::stageNames()[stage + (flying ? STAGE_NAMES.size() : 0)];
    }
    return "";
}

AEClassification::Type LevelLoader::getTypeFromName(const std::string& name, const std::string& stage) {
    if (name == BOSS_NAME) {
        // The stage is first mapped to the one used for boss skinning, and the number 0 there
        // means no boss. Stage numbers start at 1, hence the minus one: number 3 gives FIRST_BOSS
        // + 2.
        const int bossStage = StageLoader::getStageNumber(StageLoader::getStageForBossSkinning(stage));
        return bossStage == 0 ? AEClassification::NONE : AEClassification::FIRST_BOSS + bossStage - 1;
    }
    for (const auto& [typeName, type] : TYPE_NAMES) {
        if (name == typeName) return type;
    }
    return AEClassification::NONE;
}

std::string LevelLoader::levelKey(Info::Mode mode, const std::string& world, const std::string& name) {
    return getModeWorldKey(mode, world) + " - " + name;
}

std::string LevelLoader::getModeWorldKey(Info::Mode mode, const std::string& world) {
    return std::to_string(static_cast<int>(mode)) + " - " + world;
}

}  // namespace morvane

#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "run/AEClassification.h"
#include "run/GameMission.h"
#include "run/MiniMission.h"

namespace morvane {

// The catalogue of every level of every mode, as the data file's "levels" array lists them.
class LevelLoader {
public:
    // One candidate of a spawn table: what comes next, how likely, after how many metres.
    struct SpawnInfo {
        SpawnInfo() = default;
        SpawnInfo(AEClassification::Type type_, float probability_, float meters_)
            : type(type_), probability(probability_), meters(meters_) {}
        bool operator==(const SpawnInfo& other) const {
            return type == other.type && probability == other.probability && meters == other.meters;
        }

        AEClassification::Type type = AEClassification::NONE;
        float probability = 0.0f;
        float meters = 0.0f;
    };

    // One ground link: the next piece and how likely it follows.
    struct LinkableInfo {
        LinkableInfo() = default;
        LinkableInfo(int index_, float probability_) : index(index_), probability(probability_) {}
        bool operator==(const LinkableInfo& other) const {
            return index == other.index && probability == other.probability;
        }

        int index = 0;
        float probability = 0.0f;
    };

    struct MiniMissionInfo {
        MiniMissionInfo() = default;
        MiniMissionInfo(MiniMission::Type type_, int target_) : type(type_), target(target_) {}
        bool operator==(const MiniMissionInfo& other) const { return type == other.type && target == other.target; }

        MiniMission::Type type = MiniMission::GONE_ENEMIES;
        int target = 0;
    };

    // Keyed by the type spawned last in the category (NONE before the first spawn).
    using SpawnTable = std::map<AEClassification::Type, std::vector<SpawnInfo>>;
    // The most entities of each type a level may spawn.
    using MaxTable = std::map<AEClassification::Type, int>;

    // One level's definition; a copyable value whose default has empty strings, mode 0, empty tables
    // and zeros.
    struct Info {
        enum Mode : int { TUTORIAL_MODE = 0, PRIMARY_MODE = 1, SECONDARY_MODE = 2, TOURNAMENT_MODE = 3 };

        std::string world;
        std::string name;
        Mode mode = TUTORIAL_MODE;
        SpawnTable spawnInfoEnemies;
        SpawnTable spawnInfoCollectibles;
        SpawnTable spawnInfoObstacles;
        SpawnTable spawnInfoOthers;
        MaxTable maxEnemies;
        MaxTable maxCollectibles;
        MaxTable maxObstacles;
        MaxTable maxOthers;
        // The types whose maximum is above 0, in the order the data file lists them.
        std::vector<AEClassification::Type> enemyTypes;
        std::vector<AEClassification::Type> collectibleTypes;
        std::vector<AEClassification::Type> obstacleTypes;
        std::vector<AEClassification::Type> otherTypes;
        // Card texts of "reward1" to "reward3".
        std::vector<std::string> rewards;
        // A card text; "NONE" for none.
        std::string guaranteedReward;
        // A stage key of the stage catalogue.
        std::string stage;
        bool flying = false;
        int strength = 0;
        int toughness = 0;
        int dexterity = 0;
        int strengthRequired = 0;
        int toughnessRequired = 0;
        int dexterityRequired = 0;
        GameMission::Type missionType = GameMission::KILL_ENEMIES;
        int missionTarget = 0;
        std::vector<MiniMissionInfo> miniMissions;
        int xp = 0;
        // Ground piece index -> the pieces that may follow it, in the order the data file lists them.
        std::map<int, std::vector<LinkableInfo>> linkableInfo;
    };

    static LevelLoader* getInstance();

    // Replaces the catalogue with the levels under the root's "levels". A level the catalogue cannot
    // play (a value of the wrong kind, an unknown stage, mission, side objective, spawn kind or card,
    // a bad probability or distance) is left out with one log line; the others load.
    void loadLevels(const engine::ValueMap& root);
    void unload();

    std::vector<Info> getLevels() const { return _levels; }
    // Empty when the pair has no level.
    std::vector<Info> getLevelsWithModeAndWorld(Info::Mode mode, const std::string& world) const;
    // A default Info when there is no such level.
    Info getLevelInfoWithLevel(Info::Mode mode, const std::string& world, const std::string& name) const;
    // In order of first appearance; empty for a mode without levels.
    std::vector<std::string> getWorldIdsWithMode(Info::Mode mode) const;

    // "TUTORIAL_MODE" … "TOURNAMENT_MODE"; anything else is the tutorial mode.
    static Info::Mode getModeFromName(const std::string& name);
    // The same lookup without the fallback: none for a name outside the table.
    static std::optional<Info::Mode> findMode(const std::string& name);
    // "MOUNTAINS" … "DOJO" give stages 1 to 8, their sky variant on a flying level; anything else "".
    static std::string getStageFromName(const std::string& name, bool flying);
    // The data names of the spawnable types; "BOSS" is the boss of the stage's boss skin. Anything
    // else, and "BOSS" on a stage without a boss, is NONE.
    static AEClassification::Type getTypeFromName(const std::string& name, const std::string& stage);
    // "1 - 2 - 3" for mode 1, world "2", level "3".
    static std::string levelKey(Info::Mode mode, const std::string& world, const std::string& name);
    // "1 - 2" for mode 1, world "2".
    static std::string getModeWorldKey(Info::Mode mode, const std::string& world);

private:
    LevelLoader() = default;

    // The second starter variant trades the rewards of heroes 3 and 7 and gives story level 1-7 card 70.
    static void applyRewardVariant(Info& info);
    void file(const Info& info);

    std::map<std::string, Info> _levelsByKey;
    std::vector<Info> _levels;
    std::map<std::string, std::vector<Info>> _levelsByModeWorld;
    std::map<int, std::vector<std::string>> _worldIdsByMode;
};

}  // namespace morvane

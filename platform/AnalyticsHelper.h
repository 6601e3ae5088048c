#pragma once
#include <string>
#include <utility>
#include <vector>

#include "data/Card.h"
#include "data/DailyMission.h"
#include "engine/base/RefPtr.h"
#include "run/LevelData.h"
#include "run/LevelLoader.h"

namespace morvane {

// The analytics vocabulary: the names and product descriptions that events carry for game values.
// These are the literal words the analytics service expects; they are never localised.
class AnalyticsHelper {
public:
    using Mode = LevelLoader::Info::Mode;

    enum PopupAction : int { BUY = 0, CANCEL = 1, PLAY = 2, UPGRADE = 3 };

    // Distinct cards with their counts, in order of first appearance, and the coins given instead
    // of blueprints of heroes that are complete.
    struct CardsJoint {
        std::vector<std::pair<engine::RefPtr<Card>, int>> cards;
        int compensation = 0;
    };

    // Missions. `missionType` is a `GameMission::Type`.
    static std::string getMissionCategory(Mode mode);
    static bool getMissionClear(LevelState state);
    static std::string getMissionShape(bool flying);
    static std::string getMissionGoalType(int missionType);
    // "4-s", "3-a", "2-b", "1-c" for ranks S to C; empty for any other.
    static std::string getMissionRank(Rank rank);
    // 1; in the tournament mode the world names the difficulty ("medium" 1, "hard" 2, "extreme" 3).
    static int getMissionDifficulty(Mode mode, const std::string& world, const std::string& level);
    static std::string getMissionType(bool flying, int missionType);
    // "0-0" in the tutorial and tournament modes, world and level joined by "-" otherwise.
    static std::string getMissionLabel(Mode mode, const std::string& world, const std::string& level);
    // Such as "historia_1_1_normal-eliminacion_1-3". Whether the run was continued changes nothing.
    static std::string getMissionName(Mode mode, LevelState state, bool flying, int missionType,
                                      const std::string& world, const std::string& level, bool continued = false);
    static std::string getPlayerLevelName(int level);
    static std::string getReviveProductName(Mode mode, const std::string& world, const std::string& level);
    static std::string getRetryProductName(Mode mode, const std::string& world, const std::string& level);

    // Product names and types.
    static std::string getMainCurrencyProductName() { return "COIN"; }
    static std::string getHardCurrencyProductName() { return "GEM"; }
    static std::string getTournamentCurrencyProductName() { return "TICKET"; }
    static std::string getRetryTournamentProductName() { return "LIFES_torneo"; }
    static std::string getTurnCardProductName() { return "cardRoll"; }
    // "VideoCofre_" and the number of story levels completed.
    static std::string getChestProductName();
    static std::string getRerollProductName() { return "storeRefresh"; }
    static std::string getMainCurrencyProductType() { return "GRIND"; }
    static std::string getCompensationProductType() { return "COMPENSACION"; }
    static std::string getHardCurrencyProductType() { return "PREMIUM"; }
    static std::string getTournamentCurrencyProductType() { return "TICKET"; }
    static std::string getEnergyProductType() { return "ENERGY"; }
    static std::string getAbstractProductType() { return "ABSTRACT"; }

    // Cards.
    static std::string className(Card::Class cardClass);
    static std::string armourTypeName(Card::ArmourType type);
    static std::string rarityName(Card::Rarity rarity);
    static std::string sharedMaterialName(Card::Id id);
    static std::string getArmourTypeWithMaterial(Card::Id id);
    static std::string getColor(Card::Id id);
    // The short name of a hero text key ("CHARACTER_C1_01" is "senji"); empty for any other key.
    static std::string getCharacterAnalyticsName(const std::string& heroKey);
    static std::string getCardProductType(const Card* card);
    static std::string getCardProductName(const Card* card, bool withLevel);
    // Such as "kira-2:5-sword-green"; the level part only with `withLevel`.
    static std::string getCharacterProductName(Card::Id id, bool withLevel);
    // Such as "helmet-3:2-sai".
    static std::string getEquipableProductName(const Card* card);
    static std::string getMaterialProductName(Card::Id id);
    static std::string getTrophyName(const std::string& heroKey, Card::Rarity rarity);
    static CardsJoint getCardsJoint(const std::vector<Card*>& cards);

    // Daily missions and dialogs. `popupType` is a `Popup::Type`.
    // The quest id of a daily mission: its kind's name and its slot, such as "KillEnemies_2".
    static std::string getDailyMissionId(const DailyMission& mission);
    static std::string getPopupType(int popupType);
    static std::string getPopupId(int popupType, const std::string& text);
    static std::string getPopupAction(int action);
};

}  // namespace morvane

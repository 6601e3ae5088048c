#pragma once
#include <string>
#include <vector>

#include "data/Card.h"
#include "run/LevelData.h"
#include "run/LevelLoader.h"

namespace morvane {

class Popup;

// Where the player is going and what is in front: the chosen heroes (kept across launches), the
// level to play next, one-shot flags that tell a rebuilt menu what to open, the platform screens in
// front, the open dialogs, the input block and the screen name for analytics.
class NavigationManager {
public:
    static NavigationManager* getInstance();

    static std::string characterKey() { return "NAVIGATIONMANAGER_CHARACTER"; }
    static std::string tournamentCharacterKey() { return "NAVIGATIONMANAGER_TOURNAMENT_CHARACTER"; }

    virtual ~NavigationManager() = default;

    virtual void setIsReplayingLevel(bool value) { isReplayingLevel = value; }
    virtual void setGoToLastLevel(bool value) { goToLastLevel = value; }
    virtual void setFirstTimeBoss(bool value) { firstTimeBoss = value; }
    virtual void setIsSeeingVideo(bool value) { isSeeingVideo = value; }
    virtual void setIsSignInToCloud(bool value) { isSignInToCloud = value; }
    virtual void setIsSendingEmail(bool value) { isSendingEmail = value; }
    virtual void setIsEventsPrizeActive(bool value) { isEventsPrizeActive = value; }
    virtual void setGoToUpgrade(bool value) { goToUpgrade = value; }
    virtual void setUpgradeArmour(Card::ArmourType value) { upgradeArmour = value; }

    // Set the hero and store its text form at once.
    void setCharacter(Card::Id id);
    void setTournamentCharacter(Card::Id id);
    // The tournament hero in the tournament mode, the story and challenge hero otherwise.
    Card::Id getCharacterBasedOnMode() const;
    void setLevel(LevelLoader::Info::Mode newMode, const std::string& newWorldId, const std::string& newLevelId);

    // The open dialogs, oldest first; the popups are not owned.
    void pushPopup(Popup* popup);
    // Removes the first entry equal to `popup`; nothing when absent.
    void removePopup(Popup* popup);
    bool isAnyActivePopup() const { return !popups.empty(); }
    // Whether `popup` is the newest open dialog.
    bool isActivePopup(const Popup* popup) const;

    // Input is blocked while any disable is outstanding, unless forced on.
    bool isUserInteractionEnabled() const;
    void disableUserInteraction();
    void enableUserInteraction();
    void setForceEnabledUserInteraction(bool force);

    // The story levels that unlock the menu's features.
    LevelData getUnlockPrimaryModeLevel() const;
    LevelData getUnlockArmoryLevel() const;
    LevelData getUnlockShopLevel() const;
    LevelData getUnlockSecondaryModeLevel() const;
    LevelData getUnlockEventsLevel() const;

    // Reports a change of screen to analytics; the first screen and a repeated one send nothing.
    void setScreen(const std::string& name);

    LevelLoader::Info::Mode mode = LevelLoader::Info::TUTORIAL_MODE;
    std::string worldId;
    std::string levelId;
    Card::Id character = Card::CHARACTER_C1_01;
    Card::Id tournamentCharacter = TOURNAMENT_CHARACTER_DEFAULT;
    bool isReplayingLevel = false;
    bool goToLastLevel = false;
    bool firstTimeBoss = false;
    std::string screen;
    bool forceEnabledUserInteraction = false;
    bool isSeeingVideo = false;
    bool isSignInToCloud = false;
    bool isSendingEmail = false;
    bool isEventsPrizeActive = false;
    bool goToUpgrade = false;
    Card::ArmourType upgradeArmour = Card::ArmourType::NONE;
    int inputBlockCount = 0;
    std::vector<Popup*> popups;

private:
    static constexpr Card::Id TOURNAMENT_CHARACTER_DEFAULT = 15;

    NavigationManager();

    void applyUserInteraction();
    static LevelData primaryLevel(const char* world, const char* level);
};

}  // namespace morvane

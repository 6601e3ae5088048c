#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "platform/AnalyticsManager.h"
#include "runscreens/ReportedModal.h"

namespace engine {
class Sprite;
}

namespace morvane {

class GameLabel;
class GameState;
class ScalableItem;

// The pause card of a run: it freezes the run, shows the level's mission and below it either the side
// objectives with the rank reached so far or, for a level without any (a tournament), the ranking
// around the player; quit and restart leave for the menu, resume (or the back key) closes the card and
// the run goes on. The leave callback runs once, whichever way the card is left.
class PauseLayer : public ReportedModal {
public:
    PauseLayer() : ReportedModal("pause") {}
    struct SideObjective {
        std::string description;
        // 0 running, 1 succeeded, 2 failed.
        int state = 0;
    };
    // What the card shows and how it holds the run.
    struct Content {
        std::string missionIcon;
        std::string missionDescription;
        std::vector<SideObjective> miniMissions;
        // 0 S to 3 C, 4 none yet.
        int rank = 4;
        // The run whose phase the card pauses and sets running again.
        engine::WeakRef<GameState> state;
        // The run frozen (world and effects paused, world blurred, display hidden), and back.
        std::function<void()> freeze;
        std::function<void()> thaw;
        // The parameters of "missionAbandoned".
        std::function<AnalyticsManager::Parameters()> abandonParameters;

        // The mission of the level the run plays, its side objectives and rank.
        static Content of(GameState& state);
    };

    static constexpr const char* QUIT_FRAME = "modal_pause_button_quit.png";
    static constexpr const char* RESTART_FRAME = "modal_pause_button_restart.png";
    static constexpr const char* RESUME_FRAME = "modal_pause_button_resume.png";
    static constexpr const char* MISSION_FRAME = "modal_mission_background.png";
    static constexpr const char* TITLE_FRAME = "modal_mission_title_background.png";
    static constexpr const char* ROW_FRAME = "modal_minimission_background.png";
    static constexpr float INTRO_SECONDS = 1.0f;

    static PauseLayer* create(Content content, std::function<void()> leaveCallback);

    // The run goes on.
    void didDismiss(bool flag) override;
    // Resumes; always consumed.
    bool didTapAndroidBackButton() override;
    virtual bool init(Content content, std::function<void()> leaveCallback);

    // Closes the card unless it is closing already or its menu is off.
    void unpause();
    void quit();
    void restart();

    ScalableItem* getQuitButton() const { return _quit; }
    ScalableItem* getRestartButton() const { return _restart; }
    ScalableItem* getResumeButton() const { return _resume; }
    engine::Node* getMissionCard() const { return _missionCard; }
    engine::Node* getMiniMissionsBanner() const { return _miniBanner; }
    engine::Node* getRanking() const { return _ranking; }
    const std::vector<engine::Sprite*>& getRows() const { return _rows; }

private:
    void addButtons(engine::Node* description);
    void addMission();
    void addMiniMissions();
    void addRanking();
    void leave(bool restarting);
    bool menuEnabled() const;

    Content _content;
    std::function<void()> _leaveCallback;
    ScalableItem* _quit = nullptr;
    ScalableItem* _restart = nullptr;
    ScalableItem* _resume = nullptr;
    engine::Sprite* _missionCard = nullptr;
    engine::Sprite* _missionBanner = nullptr;
    std::vector<engine::Node*> _missionNodes;
    engine::Sprite* _miniBanner = nullptr;
    engine::Node* _ranking = nullptr;
    std::vector<engine::Sprite*> _rows;
};

}  // namespace morvane

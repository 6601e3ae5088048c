#pragma once
#include <functional>
#include <string>
#include <vector>

#include "run/GameMission.h"
#include "run/LevelLoader.h"
#include "runscreens/ReportedModal.h"
#include "runscreens/TapGate.h"

namespace morvane {

class GameLabel;

// The card that opens a run: the objective's art on a parchment frame, the objective text under a
// title, the side objectives in a small list and a blinking prompt. A tap (or the back key) after
// 0.7 s slides everything out, lowers the world's blur and closes the card, which runs the done
// callback once.
class MissionIntroLayer : public ReportedModal {
public:
    MissionIntroLayer() : ReportedModal("mission_intro") {}
    // What the card shows, read from the run when it opens.
    struct Content {
        GameMission::Type missionType = GameMission::KILL_ENEMIES;
        // The objective's intro text, already localised and formatted.
        std::string objective;
        std::vector<std::string> miniMissions;
        // The level's stage folded for skinning.
        std::string stage;
        LevelLoader::Info::Mode mode = LevelLoader::Info::PRIMARY_MODE;
        // The world layer's blur, raised while the card is open.
        std::function<void()> addBlur;
        std::function<void()> removeBlur;
    };

    // A piece that slides out on exit.
    struct NodeMover {
        engine::Node* node = nullptr;
        float introDuration = 0.0f;
        engine::Vec2 drift;
        float outroDelay = 0.0f;
        float outroDirection = 1.0f;
    };

    static constexpr float READY_SECONDS = 0.7f;
    static constexpr float OUTRO_SECONDS = 0.4f;
    static constexpr const char* FRAME = "mission_intro_frame.png";
    static constexpr const char* LIST_FRAME = "mission_intro_minimissions_frame.png";
    static constexpr const char* ROW_FRAME = "mission_intro_minimission_background.png";

    static MissionIntroLayer* create(Content content, std::function<void()> doneCallback);

    // Runs the done callback.
    void didDismiss(bool flag) override;
    // Closes the card once it is ready; always consumed.
    bool didTapAndroidBackButton() override;
    virtual bool init(Content content, std::function<void()> doneCallback);

    // Slides the pieces out and then closes the card; later calls do nothing.
    void customDismiss();

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void touchCancelled(engine::Touch* touch, engine::Event* event) override;

    bool isReady() const { return _tap.isReady(); }
    bool isDismissingCard() const { return _isDismissing; }
    const std::vector<NodeMover>& getNodeMovers() const { return _nodeMovers; }
    GameLabel* getTapLabel() const { return _tapLabel; }
    engine::Node* getFrameSprite() const { return _frame; }
    engine::Node* getListFrame() const { return _listFrame; }

private:
    void addFrame();
    void addArt();
    GameLabel* addObjective();
    void addTitle(GameLabel* objective);
    void addMiniMissions();
    void addPrompt(GameLabel* objective);
    void slideIn(engine::Node* node, float fromSide, float seconds);
    void playEntry(GameLabel* objective);
    void addExitMovers(GameLabel* objective);

    Content _content;
    std::function<void()> _doneCallback;
    TapGate _tap;
    bool _isDismissing = false;
    std::vector<NodeMover> _nodeMovers;
    GameLabel* _tapLabel = nullptr;
    engine::Node* _frame = nullptr;
    engine::Node* _title = nullptr;
    engine::Node* _listFrame = nullptr;
};

}  // namespace morvane

#pragma once
#include "enemies/EntityBar.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "run/AEClassification.h"
#include "run/GameStateObserver.h"
#include "runscreens/MissionIntroLayer.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine

namespace morvane {

class ActionEntity;
class Character;
class ClippingBar;
class ComboLabel;
class GameLabel;
class MiniMission;
class ScalableItem;
class ScoreLabel;

// The heads-up display of a run: the hero's avatar and life bar, the coin counter (the points
// counter in a tournament), the pause button, the mission's objective box, the combo counter and
// its banner, side-objective notices one after another, the GO! and WIN! banners, floating numbers,
// the victory streaks and the floating bars of entities. Everything it shows of the run's numbers
// arrives through its observer slots; it reads the run state itself only for the maximum life and
// the level's mode.
class GUILayer : public engine::Layer, public GameStateObserver {
public:
    enum GreatLabelType : int { GO = 0, WIN = 1 };

    static constexpr float SLIDE = 0.4f;  // of the window height
    static constexpr float SHOW_DURATION = 1.0f;
    static constexpr float HIDE_DURATION = 0.2f;
    static constexpr float HIDE_FIRST_PART = 0.3f;
    static constexpr float ELASTIC_PERIOD = 0.6f;
    static constexpr float LIFE_BAR_SECONDS = 0.5f;  // for a full bar
    static constexpr int LIFE_BAR_ACTION_TAG = 0;
    static constexpr int BIG_COMBO_FROM = 5;
    static constexpr float MUSIC_DELAY = 0.05f;
    static constexpr const char* MUSIC = "bgm_pre_stage.ogg";
    static constexpr const char* MISSION_INTRO_TEXTURE = "texture_mission_intro";
    static constexpr const char* NOTICE_FRAME = "gui_minimissions_background.png";
    static constexpr const char* NOTICE_OK_FRAME = "gui_minimissions_ok.png";
    static constexpr const char* NOTICE_FAIL_FRAME = "gui_minimissions_fail.png";
    static constexpr const char* NOTICE_OK_SOUND = "sfx_stat_ok.ogg";
    static constexpr const char* NOTICE_FAIL_SOUND = "sfx_stat_fail.ogg";
    static constexpr const char* VICTORY_LINE = "cfx_victory_line.png";
    static constexpr int VICTORY_LINES_PER_SECOND = 600;
    // Of the engine's time at the victory's scale.
    static constexpr float VICTORY_LINE_LIFE = 0.1f;

    // `delay`: 1 when a story dialogue comes before the level, else 0; `introDelay` before the
    // mission intro card.
    static GUILayer* create(float delay, float introDelay);
    using engine::Layer::init;
    virtual bool init(float delay, float introDelay);
    ~GUILayer() override;

    // ---- showing ----
    // Slides the display in or out; never in on a tutorial level.
    void changeInterfaceVisibility(bool visible, bool animated);
    // Every entity bar at once; `animated` is not used.
    void changeEntityBarsVisibility(bool visible, bool animated);
    bool isInterfaceVisible() const { return _interfaceVisible; }
    // The mission intro card, opened as a modal of the display once the intro delay is over.
    void openMissionIntro();
    // The closure of the mission intro card: the display slides in and the run enters its intro.
    void onMissionIntroClosed();
    MissionIntroLayer* getMissionIntro() const { return _missionIntro.get(); }
    void update(float dt) override;

    // ---- entity bars ----
    void addEntityBar(ActionEntity* entity, EntityBar::Type type);
    void removeEntityBar(ActionEntity* entity);
    void removeAllEntityBars();

    // ---- combo and banners ----
    void addComboLabel(int count);
    void onComboChanged(int oldCombo, int newCombo);
    void addGreatLabel(GreatLabelType type);
    // A floating number at `position` of the display; a critical damage adds the CRITICAL banner.
    void addHPLabel(int amount, bool damage, const engine::Vec2& position, AEClassification::Category category,
                    bool critical);

    // ---- victory ----
    // duration x 600 light streaks flashing around the hero over `duration` - 0.1 s of the
    // engine's time while it runs at `timeScale`, each for 0.1 s of it.
    void addVictoryLines(Character* hero, float duration, float timeScale);

    // ---- side-objective notices ----
    virtual void miniMissionDidStateChange(MiniMission* mission);
    void runMiniMissionNotification();
    // The combo counter and the notice on screen go; the queue keeps its entries.
    void clear();

    // ---- parts ----
    engine::Sprite* getAvatarFrame() const { return _avatarFrame; }
    engine::Sprite* getAvatar() const { return _avatar; }
    engine::Sprite* getLifeBarFrame() const { return _lifeBarFrame; }
    ClippingBar* getLifeBar() const { return _lifeBar; }
    GameLabel* getLifeNumber() const { return _lifeNumber; }
    ScoreLabel* getCoinCounter() const { return _coinCounter; }
    ScoreLabel* getPointsCounter() const { return _pointsCounter; }
    engine::Sprite* getCoinIcon() const { return _coinIcon; }
    engine::Menu* getPauseMenu() const { return _pauseMenu; }
    ScalableItem* getPauseButton() const { return _pauseButton; }
    engine::Node* getObjectiveBox() const { return _objectiveBox; }
    GameLabel* getObjectiveText() const { return _objectiveText; }
    ComboLabel* getComboLabel() const { return _comboLabel; }
    engine::Node* getCurrentNotice() const { return _currentNotice; }
    const engine::RefVector<MiniMission*>& getNoticeQueue() const { return _noticeQueue; }
    const engine::RefVector<EntityBar*>& getEntityBars() const { return _entityBars; }

    // The avatar picture of a hero card 3 to 17 ("" otherwise).
    static std::string avatarFrameOf(int cardId);

private:
    void buildAvatar();
    void buildLifeBar();
    void buildCounters();
    void buildPauseButton();
    void buildObjectiveBox();
    void fillSlots();
    void scheduleIntro(float delay, float introDelay);
    // What the card shows of the run: the objective, the side objectives, the stage and the mode.
    MissionIntroLayer::Content missionIntroContent() const;
    void registerWithRun();
    void slide(engine::Node* node, float dy, bool visible, bool animated);
    void animateLife(int oldLife, int newLife);
    void pulseObjective();
    engine::Sprite* makeNotice(MiniMission* mission);
    void placeNotice(engine::Sprite* notice);
    void showNoticeResult(engine::Sprite* notice, MiniMission* mission);
    // One streak on `holder`, pointing along its rotation from the hero's collision centre.
    void addVictoryStreak(engine::Node* holder, const engine::WeakRef<Character>& hero, float life);
    void endNotice(engine::Node* notice);
    // The nodes that slide in and out, in their order.
    std::vector<engine::Node*> slidingNodes() const;

    engine::Sprite* _coinIcon = nullptr;
    engine::Menu* _pauseMenu = nullptr;
    ScalableItem* _pauseButton = nullptr;
    engine::Sprite* _avatarFrame = nullptr;
    engine::Sprite* _avatar = nullptr;
    engine::Sprite* _lifeBarFrame = nullptr;
    ClippingBar* _lifeBar = nullptr;
    GameLabel* _lifeNumber = nullptr;
    ScoreLabel* _coinCounter = nullptr;
    ScoreLabel* _pointsCounter = nullptr;
    engine::Node* _objectiveBox = nullptr;
    GameLabel* _objectiveText = nullptr;
    bool _interfaceVisible = false;
    engine::WeakRef<MissionIntroLayer> _missionIntro;
    engine::RefVector<EntityBar*> _entityBars;
    ComboLabel* _comboLabel = nullptr;
    engine::RefVector<MiniMission*> _noticeQueue;
    engine::Node* _currentNotice = nullptr;
};

}  // namespace morvane

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/InputBlock.h"
#include "data/Card.h"
#include "dialogs/Popup.h"
#include "engine/base/RefPtr.h"
#include "run/LevelData.h"
#include "run/LevelLoader.h"
#include "ui/ScalableItem.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

class CardNode;
class CharacterData;
class CharacterScroll;
class CharacterStand;
class MenuLock;
class RetryClock;
class SelectLevelLayer;
class SelectLevelStat;

// The pre-level panel of the story map: built in the map's own layer for the level the navigation
// state points at, with the hero's three stat badges against the level's needs, the mission card,
// the possible rewards, the retries clock of a completed level and PLAY. PLAY starts the run, or
// first asks for retries or warns that the hero is too weak.
class SelectLevelPanel {
public:
    static constexpr float CLOSE_SECONDS = 0.3f;
    static constexpr float BADGE_STEP_SECONDS = 0.3f;

    explicit SelectLevelPanel(SelectLevelLayer& map) : _map(map) {}
    ~SelectLevelPanel();

    void open(float duration);
    void showHero(CharacterData* hero, bool opening);
    void close();
    // The badges shine only while nothing blurs the map.
    void blurChanged(bool clear);

    // PLAY's own action: the retries dialog, the difficulty dialog or the run.
    void playCheck();
    // Leaves for the run of the navigation state's level.
    void play();
    void openRetriesDialog();
    // Pays the retries with gems (the amount already checked): fills the level to three retries.
    void payRetries(int amount);

    bool isOpen() const { return _container.get() != nullptr; }
    engine::Node* getContainer() const { return _container.get(); }
    SelectLevelStat* getBadge(int type) const { return _badges[type].get(); }
    ScalableItem* getPlayButton() const { return _play.get(); }
    MenuLock* getLock() const { return _lock.get(); }
    RetryClock* getRetryClock() const { return _clock.get(); }
    CharacterStand* getHeroStand() const { return _heroStand.get(); }
    CharacterScroll* getCharacterScroll() const { return _scroll.get(); }
    const std::vector<Card::Id>& getRewardCards() const { return _rewards; }
    bool hasRetryFlag() const { return _retryFlag; }
    const LevelLoader::Info& getLevelInfo() const { return _info; }

private:
    void fadeMapOut(float duration);
    void addCharacterScroll(CharacterData* hero);
    void addExitButton();
    void addPaper();
    void addBadges();
    void addMissionCard();
    void addRewards();
    void addPlayButton();
    void addWorldFrame();
    void addRetryClock();
    void checkStats(CharacterData* hero, bool opening);
    void lockPlay(CharacterData* hero, bool opening);
    void unlockPlay();
    void openDialog(const Popup::Config& config);
    void openRewardDialog(Card::Id id);
    std::vector<engine::Node*> shadows() const;

    SelectLevelLayer& _map;
    engine::WeakRef<engine::Node> _container;
    engine::WeakRef<SelectLevelStat> _badges[3];
    engine::WeakRef<ScalableItem> _play;
    engine::WeakRef<MenuLock> _lock;
    engine::WeakRef<engine::Sprite> _paper;
    engine::WeakRef<engine::Sprite> _statsFrame;
    engine::WeakRef<CharacterStand> _heroStand;
    engine::WeakRef<CharacterScroll> _scroll;
    engine::WeakRef<RetryClock> _clock;
    std::vector<engine::WeakRef<engine::Node>> _tinted;
    std::vector<Card::Id> _rewards;
    LevelLoader::Info _info;
    LevelData _data;
    bool _retryFlag = false;
    InputBlock _openBlock;
    InputBlock _closeBlock;
};

}  // namespace morvane

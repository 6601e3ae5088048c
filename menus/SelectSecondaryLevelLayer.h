#pragma once
#include <unordered_map>
#include <vector>

#include "app/InputBlock.h"
#include "data/Card.h"
#include "dialogs/ModalLayer.h"
#include "engine/base/Geometry.h"

namespace engine {
class ClippingNode;
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

class CharacterStand;
class GameLabel;
class MenuNoSwallow;
class Scroll;
class SecondaryProgress;

// The challenge map: one tall panel per hero with a challenge world, in a strip behind a fixed mask.
// A locked hero's panel shows its icon; an unlocked hero's panel the world's progress bar with five
// trophy tiers and the big trophy reached. A tap opens the detail panel of the hero's next challenge
// level (mission, guaranteed reward, PLAY), or a bubble when the hero is locked or done. After a
// cleared level the bar counts up; every tier it passes opens the trophy screen, and when that closes
// the new big trophy drops into the panel.
class SelectSecondaryLevelLayer : public ModalLayer {
public:
    class BlendableItem;
    // What a stat check needs of the hero: strength, toughness, dexterity.
    struct Needs {
        int strength = 0;
        int toughness = 0;
        int dexterity = 0;
    };

    static constexpr const char* SCREEN_NAME = "desafio";
    static constexpr const char* PANEL_FRAME = "challenge_background.png";
    static constexpr const char* DETAIL_FRAME = "challenge_background_detail.png";
    static constexpr const char* MASK_FRAME = "challenge_mask.png";
    static constexpr int SCROLLING_WORLDS = 5;
    static constexpr float INTRO_SECONDS = 0.5f;
    static constexpr float PANEL_SECONDS = 0.3f;
    static constexpr int ARMORY_TUTORIAL = 3;

    static SelectSecondaryLevelLayer* create(bool scrollToHero);
    virtual bool init(bool scrollToHero);
    ~SelectSecondaryLevelLayer() override;

    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override;
    void didDismiss(bool) override {}
    bool didTapAndroidBackButton() override;
    void cleanup() override;

    void scrollToCharacter();
    void characterFinishedAnimation();
    void instantiateCharacter(float duration);
    void dismissCharacter();
    // The world button's tap: the bubble of a locked or finished hero, else the detail panel.
    void worldTapped(SecondaryProgress* bar, Card::Id hero);
    // The trophy screen of a tier a bar reached; when it closes the new big trophy drops in.
    void reachTier(SecondaryProgress* bar, Card::Rarity rarity);
    // Starts the chosen level, or offers the armory first when a stat falls short.
    void play();

    // The strip's scroll target in percent for a target bar's left edge x, view width w and inner
    // width i; none when the strip does not scroll (i <= w).
    static bool scrollPercent(float x, float barWidth, float w, float i, float& percent);
    // What the level asks: a flying level never checks strength, a ground level never dexterity.
    static Needs needsOf(bool flying, int strength, int toughness, int dexterity);
    // The heroes with a challenge world in the catalogue, in the profile's order, and their worlds.
    static std::vector<std::pair<Card::Id, std::string>> worlds();

    const std::vector<SecondaryProgress*>& getProgressBars() const { return _bars; }
    const std::vector<BlendableItem*>& getWorldButtons() const { return _worldButtons; }
    engine::Node* getPanelContainer() const { return _panel; }
    engine::Node* getMapContainer() const { return _mapContainer; }
    Scroll* getScroll() const { return _scroll; }
    int getPendingIntros() const { return _pendingIntros; }
    engine::Node* getBigTrophy(Card::Id hero) const;
    bool statsOk() const { return _statsOk; }

private:
    void addTitle();
    bool addStrip(size_t count);
    void addPanel(Card::Id hero, const std::string& world, engine::Sprite*& previous);
    void addUnlockedPanel(Card::Id hero, const std::string& world, engine::Sprite* background, engine::Sprite* detail);
    engine::Sprite* addIcon(engine::Node* parent, Card::Id hero, const engine::Vec2& at, float scale);
    void keepMaskStill();
    void dropBigTrophy(SecondaryProgress* bar);
    void addMission(engine::Node* stats, int missionType, int missionTarget);
    void addReward(engine::Node* paper, const std::string& reward);
    void addPlayButton(engine::Node* paper);
    void addWorldFrame(engine::Node* paper, Card::Id hero, const std::string& level);
    void openRewardDialog(Card* card);
    void startLevel();
    void showFirstTimeBubbles(int step);

    Scroll* _scroll = nullptr;
    GameLabel* _title = nullptr;
    std::unordered_map<Card::Id, engine::Node*> _bigTrophies;
    std::unordered_map<Card::Id, engine::Node*> _panelLayers;
    std::unordered_map<Card::Id, engine::Sprite*> _backgrounds;
    std::vector<SecondaryProgress*> _bars;
    engine::Node* _mapContainer = nullptr;
    engine::ClippingNode* _clip = nullptr;
    engine::Vec2 _lastInnerPosition;
    int _pendingIntros = 0;
    MenuNoSwallow* _worldMenu = nullptr;
    engine::Node* _panel = nullptr;
    CharacterStand* _stand = nullptr;
    std::vector<engine::Sprite*> _glows;
    std::vector<BlendableItem*> _worldButtons;
    std::vector<engine::Sprite*> _details;
    bool _statsOk = true;
    // Held while the panels' intros run, and while the detail panel opens or closes.
    InputBlock _introBlock;
    InputBlock _panelBlock;
};

}  // namespace morvane

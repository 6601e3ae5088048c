#pragma once
#include <functional>
#include <vector>

#include "data/Card.h"
#include "runscreens/ReportedModal.h"
#include "runscreens/TapGate.h"

namespace engine {
class Sprite;
}

namespace morvane {

class CardNode;
class GameLabel;
class RisingHalo;

// The menu's celebration of one new player level: the "LEVEL_UP" title, a badge with the level that
// unfolds two wings, then the level's prize card, flipped open and granted (the level leaves the
// waiting list only then), and, when the new level makes more cards available in the shop, a second
// page announcing them. A tap or the back key goes on once a page has landed; closing resumes the
// menu and runs the done callback.
class NextGlobalLevelLayer : public ReportedModal {
public:
    NextGlobalLevelLayer() : ReportedModal("level_up") {}
    static constexpr const char* BADGE_FRAME = "modal_global_level_up_background.png";
    static constexpr const char* WING_FRAME = "modal_global_level_up_wing.png";

    // Null when the modal cannot be made.
    static NextGlobalLevelLayer* create(int level, std::function<void()> doneCallback);
    // The prize of a level's reward text: a random material of a rarity keyword, else the named card.
    static Card::Id prizeFor(const std::string& reward);
    ~NextGlobalLevelLayer() override;

    // The wings' sound; no wait.
    float willDismiss() override;
    // The menu goes on, then the done callback.
    void didDismiss(bool flag) override;
    bool didTapAndroidBackButton() override;
    virtual bool init(int level, std::function<void()> doneCallback);
    void onEnterTransitionDidFinish() override;

    // Shows the new cards once when the shop grows, else closes.
    void customDismiss();
    void newAvailableCards();

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void touchCancelled(engine::Touch* touch, engine::Event* event) override;

    bool canTap() const { return _tap.isReady(); }
    bool isNewCardsShown() const { return _newCardsShown; }
    bool isClosing() const { return _isDismissing; }
    Card* getPrize() const;

private:
    void badgeLanded();
    void wingsLanded();
    void showPrize();
    void grant();
    void addPrompt();
    void doubleShake();
    void setForcedInput(bool forced);

    int _level = 0;
    std::function<void()> _doneCallback;
    TapGate _tap;
    bool _isDismissing = false;
    bool _newCardsShown = false;
    bool _inputForced = false;
    std::vector<engine::Node*> _removableNodes;
    GameLabel* _title = nullptr;
    engine::Sprite* _badge = nullptr;
    RisingHalo* _halo = nullptr;
    CardNode* _prize = nullptr;
};

}  // namespace morvane

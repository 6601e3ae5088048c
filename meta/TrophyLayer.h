#pragma once
#include <functional>
#include <vector>

#include "data/Card.h"
#include "dialogs/ModalLayer.h"
#include "engine/base/RefVector.h"

namespace engine {
class Node;
}

namespace morvane {

class CardNode;
class GameLabel;
class RisingHalo;

// The celebration of a challenge trophy: the title slides in, the trophy of the step's rarity drops
// and shakes, turns into a random material card of that rarity that flips open and is granted; a tap
// then closes the screen. The trophy stays pending until the card is granted, so an interrupted screen
// runs again on the next menu load.
class TrophyLayer : public ModalLayer {
public:
    struct Look {
        const char* trophy;
        engine::Color4F color;
    };
    static const Look& lookOf(Card::Rarity rarity);

    static constexpr float TITLE_SECONDS = 0.5f;

    static TrophyLayer* create(Card::Id hero, Card::Rarity rarity, std::function<void()> callback);
    virtual bool init(Card::Id hero, Card::Rarity rarity, std::function<void()> callback);
    ~TrophyLayer() override;

    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override { return 0.0f; }
    void didDismiss(bool flag) override;
    bool didTapAndroidBackButton() override;
    void onEnterTransitionDidFinish() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void touchCancelled(engine::Touch* touch, engine::Event* event) override;
    void customDismiss();

    bool isTapArmed() const { return _armed; }
    CardNode* getRewardCard() const { return _card; }

private:
    void dropTrophy();
    void morph(engine::Node* trophy);
    void grant();
    void shakeAll(float seconds, int steps);

    Card::Id _hero = Card::NONE;
    Card::Rarity _rarity = Card::Rarity::COMMON;
    std::function<void()> _callback;
    bool _armed = false;
    bool _touchStarted = false;
    bool _dismissing = false;
    RisingHalo* _halo = nullptr;
    GameLabel* _title = nullptr;
    CardNode* _card = nullptr;
    // The nodes of the menu this screen paused, and only those, resumed when it closes.
    engine::RefVector<engine::Node*> _paused;
};

}  // namespace morvane

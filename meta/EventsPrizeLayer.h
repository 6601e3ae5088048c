#pragma once
#include <functional>

#include "data/EventsData.h"
#include "dialogs/ModalLayer.h"

namespace engine {
class Node;
}

namespace morvane {

class RisingHalo;
class SpineSkeleton;

// The results of a finished tournament: the title with a halo, the final board of every participant
// and the shopkeeper reacting to the player's place; after the entrance a blinking prompt invites a
// tap, and the tap closes the screen once and runs the callback, which hands out the prizes.
class EventsPrizeLayer : public ModalLayer {
public:
    static constexpr float TITLE_SECONDS = 0.5f;
    static constexpr float BOARD_SECONDS = 0.4f;
    static constexpr float BOARD_ROWS = 10.18f;

    static EventsPrizeLayer* create(EventsData::Tournament tournament, std::function<void()> callback);
    virtual bool init(EventsData::Tournament tournament, std::function<void()> callback);
    ~EventsPrizeLayer() override;

    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override { return 0.0f; }
    void didDismiss(bool flag) override;
    bool didTapAndroidBackButton() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void touchCancelled(engine::Touch* touch, engine::Event* event) override;
    // Dismisses once; later requests are ignored.
    void customDismiss();

    // The final place of the participant that is not a bot; -1 when there is none.
    static int finalPosition(const EventsData::Tournament& tournament);

    bool canDismiss() const { return _canDismiss; }
    SpineSkeleton* getKeeper() const { return _keeper; }
    engine::Node* getBoard() const { return _board; }

private:
    void addRays();
    void addKeeper();
    void entrance();
    void burst();
    void prompt();
    void shakeAll();

    bool _canDismiss = false;
    bool _pressed = false;
    bool _dismissing = false;
    EventsData::Tournament _tournament;
    std::function<void()> _callback;
    RisingHalo* _halo = nullptr;
    engine::Node* _title = nullptr;
    float _titleScale = 1.0f;
    SpineSkeleton* _keeper = nullptr;
    engine::Node* _board = nullptr;
};

}  // namespace morvane

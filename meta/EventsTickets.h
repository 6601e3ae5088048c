#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class ProgressTimer;
}

namespace morvane {

class ScalableItem;

// The tournament's ticket counter: five slots, the owned tickets full, the next one filling while it
// recharges, and a newly arrived ticket blinking and popping. A tap opens the tickets dialog through
// the callback, or shows why not when the store is full.
class EventsTickets : public engine::Node {
public:
    static constexpr int SLOTS = 5;

    static EventsTickets* create(std::function<void()> callback, bool interactive);
    virtual bool init(std::function<void()> callback, bool interactive);
    ~EventsTickets() override;
    void update(float dt) override;
    void setOpacity(uint8_t opacity) override;
    // The share of the next ticket's recharge done, in percent, kept within 0 and 100 (a clock set back
    // never gives a negative fill).
    static float rechargePercent(double millisecondsLeft);

    const std::vector<engine::ProgressTimer*>& getSlots() const { return _slots; }
    ScalableItem* getButton() const { return _button; }

private:
    void tap();
    void blink(engine::ProgressTimer* slot);

    int _knownTickets = SLOTS;
    std::vector<engine::ProgressTimer*> _slots;
    std::function<void()> _callback;
    ScalableItem* _button = nullptr;
};

}  // namespace morvane

#pragma once
#include <functional>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace morvane {

// Tweens a ClippingBar's percentage, calling back each time the bar crosses a threshold.
class ClippingBarAction : public engine::ActionInterval {
public:
    struct Notification {
        float threshold = 0;  // percent
        std::function<void(float)> callback;
    };

    static ClippingBarAction* create(float duration, float from, float to,
                                     std::vector<Notification> notifications = {});
    bool initWithDuration(float duration, float from, float to, std::vector<Notification> notifications);

    // Copy and reverse carry no notifications.
    ClippingBarAction* clone() const override;
    ClippingBarAction* reverse() const override;
    void update(float t) override;

private:
    float _from = 0;
    float _to = 0;
    std::vector<Notification> _notifications;
};

}  // namespace morvane

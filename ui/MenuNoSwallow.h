#pragma once
#include <algorithm>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"

namespace morvane {

// A menu for buttons inside scrollable content: its listener does not swallow, so the touch also
// reaches the scroll view beneath, and once the finger has moved more than a fortieth of the window
// width from where it went down, the menu lets go of its button (without activating it) and hands
// the touch to whatever lies below as if it had just begun there.
class MenuNoSwallow : public engine::Menu {
public:
    static MenuNoSwallow* create() { return createWithArray({}); }
    // The items up to the first null one.
    template <typename... Items>
    static MenuNoSwallow* create(Items... items) {
        std::vector<engine::MenuItem*> list{static_cast<engine::MenuItem*>(items)...};
        list.erase(std::find(list.begin(), list.end(), nullptr), list.end());
        return createWithArray(list);
    }
    static MenuNoSwallow* createWithArray(const std::vector<engine::MenuItem*>& items);
    bool initWithArray(const std::vector<engine::MenuItem*>& items) override;

    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void touchCancelled(engine::Touch* touch, engine::Event* event);

    // The distance past which a drag is handed over.
    static float handOverDistance();
    // Touches handed over whose fresh start has not come back yet.
    const engine::RefVector<engine::Touch*>& getHandedOverTouches() const { return _handedOver; }

private:
    void handOver(engine::Touch* touch);

    engine::RefVector<engine::Touch*> _handedOver;
};

}  // namespace morvane

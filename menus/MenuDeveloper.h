#pragma once
#include <vector>

#include "engine/scene/Menu.h"

namespace morvane {

// The menu meant to hold the main menu's entry to the developer tool. Its listener sits ahead of
// nearly every other and lets touches through; it takes a touch only over the main menu and only
// while the developer tool is closed.
class MenuDeveloper : public engine::Menu {
public:
    static constexpr int LISTENER_PRIORITY = -2147483647;

    static MenuDeveloper* create() { return createWithArray({}); }
    template <typename... Items>
    static MenuDeveloper* createWithItems(Items... items) {
        return createWithArray(std::vector<engine::MenuItem*>{static_cast<engine::MenuItem*>(items)...});
    }
    static MenuDeveloper* createWithArray(const std::vector<engine::MenuItem*>& items);
    bool initWithArray(const std::vector<engine::MenuItem*>& items) override;
    ~MenuDeveloper() override;

    // The listener works only while the menu is in a running scene.
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The first visible, enabled item whose box, centred on its position, holds the touch.
    engine::MenuItem* getItemForTouch(engine::Touch* touch) override;

private:
    void removeListener();

    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};

}  // namespace morvane

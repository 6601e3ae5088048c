#pragma once
#include "engine/base/RefPtr.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Application.h"

namespace engine {
class Node;
}

namespace morvane {

// The game's application object. The host creates it and calls its handlers: the GL context
// attributes, the launch (services in a fixed order, then the first scene and the back-key
// listener), going to the background and returning, and the close. While the game is not in front
// it leaves local reminders behind.
class GameApplication : public engine::Application {
public:
    // Before every other listener.
    static constexpr int BACK_KEY_LISTENER_PRIORITY = -2147483647;
    static constexpr int DAY_SECONDS = 86400;
    static constexpr int THREE_DAYS_SECONDS = 259200;
    // No reminder comes sooner.
    static constexpr int MIN_REMINDER_SECONDS = 60;

    GameApplication() = default;
    // Shuts the audio engine down.
    ~GameApplication() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;

    // Cancels and schedules again the chest, reroll, idle, one-day and three-day reminders, when
    // the player allows notifications and the shop or the idle prize is known.
    static void scheduleLocalNotifications();

    // The back-key handler of the listener: ignored during a tutorial, a scene switch or an input
    // block, and for every other key; otherwise the click sound and the walk from the menu or the run.
    void didReleaseKey(engine::EventKeyboard::KeyCode code);
    // Walks `node`'s subtree from its last child to its first, each node after its descendants;
    // true at the first back-button delegate that answers true.
    static bool walkBackButton(engine::Node* node);

    // The analytics layer's background upload as it was when the app last went to the background.
    bool savedBackgroundEventUpload = true;

private:
    void installBackKeyListener();

    // Kept, so a director that went first leaves nothing dangling.
    engine::RefPtr<engine::EventListenerKeyboard> _backKeyListener;
};

}  // namespace morvane

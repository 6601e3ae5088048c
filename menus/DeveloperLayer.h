#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/Card.h"
#include "engine/scene/Layer.h"
#include "run/LevelLoader.h"

namespace engine {
class LayerColor;
class Menu;
class MenuItem;
class ScrollView;
}  // namespace engine

namespace morvane {

// A developer's tool for testing, hosted on demand over the running scene and never opened by the
// game itself: it erases saved state, adds cards to the profile and unlocks story and challenge
// levels. Its texts are plain, not localised. Built only when the developer menu is compiled in.
class DeveloperLayer : public engine::Layer {
public:
    using Mode = LevelLoader::Info::Mode;
    using Action = std::function<void()>;

    static constexpr const char* RESTART_TEXT = "Restart game is needed to continue.";
    static constexpr float DONE_DELAY = 1.0f;

    static DeveloperLayer* create();
    bool init() override;
    ~DeveloperLayer() override;

    // Set while a tool is alive.
    static bool isOpened() { return _isOpened; }

    // ---- the tool's menu ----
    // Asks `question` with "no" and "yes". "yes" runs `action`; then either the screen stays blocked
    // behind the restart notice, or the tool's menu comes back after a second with `doneText` (when
    // there is one).
    void confirmMessage(const std::string& question, const std::string& doneText, Action action, bool needsRestart);

    // ---- the cards screen ----
    void instantiateCardsLayer();
    // Lays out one group of cards in columns of two from `after` on, each with its count and the
    // items "+" and "+10"; answers where the next group may start.
    float addCards(engine::ScrollView* scroll, float after, const std::string& title, const std::vector<Card::Id>& ids);

    // ---- the story screen ----
    void instantiateStoryLayer();
    // Unlocks the level and the levels before it; for a story level also the tutorials the player
    // would have finished by then. The screen is rebuilt to show the new states.
    void unlockStory(Mode mode, const std::string& world, const std::string& level, engine::Node* storyScreen);
    // The tutorials a story level at (world, level) counts as done.
    static std::vector<int> tutorialsDoneBy(const std::string& world, const std::string& level);

    // ---- what is shown ----
    engine::Menu* getMenu() const { return _menu; }
    engine::Node* getCardsScreen() const { return _cardsScreen; }
    engine::Node* getStoryScreen() const { return _storyScreen; }
    engine::Node* getDialog() const { return _dialog; }
    // Set once an erase that needs a restart has run.
    bool isWaitingForRestart() const { return _waitingForRestart; }
    // The item of a screen's menus showing `text`, or null.
    static engine::MenuItem* findItem(engine::Node* screen, const std::string& text);

private:
    struct Entry;
    static const std::vector<Entry>& entries();

    void choose(const Entry& entry);
    void answer(bool yes, engine::LayerColor* cover, const std::string& doneText, const Action& action,
                bool needsRestart);
    void blockForRestart();
    engine::Node* makeScreen(const std::string& title, engine::Node** slot);
    engine::ScrollView* addScroll(engine::Node* screen);
    float addStoryMode(engine::ScrollView* scroll, float after, Mode mode, const std::string& title);
    engine::Node* makeCard(Card::Id id);

    static bool _isOpened;

    engine::Menu* _menu = nullptr;
    engine::Node* _cardsScreen = nullptr;
    engine::Node* _storyScreen = nullptr;
    engine::Node* _dialog = nullptr;
    bool _waitingForRestart = false;
};

}  // namespace morvane

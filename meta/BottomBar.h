#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/PlayerDataObserver.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace morvane {

class BubbleLayer;
class ClippingBar;
class ScalableItem;
class GameLabel;

// The one strip that shows the player's level with its experience bar and the three currencies over
// the menu and everything opened from it. Screens never own it: a screen pushes itself as a host
// when it opens and pops itself when it closes, and the bar moves at once onto the newest host (a
// dialog takes it past its content, so the dialog's animations leave it still). It follows the
// profile: a change of level fills and flashes the experience bar, a change of an amount updates
// its text at once and floats the gain or loss with a ring, particles and a sound.
class BottomBar : public engine::Node, public PlayerDataObserver {
public:
    enum Type : int { MAIN_CURRENCY = 0, HARD_CURRENCY = 1, TOURNAMENT_CURRENCY = 2 };
    static constexpr int TYPE_COUNT = 3;

    // What differs between the three boxes.
    struct TypeInfo {
        std::string (*amountText)();
        int (*amount)();
        const char* iconFrame;
        engine::Color3B stroke;
        const char* particles;
        const char* gainSound;
        const char* spendSound;
        float boxWidthShare;
        BubbleLayer* (*help)(engine::Node* node);
    };
    // Null for an unknown type.
    static const TypeInfo* typeInfo(Type type);

    // A label and an icon of one box.
    struct Currency {
        GameLabel* label = nullptr;
        engine::Sprite* icon = nullptr;
    };

    static constexpr const char* BACKGROUND = "modal_currency_background.png";
    static constexpr const char* NOTCH_BACKGROUND = "modal_currency_background_iphone_x.png";
    static constexpr const char* LEVEL_BACKGROUND = "modal_level_background.png";
    static constexpr const char* LEVEL_BAR_FRAME = "modal_level_bar_frame.png";
    static constexpr const char* LEVEL_BAR = "modal_level_bar.png";
    static constexpr const char* RING = "modal_circle.png";
    static constexpr float RING_SCALE = 3.0f;
    static constexpr float RING_SECONDS = 0.45f;
    static constexpr float LEVEL_FILL_SECONDS = 0.4f;
    static constexpr float FILL_SECONDS = 1.0f;
    static constexpr float FLOAT_SECONDS = 0.8f;
    static constexpr float FLOAT_FADE_DELAY = 0.4f;
    static constexpr float FLOAT_FADE_SECONDS = 0.4f;
    static constexpr int XP_ACTION_TAG = 11110;
    static constexpr engine::Color3B SPEND_STROKE{125, 13, 12};

    // Created on the first call and kept for the life of the process; null (tried again on the next
    // call) when it cannot be built.
    static BottomBar* getInstance();
    // The bar when it exists, or null: for those that only let go of it.
    static BottomBar* peekInstance();

    // Builds the content from the profile and observes it; runs again whenever the stack empties.
    bool init() override;
    ~BottomBar() override;
    // Always detaches without cleanup, so the bar's animations survive moving from host to host.
    void removeFromParentAndCleanup(bool cleanup) override;
    void playerDataDidUpdate(PlayerData* playerData) override;

    // Appends {host, z} to the host stack and moves onto the top host.
    void pushNode(engine::Node* host, int z);
    // Removes every entry of `host`, then moves onto the top host (even when `host` was not there).
    void popNode(engine::Node* host);
    void popAllNodes();
    // The experience bar tinted by the navigation state's chosen hero.
    void changeXPBarColor();
    void updateCurrencyLabel(PlayerData* playerData, Type type);
    // Two nulls for an unknown type.
    Currency currencyWithType(Type type) const;

    GameLabel* getLevelLabel() const { return _levelLabel; }
    ClippingBar* getXPBar() const { return _xpBar; }
    engine::Node* getLevelBadge() const { return _levelBadge; }
    engine::Node* getBox(Type type) const;
    // The info buttons the badge and the boxes became.
    ScalableItem* getLevelButton() const { return _levelButton; }
    ScalableItem* getBoxButton(Type type) const;
    int getShownAmount(Type type) const;
    // The hosts on the stack that are still alive, oldest first.
    std::vector<engine::Node*> getHosts() const;

private:
    struct Host {
        engine::Node* node = nullptr;  // identity only
        engine::WeakRef<engine::Node> alive;
        int z = 0;
    };

    BottomBar() = default;
    bool buildContent();
    engine::Node* addBox(Type type, engine::Sprite* background, engine::Node* previous);
    void makeInfoButtons();
    void placeForNotch(engine::Sprite* background);
    // Re-parents the bar onto the top host, or clears and rebuilds it with an empty stack.
    void reallocate();
    void detach();
    void animateLevel(int shownLevel, int level, float percentage);
    void flashLevel(int level);
    // A sprite on the bar, centred on `target`, growing and fading out.
    void addRing(engine::Node* target, const engine::Color3B& color);
    void floatChange(Type type, int difference);

    GameLabel* _levelLabel = nullptr;
    ClippingBar* _xpBar = nullptr;
    engine::Node* _levelBadge = nullptr;
    std::array<engine::Node*, TYPE_COUNT> _boxes{};
    std::array<ScalableItem*, TYPE_COUNT> _boxButtons{};
    ScalableItem* _levelButton = nullptr;
    std::array<Currency, TYPE_COUNT> _currencies{};
    std::array<int, TYPE_COUNT> _shown{};
    std::vector<Host> _hosts;
    bool _observing = false;
};

}  // namespace morvane

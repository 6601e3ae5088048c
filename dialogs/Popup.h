#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/Card.h"
#include "dialogs/ModalLayer.h"
#include "engine/base/Value.h"

namespace engine {
class Menu;
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

class ScalableItem;

// The one modal class behind every in-menu dialog: an opener fills a request record, creates the
// popup from it and adds it as a modal; the popup draws the popup frame, runs the builder of its
// kind and answers the player's choice through the request's result callback. This first form
// builds the cloud-conflict dialog; the other kinds come with the dialogs.
class Popup : public ModalLayer {
public:
    // The dialog kinds; 0, 1, 13, 22 and 23 have no dialog.
    enum Type : int {
        BLUEPRINT = 2,
        ARMOUR = 3,
        CHANGE_ARMOUR = 4,
        GENERIC_ARMOUR = 5,
        MATERIAL = 6,
        OTHER = 7,
        BUY_CARD = 8,
        BUY_CHEST = 9,
        REROLL_CARDS = 10,
        EXCHANGE_CURRENCY = 11,
        IDLE_PRIZE = 12,
        EXIT = 14,
        DIFFICULTY = 15,
        RETRIES = 16,
        TICKETS = 17,
        MISSION = 18,
        DAILY_MISSION = 19,
        OPTIONS = 20,
        CLOUD_CONFLICT = 21,
        RATING = 24,
        RATING_MAIL = 25,
        RANK_PRIZES = 26,
    };
    // Header and button backgrounds.
    enum BackgroundType : int { NORMAL = 0, RED = 1, PREMIUM = 2, LARGE = 3 };
    // Tint of the header: none, by the config's hero, or by the hue and saturation given.
    enum HeaderShift : int { NO_SHIFT = 0, CHARACTER_SHIFT = 1, GIVEN_SHIFT = 2 };
    // The button kinds this form builds.
    enum ButtonType : int { LOCAL = 17, CLOUD = 18 };
    enum ButtonPosition : int { LEFT = 0, CENTRE = 1, RIGHT = 2 };

    // The request record of a dialog; the popup keeps its own copy.
    class Config {
    public:
        // What the result callback receives.
        struct Data {
            int amount = 0;
            // Which button of a two-button dialog: true for the cloud copy in the cloud conflict.
            bool choice = false;
        };
        // The popup, the choice, and the function that finishes the dialog.
        using ResultCallback = std::function<void(Popup*, Data, std::function<void()> done)>;

        Config(Type type, ResultCallback resultCallback);
        // Kind 21 carrying the cloud dictionary.
        static Config CloudConflict(const engine::ValueMap& data, ResultCallback resultCallback);

        Type type;
        Card* card = nullptr;
        Card* secondCard = nullptr;
        bool sellMode = false;
        bool upgradeMode = false;
        bool canUpgrade = false;
        bool forCharacter = false;
        Card::Id character = 0;
        int quantity = 0;
        int coinPrice = 0;
        int gemPrice = 0;
        int chestType = 0;
        engine::ValueMap data;
        ResultCallback resultCallback;
        // Run when the popup closes without a choice (exit button, back key).
        std::function<void()> closedCallback;
    };

    static constexpr float INTRO_SECONDS = 1.0f;
    static constexpr int BUTTON_MENU_Z_ORDER = 1;

    static Popup* create(const Config& config);
    virtual bool init(const Config& config);
    ~Popup() override;

    // The most recently created popup still alive, or null.
    static Popup* getTopPopup();
    // The builder's name of a kind ("cloudConflict"), as the game's flow reports dialogs.
    static std::string typeName(Type type);

    void willAddAsModal() override;
    void didAddAsModal() override {}
    float willDismiss() override;
    void didDismiss(bool flag) override;

    // Every kind but the idle prize, the cloud conflict and the rating dialogs shows the currency bar.
    bool usesBottomBar() const;
    const Config& getConfig() const { return config; }
    engine::Menu* getButtonMenu() const { return buttonMenu; }
    engine::Node* getDescriptionBackground() const { return descriptionBackground; }

    // Layout blocks.
    engine::Sprite* addHeader(const std::string& text, BackgroundType background, HeaderShift shift, float hue,
                              float saturation, bool centredBanner, bool fullWidthLabel, bool lowered);
    engine::Node* addDescriptionBackground(float widthFactor, float heightFactor);
    // A button of the kind in one of the three slots under `anchor`, answering through the result callback.
    ScalableItem* addButton(ButtonType type, ButtonPosition position, bool enabled, engine::Node* anchor);

private:
    void cloudConflict();
    void addCloudConflict(engine::Node* background, engine::Node* header);

    static std::vector<Popup*> _stack;

    Config config{CLOUD_CONFLICT, nullptr};
    engine::Menu* buttonMenu = nullptr;
    engine::Node* descriptionBackground = nullptr;
};

}  // namespace morvane

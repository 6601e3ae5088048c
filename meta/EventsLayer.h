#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/InputBlock.h"
#include "data/Card.h"
#include "data/EventsData.h"
#include "dialogs/ModalLayer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

class CharacterData;
class CharacterScroll;
class CharacterStand;
class EventsStat;
class EventsTickets;
class GameLabel;
class ScalableItem;

// The tournament screen: the leaderboard of the player and nine rivals with flags, names and points,
// the ticket counter, the tournament chest, the time left, the rank prizes and the way into the hero
// and difficulty selection from which a tournament run starts (each run costs a ticket). After a
// finished tournament it shows the results and the prize cards first; then the board animates the
// changes of place since the last visit; a first visit shows two help bubbles.
class EventsLayer : public ModalLayer {
public:
    // A difficulty button: the world of its levels, its look and its reward.
    struct Difficulty {
        const char* world;
        const char* background;
        const char* titleKey;
        engine::Color3B stroke;
        int reward;
    };
    static const Difficulty DIFFICULTIES[3];
    // A prize card to draw: a currency by id with its amount, or a random card of a type.
    struct PrizeCard {
        Card::Id currency;
        int amount;
        Card::Type type;
        std::vector<Card::Rarity> rarities;
    };

    static constexpr const char* SCREEN_NAME = "eventos";
    static constexpr const char* CLOCK_KEY = "CLOCK";
    static constexpr float INTRO_SECONDS = 0.5f;
    static constexpr float SELECTION_SECONDS = 0.3f;
    static constexpr int TICKETS_CHARACTER = 4;

    static EventsLayer* create();
    bool init() override;
    ~EventsLayer() override;

    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override;
    void didDismiss(bool) override {}
    void cleanup() override;
    void addBlur() override;
    void removeBlur() override;

    engine::Node* createPlayerContainerInRow(int ident, int row);
    void changePlayerPositions();
    void tryLastTournamentPrize();
    void showTutorial();
    void instantiateCharactersLayer(float duration);
    void instantiateCharacter(CharacterData* hero, bool unused);
    void openTicketsDialog();
    void openTournamentChest();
    // Starts a tournament run at the difficulty; false, with a log line, when no level has that world.
    bool startRun(const std::string& world);
    // Back to the leaderboard: the menu's rebuild of its mode screen when it set one, else in place.
    void restart();
    void setRestartCallback(std::function<void()> callback) { _restartCallback = std::move(callback); }

    // The prize of a final place, card by card: coins, materials, blueprints, gems, armour; the first
    // card of a type among rarities 2 and 3, the further ones among 3 to 5.
    static std::vector<PrizeCard> prizeCards(const EventsData::Prize& prize);
    // The arrow of a participant now in row `row` (from 0) who stood at `position` (from 1).
    static std::string arrowFrame(int row, int position);

    bool isIdle() const { return _idle; }
    const std::vector<engine::Sprite*>& getRows() const { return _rows; }
    engine::Node* getPlayerContainer(int row) const;
    engine::Node* getMainLayer() const { return _mainLayer; }
    engine::Node* getCharactersLayer() const { return _charactersLayer; }
    EventsTickets* getTickets() const { return _tickets; }
    ScalableItem* getChestButton() const { return _chestButton; }
    ScalableItem* getRankUpButton() const { return _rankUpButton; }
    const std::vector<ScalableItem*>& getDifficultyButtons() const { return _difficultyButtons; }
    GameLabel* getClockLabel() const { return _clockLabel; }
    EventsStat* getStrengthStat() const { return _strength; }
    CharacterStand* getStand() const { return _stand; }
    EventsStat* getToughnessStat() const { return _toughness; }

private:
    void addLeaderboard();
    void addChest();
    void addButtons();
    void addClock();
    void tickClock();
    void givePrize(int position);
    void swapRow(size_t row, const EventsData::Player& player);
    void addDifficultyButtons();
    GameLabel* label(const std::string& text, const engine::Color3B& stroke, float scale) const;

    engine::Node* _mainLayer = nullptr;
    engine::Node* _charactersLayer = nullptr;
    bool _idle = true;
    bool _selecting = false;
    std::vector<engine::Sprite*> _rows;
    std::unordered_map<int, engine::Node*> _playerContainers;
    CharacterScroll* _characterScroll = nullptr;
    CharacterStand* _stand = nullptr;
    engine::Sprite* _nameBackground = nullptr;
    GameLabel* _nameLabel = nullptr;
    engine::Sprite* _descriptionBackground = nullptr;
    GameLabel* _descriptionLabel = nullptr;
    EventsStat* _strength = nullptr;
    EventsStat* _toughness = nullptr;
    EventsTickets* _tickets = nullptr;
    ScalableItem* _chestButton = nullptr;
    ScalableItem* _rankUpButton = nullptr;
    std::vector<ScalableItem*> _difficultyButtons;
    GameLabel* _clockLabel = nullptr;
    std::function<void()> _restartCallback;
    // Held while the rows swap and while the selection fades in.
    InputBlock _swapBlock;
    InputBlock _selectionBlock;
};

}  // namespace morvane

#pragma once
#include <string>

#include "data/Card.h"
#include "engine/base/SafeFormat.h"

namespace engine {
class Node;
}

namespace morvane {

class BubbleLayer;

// Openers of the help bubbles: each builds its localised text (keys carry their placeholders, so a
// missing translation still formats) and opens a bubble over the running scene pointing at `node`.
// Each returns the opened layer, or null when there is no running scene.
class HelpBubble {
public:
    static constexpr float LABEL_SCALE = 0.26f;
    static constexpr float WIDTH_FACTOR = 0.35f;
    // The hole around the node on a window more than twice as wide as high.
    static constexpr float ULTRA_WIDE_HOLE_SCALE = 0.9f;

    static BubbleLayer* playerLevel(engine::Node* node);
    static BubbleLayer* mainCurrency(engine::Node* node);
    static BubbleLayer* hardCurrency(engine::Node* node);
    static BubbleLayer* tournamentCurrency(engine::Node* node);
    static BubbleLayer* notEnoughTournamentCurrency(engine::Node* node);
    static BubbleLayer* strength(engine::Node* node);
    static BubbleLayer* toughness(engine::Node* node);
    static BubbleLayer* dexterity(engine::Node* node);
    // The plain stat text, a blank line, then the value.
    static BubbleLayer* strength(engine::Node* node, int value);
    static BubbleLayer* toughness(engine::Node* node, int value);
    static BubbleLayer* dexterity(engine::Node* node, int value);
    // The plain stat text, a blank line, then the suggested value.
    static BubbleLayer* strengthSuggested(engine::Node* node, int value);
    static BubbleLayer* toughnessSuggested(engine::Node* node, int value);
    static BubbleLayer* dexteritySuggested(engine::Node* node, int value);
    static BubbleLayer* retries(engine::Node* node, int a, int b);
    static BubbleLayer* tickets(engine::Node* node, int a, int b);
    // With the world and level that unlock the feature.
    static BubbleLayer* secondaryLevelLocked(engine::Node* node);
    static BubbleLayer* armoryLocked(engine::Node* node);
    static BubbleLayer* shopLocked(engine::Node* node);
    static BubbleLayer* eventsLocked(engine::Node* node);
    static BubbleLayer* characterLocked(engine::Node* node, Card::Id id);
    // What the hero's blueprints are for: at the top level, still missing, or enough for the next level.
    static BubbleLayer* characterBlueprints(engine::Node* node, Card::Id id);

    // Opens a bubble of `text` at the node; with a fixed hole the hole keeps the node's size everywhere.
    static BubbleLayer* open(engine::Node* node, const std::string& text, bool fixedHole);

private:
    enum class Stat { STRENGTH, TOUGHNESS, DEXTERITY };
    enum class StatText { PLAIN, VALUE, SUGGESTED };
    static BubbleLayer* stat(engine::Node* node, Stat which, StatText kind, int value);
    static std::string text(const std::string& key, const engine::SafeFormat::Args& args = {});
    static std::string heroName(Card::Id id);
    static BubbleLayer* locked(engine::Node* node, const std::string& key, const std::string& world,
                               const std::string& level);
};

}  // namespace morvane

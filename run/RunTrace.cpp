/*
 * Writes the state of a run at one step as a flat list of words, reading the scene without
 * changing it. stepWords() sets the order and leans on the small helpers for numbers, positions
 * and flags. The list gets shorter when something is absent: without a game state it is the step's
 * number alone, and without an entity layer it ends after an entity count of 0.
 */
#include "run/RunTrace.h"

#include <iterator>

#include "characters/Character.h"
#include "engine/base/SafeFormat.h"
#include "run/ActionEntity.h"
#include "run/ActionEntityLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"

namespace morvane {
namespace {

void addPair(std::vector<std::string>& words, const char* name, const std::string& value) {
    words.emplace_back(name);
    words.push_back(value);
}

// Two bare words, x then y; a reader knows them by their place, so their order is part of the
// format.
void addPosition(std::vector<std::string>& words, const ActionEntity& entity) {
    words.push_back(RunTrace::fixed(entity.getPositionX()));
    words.push_back(RunTrace::fixed(entity.getPositionY()));
}

// The first entity of the CHARACTER category in the layer's order; a null layer gives null, just
// like a layer without a hero.
const ActionEntity* heroOf(const ActionEntityLayer* layer) {
    if (!layer) return nullptr;
    for (const ActionEntity* entity : layer->getEntities()) {
        if (entity->getCategory() == AEClassification::CHARACTER) return entity;
    }
    return nullptr;
}

}  // namespace

std::string RunTrace::phaseName(int phase) {
    static const char* const names[] = {"before-start", "intro", "running", "ending", "finished", "paused", "reviving"};
    // Checked before the array is indexed: 7 gives "phase 7" and -1 gives "phase -1".
    if (phase < 0 || phase >= static_cast<int>(std::size(names))) return "phase " + std::to_string(phase);
    return names[phase];
}

// The format repeats the value of DECIMALS, so the two must change together; 1.5 becomes "1.500".
std::string RunTrace::fixed(double value) { return engine::SafeFormat::format("%.3f", {value}, "nan"); }

std::string RunTrace::entityFlags(const ActionEntity& entity) {
    // The order here is the order of the letters. An entity that has entered the window, collides
    // and scrolls, with the rest off, gives "e-c--s-".
    const std::pair<bool, char> flags[] = {
        {entity.hasEnteredAliveWindow, 'e'},
        {entity.aliveWindowFlagEnabled, 'a'},
        {entity.areCollisionsEnabled, 'c'},
        {entity.isInvulnerable, 'i'},
        {entity.isOutOfHP, 'o'},
        {entity.scrollsWithWorld, 's'},
        {entity.isErased, 'x'},
    };
    std::string letters;
    for (const auto& [on, letter] : flags) letters += on ? letter : '-';
    return letters;
}

std::vector<std::string> RunTrace::stepWords(const GameScene& scene, uint64_t step) {
    std::vector<std::string> words;
    words.push_back(std::to_string(step));
    const GameState* state = scene.getGameState();
    if (!state) return words;
    // The phase goes in as its number, not as phaseName()'s text.
    addPair(words, "phase", std::to_string(state->getPhase()));
    addPair(words, "speed", fixed(state->getSpeed()));
    addPair(words, "distance", fixed(state->getDistance()));
    addPair(words, "points", std::to_string(state->getPoints()));
    addPair(words, "coins", std::to_string(state->getMainCurrency()));
    addPair(words, "gems", std::to_string(state->getHardCurrency()));
    addPair(words, "combo", std::to_string(state->getCombo()));
    addPair(words, "life", std::to_string(state->getLife()));

    const ActionEntityLayer* layer = state->getEntityLayer();
    words.emplace_back("hero");
    if (const ActionEntity* hero = heroOf(layer)) {
        words.push_back(std::to_string(hero->getType()));
        // The category alone does not prove the class, so a hero that is no Character gets -1
        // here.
        const auto* character = dynamic_cast<const Character*>(hero);
        words.push_back(std::to_string(character ? character->getStateType() : -1));
        addPosition(words, *hero);
    } else {
        words.emplace_back("-");
    }
    // The hero is counted too and comes again in the list below, where each entity takes five
    // words.
    const size_t count = layer ? layer->getEntities().size() : 0;
    addPair(words, "entities", std::to_string(count));
    if (!layer) return words;
    for (const ActionEntity* entity : layer->getEntities()) {
        words.push_back(std::to_string(entity->getType()));
        addPosition(words, *entity);
        words.push_back(std::to_string(entity->hp));
        words.push_back(entityFlags(*entity));
    }
    return words;
}

}  // namespace morvane

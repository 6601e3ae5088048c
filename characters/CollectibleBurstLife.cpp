/*
 * Lays one line of life sushi the first time the burst enters a scene where it finds an entity
 * layer. onEnter picks a pattern, then creates each entry as a separate CollectibleLife, adds it
 * to the layer, places it and sets its level. The sushi then live on their own in the layer; the
 * burst keeps no reference to them. The laid flag carries over from one entry to the next, so
 * entering again adds nothing.
 */
#include "characters/CollectibleBurstLife.h"

#include <array>
#include <vector>

#include "characters/Character.h"
#include "characters/CollectibleLife.h"
#include "enemies/HeroLink.h"
#include "engine/base/Random.h"
#include "run/ActionEntityLayer.h"
#include "run/GameState.h"
#include "runscreens/TutorialManager.h"

namespace morvane {
namespace {

struct Entry {
    // Counted in collision radii of the laid sushi: with a radius of 10, offsets 0, 3 and 6 land
    // 0, 30 and 60 to the right of the burst.
    float xOffset;
    int lane;
    // Added to the lane, so lane 1 with 0.5 asks for the height of lane 1.5. Flight lanes ignore
    // it.
    float fraction;
    // The level rolls 1..100 for an upgrade; or, in the tutorial, the fixed level.
    bool rolls;
    int level = 0;
};
using Pattern = std::vector<Entry>;
// The draw in onEnter runs from 0 to 4, so its range must change with the number of patterns. Each
// pattern has one entry that rolls.
const std::array<Pattern, 5> PATTERNS = {{
    {{0, 1, 0.5f, false}, {3, 2, 0, false}, {6, 2, 0.5f, false}, {9, 3, 0, false}, {12, 3, 0.5f, true}},
    {{0, 2, 0, false}, {3, 3, 0, false}, {6, 3, 0, true}, {9, 2, 0, false}},
    {{0, 1, 0, false}, {3, 1, 0, true}, {6, 1, 0, false}, {9, 1, 0, false}},
    {{0, 3, 0, false}, {3, 2, 0, true}, {6, 1, 0, false}},
    {{0, 1, 0, false}, {3, 2, 0, false}, {6, 3, 0, true}},
}};
const Pattern TUTORIAL = {{0, 2, 0, false, 0}, {3, 3, 0, false, 1}, {6, 3, 0, false, 2}, {9, 2, 0, false, 3}};
constexpr AEClassification::Type LIFE_SUSHI = 48;

// A roll of 1..100: 10 in 100 the largest, 15 the next, 25 the next, else the smallest.
int upgrade(int roll) {
    // The limits are cumulative, so the tests must stay in rising order: a roll of 18 misses the
    // first, meets the second and gives SALMON.
    if (roll <= 10) return CollectibleLife::TUNA;
    if (roll <= 25) return CollectibleLife::SALMON;
    if (roll <= 50) return CollectibleLife::SMALL_TUNA;
    return CollectibleLife::SMALL_SALMON;
}

}  // namespace

CollectibleBurstLife* CollectibleBurstLife::createWithInfo(const engine::Vec2& centre, float radius,
                                                           Material material) {
    return engine::createAutoreleasedWith<CollectibleBurstLife>(&CollectibleBurstLife::initWithInfo, centre, radius,
                                                                material);
}

bool CollectibleBurstLife::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Collectible::initWithInfo(centre, radius, material)) return false;
    hasShadow = false;
    setAreCollisionsEnabled(false);
    laid = false;
    return true;
}

void CollectibleBurstLife::onEnter() {
    Collectible::onEnter();
    ActionEntityLayer* layer = getEntityLayer();
    // Without a layer the flag stays false, so a later entry can still lay the line.
    if (laid || !layer) return;
    laid = true;
    const TutorialManager* tutorials = TutorialManager::getInstance();
    const bool tutorial = tutorials->running && tutorials->currentId == TutorialManager::BASICS;
    const Pattern& pattern = tutorial ? TUTORIAL : PATTERNS[static_cast<size_t>(engine::random::uniformInt(0, 4))];
    const GameState* state = getGameState();
    // On a flying level the sushi lie on the hero's flight lanes.
    const auto* hero = dynamic_cast<const Character*>(HeroLink::getHero(*this));
    const bool onLanes = hero && state && state->getLevelInfo().flying;
    for (const Entry& entry : pattern) {
        auto* sushi = dynamic_cast<CollectibleLife*>(createWithType(LIFE_SUSHI));
        if (!sushi) continue;
        layer->addEntity(sushi, 0, INVALID_TAG);
        sushi->setPositionX(getPositionX() + entry.xOffset * sushi->getCollisionRadius());
        if (state) sushi->onStage(state->getStage());
        // onLanes implies a hero, which is what makes reading its flight lanes valid here.
        sushi->setPositionY(onLanes ? sushi->getFlightSpawnPositionY(hero->getFlightLanes(), entry.lane)
                                    : sushi->getSpawnPositionY(entry.lane, entry.fraction));
        // Overrides the level that CollectibleLife draws at random in its own init.
        sushi->setLevel(tutorial ? entry.level : 0);
        if (!tutorial && entry.rolls) sushi->setLevel(upgrade(engine::random::uniformInt(1, 100)));
    }
}

}  // namespace morvane

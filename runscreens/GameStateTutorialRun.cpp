/*
 * Answers the tutorials' questions about a run by reading its state and entity layer afresh on
 * each call. The state is held weakly, so once it has gone the counts and the distance are zero
 * and the spawning and removing calls do nothing.
 */
#include "runscreens/GameStateTutorialRun.h"

#include <algorithm>

#include "app/ScreenMetrics.h"
#include "run/ActionEntityLayer.h"
#include "run/Collected.h"
#include "run/GameLayer.h"
#include "run/GameState.h"

namespace morvane {

GameStateTutorialRun::GameStateTutorialRun(GameState* state) : _state(state) {}

// Gives null both without a state and without a layer, so callers need just one check.
ActionEntityLayer* GameStateTutorialRun::entities() const {
    GameState* state = _state.get();
    return state ? state->getEntityLayer() : nullptr;
}

int GameStateTutorialRun::countCollected(AEClassification::Type type) {
    GameState* state = _state.get();
    if (!state) return 0;
    const auto& collected = state->getCollected();
    return static_cast<int>(std::count_if(collected.begin(), collected.end(),
                                          [type](const Collected* record) { return record->type == type; }));
}

int GameStateTutorialRun::countKills() {
    GameState* state = _state.get();
    return state ? static_cast<int>(state->getKills().size()) : 0;
}

// A run without a mission reads as no progress.
int GameStateTutorialRun::getMissionProgress() {
    GameState* state = _state.get();
    return state && state->getMission() ? state->getMission()->count : 0;
}

float GameStateTutorialRun::getDistance() {
    GameState* state = _state.get();
    return state ? state->getDistance() : 0.0f;
}

// Counts the collectibles now in the layer, unlike countCollected, which counts those recorded as
// picked up.
int GameStateTutorialRun::countCollectibles(AEClassification::Type type) {
    ActionEntityLayer* layer = entities();
    if (!layer) return 0;
    const auto& collectibles = layer->getCollectibles();
    return static_cast<int>(std::count_if(collectibles.begin(), collectibles.end(),
                                          [type](const ActionEntity* entity) { return entity->getType() == type; }));
}

void GameStateTutorialRun::spawnBeyondWindow(AEClassification::Type type) {
    ActionEntityLayer* layer = entities();
    ActionEntity* entity = layer ? ActionEntity::createWithType(type) : nullptr;
    if (!entity) return;
    layer->addEntity(entity, 0, -1);
    // Five metres past the window's right edge: with an edge at 1000 and 32 units per metre, x is
    // 1160. The entity therefore starts out of sight.
    entity->setPositionX(GameLayer::ActionWindow().getMaxX() + BEYOND_WINDOW_METERS * getPTMRatio());
    entity->setPositionY(entity->getRandomSpawnPositionY());
}

void GameStateTutorialRun::removeAllEntitiesWithType(AEClassification::Type type, ActionEntity::EraseContext context) {
    if (ActionEntityLayer* layer = entities()) layer->removeAllEntitiesWithType(type, context);
}

void GameStateTutorialRun::removeAllEntitiesOutsideActionWindow(AEClassification::Type type) {
    if (ActionEntityLayer* layer = entities()) layer->removeAllEntitiesOutsideActionWindow(type);
}

}  // namespace morvane

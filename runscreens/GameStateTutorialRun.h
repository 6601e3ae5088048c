#pragma once
#include "engine/base/RefPtr.h"
#include "runscreens/TutorialRun.h"

namespace morvane {

class ActionEntityLayer;
class GameState;

// The part of the in-run tutorials' view that the run state answers: its records, its mission's
// count, the metres run and its entity layer. The run scene derives its view from this and adds the
// hero, the display and the scene.
class GameStateTutorialRun : public TutorialRun {
public:
    static constexpr float BEYOND_WINDOW_METERS = 5.0f;

    explicit GameStateTutorialRun(GameState* state);

    int countCollected(AEClassification::Type type) override;
    int countKills() override;
    int getMissionProgress() override;
    float getDistance() override;
    int countCollectibles(AEClassification::Type type) override;
    void spawnBeyondWindow(AEClassification::Type type) override;
    void removeAllEntitiesWithType(AEClassification::Type type, ActionEntity::EraseContext context) override;
    void removeAllEntitiesOutsideActionWindow(AEClassification::Type type) override;

    GameState* getGameState() const { return _state.get(); }

private:
    ActionEntityLayer* entities() const;

    engine::WeakRef<GameState> _state;
};

}  // namespace morvane

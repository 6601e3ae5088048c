#pragma once
#include <vector>

#include "data/Card.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Layer.h"
#include "run/GameStateObserver.h"
#include "run/HeldEntities.h"
#include "run/LevelLoader.h"
#include "run/LifeProtocol.h"
#include "stages/Ground.h"
#include "ui/ShadowLayer.h"

namespace morvane {

class ActionEntity;
class ActionEntityLayer;
class Character;
class Enemy;
class FXLayer;
class GameLayer;
class ParallaxLayer;

// The simulation layer of a run inside the world layer: the hero, the ground, the shadows, the
// container of every entity and the two effect layers behind and in front of it. It hands the run's
// touches to the touch controls, and once per simulation step updates every entity, erases those
// that left the alive window, runs the collision passes in their fixed order and spawns by distance.
// It plays the run's intro and answers the ground height under any x.
class ActionLayer : public engine::Layer, public GameStateObserver {
public:
    enum Child : int { GROUND = 0, SHADOWS = 1, BACK_FX = 2, ENTITIES = 3, FRONT_FX = 4 };
    // The hero's z in the entity layer.
    static constexpr int CHARACTER_Z = 1;
    // Seconds after the draw-weapon animation starts before the weapon counts as drawn.
    static constexpr float WEAPON_DRAWN_DELAY = 0.75f;
    // The gap scan and the spawn point in the tutorial level (metres ahead of the action window).
    static constexpr float TUTORIAL_SPAWN_AHEAD = 5.0f;
    static constexpr float HIT_STOP_TIME = 0.05f;
    static constexpr float HIT_STOP_SCALE = 0.01f;

    static ActionLayer* create();
    bool init() override;
    ~ActionLayer() override;

    // Simulation
    // One step: controls, entities, alive window, collision passes, spawns.
    void update(float dt) override;
    // Only every entity's own step: a layer outside the world whose contacts its owner makes.
    void stepEntities(float dt);
    // The world moved by `translation` this step: the ground by it, entities and effects by it times
    // the ground's ratio.
    void updateWithTraslation(const engine::Vec2& translation);
    void spawn();
    // The first ground piece holding x answers; with none, the no-ground answer.
    Ground::HeightInfo getGroundHeightForX(float x) const;
    void setCharacterSpawnPosition();
    // The ground layer of the run, in place of the one laid at init.
    void setGroundLayer(ParallaxLayer* ground);
    // The hero, in place of the one made at init, joins the entities and stands at its anchor.
    void addCharacter(Character* hero);
    void gameHasStarted();
    // Outside the running and ending phases only the hero and the shadows move.
    bool hasAutoupdateShadows() const;

    // Hit effects
    void addSlashFX(const engine::Vec2& point);
    void hitIllumination();
    void characterHitEnemy(LifeProtocol::HPDrain drain, ActionEntity* enemy);
    void characterShotHitEnemy(LifeProtocol::HPDrain drain, ActionEntity* enemy);
    void characterShotKillEnemy(LifeProtocol::HPDrain drain, ActionEntity* enemy);
    // False when the shot was an enemy bomb, which plays the warp hit instead of a slash.
    bool characterHitEnemyShot(LifeProtocol::HPDrain drain, ActionEntity* shot);
    void warpCircleAndZoom(const engine::Vec2& point);
    // The hero came down on the training dummy: a blow of its whole HP, from the hero, with its slash.
    void jumpedOverDummy(ActionEntity* dummy);

    // Touches: began and ended reach the controls only while running; moves always do.
    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void touchCancelled(engine::Touch* touch, engine::Event* event);

    GameLayer* getGameLayer() const;
    Character* getCharacter() const { return _character.get(); }
    ParallaxLayer* getGroundLayer() const { return _groundLayer.get(); }
    ActionEntityLayer* getEntityLayer() const { return _entityLayer.get(); }
    FXLayer* getBackFXLayer() const { return _backFXLayer.get(); }
    FXLayer* getFrontFXLayer() const { return _frontFXLayer.get(); }
    ShadowLayer* getShadowLayer() const { return _shadowLayer.get(); }
    float getGroundRatio() const { return groundRatio; }

private:
    void onPhaseChanged(int oldPhase, int newPhase);
    void releaseTouches();
    void startIntro();
    void startGroundIntro();
    void startFlyingIntro();
    void onWeaponDrawn();
    // The hero's life and stamina into the run state, then the "go" banner.
    void copyLifeAndStamina();
    void checkAliveWindow();
    void runCollisionPasses();
    void collectPass();
    void vesselPass();
    void strikeEnemiesPass();
    void strikeOthersPass();
    void characterShotsPass();
    void strikeEnemyShotsPass();
    void enemyContactPass();
    void enemyAreasPass();
    void enemyShotsPass();
    void obstaclesPass();
    void contactWithEnemy(ActionEntity* enemy);
    // Brings the records of a pass skipped this step up to date.
    void dropContacts(const std::vector<ActionEntity*>& entities, ActionEntity* other);
    bool isFlyingLevel() const;
    void spawnOrder(int type, bool randomPlacement, int lane, float fraction, float x);
    // Visits every entity of the layer as it stood at the call, each retained until the walk ends
    // (a step may add or erase entities), in storage kept from step to step.
    template <typename Visit>
    void forEachEntityHeld(Visit&& visit);

    engine::WeakRef<Character> _character;
    engine::WeakRef<ParallaxLayer> _groundLayer;
    engine::WeakRef<ActionEntityLayer> _entityLayer;
    engine::WeakRef<FXLayer> _backFXLayer;
    engine::WeakRef<FXLayer> _frontFXLayer;
    engine::WeakRef<ShadowLayer> _shadowLayer;
    float groundRatio = 0.0f;
    LevelLoader::Info levelInfo;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    HeldEntities _holds;
};

}  // namespace morvane

/*
 * Advances a run step by step: moves the entities, turns their contacts into damage and effects,
 * and places new entities ahead. Each step feeds the controls first; outside the running and
 * ending phases the hero alone is then updated. The collision passes work on held copies of the
 * entity layer's lists, ask the shared collision checker whether a contact has just begun, and
 * hand the drain result to the effect methods for combo, hit stop, shake and flash. Phase changes
 * start the ground or flying intro, whose delayed callbacks set the phase to running. init must
 * succeed first, since it fills the weak references used throughout.
 */
#include "run/ActionLayer.h"

#include <algorithm>
#include <cmath>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "app/ScreenMetrics.h"
#include "app/Utilities.h"
#include "app/UtilitiesColor.h"
#include "characters/BirdMorph.h"
#include "characters/Character.h"
#include "characters/CharacterState.h"
#include "characters/CharacterStateFlying.h"
#include "data/DailyMissionData.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBomber.h"
#include "enemies/Obstacle.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "run/ActionEntityLayer.h"
#include "run/CollisionChecker.h"
#include "run/ControlManager.h"
#include "run/DamageArea.h"
#include "run/FXLayer.h"
#include "run/GUILayer.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/WarpHit.h"
#include "runscreens/TutorialManager.h"
#include "stages/GroundGenerator.h"
#include "stages/ParallaxLayer.h"
#include "stages/StageLoader.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

using Entities = engine::RefVector<ActionEntity*>;

// These type numbers are compared with getType() and with the types in the spawn orders, so they
// have to agree with the values the entities report.
constexpr AEClassification::Type POWER_BIG = 52;
constexpr AEClassification::Type VESSEL = 63;
constexpr AEClassification::Type POISON_VESSEL = 64;
constexpr AEClassification::Type ENEMY_BOMB = 38;
constexpr float STOMP_FACTOR = 0.5f;
constexpr float STOMP_POWER_FACTOR = 3.0f;
constexpr float STOMP_BOUNCE = 0.5f;
constexpr float SLASH_SCALE = 1.5f;
// Equal to HIT_STOP_TIME times HIT_STOP_SCALE: 0.05 * 0.01 = 0.0005. SHAKE_TIME has the same
// value, so a change to the hit stop calls for a look at both.
constexpr float ILLUMINATION_TIME = 0.0005f;
constexpr uint8_t ILLUMINATION_OPACITY = 20;
constexpr float SHAKE_TIME = 0.0005f;
constexpr float SHAKE_HEIGHT_FACTOR = 0.05f;
constexpr int SHAKES = 3;
constexpr float GREAT_LABEL_DELAY = 0.5f;
constexpr float FLYING_INTRO_DELAY = 0.5f;
const char* const SLASH_FRAME = "cfx_hit.png";
const char* const SLASH_ANIMATION = "animation_characters_hit";
const char* const SOUND_DRAW_WEAPON = "sfx_draw_weapon.ogg";
const char* const SOUND_DRAW_WEAPON_SHINE = "sfx_draw_weapon_shine.ogg";

// The three slash sounds of each material; none for the materials without a sound.
const std::vector<std::string>& slashSounds(CollisionNode::Material material) {
    // The lists are built on the first call and live until the program ends, so a caller may keep
    // the returned reference. contactWithEnemy tests for the empty list before it asks for a
    // random sound.
    static const std::vector<std::string> none;
    static const std::vector<std::string> flesh = {"sfx_slash_flesh_01.ogg", "sfx_slash_flesh_02.ogg",
                                                   "sfx_slash_flesh_03.ogg"};
    static const std::vector<std::string> metal = {"sfx_slash_metal_01.ogg", "sfx_slash_metal_02.ogg",
                                                   "sfx_slash_metal_03.ogg"};
    static const std::vector<std::string> wood = {"sfx_slash_wood_01.ogg", "sfx_slash_wood_02.ogg",
                                                  "sfx_slash_wood_03.ogg"};
    switch (material) {
        case CollisionNode::FLESH:
            return flesh;
        case CollisionNode::METAL:
            return metal;
        case CollisionNode::WOOD:
            return wood;
        default:
            return none;
    }
}

// A contact counts in the step in which the checker reports it as begun; any other state gives
// false, so a lasting overlap is not a new hit. Keep the argument order of each pair: dropContacts
// also passes the listed entity first and the hero second.
bool begun(ActionEntity* a, ActionEntity* b) {
    return CollisionChecker::getInstance()->checkCollision(a, b).state == CollisionChecker::BEGAN;
}

engine::Animation* animationNamed(const std::string& name) {
    return engine::AnimationCache::getInstance()->getAnimation(name);
}

// A sprite that plays the animation once and then removes itself; null when the frame is missing.
engine::Sprite* playOnce(const std::string& frame, const std::string& animation) {
    // The caller still has to place the sprite and add it to a parent.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    if (engine::Animation* frames = animationNamed(animation)) {
        sprite->runAction(engine::Sequence::create(engine::Animate::create(frames), engine::RemoveSelf::create()));
    } else {
        // With no animation under that name the sprite still removes itself, so it does not stay
        // behind in the effect layer.
        sprite->runAction(engine::RemoveSelf::create());
    }
    return sprite;
}

// The scene is searched for on each call rather than kept, and the callers test the result for
// null.
GameScene* scene() { return GameScene::searchGameScene(); }

}  // namespace

ActionLayer* ActionLayer::create() { return engine::createAutoreleased<ActionLayer>(); }

bool ActionLayer::init() {
    if (!Layer::init()) return false;
    // Without a scene or a run state the stage name stays empty, and the ground is still asked for
    // with that name.
    const GameState* state = scene() ? scene()->getGameState() : nullptr;
    const std::string stage = state ? state->getStage() : std::string();
    const StageLoader* stages = StageLoader::getInstance();
    groundRatio = stages->getGroundParallaxRatioWithStage(stage);
    ParallaxLayer* ground =
        ParallaxLayer::createWithGround(true, {{stages->getGroundParallaxIndexRatioWithStage(stage), groundRatio}});
    ActionEntityLayer* entities = ActionEntityLayer::create();
    FXLayer* back = FXLayer::create();
    FXLayer* front = FXLayer::create();
    ShadowLayer* shadows = ShadowLayer::create();
    // The check comes before the first addChild, so a piece that could not be made fails init with
    // no child attached and no listener or observer registered.
    if (!ground || !entities || !back || !front || !shadows) return false;
    ground->setRefSize(getRefSize());
    addChild(ground, GROUND, GROUND);
    addChild(entities, ENTITIES, ENTITIES);
    _groundLayer = ground;
    _entityLayer = entities;

    const NavigationManager* navigation = NavigationManager::getInstance();
    // Stored by value, so the flying flag stays as read here for the layer's whole life. It has to
    // be filled before the hero is made, because the hero's visibility depends on it.
    levelInfo =
        LevelLoader::getInstance()->getLevelInfoWithLevel(navigation->mode, navigation->worldId, navigation->levelId);
    // The cast gives null when the card's type does not produce a Character. The layer then goes
    // on without a hero, which is why the methods below test _character before using it.
    auto* hero = dynamic_cast<Character*>(
        ActionEntity::createWithType(AEClassification::getTypeFromCardId(navigation->getCharacterBasedOnMode())));
    if (hero) {
        entities->addEntity(hero, CHARACTER_Z, -1);
        // In a flying level the hero starts hidden; startFlyingIntro later hands it to
        // BirdMorph::flyIn.
        if (levelInfo.flying) hero->setVisible(false);
        _character = hero;
    }

    addChild(back, BACK_FX, BACK_FX);
    addChild(front, FRONT_FX, FRONT_FX);
    addChild(shadows, SHADOWS, SHADOWS);
    _backFXLayer = back;
    _frontFXLayer = front;
    _shadowLayer = shadows;
    // The shadows lie on the ground this layer answers for.
    engine::WeakRef<ActionLayer> self(this);
    shadows->setGroundHeight([self](float x) {
        // The callback holds the layer weakly: the shadows are its child, so a strong reference
        // would let the two keep each other alive. Once the layer is gone the answer is height 0.
        const ActionLayer* layer = self.get();
        return layer ? layer->getGroundHeightForX(x).height : 0.0f;
    });

    touchListener = engine::EventListenerTouchOneByOne::create();
    // Together with touchBegan returning true, this keeps a touch that reaches the layer from
    // listeners of lower priority.
    touchListener->setSwallowTouches(true);
    // The callbacks capture a bare this, so the listener must not outlive the layer in the
    // dispatcher; the destructor removes it.
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return touchBegan(touch, event);
    };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { touchMoved(touch, event); };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { touchEnded(touch, event); };
    touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        touchCancelled(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(),
                                                                                                  this);

    GameScene::addObserver(this, false);
    // Fingers recorded before this layer existed must not steer the new run.
    ControlManager::getInstance()->clearTouches();
    // The phase slot is what sets off the intro and, on a pause, the release of the touches.
    setSlot(PHASE, IntChange([this](int oldPhase, int newPhase) { onPhaseChanged(oldPhase, newPhase); }));
    return true;
}

ActionLayer::~ActionLayer() {
    GameScene::removeObserver(this);
    if (touchListener) {
        // The director is peeked at and tested for null, so a layer destroyed when there is none
        // skips the removal.
        if (engine::Director* director = engine::Director::peekInstance())
            director->getEventDispatcher()->removeEventListener(touchListener.get());
    }
}

// Null when the layer has no parent or its parent is of another type; the effect methods fall back
// to what they can do without the world.
GameLayer* ActionLayer::getGameLayer() const { return dynamic_cast<GameLayer*>(getParent()); }

bool ActionLayer::isFlyingLevel() const { return levelInfo.flying; }

// Simulation

bool ActionLayer::hasAutoupdateShadows() const {
    const GameState* state = getGameState();
    // A missing run state counts as BEFORE_START, so the answer is then true and update moves the
    // hero alone.
    const GameStatePhase phase = state ? state->getPhase() : BEFORE_START;
    return phase != RUNNING && phase != ENDING;
}

// The order matters: controls act before the entities move, contacts are tested at the new
// positions, and spawning comes last, so a new entity gets its first stepEntities update in the
// next step.
void ActionLayer::update(float dt) {
    ControlManager::getInstance()->update(dt);
    if (hasAutoupdateShadows()) {
        // While the run is on, the hero is stepped as one of the entity layer's entities. This
        // separate update belongs to the other phases, and the return below keeps it from being
        // stepped twice.
        if (Character* hero = _character.get()) hero->update(dt);
        return;
    }
    stepEntities(dt);
    checkAliveWindow();
    runCollisionPasses();
    spawn();
}

template <typename Visit>
void ActionLayer::forEachEntityHeld(Visit&& visit) {
    const HeldEntities::Hold all = _holds.hold(_entityLayer->getEntities());
    for (ActionEntity* entity : all) visit(entity);
}

void ActionLayer::stepEntities(float dt) {
    forEachEntityHeld([dt](ActionEntity* entity) {
        // The walk goes over a copy taken beforehand, so an entity erased by an earlier one's
        // update still turns up here and has to be skipped.
        if (!entity->isErased) entity->update(dt);
    });
}

// An entity is erased for being outside only after it has been inside once. One spawned ahead of
// the window is left alone, gets its mark on scrolling in, and is erased when it leaves. The hero
// and entities with the flag switched off are exempt.
void ActionLayer::checkAliveWindow() {
    const engine::Rect alive = GameLayer::AliveWindow();
    forEachEntityHeld([this, &alive](ActionEntity* entity) {
        if (entity == _character.get() || entity->isErased || !entity->aliveWindowFlagEnabled) return;
        if (alive.containsPoint(entity->getPosition())) {
            entity->setHasEnteredAliveWindow(true);
        } else if (entity->hasEnteredAliveWindow) {
            entity->erase(ActionEntity::LEFT_ALIVE_WINDOW);
        }
    });
}

void ActionLayer::updateWithTraslation(const engine::Vec2& translation) {
    _groundLayer->updateWithTraslation(translation);
    // The ground got its ratio when it was created, so it takes the raw translation, while
    // entities and effects are scaled here to keep pace with it. With a ratio of 0.5, a world step
    // of (-10, 0) moves them by (-5, 0).
    const engine::Vec2 scaled = translation * groundRatio;
    _entityLayer->updateWithTraslation(scaled);
    _frontFXLayer->updateWithTraslation(scaled);
    _backFXLayer->updateWithTraslation(scaled);
}

Ground::HeightInfo ActionLayer::getGroundHeightForX(float x) const {
    const ParallaxLayer* ground = _groundLayer.get();
    return ground ? ground->getGroundHeightForX(x) : Ground::noGroundAt(x);
}

// The old ground leaves before the new one takes its place under the same tag. Null leaves the
// layer without ground, and getGroundHeightForX then gives the no-ground answer. groundRatio keeps
// the value from init, so entities go on scrolling at that ratio.
void ActionLayer::setGroundLayer(ParallaxLayer* ground) {
    if (ParallaxLayer* old = _groundLayer.get()) old->removeFromParent();
    _groundLayer = ground;
    if (ground) addChild(ground, GROUND, GROUND);
}

// Null is ignored and the present hero stays. Otherwise the old one is taken out before the new
// one joins, so _character and the entity layer do not end up with two heroes.
void ActionLayer::addCharacter(Character* hero) {
    if (!hero) return;
    if (Character* old = _character.get()) old->removeFromParent();
    _entityLayer->addEntity(hero, CHARACTER_Z, -1);
    _character = hero;
    hero->setPosition(hero->getSpawnPosition());
}

void ActionLayer::setCharacterSpawnPosition() {
    Character* hero = _character.get();
    if (!hero) return;
    // The anchor gives x alone; y is worked out for lane 0 at height fraction 0, through the same
    // method that places spawned entities. addCharacter, by contrast, takes both from the anchor.
    hero->setPosition(hero->getSpawnPosition().x, hero->getSpawnPositionY(0, 0.0f));
}

void ActionLayer::gameHasStarted() {
    if (Character* hero = _character.get()) hero->startRun();
}

// Collision passes

void ActionLayer::dropContacts(const std::vector<ActionEntity*>& entities, ActionEntity* other) {
    if (!other) return;
    for (ActionEntity* entity : entities) CollisionChecker::getInstance()->dropEndedContact(entity, other);
}

// The hero's blows come before those against it, so when both fall in one step the hero's are
// settled first; likewise enemy shots can be struck down before enemyShotsPass tests them on the
// hero. Each pass fetches its lists anew and so sees what earlier passes changed in them.
void ActionLayer::runCollisionPasses() {
    collectPass();
    vesselPass();
    strikeEnemiesPass();
    strikeOthersPass();
    characterShotsPass();
    strikeEnemyShotsPass();
    enemyContactPass();
    enemyAreasPass();
    enemyShotsPass();
    obstaclesPass();
}

void ActionLayer::collectPass() {
    Character* hero = _character.get();
    if (!hero) return;
    const HeldEntities::Hold collectibles = _holds.hold(_entityLayer->getCollectibles());
    // A hero out of HP picks nothing up, but its contact records are still kept current.
    if (hero->isOutOfHP) return dropContacts(collectibles.list(), hero);
    for (ActionEntity* collectible : collectibles) {
        // Collecting is a blow of the item's whole HP dealt in the hero's name; what the pickup
        // gives is left to the collectible.
        if (begun(collectible, hero)) collectible->drainHP(collectible->maxHP(), false, hero->getType());
    }
}

void ActionLayer::vesselPass() {
    Character* hero = _character.get();
    if (!hero) return;
    // The hold starts empty and takes just the two vessel types. Gathering them first keeps the
    // walk independent of changes the drains may make to the layer's list.
    HeldEntities::Hold vessels = _holds.hold();
    for (ActionEntity* other : _entityLayer->getOthers()) {
        if (other->getType() == VESSEL || other->getType() == POISON_VESSEL) vessels.add(other);
    }
    // Running into a vessel breaks it only while the hero is BIG. In any power, vessels are still
    // among the others that strikeOthersPass hits with damage areas.
    if (hero->getPower() != Character::BIG) return dropContacts(vessels.list(), hero);
    for (ActionEntity* vessel : vessels) {
        if (begun(vessel, hero)) vessel->drainHP(vessel->maxHP(), false, hero->getType());
    }
}

void ActionLayer::strikeEnemiesPass() {
    Character* hero = _character.get();
    const HeldEntities::Hold areas = _holds.hold(_entityLayer->getCharacterDamageAreas());
    for (ActionEntity* entry : areas) {
        auto* area = static_cast<DamageArea*>(entry);
        // Enemies are taken in order of distance from the area's reference point, so when several
        // are touched in one step the nearest is struck first.
        for (ActionEntity* enemy : _holds.holdNearestFirst(_entityLayer->getEnemies(), area->getRefPoint())) {
            if (!begun(enemy, area)) continue;
            // Set before the damage, because the enemy may die inside damageEntity and its last
            // hit must already be marked as not a jump.
            if (auto* foe = dynamic_cast<Enemy*>(enemy)) foe->setLastHitByJumping(false);
            // The critical factor is rolled separately for each enemy touched, so one swing can be
            // critical on one and plain on another. Without a hero the factor is 1.
            const LifeProtocol::HPDrain drain = area->damageEntity(enemy, hero ? hero->rollCritic() : 1.0f);
            if (!drain.hit) continue;
            addSlashFX(enemy->getRefPoint());
            characterHitEnemy(drain, enemy);
        }
    }
}

void ActionLayer::strikeOthersPass() {
    const HeldEntities::Hold areas = _holds.hold(_entityLayer->getCharacterDamageAreas());
    for (ActionEntity* entry : areas) {
        auto* area = static_cast<DamageArea*>(entry);
        for (ActionEntity* other : _holds.holdNearestFirst(_entityLayer->getOthers(), area->getRefPoint())) {
            if (!begun(other, area)) continue;
            // Other entities take the plain factor 1 and show a slash, with no critical roll,
            // combo or hit stop.
            if (area->damageEntity(other, 1.0f).hit) addSlashFX(other->getRefPoint());
        }
    }
}

void ActionLayer::characterShotsPass() {
    const HeldEntities::Hold shots = _holds.hold(_entityLayer->getCharacterShots());
    const HeldEntities::Hold enemies = _holds.hold(_entityLayer->getEnemies());
    for (ActionEntity* shot : shots) {
        for (ActionEntity* enemy : enemies) {
            if (!begun(shot, enemy)) continue;
            const LifeProtocol::HPDrain drain = enemy->drainHP(shot->getDamage(), false, shot->getType());
            // A shot that does no harm is not used up: it is neither erased nor counted for the
            // combo.
            if (!drain.hit) continue;
            characterShotHitEnemy(drain, enemy);
            shot->erase(ActionEntity::HIT_TARGET);
            // A shot that merely wounds raises the combo and is erased; the slash, hit stop and
            // shake are kept for the killing shot.
            if (!drain.killed) continue;
            addSlashFX(enemy->getRefPoint());
            characterShotKillEnemy(drain, enemy);
        }
    }
}

void ActionLayer::strikeEnemyShotsPass() {
    const HeldEntities::Hold areas = _holds.hold(_entityLayer->getCharacterDamageAreas());
    const HeldEntities::Hold shots = _holds.hold(_entityLayer->getEnemyShots());
    for (ActionEntity* entry : areas) {
        auto* area = static_cast<DamageArea*>(entry);
        for (ActionEntity* shot : shots) {
            if (!begun(shot, area)) continue;
            const LifeProtocol::HPDrain drain = area->damageEntity(shot, 1.0f);
            // A struck bomb makes characterHitEnemyShot return false after playing its own warp
            // effect, so no slash is drawn over it.
            if (drain.hit && characterHitEnemyShot(drain, shot)) addSlashFX(shot->getRefPoint());
        }
    }
}

void ActionLayer::enemyContactPass() {
    Character* hero = _character.get();
    if (!hero) return;
    const HeldEntities::Hold enemies = _holds.hold(_entityLayer->getEnemies());
    // A sliding hero passes enemies without contact, and can neither stomp them nor set off a
    // bomber.
    if (hero->getStateType() == CharacterState::SLIDING) return dropContacts(enemies.list(), hero);
    for (ActionEntity* enemy : enemies) {
        if (begun(enemy, hero)) contactWithEnemy(enemy);
    }
}

// Called with a hero present, as enemyContactPass has checked. A stomp needs the hero's lowest
// point at or above the enemy's centre: with centre y 100 and radius 30 that point is 70, so an
// enemy centred at 60 is stomped and one at 75 is touched from the side. A bird hero never stomps.
void ActionLayer::contactWithEnemy(ActionEntity* enemy) {
    Character* hero = _character.get();
    const engine::Vec2 heroCentre = hero->getWorldCollisionCenter();
    const bool stomp =
        !hero->getIsBird() && heroCentre.y - hero->getCollisionRadius() >= enemy->getWorldCollisionCenter().y;
    if (!stomp) {
        // Only a bomber acts on a side touch: it blows itself up.
        if (auto* bomber = dynamic_cast<EnemyBomber*>(enemy)) bomber->suicide();
        return;
    }
    auto* foe = dynamic_cast<Enemy*>(enemy);
    // Marked before the drain, so that an enemy killed by this very blow already carries the jump
    // as its last hit.
    if (foe) foe->setLastHitByJumping(true);
    const float factor = hero->getPower() == Character::BIG ? STOMP_POWER_FACTOR : 1.0f;
    // The fraction is cut off by the cast. With hero damage 15 a normal stomp deals 1 * 15 * 0.5 =
    // 7.5, so 7, and a BIG one 3 * 15 * 0.5 = 22.5, so 22.
    const int damage = static_cast<int>(factor * static_cast<float>(hero->getDamage()) * STOMP_FACTOR);
    const LifeProtocol::HPDrain drain = enemy->drainHP(damage, false, hero->getType());
    // Without a hit there is no bounce, sound or combo, and the hero keeps its own motion.
    if (!drain.hit) return;
    hero->bounce(STOMP_BOUNCE);
    const std::vector<std::string>& sounds = slashSounds(enemy->getMaterial());
    if (!sounds.empty()) AudioManager::getInstance()->playSFXRandom(sounds, false, nullptr);
    addSlashFX(enemy->getRefPoint());
    characterHitEnemy(drain, enemy);
}

void ActionLayer::enemyAreasPass() {
    Character* hero = _character.get();
    if (!hero) return;
    const HeldEntities::Hold areas = _holds.hold(_entityLayer->getEnemyDamageAreas());
    // Sliding also carries the hero under enemy damage areas, as it does past enemies and their
    // shots.
    if (hero->getStateType() == CharacterState::SLIDING) return dropContacts(areas.list(), hero);
    for (ActionEntity* area : areas) {
        if (begun(area, hero)) static_cast<DamageArea*>(area)->damageEntity(hero, 1.0f);
    }
}

void ActionLayer::enemyShotsPass() {
    Character* hero = _character.get();
    if (!hero) return;
    const HeldEntities::Hold shots = _holds.hold(_entityLayer->getEnemyShots());
    if (hero->getStateType() == CharacterState::SLIDING) return dropContacts(shots.list(), hero);
    for (ActionEntity* shot : shots) {
        if (!begun(shot, hero)) continue;
        // Read before the blow and reported as is, so the run state records the shot's own damage
        // and not the HP the hero lost.
        const int damage = shot->getDamage();
        // A shot the hero shrugs off is neither reported nor erased, and flies on.
        if (!hero->drainHP(damage, false, shot->getType()).hit) continue;
        if (GameState* state = getGameState()) state->playerGotHitByShot(damage);
        shot->erase(ActionEntity::HIT_TARGET);
    }
}

void ActionLayer::obstaclesPass() {
    Character* hero = _character.get();
    if (!hero) return;
    const HeldEntities::Hold obstacles = _holds.hold(_entityLayer->getObstacles());
    for (ActionEntity* entity : obstacles) {
        auto* obstacle = dynamic_cast<Obstacle*>(entity);
        if (!obstacle || !begun(obstacle, hero)) continue;
        // Sliding gives no cover here. The damage depends on the hero, and it is dealt before the
        // obstacle is broken; the obstacle then breaks whether or not the hero was hurt.
        hero->drainHP(obstacle->getDamage(hero), false, obstacle->getType());
        obstacle->drainHP(obstacle->maxHP(), false, hero->getType());
    }
}

// Spawning

void ActionLayer::spawn() {
    GameState* state = getGameState();
    if (!state) return;
    // Ordinary levels spawn at the right edge of the spawn window. The tutorial counts 5 metres
    // from the action window instead: at 32 units per metre, 160 units beyond its right edge.
    float x0 = GameLayer::SpawnWindow().getMaxX();
    // The tutorial level brings everything in closer, in sight sooner; keyed on the level, so that
    // no later run keeps the rule once its tutorial is over.
    if (state->getLevelInfo().mode == LevelLoader::Info::TUTORIAL_MODE)
        x0 = GameLayer::ActionWindow().getMaxX() + TUTORIAL_SPAWN_AHEAD * getPTMRatio();
    // The gap is looked for at the same x where the entities will appear, and the answer goes to
    // the run state, which picks the orders. Flying levels skip the scan.
    const bool gapNear = !isFlyingLevel() && _groundLayer->hasGapNear(x0);
    for (const GameState::EntitySpawn& order : state->nextEntities(gapNear)) {
        if (order.type == AEClassification::NONE) continue;
        spawnOrder(order.type, order.randomPlacement, order.lane, order.heightFactor, x0);
    }
}

void ActionLayer::spawnOrder(int type, bool randomPlacement, int lane, float fraction, float x) {
    ActionEntity* entity = ActionEntity::createWithType(type);
    if (!entity) return;
    Character* hero = _character.get();
    // At most one of this power is on stage, and none comes while the hero's power is other than
    // NORMAL. The test precedes addEntity, so the new entity does not count itself; it is simply
    // not added.
    if (type == POWER_BIG &&
        (_entityLayer->countEntitiesWithType(POWER_BIG) > 0 || (hero && hero->getPower() != Character::NORMAL)))
        return;
    // x, membership in the layer and the stage are settled before the height is asked for, since
    // the height methods are not given x and can rely just on what the entity already knows.
    entity->setPositionX(x);
    _entityLayer->addEntity(entity, 0, -1);
    const GameState* state = getGameState();
    entity->onStage(state ? state->getStage() : std::string());
    float y;
    if (isFlyingLevel() && hero) {
        const std::vector<float>& lanes = hero->getFlightLanes();
        // The last lane is left out of random placement while the tutorial runs: with 5 lanes the
        // highest index is 5 - 1 = 4 normally and 5 - 2 = 3 in the tutorial. Orders with a fixed
        // lane are not limited.
        const int last = static_cast<int>(lanes.size()) - (TutorialManager::getInstance()->running ? 2 : 1);
        const int index = randomPlacement ? engine::random::uniformInt(0, last) : lane;
        y = entity->getFlightSpawnPositionY(lanes, index);
    } else if (randomPlacement) {
        // On the ground a random order draws both the lane, from 0 to 4, and the height fraction,
        // ignoring those it carries. A flying level without a hero ends up in these ground
        // branches too, as the lanes come from the hero.
        const int randomLane = engine::random::uniformInt(0, 4);
        y = entity->getSpawnPositionY(randomLane, static_cast<float>(engine::random::rand48().nextUnit()));
    } else {
        y = entity->getSpawnPositionY(lane, fraction);
    }
    entity->setPositionY(y);
}

// Hit effects

void ActionLayer::addSlashFX(const engine::Vec2& point) {
    engine::Sprite* slash = playOnce(SLASH_FRAME, SLASH_ANIMATION);
    if (!slash) return;
    Utilities::Color::nodeColorShift(slash, NavigationManager::getInstance()->getCharacterBasedOnMode());
    slash->setPosition(point);
    slash->setScale(SLASH_SCALE);
    // A random turn keeps repeated slashes from looking alike; a draw of 0.25 gives 90 degrees.
    slash->setRotation(static_cast<float>(engine::random::rand48().nextUnit() * 360.0));
    _frontFXLayer->addNonUpdatableChild(slash);
}

void ActionLayer::hitIllumination() {
    GameLayer* world = getGameLayer();
    // Two ways to flash: on low performance, or without a world layer, a faint additive white
    // sheet is laid over the scene; otherwise the world's own brightness is raised and then set
    // back to 0.
    if (GraphicsManager::getInstance()->getPerformance() == GraphicsManager::LOW || !world) {
        GameScene* run = scene();
        if (!run) return;
        engine::LayerColor* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
        flash->setOpacity(ILLUMINATION_OPACITY);
        flash->setBlendFunc(engine::BlendFunc::ADDITIVE);
        flash->runAction(
            engine::Sequence::create(engine::DelayTime::create(ILLUMINATION_TIME), engine::RemoveSelf::create()));
        run->getOverlayLayer()->addChild(flash);
        return;
    }
    world->setBright(1.0f);
    // The timer runs on this layer and not on the world, so the world is held weakly and tested
    // when the time is up.
    engine::WeakRef<GameLayer> weak(world);
    runAction(engine::Sequence::create(engine::DelayTime::create(ILLUMINATION_TIME), engine::CallFunc::create([weak] {
                                           if (GameLayer* layer = weak.get()) layer->setBright(0.0f);
                                       })));
}

void ActionLayer::characterHitEnemy(LifeProtocol::HPDrain drain, ActionEntity* enemy) {
    GameState* state = getGameState();
    if (drain.valid && state) state->boostCombo();
    if (drain.critical) DailyMissionData::getInstance()->sendDailyMissionEvent(false, DailyMission::DO_CRITICALS, 1);
    // Reached on every such blow, lethal or not: melee hits and stomps get the full hit stop,
    // shake and shock wave, while shots get them only on a kill.
    characterShotKillEnemy(drain, enemy);
}

void ActionLayer::characterShotKillEnemy(LifeProtocol::HPDrain drain, ActionEntity* enemy) {
    if (GameScene* run = scene()) run->setWarpTime(HIT_STOP_TIME, HIT_STOP_SCALE, false, nullptr);
    const float height = engine::Director::getInstance()->getWinSize().height;
    GameLayer* world = getGameLayer();
    if (!world) return hitIllumination();
    // The swing is vertical and scales with the window: at a height of 640 it is 640 * 0.05 = 32.
    world->runAction(Shake::create(SHAKE_TIME, engine::Vec2(0.0f, height * SHAKE_HEIGHT_FACTOR), SHAKES));
    const engine::Size size = getContentSize();
    const engine::Vec2 reference = enemy->getRefPoint();
    // The shock wave takes its centre as a share of the layer's size: a point (240, 160) in a
    // layer of 480 by 320 becomes (0.5, 0.5).
    const engine::Vec2 point(reference.x / size.width, reference.y / size.height);
    if (drain.critical) {
        world->setShockWave(point, 0.5f, 1.0f, 12.0f, 1.0f);
    } else {
        world->setShockWave(point, 0.25f, 1.0f, 48.0f, 0.15f);
    }
    hitIllumination();
}

void ActionLayer::characterShotHitEnemy(LifeProtocol::HPDrain drain, ActionEntity*) {
    GameState* state = getGameState();
    if (drain.valid && state) state->boostCombo();
}

bool ActionLayer::characterHitEnemyShot(LifeProtocol::HPDrain, ActionEntity* shot) {
    if (shot->getType() != ENEMY_BOMB) return true;
    warpCircleAndZoom(shot->getRefPoint());
    return false;
}

void ActionLayer::warpCircleAndZoom(const engine::Vec2& point) {
    GameScene* run = scene();
    if (!run) return;
    WarpHit::preload();
    // 1.5 at scale 0.01 amounts to 0.015, and the effects below are timed to fit in it: the shake
    // lasts 0.01, the zoom in 0.002, and the return starts at 0.005 and takes 0.002, ending at
    // 0.007. Change these numbers together.
    run->setWarpTime(1.5f, 0.01f, true, nullptr);
    const float height = engine::Director::getInstance()->getWinSize().height;
    if (GameLayer* world = getGameLayer())
        world->runAction(Shake::create(0.01f, engine::Vec2(0.0f, height * SHAKE_HEIGHT_FACTOR), 60));
    WarpHit::play(getFrontFXLayer(), point);
    run->setZoom(2.2f, point, 0.002f, nullptr);
    engine::WeakRef<GameScene> weak(run);
    run->runAction(engine::Sequence::create(engine::DelayTime::create(0.005f), engine::CallFunc::create([weak] {
                                                if (GameScene* current = weak.get())
                                                    current->setDefaultZoom(0.002f, nullptr);
                                            })));
    hitIllumination();
}

void ActionLayer::jumpedOverDummy(ActionEntity* dummy) {
    if (!dummy) return;
    Character* hero = _character.get();
    const LifeProtocol::HPDrain drain =
        dummy->drainHP(dummy->maxHP(), false, hero ? hero->getType() : AEClassification::NONE);
    if (!drain.hit) return;
    addSlashFX(dummy->getRefPoint());
    // Shares the path of a melee hit, so a jump over the dummy can raise the combo and brings the
    // hit stop and shake.
    characterHitEnemy(drain, dummy);
}

// Touches

bool ActionLayer::touchBegan(engine::Touch* touch, engine::Event*) {
    const GameState* state = getGameState();
    if (state && state->getPhase() == RUNNING) ControlManager::getInstance()->touchBegan(touch);
    // True in every phase: a one-by-one listener gets the moves and the end of a touch only if it
    // claimed the beginning. A finger put down in the intro can thus still send its moves to the
    // controls.
    return true;
}

void ActionLayer::touchMoved(engine::Touch* touch, engine::Event*) { ControlManager::getInstance()->touchMoved(touch); }

void ActionLayer::touchEnded(engine::Touch* touch, engine::Event*) {
    const GameState* state = getGameState();
    // An end outside the running phase is dropped; for a pause, releaseTouches has already cleared
    // the fingers.
    if (state && state->getPhase() == RUNNING) ControlManager::getInstance()->touchEnded(touch);
}

void ActionLayer::touchCancelled(engine::Touch* touch, engine::Event* event) { touchEnded(touch, event); }

// Intro

void ActionLayer::onPhaseChanged(int oldPhase, int newPhase) {
    if (newPhase == PAUSED) releaseTouches();
    // Only the first entry into the intro starts it; coming back to INTRO from a pause does not
    // play it again.
    if (oldPhase == BEFORE_START && newPhase == INTRO) startIntro();
}

// A finger lifted while paused never reaches the controls: forget every finger, and a flying hero
// stops speeding forward.
void ActionLayer::releaseTouches() {
    ControlManager::getInstance()->clearTouches();
    Character* hero = _character.get();
    auto* flying = hero ? dynamic_cast<CharacterStateFlying*>(hero->getCurrentState()) : nullptr;
    if (flying) flying->releaseTouches();
}

void ActionLayer::startIntro() {
    if (isFlyingLevel()) return startFlyingIntro();
    startGroundIntro();
}

void ActionLayer::copyLifeAndStamina() {
    GameState* state = getGameState();
    Character* hero = _character.get();
    if (!state || !hero) return;
    // The maxima go in before the current values, so the run state never holds this hero's life
    // beside an older limit. Without a state or a hero nothing is copied and the banner is not
    // shown.
    state->setMaxLife(hero->maxHP());
    state->setLife(hero->hp);
    state->setMaxStamina(hero->maxStamina());
    state->setStamina(hero->getStamina());
    runAction(engine::Sequence::create(engine::DelayTime::create(GREAT_LABEL_DELAY), engine::CallFunc::create([] {
                                           // The scene is looked up when the delay ends, not when
                                           // it starts, as the run may be gone by then.
                                           GameScene* run = scene();
                                           if (run && run->getGUILayer())
                                               run->getGUILayer()->addGreatLabel(GUILayer::GO);
                                       })));
}

void ActionLayer::startGroundIntro() {
    Character* hero = _character.get();
    if (!hero) return;
    engine::WeakRef<ActionLayer> weak(this);
    hero->runAction(
        engine::Sequence::create(engine::DelayTime::create(WEAPON_DRAWN_DELAY), engine::CallFunc::create([weak] {
                                     if (ActionLayer* layer = weak.get()) layer->onWeaponDrawn();
                                 })));
}

void ActionLayer::onWeaponDrawn() {
    AudioManager::getInstance()->playSFX(SOUND_DRAW_WEAPON, false, nullptr);
    AudioManager::getInstance()->playSFX(SOUND_DRAW_WEAPON_SHINE, false, nullptr);
    // Life and stamina must be in the run state before the phase turns to RUNNING below, so that
    // the first running step finds them filled.
    copyLifeAndStamina();
    // Without a draw-weapon animation left to wait for, the run starts at once (it would otherwise
    // never leave the intro).
    if (GameState* state = getGameState()) state->setState(RUNNING);
}

void ActionLayer::startFlyingIntro() {
    Character* hero = _character.get();
    if (!hero) return;
    engine::WeakRef<ActionLayer> weak(this);
    // flyIn calls back with the length of the morph, and the phase turns to RUNNING only after
    // that many seconds more. Both callbacks hold the layer weakly, since it may be torn down
    // during either wait.
    BirdMorph::flyIn(*hero, getContentSize().width, [weak](float morphSeconds) {
        ActionLayer* layer = weak.get();
        if (!layer) return;
        layer->runAction(
            engine::Sequence::create(engine::DelayTime::create(morphSeconds), engine::CallFunc::create([weak] {
                                         ActionLayer* current = weak.get();
                                         GameState* state = current ? current->getGameState() : nullptr;
                                         if (state) state->setState(RUNNING);
                                     })));
    });
    // Life, stamina and the banner follow their own fixed delay, counted from the start of the
    // intro and independent of how long the fly-in and the morph take.
    runAction(engine::Sequence::create(engine::DelayTime::create(FLYING_INTRO_DELAY), engine::CallFunc::create([weak] {
                                           if (ActionLayer* layer = weak.get()) layer->copyLifeAndStamina();
                                       })));
}

}  // namespace morvane

/*
 * Sets up a run whose action layer, flat ground and hero belong to the arena, so enemies can be
 * tested without the real character. The constructor opens the run, swaps the layer in and points
 * the HeroLink hooks at the arena's hero. A scheduled node then calls back once a frame: the world
 * moves by `scroll`, and new contacts with the hero drain HP and are logged in `hits`. The hooks
 * and the callback hold the arena's address, so an arena has to stay where it was built.
 */
#include "tests/support/EnemyArena.h"

#include "characters/Character.h"
#include "enemies/EnemyShot.h"
#include "enemies/HeroLink.h"
#include "enemies/Obstacle.h"
#include "engine/scene/Director.h"
#include "run/ActionEntityLayer.h"
#include "run/CollisionChecker.h"
#include "run/DamageArea.h"
#include "run/FXLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "stages/ParallaxLayer.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/StageFixtures.h"

namespace testsupport {
namespace {

constexpr float PTM = 32.0f;
const char* const GROUND_FRAME = "arena_ground.png";
constexpr float GROUND_WIDTH = 8000.0f;
// 90 / 0.45 makes the frame 200 points tall, which puts the surface height GROUND at 45% of it.
constexpr float GROUND_HEIGHT = EnemyArena::GROUND / 0.45f;
constexpr morvane::AEClassification::Type HERO_TYPE = 1;

// Calls the arena's step from the scheduler, after the run scene's own.
class Stepper : public engine::Node {
public:
    std::function<void(float)> onStep;
    void update(float dt) override {
        // Does nothing while no callback is set; the constructor sets it before scheduling the
        // node.
        if (onStep) onStep(dt);
    }
};

}  // namespace

ArenaHero* ArenaHero::create(int maxPoints) {
    auto* hero = engine::createAutoreleasedWith<ArenaHero>([maxPoints](ArenaHero* h) {
        // maxHP() answers from this field, so it is filled in before the init runs.
        h->maximum = maxPoints;
        return h->initWithInfo(engine::Vec2(0.0f, 2.3f), 1.25f, FLESH);
    });
    if (hero) {
        hero->setCategory(morvane::AEClassification::CHARACTER);
        hero->setType(HERO_TYPE);
        hero->scrollsWithWorld = false;
    }
    return hero;
}

morvane::LifeProtocol::HPDrain ArenaHero::drainHP(int damage, bool critical, morvane::AEClassification::Type attacker) {
    const HPDrain drain = ActionEntity::drainHP(damage, critical, attacker);
    // Keeps the damage asked for, not the HP lost: a landed strike of 5 by type 1 is stored as (5,
    // 1). A drain that did not hit leaves no entry.
    if (drain.hit) drains.emplace_back(damage, attacker);
    return drain;
}

float EnemyArena::metres(float m) { return m * PTM; }

// The order matters: `change` edits the level before it is loaded, the run must be open before its
// scene can take the layer, and the layer needs its ground before anything is placed on it. The
// hero joins the layer before its spawn position is asked for.
EnemyArena::EnemyArena(std::function<void(engine::ValueMap&)> change, uint32_t seed) : harness(seed) {
    engine::ValueMap level = runLevel("PRIMARY_MODE", "1", "1");
    if (change) change(level);
    harness.loadLevels({level});
    harness.chooseLevel("PRIMARY_MODE", "1", "1");
    morvane::GameScene* scene = harness.openRun();
    harness.run(1);
    // The enemies are played on their own: no dialogue holds the run.
    scene->stopActionByTag(morvane::GameScene::DIALOGUE_ACTION_TAG);
    actionLayer = morvane::ActionLayer::create();
    // The arena's own hero stands in for the real one the layer makes.
    if (morvane::Character* made = actionLayer->getCharacter()) made->removeFromParent();
    addFrame(GROUND_FRAME, GROUND_WIDTH, GROUND_HEIGHT);
    morvane::ParallaxLayer* ground = morvane::ParallaxLayer::createWithGround(true, {{0, 1.0f}});
    ground->addGroundParallaxChild(GROUND_FRAME, 0, 0, 0, 1.0f, engine::Vec2(-2000.0f, 0.0f), false, 0.5f);
    actionLayer->setGroundLayer(ground);
    actionLayer->setContentSize(engine::Director::getInstance()->getWinSize());
    scene->addChild(actionLayer.get());
    scene->getGameState()->setEntityLayer(actionLayer->getEntityLayer());
    // The hooks ignore the entity passed in and read or write the arena's one hero. They are
    // installed before that hero exists, so the two that read answer 0 until then; the ones that
    // write need it to be there.
    morvane::HeroLink::setHooks({[this](const morvane::ActionEntity&) { return hero ? hero->state : 0; },
                                 [this](morvane::ActionEntity&, float factor) { hero->bounced = factor; },
                                 [this](const morvane::ActionEntity&) { return hero ? hero->power : 0; },
                                 [this](morvane::ActionEntity&, int power) { hero->power = power; },
                                 [this](morvane::ActionEntity&) { ++hero->staminaRefills; }});
    hero = ArenaHero::create(30);
    actionLayer->getEntityLayer()->addEntity(hero.get(), 1, engine::Node::INVALID_TAG);
    hero->setPosition(morvane::HeroLink::getSpawnPosition(actionLayer.get()));
    auto* stepperNode = engine::createAutoreleased<Stepper>();
    stepperNode->onStep = [this](float dt) { step(dt); };
    actionLayer->addChild(stepperNode);
    stepperNode->scheduleUpdate();
    stepper = stepperNode;
}

// The hooks capture `this`, so they must not outlive the arena.
EnemyArena::~EnemyArena() { morvane::HeroLink::clearHooks(); }

morvane::ActionEntityLayer* EnemyArena::entities() const { return actionLayer->getEntityLayer(); }

morvane::GameState* EnemyArena::state() const { return harness.scene()->getGameState(); }

// Gives null when no entity can be made for the type. The entity joins the layer and gets its x
// first, so that its own height rule can work from where it stands; the stage comes once it is in
// place.
morvane::ActionEntity* EnemyArena::spawn(morvane::AEClassification::Type type, float x, int lane) {
    morvane::ActionEntity* entity = morvane::ActionEntity::createWithType(type);
    if (!entity) return nullptr;
    entities()->addEntity(entity, 0, engine::Node::INVALID_TAG);
    entity->setPosition(x, 0.0f);
    entity->setPosition(x, entity->getSpawnPositionY(lane, 0.0f));
    entity->onStage(state()->getStage());
    return entity;
}

// Drains directly with the hero's type as attacker: no distance or collision is checked, so the
// target can be anywhere.
morvane::LifeProtocol::HPDrain EnemyArena::strike(morvane::ActionEntity* target, int damage, bool critical) {
    return target->drainHP(damage, critical, HERO_TYPE);
}

std::vector<morvane::ActionEntity*> EnemyArena::ofType(morvane::AEClassification::Type type) const {
    std::vector<morvane::ActionEntity*> found;
    for (morvane::ActionEntity* entity : entities()->getEntities()) {
        if (entity->getType() == type) found.push_back(entity);
    }
    return found;
}

// The time step is ignored, so `scroll` counts points per frame: at -4, ten frames move the world
// by -40. Contacts come last, to be tested at the positions after the scroll.
void EnemyArena::step(float) {
    // The run scene has stepped every entity; the world scrolls and the contacts follow.
    const engine::Vec2 translation(scroll, 0.0f);
    entities()->updateWithTraslation(translation);
    actionLayer->getBackFXLayer()->updateWithTraslation(translation);
    actionLayer->getFrontFXLayer()->updateWithTraslation(translation);
    touchHero();
}

void EnemyArena::touchHero() {
    morvane::CollisionChecker* checker = morvane::CollisionChecker::getInstance();
    const bool sliding = hero->state == morvane::HeroLink::SLIDING;
    // The loops walk copies of the layer's lists, because a hit can erase an entity and change the
    // list being read.
    for (morvane::ActionEntity* entity : morvane::ActionEntityLayer::Entities(entities()->getEnemyDamageAreas())) {
        // The checker is asked even while the hero slides, so a contact that begins in a slide is
        // passed over for good and not held back until the slide ends.
        const morvane::CollisionChecker::State contact = checker->checkCollision(entity, hero.get()).state;
        auto* area = dynamic_cast<morvane::DamageArea*>(entity);
        if (contact != morvane::CollisionChecker::BEGAN || sliding || !area) continue;
        if (area->damageEntity(hero.get(), 1.0f).hit) hits.push_back("area " + std::to_string(area->damage));
    }
    for (morvane::ActionEntity* entity : morvane::ActionEntityLayer::Entities(entities()->getEnemyShots())) {
        auto* shot = dynamic_cast<morvane::EnemyShot*>(entity);
        if (!shot || checker->checkCollision(entity, hero.get()).state != morvane::CollisionChecker::BEGAN) continue;
        // A shot whose drain does not land flies on: it is neither reported to the game state,
        // logged nor erased.
        if (!hero->drainHP(shot->getDamage(), false, shot->getType()).hit) continue;
        state()->playerGotHitByShot(shot->getDamage());
        hits.push_back("shot " + std::to_string(shot->getType()) + " " + std::to_string(shot->getDamage()));
        shot->erase(morvane::ActionEntity::HIT_TARGET);
    }
    for (morvane::ActionEntity* entity : morvane::ActionEntityLayer::Entities(entities()->getObstacles())) {
        auto* obstacle = dynamic_cast<morvane::Obstacle*>(entity);
        if (!obstacle || checker->checkCollision(entity, hero.get()).state != morvane::CollisionChecker::BEGAN)
            continue;
        const int damage = obstacle->getDamage(hero.get());
        // The drain's result is not looked at, so the log line appears even if the hero lost
        // nothing; `drains` tells whether it landed. The obstacle is then drained by its full HP,
        // so one touch uses it up.
        hero->drainHP(damage, false, obstacle->getType());
        obstacle->drainHP(obstacle->maxHP(), false, HERO_TYPE);
        hits.push_back("obstacle " + std::to_string(obstacle->getType()) + " " + std::to_string(damage));
    }
}

}  // namespace testsupport

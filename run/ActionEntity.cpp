/*
 * Carries an entity of the run from creation to removal. Init sets its flags, adds its bars and
 * parks it off screen; outOfHP switches off its collisions, records the end in GameState and hands
 * over to entityRunOutOfHP; erase takes it out of the scene. An ordinary enemy's end also pays a
 * reward, as points in a tournament and otherwise as coins and gems dropped where it stood. The
 * layer getters at the end cache their casts and serve the reward code.
 */
#include "run/ActionEntity.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/AudioManager.h"
#include "app/NavigationManager.h"
#include "app/ScreenMetrics.h"
#include "app/UtilitiesColor.h"
#include "characters/CollectibleCoin.h"
#include "enemies/Enemy.h"
#include "enemies/EntityBar.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "platform/AnalyticsManager.h"
#include "run/ActionEntityFactory.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/Collected.h"
#include "run/Destroyed.h"
#include "run/FXLayer.h"
#include "run/GUILayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/Kill.h"
#include "runscreens/TutorialManager.h"

namespace morvane {
namespace {

constexpr AEClassification::Type COIN = 46;
constexpr AEClassification::Type GEM = 47;
// Kinds whose kill record keeps the skeleton's skin for the results screen's tally.
constexpr std::array<AEClassification::Type, 4> SKINNED_KILLS = {16, 20, 25, 37};

constexpr int REWARD_SOUND_FROM = 15;
const char* const REWARD_SOUND = "sfx_spawn_reward.ogg";
const char* const REWARD_FLASH_FRAME = "hit_flash.png";
constexpr engine::Color3B REWARD_FLASH_COLOR{5, 121, 181};
constexpr float REWARD_FLASH_SCALE = 4.0f;
constexpr float REWARD_FLASH_FADE = 0.8f;
constexpr int GEM_Z = 1;
constexpr int COIN_Z = 0;
// Every gem takes this much of the reward.
constexpr int GEM_WORTH = 100;
// The reward above which gems may come, and the part of it one gem stands for.
constexpr int GEMS_ABOVE = 10;
constexpr double GEM_SHARE = 200.0;
constexpr int GOLD_FROM = 15;
constexpr int SILVER_FROM = 8;  // 7.5 rounded up: the total is whole

// The combo's bonus: up to 4 coins, and the whole doubled from 20 hits on and tripled from 30.
int comboTotal(int reward, int combo) {
    // The first hit earns no bonus, so the multiplier steps come at combo 21 and 31. A reward of
    // 10 at combo 21 has 20 bonus hits, capped at 4 coins, and gives (10 + 4) * 2 = 28.
    const int bonusHits = combo > 1 ? combo - 1 : 0;
    const int multiplier = bonusHits < 20 ? 1 : (bonusHits < 30 ? 2 : 3);
    return (reward + std::min(bonusHits, 4)) * multiplier;
}

bool isTournament() { return NavigationManager::getInstance()->mode == LevelLoader::Info::TOURNAMENT_MODE; }

}  // namespace

ActionEntity* ActionEntity::createWithType(AEClassification::Type type) { return ActionEntityFactory::create(type); }

ActionEntity::~ActionEntity() {
    // The display files bars under this entity's address, so they must go before the address
    // becomes invalid. The run or its display may already be gone, and then there is nothing to
    // remove.
    GameScene* run = GameScene::searchGameScene();
    if (GUILayer* display = run ? run->getGUILayer() : nullptr) display->removeEntityBar(this);
}

bool ActionEntity::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    // A failed base init returns before a bar is added or a flag is set.
    if (!CollisionNode::initWithInfo(centre, radius, material)) return false;
    hasEnteredAliveWindow = false;
    isErased = false;
    aliveWindowFlagEnabled = true;
    scrollsWithWorld = true;
    // An entity made only to read a value gets no bar.
    if (!AnalyticsManager::getInstance()->getIsBossCreatedByAnalytics()) addEntityBars();
    // Off screen until the spawner places it.
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setPosition(window.width * 2.0f, window.height * 2.0f);
    return true;
}

void ActionEntity::addEntityBars() {
    GameScene* run = GameScene::searchGameScene();
    GUILayer* display = run ? run->getGUILayer() : nullptr;
    // Outside a run there is no display, and the entity simply goes without bars.
    if (!display) return;
    if (useStaminaBar()) display->addEntityBar(this, EntityBar::STAMINA);
    if (useLifeBar()) display->addEntityBar(this, EntityBar::LIFE);
}

engine::Vec2 ActionEntity::getMinVelocity() const { return engine::Vec2(-1.0f, -1.0f) * getPTMRatio(); }

engine::Vec2 ActionEntity::getMaxVelocity() const { return engine::Vec2(1.0f, 1.0f) * getPTMRatio(); }

float ActionEntity::getRandomSpawnPositionY() {
    const int lane = engine::random::uniformInt(0, 4);
    const float fraction = static_cast<float>(engine::random::rand48().nextUnit());
    return getSpawnPositionY(lane, fraction);
}

float ActionEntity::getFlightSpawnPositionY(const std::vector<float>& lanes, int index) {
    if (lanes.empty()) {
        engine::Log::line("ActionEntity: no flight lanes to spawn in");
        return 0.0f;
    }
    // An index out of range is logged and clamped, not refused: with 3 lanes, -1 becomes 0 and 7
    // becomes 2. The result lies a fifth of the collision radius below the lane's value, so a
    // radius of 50 takes off 10.
    if (index < 0 || index >= static_cast<int>(lanes.size())) {
        engine::Log::format("ActionEntity: flight lane %d of %zu; the nearest is used", index, lanes.size());
        index = index < 0 ? 0 : static_cast<int>(lanes.size()) - 1;
    }
    return lanes[static_cast<size_t>(index)] - 0.2f * collisionRadius;
}

float ActionEntity::getRandomFlightSpawnPositionY(const std::vector<float>& lanes) {
    // The tutorial leaves out the last lane: of 3 lanes the highest index is 2, or 1 while it
    // runs. With no lanes the bound is raised to 0, and the call below logs and returns 0.
    const int highest = static_cast<int>(lanes.size()) - (TutorialManager::getInstance()->running ? 2 : 1);
    return getFlightSpawnPositionY(lanes, engine::random::uniformInt(0, std::max(highest, 0)));
}

LifeProtocol::HPDrain ActionEntity::drainHP(int damage, bool critical, AEClassification::Type attacker) {
    // A blow may end the entity; it lives until the blow is over.
    const engine::RefPtr<ActionEntity> keep(this);
    return CollisionNode::drainHP(damage, critical, attacker);
}

void ActionEntity::outOfHP(bool critical) {
    const engine::RefPtr<ActionEntity> keep(this);
    setAreCollisionsEnabled(false);
    setAliveWindowFlagEnabled(false);
    // Recorded before entityRunOutOfHP, so the kill and its reward use the place where the entity
    // ran out of HP, whatever its own ending does next.
    recordEnd();
    entityRunOutOfHP(critical);
}

void ActionEntity::recordEnd() {
    GameState* state = getGameState();
    if (!state) return;
    // Characters, shots, obstacles and damage areas fall to the default and leave no record.
    switch (category) {
        case AEClassification::ENEMY: {
            const auto* enemy = dynamic_cast<const Enemy*>(this);
            // A boss's kill is recorded when its fight is over (its erase).
            if (!enemy || enemy->isBoss) return;
            Kill* kill = Kill::create(type, getRefPoint(), enemy->lastHitByJumping);
            if (std::find(SKINNED_KILLS.begin(), SKINNED_KILLS.end(), type) != SKINNED_KILLS.end())
                kill->setSkin(enemy->getSkinName());
            state->addKill(kill);
            spawnMainCurrencyReward();
            return;
        }
        case AEClassification::COLLECTIBLE: {
            // Only type 46 is cast to a coin; other collectibles, and a failed cast, are recorded
            // with the value 0.
            const auto* coin = type == COIN ? dynamic_cast<const CollectibleCoin*>(this) : nullptr;
            state->addCollected(Collected::create(type, getRefPoint(), coin ? coin->getValue() : 0));
            return;
        }
        case AEClassification::OTHER:
            state->addDestroyed(Destroyed::create(type, getRefPoint()));
            return;
        default:
            return;
    }
}

void ActionEntity::erase(EraseContext context) {
    if (isErased) return;
    // Set before the effects run, so an erase called again from within them returns at once and
    // neither a kill nor a departure is recorded twice. The reference below keeps the entity alive
    // when the parent lets go of it.
    isErased = true;
    const engine::RefPtr<ActionEntity> keep(this);
    eraseFX(context);
    GameState* state = getGameState();
    const auto* enemy = dynamic_cast<const Enemy*>(this);
    // Only a fight that ended by its own rule is a kill; a boss swept away with the rest of the run
    // (or leaving) was not beaten.
    if (state && enemy && enemy->isBoss && context == OWN_RULE)
        state->addKill(Kill::create(type, getRefPoint(), enemy->lastHitByJumping));
    if (state && context == LEFT_ALIVE_WINDOW) state->entityAliveWindowErased(type);
    removeFromParentAndCleanup(true);
}

void ActionEntity::spawnMainCurrencyReward() {
    const int reward = mainCurrencyReward;
    GameState* state = getGameState();
    if (reward <= 0 || !state) return;
    // Tournament points are the plain reward: the combo bonus, sound, flash, gems and coins below
    // do not apply.
    if (isTournament()) return gainTournamentPoints(reward);
    // The sound goes by the reward before the combo, so a small reward raised past 15 by hits
    // stays silent.
    if (reward >= REWARD_SOUND_FROM) AudioManager::getInstance()->playSFX(REWARD_SOUND);
    showRewardFlash();
    int total = comboTotal(reward, state->getCombo());
    if (total > GEMS_ABOVE) {
        // The fraction of the share is the chance of one more gem. A total of 250 has a share of
        // 1.25: one gem is certain and a second comes with chance 0.25, leaving 150 or 50 for
        // coins. A total of 40 has a 0.2 chance of one gem, which takes it to -60, and spawnCoins
        // then drops nothing.
        const double share = static_cast<double>(total) / GEM_SHARE;
        const double draw = static_cast<double>(engine::random::next32()) / 4294967296.0;
        const int gems = static_cast<int>(std::ceil(share)) - 1 + (draw < share - std::floor(share) ? 1 : 0);
        total -= GEM_WORTH * gems;
        spawnGems(gems);
    }
    spawnCoins(total);
}

void ActionEntity::gainTournamentPoints(int points) const {
    GameState* state = getGameState();
    if (points <= 0 || !state) return;
    state->addPoints(points);
    GameScene* run = GameScene::searchGameScene();
    GUILayer* display = run ? run->getGUILayer() : nullptr;
    // The points are already counted here; without a display or a parent just the floating number
    // is left out.
    if (!display || !getParent()) return;
    // The display does not zoom or scroll with the world: the number goes where the entity is seen.
    const engine::Vec2 seen = display->convertToNodeSpace(getParent()->convertToWorldSpace(getRefPoint()));
    display->addHPLabel(points, false, seen, AEClassification::NO_CATEGORY, false);
}

void ActionEntity::showRewardFlash() const {
    ActionLayer* actionLayer = getActionLayer();

    FXLayer* effects = actionLayer ? actionLayer->getFrontFXLayer() : nullptr;
    if (!effects) return;
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(REWARD_FLASH_FRAME);
    if (!flash) return;
    flash->setBlendFunc(engine::BlendFunc::ADDITIVE);
    flash->setColor(REWARD_FLASH_COLOR);
    Utilities::Color::nodeColorShift(flash, NavigationManager::getInstance()->getCharacterBasedOnMode());
    flash->setScale(REWARD_FLASH_SCALE);
    flash->setPosition(getRefPoint());
    // Added to the effects layer and not to the entity, so the flash can finish its fade after the
    // entity is removed. RemoveSelf then takes it out.
    effects->addChild(flash);
    flash->runAction(
        engine::Sequence::create(engine::FadeOut::create(REWARD_FLASH_FADE), engine::RemoveSelf::create()));
}

void ActionEntity::spawnGems(int count) const {
    ActionEntityLayer* layer = getEntityLayer();
    if (!layer) return;
    for (int i = 0; i < count; ++i) {
        if (ActionEntity* gem = createWithType(GEM)) {
            layer->addEntity(gem, GEM_Z, INVALID_TAG);
            // initWithInfo parks new entities off screen, so the drop has to be moved to where
            // this entity stands.
            gem->setPosition(getRefPoint());
        }
    }
}

void ActionEntity::spawnCoins(int total) const {
    ActionEntityLayer* layer = getEntityLayer();
    if (!layer) return;
    while (total > 0) {
        auto* coin = dynamic_cast<CollectibleCoin*>(createWithType(COIN));
        if (!coin) return;
        // Picks the coin again for what is left: from 15 gold, from 8 to 14 silver, below that
        // copper. The type is set before getValue is read, so the amount taken off is that of the
        // chosen coin. Each coin's value must be above 0, or the loop would not end.
        coin->setCoinType(total >= GOLD_FROM
                              ? CollectibleCoin::GOLD
                              : (total >= SILVER_FROM ? CollectibleCoin::SILVER : CollectibleCoin::COPPER));
        total -= coin->getValue();
        layer->addEntity(coin, COIN_Z, INVALID_TAG);
        coin->setPosition(getRefPoint());
    }
}

ActionEntityLayer* ActionEntity::getEntityLayer() const {
    if (engine::Node* parent = getParent()) {
        // The cast is repeated only when the parent or the arrival order has changed. The address
        // alone is not enough, as a new parent may sit where an old one was freed. A parent of
        // another kind is remembered as null, without falling back to the state's layer.
        if (parent != _holders.parent || getOrderOfArrival() != _holders.arrival) {
            _holders.parent = parent;
            _holders.arrival = getOrderOfArrival();
            _holders.entities = dynamic_cast<ActionEntityLayer*>(parent);
        }
        return _holders.entities;
    }
    const GameState* state = getGameState();
    return state ? state->getEntityLayer() : nullptr;
}

ActionLayer* ActionEntity::getActionLayer() const {
    const ActionEntityLayer* layer = getEntityLayer();
    engine::Node* grandparent = layer ? layer->getParent() : nullptr;
    if (!grandparent) return nullptr;
    // The same caching one level up, checked against the layer, its parent and its arrival order.
    // An entity without a parent gets here through the state's layer, so it can still find the
    // action layer.
    if (layer != _holders.layer || grandparent != _holders.grandparent ||
        layer->getOrderOfArrival() != _holders.layerArrival) {
        _holders.layer = layer;
        _holders.grandparent = grandparent;
        _holders.layerArrival = layer->getOrderOfArrival();
        _holders.action = dynamic_cast<ActionLayer*>(grandparent);
    }
    return _holders.action;
}

}  // namespace morvane

#include "characters/Character.h"

#include "characters/CharacterData.h"
#include "data/PlayerData.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "run/ActionLayer.h"
#include "run/GameScene.h"

namespace morvane {
namespace {

constexpr float SPAWN_X_FACTOR = 0.2f;
constexpr float LANE_FACTORS[Character::NUM_LANES] = {0.2f, 0.4f, 0.6f, 0.8f};
constexpr int CRITICAL_DRAWS = 10;
constexpr float CRITICAL_FACTOR = 2.0f;

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

bool Character::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!ActionEntity::initWithInfo(centre, radius, material)) return false;
    // The hero stays at its anchor while the world moves under it.
    scrollsWithWorld = false;
    hasShadow = true;
    flightLanes.clear();
    for (float factor : LANE_FACTORS) flightLanes.push_back(windowSize().height * factor);
    return true;
}

const CharacterData* Character::getCharacterData() const {
    return PlayerData::getInstance()->getCharacterData(getIdent());
}

int Character::savedStat(int (CharacterData::*stat)() const) const {
    const CharacterData* model = getCharacterData();
    return model ? (model->*stat)() : 0;
}

int Character::calculateDamage() const { return getStatFormulas().damage(savedStat(&CharacterData::getStrength)); }

int Character::calculateMaxHP() const { return getStatFormulas().maxHP(savedStat(&CharacterData::getToughness)); }

float Character::calculateShurikenCooldown() const {
    return getStatFormulas().shurikenCooldown(savedStat(&CharacterData::getDexterity));
}

float Character::calculateShurikenDamage() const {
    return getStatFormulas().shurikenDamage(savedStat(&CharacterData::getDexterity));
}

engine::Vec2 Character::getSpawnPosition() const {
    const float x = windowSize().width * SPAWN_X_FACTOR;
    // Its own layer first: while the world is being built the run scene does not hold it yet.
    const ActionLayer* layer = getActionLayer();
    const GameScene* scene = GameScene::searchGameScene();
    if (!layer && scene) layer = scene->getActionLayer();
    if (!layer) return {x, 0.0f};
    return {x, layer->getGroundHeightForX(x).height};
}

float Character::rollCritic() {
    return engine::random::uniformInt(0, CRITICAL_DRAWS - 1) == 0 ? CRITICAL_FACTOR : 1.0f;
}

}  // namespace morvane

/*
 * Finds the hero for other entities and passes their requests on to it. Each request tries a cast
 * to Character first and falls back to the installed hook, so hooks cannot override the real hero.
 * A null hero or an absent hook makes queries return 0 and commands do nothing.
 */
#include "enemies/HeroLink.h"

#include "characters/Character.h"
#include "engine/scene/Director.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"

namespace morvane {
namespace {

constexpr float SPAWN_X_SHARE = 0.2f;

// A local static is built on first use, so hooks can be set even while other globals are still
// being initialized.
HeroLink::Hooks& hooks() {
    static HeroLink::Hooks installed;
    return installed;
}

}  // namespace

void HeroLink::setHooks(Hooks given) { hooks() = std::move(given); }

ActionEntity* HeroLink::getHero(const ActionEntity& from) {
    const ActionEntityLayer* layer = from.getEntityLayer();
    if (!layer) return nullptr;
    // The list is ordered by category, so a hero comes first.
    for (ActionEntity* entity : layer->getEntities()) {
        if (entity->getCategory() == AEClassification::CHARACTER) return entity;
        // Past the character category no hero can follow, so the search ends early.
        if (entity->getCategory() > AEClassification::CHARACTER) return nullptr;
    }
    return nullptr;
}

engine::Vec2 HeroLink::getSpawnPosition(const ActionLayer* layer) {
    const float x = engine::Director::getInstance()->getWinSize().width * SPAWN_X_SHARE;
    // A window 960 wide gives x 192; without a layer the height is 0.
    return {x, layer ? layer->getGroundHeightForX(x).height : 0.0f};
}

int HeroLink::getStateType(const ActionEntity* hero) {
    if (const auto* real = dynamic_cast<const Character*>(hero)) return real->getStateType();
    return hero && hooks().stateType ? hooks().stateType(*hero) : 0;
}

void HeroLink::bounce(ActionEntity* hero, float factor) {
    if (auto* real = dynamic_cast<Character*>(hero)) real->bounce(factor);
    else if (hero && hooks().bounce) hooks().bounce(*hero, factor);
}

int HeroLink::getPower(const ActionEntity* hero) {
    if (const auto* real = dynamic_cast<const Character*>(hero)) return real->getPower();
    return hero && hooks().power ? hooks().power(*hero) : 0;
}

void HeroLink::setPower(ActionEntity* hero, int power) {
    // The cast checks no range, so the caller must pass a value that Character::Power has.
    if (auto* real = dynamic_cast<Character*>(hero)) real->setPower(static_cast<Character::Power>(power));
    else if (hero && hooks().setPower) hooks().setPower(*hero, power);
}

void HeroLink::refillSlashStamina(ActionEntity* hero) {
    if (auto* real = dynamic_cast<Character*>(hero)) real->regenerateStamina(real->staminaForAction(Character::SLASH));
    else if (hero && hooks().refillSlashStamina) hooks().refillSlashStamina(*hero);
}

}  // namespace morvane

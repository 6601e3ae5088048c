/*
 * Runs a training dummy that strikes a hero who walks into it and bounces one who lands on top.
 * Each update first stands the dummy on the ground, then tests it against the hero and passes a
 * contact to touchedBy, which chooses between the two. Running out of HP swaps the dummy for a cut
 * skeleton that stays behind.
 */
#include "enemies/OtherDummy.h"

#include "app/GraphicsManager.h"
#include "characters/SpineCache.h"
#include "characters/SpineSkeleton.h"
#include "enemies/HeroLink.h"
#include "engine/base/Random.h"
#include "run/ActionLayer.h"
#include "run/CollisionChecker.h"
#include "ui/HitLabel.h"

namespace morvane {
namespace {

constexpr float SCALE = 0.8f;
constexpr float BOUNCE = 0.5f;
constexpr int LABEL_PLAYS = 7;
const char* const ATTACK = "SAI ATTACK NO CUT";
const char* const SKELETON = "spine_dummy";

}  // namespace

OtherDummy* OtherDummy::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<OtherDummy>(&OtherDummy::initWithInfo, centre, radius, material);
}

bool OtherDummy::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Other::initWithInfo(centre, radius, material)) return false;
    // The menu's skeleton, loaded on demand in a run.
    if (!SpineCache::getInstance()->getSkeletonData(SKELETON))
        GraphicsManager::getInstance()->preloadSpine(SKELETON, "");
    SpineSkeleton* body = SpineSkeleton::createWithName(SKELETON);
    if (body) {
        body->setScale(SCALE);
        addChild(body);
    }
    skeleton = body;
    hasShadow = false;
    mainCurrencyReward = 0;
    labelled = false;
    return true;
}

void OtherDummy::onEnterTransitionDidFinish() {
    Other::onEnterTransitionDidFinish();
    if (labelled) return;
    // Entering the scene can happen more than once, and the flag keeps a second label from being
    // added.
    labelled = true;
    // No tutorial step turns the label, so it stands upright.
    if (HitLabel* label = HitLabel::create(HitLabel::HORIZONTAL, LABEL_PLAYS)) {
        label->setPosition(collisionCenter);
        addChild(label);
    }
}

void OtherDummy::update(float dt) {
    Other::update(dt);
    ActionEntity* hero = HeroLink::getHero(*this);
    if (!hero || isOutOfHP) return;
    if (CollisionChecker::getInstance()->checkCollision(this, hero).state != CollisionChecker::NONE) touchedBy(hero);
}

void OtherDummy::touchedBy(ActionEntity* hero) {
    SpineSkeleton* body = skeleton.get();
    // A contact can last many frames; without this exit each one would restart the strike. A hero
    // who comes down on the dummy during the strike is not bounced either.
    if (body && body->getCurrentAnimation(0) == ATTACK) return;
    const float heroBottom = hero->getWorldCollisionCenter().y - hero->getCollisionRadius();
    // Landing on top means that the hero's lowest point is at or above the dummy's centre: with
    // that centre at 100, a hero at 150 with radius 40 has its bottom at 110 and bounces.
    if (heroBottom >= getWorldCollisionCenter().y) {
        HeroLink::bounce(hero, BOUNCE);
        if (ActionLayer* layer = getActionLayer()) layer->jumpedOverDummy(this);
        return;
    }
    if (body) body->runAnimation(0, ATTACK, false, SpineSkeleton::MixingOptions::Default());
}

void OtherDummy::entityRunOutOfHP(bool) {
    stopAllActions();
    spawnMainCurrencyReward();
    const bool second = engine::random::uniformInt(0, 1) == 1;
    // Comes before erase, since the pieces take the dummy's position and layer. They use the
    // dummy's own scale, so the size does not jump.
    leaveBehind(SKELETON, "", second ? "SAI ATTACK CUT B" : "SAI ATTACK CUT A", SCALE, false);
    erase(OWN_RULE);
}

}  // namespace morvane

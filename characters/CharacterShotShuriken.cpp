/*
 * Throws a spinning star with a motion streak behind it. The star hangs on a pivot node inside the
 * shot, while the streak lies on the back effects layer, so update has to carry it along and
 * eraseFX has to remove it. Star and streak are tinted with the same hero card, which keeps their
 * colours matched.
 */
#include "characters/CharacterShotShuriken.h"

#include "app/AudioManager.h"
#include "app/NavigationManager.h"
#include "app/UtilitiesColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "run/FXLayer.h"
#include "ui/Trail.h"

namespace morvane {
namespace {

constexpr float SPIN_SECONDS = 0.5f;
// With SPIN_SECONDS this makes three turns in half a second, or six a second.
constexpr float SPIN_DEGREES = 1080.0f;
constexpr float PIVOT_SCALE_Y = 0.6f;
constexpr float TRAIL_FADE = 0.1f;
constexpr float TRAIL_SEGMENT = 1.0f;
// Of the star's content height.
constexpr float TRAIL_STROKE = 0.6f;

// The card of the hero played in the current mode, as the plain number the colour shift takes.
int heroCard() { return static_cast<int>(NavigationManager::getInstance()->getCharacterBasedOnMode()); }

}  // namespace

CharacterShotShuriken* CharacterShotShuriken::createWithInfo(const engine::Vec2& centre, float radius,
                                                             Material material) {
    return engine::createAutoreleasedWith<CharacterShotShuriken>(&CharacterShotShuriken::initWithInfo, centre, radius,
                                                                 material);
}

bool CharacterShotShuriken::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!CharacterShot::initWithInfo(centre, radius, material)) return false;
    scrollsWithWorld = false;
    trailCreated = false;
    // The pivot holds the squash and the star holds the spin. Were both on the star, the
    // flattening would turn with it instead of staying vertical.
    engine::Node* pivot = engine::Node::create();
    // A missing pivot fails the whole shot, whereas a missing star frame only leaves it without a
    // look and, through addTrail, without a streak.
    if (!pivot) return false;
    pivot->setPosition(centre);
    pivot->setScaleY(PIVOT_SCALE_Y);
    addChild(pivot);
    if (engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(FRAME)) {
        star->runAction(engine::RepeatForever::create(engine::RotateBy::create(SPIN_SECONDS, SPIN_DEGREES)));
        Utilities::Color::nodeColorShift(star, heroCard());
        pivot->addChild(star);
        sprite = star;
    }
    return true;
}

void CharacterShotShuriken::update(float dt) {
    if (!trailCreated) addTrail();
    moveStraight(dt);
    // Follows after the move, so the streak's head is not a step behind the star.
    if (Trail* streak = trail.get()) streak->setPosition(getPosition());
}

void CharacterShotShuriken::addTrail() {
    // Marks the attempt, not its success, so a failed one is not repeated.
    trailCreated = true;
    FXLayer* layer = backEffects();
    const engine::Sprite* star = sprite.get();
    if (!layer || !star) return;
    // The streak's width follows the star: a frame 50 high gives a stroke of 30.
    Trail* streak = Trail::create(TRAIL_FADE, TRAIL_SEGMENT, TRAIL_STROKE * star->getContentSize().height,
                                  engine::Color3B::WHITE, TRAIL_TEXTURE);
    if (!streak) return;
    Utilities::Color::nodeColorShift(streak, heroCard());
    streak->setPosition(getPosition());
    layer->addChild(streak);
    trail = streak;
}

void CharacterShotShuriken::eraseFX(EraseContext context) {
    if (context != LEFT_ALIVE_WINDOW) AudioManager::getInstance()->playSFX(HIT_SOUND);
    // The streak goes at once with the star; being the layer's child, it would otherwise stay
    // behind.
    if (Trail* streak = trail.get()) streak->removeFromParent();
    trail.reset();
}

}  // namespace morvane

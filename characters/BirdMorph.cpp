/*
 * Drives the hero's change into a bird through actions and short-lived sprites. flyIn moves the
 * hero along a curve and ends by calling morph, which adds the puff, has the hero swap its body
 * and state, and sets a timer for addBright; revive is a separate entry that puts the hero
 * straight back into flight. The delayed steps hold the hero weakly and do nothing if it has gone.
 * Puffs live on the front effects layer and are skipped when the hero has no action layer.
 */
#include "characters/BirdMorph.h"

#include "app/NavigationManager.h"
#include "characters/Character.h"
#include "characters/CharacterEffects.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

constexpr float MORPH_SCALE = 4.0f;
// Of the puff's bounding-box height, above the hero.
constexpr float MORPH_RAISE = 0.1f;
constexpr float TWIN_SCALE = 1.1f;
constexpr float BRIGHT_SCALE = 2.0f;
// Of the hero's collision radius.
constexpr engine::Vec2 BRIGHT_OFFSET{0.05f, 1.2f};
constexpr size_t REVIVE_LANE = 1;
constexpr size_t TOP_LANE = 3;

int heroCard() { return static_cast<int>(NavigationManager::getInstance()->getCharacterBasedOnMode()); }

FXLayer* frontEffects(const Character& hero) {
    const ActionLayer* layer = hero.getActionLayer();
    return layer ? layer->getFrontFXLayer() : nullptr;
}

// A colour-shifted sprite on the front effects, staying where it is put, that plays its animation
// once and goes, raised by a share of its own height; its additive twin may fade out meanwhile.
struct Puff {
    const char* frame;
    const char* animation;
    float scale;
    float raise;
    bool twin;
    bool twinFades;
};

constexpr Puff MORPH_PUFF{BirdMorph::MORPH_FRAME, BirdMorph::MORPH_ANIMATION, MORPH_SCALE, MORPH_RAISE, true, true};
constexpr Puff BRIGHT_PUFF{BirdMorph::BRIGHT_FRAME, BirdMorph::BRIGHT_ANIMATION, BRIGHT_SCALE, 0.0f, true, false};
constexpr Puff REVIVE_PUFF{BirdMorph::MORPH_FRAME, BirdMorph::MORPH_ANIMATION, MORPH_SCALE, 0.0f, false, false};

void playOnce(engine::Sprite* sprite, engine::Animation* frames) {
    if (frames) {
        sprite->runAction(engine::Sequence::create(engine::Animate::create(frames), engine::RemoveSelf::create()));
    } else {
        // Without its animation the sprite would have nothing to end it, so it goes at once.
        sprite->removeFromParent();
    }
}

void addPuff(FXLayer* layer, const Puff& puff, const engine::Vec2& at) {
    engine::Sprite* sprite = layer ? CharacterEffects::shiftedSprite(puff.frame, heroCard()) : nullptr;
    if (!sprite) return;
    sprite->setScale(puff.scale);
    // The scale is set first so that the height measured here is the scaled one: a box 400 high
    // with a raise of 0.1 lifts the puff by 40. The twin takes the same place instead of measuring
    // its own larger box, which keeps the two together.
    const engine::Vec2 place = at + engine::Vec2(0.0f, puff.raise * sprite->getBoundingBox().size.height);
    sprite->setPosition(place);
    layer->addNonUpdatableChild(sprite);
    engine::Animation* frames = engine::AnimationCache::getInstance()->getAnimation(puff.animation);
    engine::Sprite* copy = puff.twin ? CharacterEffects::shiftedSprite(puff.frame, heroCard()) : nullptr;
    if (copy) {
        copy->setScale(TWIN_SCALE * puff.scale);
        copy->setPosition(place);
        copy->setBlendFunc(engine::BlendFunc::ADDITIVE);
        layer->addNonUpdatableChild(copy);
        if (puff.twinFades) copy->runAction(engine::FadeTo::create(frames ? frames->getDuration() : 0.0f, 0));
        playOnce(copy, frames);
    }
    playOnce(sprite, frames);
}

}  // namespace

void BirdMorph::flyIn(Character& hero, float width, std::function<void(float)> morphed) {
    hero.setVisible(true);
    hero.enterIntroFlyingState();
    hero.setPosition(engine::Vec2::ZERO);
    const std::vector<float>& lanes = hero.getFlightLanes();
    // The path needs lane index 3. With fewer than four lanes the hero stays at the origin in the
    // intro state and `morphed` is not called.
    if (lanes.size() <= TOP_LANE) return;
    const engine::BezierConfig path{
        {0.1f * width, lanes[TOP_LANE]}, {0.3f * width, lanes[TOP_LANE]}, {0.5f * width, lanes[REVIVE_LANE]}};
    engine::WeakRef<Character> self(&hero);
    hero.runAction(engine::Sequence::create(engine::BezierTo::create(FLY_IN_SECONDS, path),
                                            engine::CallFunc::create([self, morphed] {
                                                Character* bird = self.get();
                                                if (!bird) return;
                                                const float seconds = morph(*bird);
                                                // This runs as the puff starts, not when it ends, so
                                                // the listener has to wait out the seconds it is
                                                // given.
                                                if (morphed) morphed(seconds);
                                            })));
}

float BirdMorph::morph(Character& hero) {
    const float seconds = CharacterEffects::animationDuration(MORPH_ANIMATION);
    addPuff(frontEffects(hero), MORPH_PUFF, hero.getPosition());
    // becomeBird replaces the skeleton, so the timer below runs on the hero itself and survives
    // the swap. With a one-second morph it fires at 0.55 seconds.
    hero.becomeBird(seconds);
    engine::WeakRef<Character> self(&hero);
    hero.runAction(
        engine::Sequence::create(engine::DelayTime::create(BRIGHT_SHARE * seconds), engine::CallFunc::create([self] {
                                     if (Character* bird = self.get()) addBright(*bird);
                                 })));
    return seconds;
}

void BirdMorph::addBright(Character& hero) {
    const float r = hero.getCollisionRadius();
    // Worked out when the flash comes, so it fits a hero that has moved since the puff; a radius
    // of 100 puts it 5 to the right and 120 up.
    const engine::Vec2 at = hero.getPosition() + engine::Vec2(BRIGHT_OFFSET.x * r, BRIGHT_OFFSET.y * r);
    addPuff(frontEffects(hero), BRIGHT_PUFF, at);
}

void BirdMorph::revive(Character& hero) {
    hero.cleanGhost();
    const std::vector<float>& lanes = hero.getFlightLanes();
    const float y = lanes.size() > REVIVE_LANE ? lanes[REVIVE_LANE] : hero.getPositionY();
    hero.setPosition(0.5f * engine::Director::getInstance()->getWinSize().width, y);
    hero.enterFlyingState();
    hero.setAreCollisionsEnabled(true);
    hero.setIsInvulnerable(true);
    // This returns early for a hero that is out of HP and would leave it invulnerable, so HP has
    // to be restored before revive is called.
    hero.runDeactivateInvulnerabilitySequence(REVIVE_BLINKS);
    addPuff(frontEffects(hero), REVIVE_PUFF, hero.getWorldCollisionCenter());
}

}  // namespace morvane

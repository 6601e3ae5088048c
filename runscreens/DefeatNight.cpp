/*
 * Builds the night scene back to front: each part is added to the screen after what it should
 * cover, so the order of calls in build is the drawing order. Shadows and reflections are
 * therefore created before the figures they belong to and placed only later, once hero and monk
 * have their final positions. The fog, the ground flashes and the prayer then run by themselves
 * through scheduled callbacks, actions and a skeleton event. The offer's buttons are separate
 * calls that measure the monk build answered, so they need one that is not null.
 */
#include "runscreens/DefeatNight.h"

#include "app/LocalizableManager.h"
#include "app/Utilities.h"
#include "app/UtilitiesColor.h"
#include "characters/CharacterSkeleton.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/base/SafeFormat.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "runscreens/ContinueOffer.h"
#include "runscreens/RisingRays.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/ParticlesCache.h"
#include "ui/PriceLabel.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using engine::Vec2;

constexpr const char* kMoonFrame = "finish_moon.png";
constexpr const char* kFireflies = "particles_fireflies_death.plist";
const engine::Color3B kShadowColour(22, 22, 22);

// One band of fog: how many sprites, where, how opaque, how big and how fast.
struct FogBand {
    int count;
    // Fractions of the screen's height, drawn at random for each sprite; a negative value puts its
    // position below the bottom edge.
    float yMin, yMax;
    uint8_t opacity;
    float scaleMin, scaleMax;
    // Magnitudes in screen units per second; addFog chooses the direction.
    float speedMin, speedMax;
};
// From far to near the bands get fewer, larger, more opaque and faster sprites, which gives the
// drift its depth.
const FogBand kFarFog{7, 0.25f, 0.4f, 60, 1.6f, 2.0f, 10, 20};
const FogBand kMiddleFog{4, -0.15f, 0.0f, 130, 2.2f, 2.8f, 20, 60};
const FogBand kNearFog{2, -0.3f, -0.15f, 200, 3.0f, 4.0f, 60, 100};

// Falls back to an empty sprite when the frame cannot be made, so callers in this scene use the
// result without a null check.
engine::Sprite* addSprite(engine::Node* parent, const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) sprite = engine::Sprite::create();
    parent->addChild(sprite);
    return sprite;
}

// Odd sprites drift right and even ones left, each coming round at the far edge.
void addFog(engine::Node* screen, const FogBand& band) {
    // One holder per band keeps all its sprites at a single place in the screen's drawing order.
    engine::Node* holder = engine::Node::create();
    screen->addChild(holder);
    const float width = screen->getContentSize().width;
    for (int i = 0; i < band.count; ++i) {
        engine::Sprite* fog = addSprite(holder, DefeatNight::FOG_FRAME);
        setRelativePositionForNode(
            fog, Vec2(engine::random::uniformFloat(), engine::random::uniformFloat(band.yMin, band.yMax)), screen);
        fog->setOpacity(band.opacity);
        fog->setScale(engine::random::uniformFloat(band.scaleMin, band.scaleMax));
        // The sign comes from the index: the far band's seven sprites split into four going left
        // (0, 2, 4, 6) and three going right.
        const float speed = engine::random::uniformFloat(band.speedMin, band.speedMax) * (i % 2 == 1 ? 1.0f : -1.0f);
        fog->schedule(
            [fog, speed, width](float dt) {
                // Half the scaled width, so a sprite jumps only when wholly out of sight and
                // reappears wholly outside the other edge. On a screen 1000 wide, a sprite 400
                // wide drifting left passes x = -200 and goes to x = 1200.
                const float half = 0.5f * fog->getBoundingBox().size.width;
                float x = fog->getPositionX() + dt * speed;
                if (speed < 0 && x + half < 0) x = width + half;
                if (speed > 0 && x - half > width) x = -half;
                fog->setPositionX(x);
            },
            "MOVE");
    }
}

engine::ParticleSystem* addFireflies(engine::Node* screen, Card::Id hero, const Vec2& at) {
    // May come back null; the scene then simply has no such fireflies, and addFaintFireflies
    // checks for it.
    engine::ParticleSystem* fireflies = ParticlesCache::getInstance()->getParticlesWithName(kFireflies);
    if (!fireflies) return nullptr;
    screen->addChild(fireflies);
    Utilities::Color::nodeColorShiftInverse(fireflies, hero);
    setRelativePositionForNode(fireflies, at, screen);
    return fireflies;
}

void groundFlash(engine::Node* flashes, engine::Node* screen) {
    engine::Sprite* flash = addSprite(flashes, DefeatNight::FLASH_FRAME);
    setRelativePositionForNode(flash, Vec2(0.5f, 0.2f), screen);
    flash->setScale(0);
    flash->setOpacity(100);
    const float s = DefeatNight::FLASH_SECONDS;
    // Growth, fade and sinking run together over the same 4 seconds, from nothing to triple size
    // while sinking by half the unscaled height. The removal comes last in the sequence, so
    // finished flashes do not pile up under their node.
    flash->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseAction::create(engine::ScaleTo::create(s, 3.0f), engine::EaseType::QuarticOut),
            engine::FadeTo::create(s, 0),
            engine::EaseAction::create(engine::MoveBy::create(s, Vec2(0, -0.5f * flash->getContentSize().height)),
                                       engine::EaseType::QuarticOut)),
        engine::RemoveSelf::create()));
}

// Half height, upside down, just under the figure it mirrors.
void reflect(SpineSkeleton* reflection, SpineSkeleton* figure, float drop) {
    if (!reflection || !figure) return;
    // Position and scale are copied once, not followed, so the figure must already stand where it
    // will stay and have its final scale.
    reflection->setPosition(figure->getPosition() - Vec2(0, drop));
    const float inner = reflection->getInnerScale();
    // The sign of the x scale carries over, so a figure facing the other way has a reflection that
    // does too; the negative y turns it upside down. A figure at 1.5 by 1.5 with an inner scale of
    // 0.5 gives 3 and -1.5.
    reflection->setScale(figure->getScaleX() / inner, -0.5f * figure->getScaleY() / inner);
}

void shade(SpineSkeleton* skeleton, Card::Id hero) {
    if (!skeleton) return;
    skeleton->setOpacity(100);
    skeleton->setPerfectOpacity(true, 1.0f);
    Utilities::Color::nodeColorShiftInverse(skeleton, hero);
}

CharacterSkeleton* fallenHero(engine::Node* screen, Card::Id hero) {
    CharacterSkeleton* body = CharacterSkeleton::create(hero, true);
    if (!body) return nullptr;
    screen->addChild(body);
    body->setScale(1.5f);
    // Starts in the middle; addMonk moves the body to the left afterwards, by a distance measured
    // from the monk.
    setRelativePositionForNode(body, Vec2(0.5f, 0.2f), screen);
    const SpineSkeleton::MixingOptions mix = SpineSkeleton::MixingOptions::Default();
    body->runAnimation(body->spineTrackBody(), body->spineAnimationDeath(), false, mix);
    body->runAnimation(body->spineTrackScarf(), body->spineAnimationScarfDeath(), false, mix);
    // The eyes loop, unlike body and scarf, so they are left out of the jump to the last pose
    // below.
    body->runAnimation(body->spineTrackEyes(), body->spineAnimationEyesDeath(), true, mix);
    // Lying in the last pose at once.
    for (int track : {body->spineTrackBody(), body->spineTrackScarf()}) {
        if (auto entry = body->getCurrent(track)) entry->setTrackTime(entry->getAnimationEnd());
    }
    return body;
}

void fitLabel(GameLabel* label, float width) {
    // Only ever shrinks: a label 300 wide at scale 1 with a limit of 240 goes to scale 0.8, and a
    // narrower one is left alone.
    if (label && label->getBoundingBox().size.width > width) {
        label->setScale(label->getScale() * width / label->getBoundingBox().size.width);
    }
}

GameLabel* buttonLabel(const std::string& text, const engine::Color3B& stroke, float scale) {
    GameLabel* label = GameLabel::create(text, GameLabel::Config(engine::Color3B::WHITE, stroke, true, scale));
    if (!label) return nullptr;
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setVerticalAlignment(engine::TextVAlignment::CENTER);
    label->setAdditionalKerningWithFactor(-0.12f);
    return label;
}

// The label and its icon side by side on the button, shrunk to 0.7 of its width together.
void layOut(engine::Node* button, engine::Node* label, engine::Sprite* icon, float gap, float iconShift) {
    button->addChild(label);
    button->addChild(icon);
    setRelativePosition(label, Vec2(0.5f, 0.5f));
    setRelativePosition(icon, Vec2(0.5f, 0.5f));
    const float room = 0.7f * button->getContentSize().width;
    const float iconWidth = icon->getBoundingBox().size.width;
    // Only the label gives way, the icon keeps its size. On a button 200 wide the room is 140;
    // with an icon of 40, a label of 120 is brought down to 100. A label that is not a GameLabel
    // stays as it is.
    if (auto* game = dynamic_cast<GameLabel*>(label); game && label->getBoundingBox().size.width + iconWidth > room) {
        game->rescaleWithSize(engine::Size(room - iconWidth, label->getBoundingBox().size.height));
    }
    // The gap and the shift are fractions of the icon's unscaled width, while the halves below use
    // the sizes as shown.
    const float unscaled = icon->getContentSize().width;
    // The icon must take the label's centre before the label moves, since both are offset from
    // that point. With no gap or shift, a label of 100 and an icon of 40 move to -20 and +50: the
    // label covers -70 to 30 and the icon 30 to 70, so the pair is centred as one.
    icon->setPosition(label->getPosition());
    label->setPositionX(label->getPositionX() - gap * unscaled - 0.5f * iconWidth);
    icon->setPositionX(icon->getPositionX() + iconShift * unscaled + 0.5f * label->getBoundingBox().size.width);
}

}  // namespace

namespace {

engine::Sprite* addSky(engine::Node* screen, Card::Id hero) {
    engine::Node* halo = engine::Node::create();
    screen->addChild(halo);
    setRelativePositionForNode(halo, Vec2(0.5f, 0.5f), screen);
    // The hero is captured by value, so the colouring callback does not depend on this call's
    // variables.
    RisingRays::fill(halo, screen->getContentSize(),
                     [hero](engine::Node* ray) { Utilities::Color::nodeColorShiftInverse(ray, hero); });
    engine::Sprite* moon = addSprite(screen, kMoonFrame);
    setRelativePositionForNode(moon, Vec2(0.5f, 0.6f), screen);
    moon->setScale(1.5f);
    return moon;
}

// Leaves the shadow unplaced: the monk's is set in addMonk, the hero's by followShadowBone.
engine::Sprite* addShadow(engine::Node* screen) {
    engine::Sprite* shadow = addSprite(screen, "shadow.png");
    shadow->setColor(kShadowColour);
    shadow->setOpacity(200);
    return shadow;
}

// A template so that the caller gets its own skeleton type back; a null reflection passes through,
// and reflect accepts it later.
template <typename Skeleton>
Skeleton* addReflection(engine::Node* screen, Skeleton* reflection, Card::Id hero) {
    if (!reflection) return nullptr;
    screen->addChild(reflection);
    shade(reflection, hero);
    return reflection;
}

// The faint fireflies over the ground: flattened and at a fifth of their colours' alpha.
void addFaintFireflies(engine::Node* screen, Card::Id hero) {
    engine::ParticleSystem* faint = addFireflies(screen, hero, Vec2(0.5f, 0.15f));
    if (!faint) return;
    faint->setScaleY(0.3f);
    // Read after addFireflies has shifted the colours, so the hero's tint is kept and only the
    // alpha is scaled.
    engine::Color4F start = faint->getStartColor();
    engine::Color4F end = faint->getEndColor();
    start.a *= 0.2f;
    end.a *= 0.2f;
    faint->setStartColor(start);
    faint->setEndColor(end);
}

// On the next frame, once the pose is computed, the shadow goes under the hero's shadow bone.
void followShadowBone(CharacterSkeleton* body, engine::Sprite* shadow) {
    // The shadow is not owned by the body, so it is held weakly and looked up again when the
    // callback runs.
    engine::WeakRef<engine::Sprite> shadowRef(shadow);
    body->schedule(
        [body, shadowRef](float) {
            const skeleton::Bone* bone = body->findBone(body->spineBoneShadow());
            engine::Sprite* under = shadowRef.get();
            if (under && bone) {
                // Only x comes from the bone, converted into the space of the shadow's parent; y
                // is the body's own, which keeps the shadow on the ground line. By then addMonk
                // has moved the body, so the shadow lands at its final place.
                under->setPosition(under->getParent()->convertToNodeSpace(body->getBoneWorldPosition(*bone)).x,
                                   body->getPositionY());
            }
            // Runs once, even when the bone or the shadow was not found.
            body->unschedule("SHADOW");
        },
        "SHADOW");
}

// The praying monk right of the middle, the hero laid down to his left, both reflections under
// them; every "CLANG" of the prayer flashes the ground.
SpineSkeleton* addMonk(engine::Node* screen, Card::Id hero, CharacterSkeleton* body, SpineSkeleton* heroReflection,
                       SpineSkeleton* monkReflection, engine::Sprite* monkShadow, engine::Node* flashes) {
    SpineSkeleton* monk = SpineSkeleton::createWithName("spine_monk");
    if (!monk) return nullptr;
    screen->addChild(monk);
    Utilities::Color::nodeColorShiftInverse(monk, hero);
    setRelativePositionForNode(monk, Vec2(0.5f, 0.2f), screen);
    // Measured before the monk is scaled by 1.5, and all the offsets below are fractions of this
    // size. Measuring after the scaling would spread the figures apart. With a width of 100 the
    // monk stands 70 right of the middle and the hero 220 left of it, or 35 for the BOROLLER
    // class.
    const engine::Size size = monk->getBoundingBox().size;
    monk->setPositionX(monk->getPositionX() + 0.7f * size.width);
    if (body) {
        const bool close = body->getCardClass() == Card::Class::BOROLLER;
        body->setPositionX(body->getPositionX() - (close ? 0.35f : 2.2f) * size.width);
        reflect(heroReflection, body, 0.015f * size.height);
    }
    // The negative x turns the monk round. It has to be set before the reflection copies the scale
    // further down.
    monk->setScale(-1.5f, 1.5f);
    monkShadow->setPosition(monk->getPosition());
    monk->runAnimation(0, DefeatNight::MONK_ANIMATION, true);
    // The listener lives with the monk, so it holds the two nodes weakly and checks both at each
    // event.
    engine::WeakRef<engine::Node> flashesRef(flashes);
    engine::WeakRef<engine::Node> screenRef(screen);
    monk->setEventListener([flashesRef, screenRef](skeleton::TrackEntry&, const skeleton::EventData& event) {
        if (event.name != DefeatNight::CLANG_EVENT) return;
        if (flashesRef.get() && screenRef.get()) groundFlash(flashesRef.get(), screenRef.get());
    });
    reflect(monkReflection, monk, 0.015f * size.height);
    // Started in the same call as the monk's own loop, so both move in step. The reflection gets
    // no listener, which keeps it to one flash for each clang.
    if (monkReflection) monkReflection->runAnimation(0, DefeatNight::MONK_ANIMATION, true);
    return monk;
}

void addTitle(engine::Node* screen, const std::string& titleKey) {
    GameLabel* title =
        GameLabel::create(LocalizableManager::getInstance()->getStringForKey(titleKey), GameLabel::Config(1.42f));
    if (!title) return;
    screen->addChild(title);
    title->setAdditionalKerningWithFactor(-0.12f);
    setPositionWithPadding(title, Vec2(0, 0), true, PaddingRelative::TOP);
    title->setGlow(true);
}

void addExit(engine::Node* screen, std::function<void()> onExit) {
    engine::Sprite* exit = addSprite(screen, "finish_continue_button.png");
    setPositionWithPadding(exit, Vec2(0, 0), true, PaddingRelative::BOTTOM);
    GameLabel* exitText =
        GameLabel::create(LocalizableManager::getInstance()->getStringForKey("TAP_TO_EXIT"),
                          GameLabel::Config(engine::Color3B::WHITE, engine::Color3B(62, 62, 62), false, 0.65f));
    if (exitText) {
        exit->addChild(exitText);
        exitText->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        exitText->setVerticalAlignment(engine::TextVAlignment::CENTER);
        setRelativePosition(exitText, Vec2(0.5f, 0.5f));
        // Keeps a long translation within three quarters of the button's width.
        fitLabel(exitText, 0.75f * exit->getContentSize().width);
    }
    // The callback moves into the button, so it must not be used here afterwards; an empty one
    // makes a press do nothing.
    Utilities::becomeButton(exit, [onExit = std::move(onExit)](ScalableItem*, engine::Node*) {
        if (onExit) onExit();
    });
}

}  // namespace

SpineSkeleton* DefeatNight::build(engine::Node* screen, Card::Id hero, const std::string& titleKey,
                                  std::function<void()> onExit) {
    engine::Sprite* moon = addSky(screen, hero);
    addFog(screen, kFarFog);
    engine::Node* flashes = engine::Node::create();
    screen->addChild(flashes);
    // Created ahead of the figures to lie beneath them, as are the reflections and the faint
    // fireflies.
    engine::Sprite* heroShadow = addShadow(screen);
    engine::Sprite* monkShadow = addShadow(screen);
    CharacterSkeleton* heroReflection = addReflection(screen, CharacterSkeleton::create(hero, true), hero);
    SpineSkeleton* monkReflection = addReflection(screen, SpineSkeleton::createWithName("spine_monk"), hero);
    addFaintFireflies(screen, hero);
    CharacterSkeleton* body = fallenHero(screen, hero);
    if (body) followShadowBone(body, heroShadow);
    // Must come after the hero and both reflections exist, because it shifts the body and then
    // copies the poses' places into the reflections. The fog bands that follow drift in front of
    // both figures.
    SpineSkeleton* monk = addMonk(screen, hero, body, heroReflection, monkReflection, monkShadow, flashes);
    addFog(screen, kMiddleFog);
    addFog(screen, kNearFog);
    addFireflies(screen, hero, Vec2(0.5f, 0.3f));
    addTitle(screen, titleKey);
    // A translucent moon over the first one, at 1.2 * 1.5 = 1.8 scale. Added this late, it also
    // veils the figures, the near fog and the title, but not the exit button.
    engine::Sprite* secondMoon = addSprite(screen, kMoonFrame);
    secondMoon->setPosition(moon->getPosition());
    secondMoon->setScale(1.2f * moon->getScale());
    secondMoon->setOpacity(150);
    addExit(screen, std::move(onExit));
    return monk;
}

engine::Node* DefeatNight::addGemButton(engine::Node* screen, SpineSkeleton* monk, const ContinueOffer& offer,
                                        std::function<void()> onPress) {
    const engine::Rect box = monk->getBoundingBox();
    // On a screen 1000 wide with the monk at 600 and a box of 200, the button goes to 300 when a
    // video is offered, mirroring the video button at 700 about the middle. Without a video it
    // goes to 500.
    const Vec2 at = offer.videoOffered
                        ? Vec2(screen->getContentSize().width - monk->getPositionX() - 0.5f * box.size.width,
                               monk->getPositionY() + box.size.height)
                        : Vec2(monk->getPositionX() - 0.5f * box.size.width, monk->getPositionY() + box.size.height);
    engine::Sprite* button = engine::Sprite::createWithSpriteFrameName("finish_premium_button.png");
    if (!button) button = engine::Sprite::create();
    screen->addChild(button);
    button->setPosition(at);
    PriceLabel::Config config(engine::Color3B::WHITE, engine::Color3B(0, 84, 130), true, 0.6f);
    PriceLabel* price = PriceLabel::create(engine::SafeFormat::format("%d", {offer.gemPrice}, "0"), offer.gemPrice,
                                           ShopData::GEMS, config);
    if (price) {
        price->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        price->setVerticalAlignment(engine::TextVAlignment::CENTER);
        price->setAdditionalKerningWithFactor(-0.12f);
        layOut(button, price, addSprite(button, "modal_hard_currency_icon.png"), 0.0f, 0.2f);
    }
    ScalableItem* item = Utilities::becomeButton(button, [onPress = std::move(onPress)](ScalableItem*, engine::Node*) {
        if (onPress) onPress();
    });
    // Answers the button item when there is one, else the bare sprite, so the caller gets a node
    // either way.
    return item ? static_cast<engine::Node*>(item) : button;
}

engine::Node* DefeatNight::addVideoButton(engine::Node* screen, SpineSkeleton* monk, std::function<void()> onPress) {
    const engine::Rect box = monk->getBoundingBox();
    engine::Sprite* button = engine::Sprite::createWithSpriteFrameName("finish_video_button.png");
    if (!button) button = engine::Sprite::create();
    screen->addChild(button);
    // Half a box to the right of the monk's position, at the same height as the gem button.
    button->setPosition(monk->getPositionX() + 0.5f * box.size.width, monk->getPositionY() + box.size.height);
    GameLabel* free =
        buttonLabel(LocalizableManager::getInstance()->getStringForKey("FREE"), engine::Color3B(8, 90, 6), 0.6f);
    engine::Sprite* icon = addSprite(button, "modal_video_icon.png");
    // Scaled before layOut, which measures the icon as shown to find the room left for the label.
    icon->setScale(0.8f);
    if (free) layOut(button, free, icon, 0.1f, 0.1f);
    ScalableItem* item = Utilities::becomeButton(button, [onPress = std::move(onPress)](ScalableItem*, engine::Node*) {
        if (onPress) onPress();
    });
    return item ? static_cast<engine::Node*>(item) : button;
}

}  // namespace morvane

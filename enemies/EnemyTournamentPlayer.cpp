/*
 * Builds a rival that keeps ahead of the hero, with a random look and, when the roster offers a
 * rival, a name and flag above it. In update its forward speed drains away to a standstill, and a
 * hit that leaves it alive throws it forward again at full speed. The landing after such a leap is
 * noticed in update, which switches the animation back to running. Death fades the name and flag
 * and sets off a screen effect through the action layer.
 */
#include "enemies/EnemyTournamentPlayer.h"

#include <algorithm>

#include "app/UtilitiesColor.h"
#include "characters/SpineSkeleton.h"
#include "data/EventsData.h"
#include "enemies/RivalRoster.h"
#include "engine/base/Random.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "run/ActionLayer.h"
#include "ui/FadeAllTo.h"

namespace morvane {
namespace {

// A skin and the colour card that goes with it, picked together as one row.
struct Look {
    const char* skin;
    int colourCard;
};
constexpr Look LOOKS[] = {{"TOURNAMENT ROBOTTO 01", 15}, {"TOURNAMENT ROBOTTO 02", 16}, {"TOURNAMENT ROBOTTO 03", 17}};

const engine::Color4B LABEL_OUTLINE{91, 45, 29, 255};
// The same brown as LABEL_OUTLINE, so the flag's border matches the outline of the name; change
// both together.
const engine::Color3B FRAME_COLOUR{91, 45, 29};
constexpr float DEATH_PUSH = 0.8f;
constexpr float INFO_WAIT = 0.4f;
constexpr float INFO_FADE = 0.4f;
// Of the collision radius, above the collision centre.
constexpr float FLAG_HEIGHT = 3.0f;
constexpr float NAME_HEIGHT = 3.5f;
constexpr float NAME_WIDTH = 3.0f;

}  // namespace

EnemyTournamentPlayer* EnemyTournamentPlayer::createWithInfo(const engine::Vec2& centre, float radius,
                                                             Material material) {
    return engine::createAutoreleasedWith<EnemyTournamentPlayer>(&EnemyTournamentPlayer::initWithInfo, centre, radius,
                                                                 material);
}

bool EnemyTournamentPlayer::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Enemy::initWithInfo(centre, radius, material)) return false;
    // The upper bound is the last index of LOOKS, so a new row is not picked until this number
    // grows with it.
    const Look& look = LOOKS[engine::random::uniformInt(0, 2)];
    if (SpineSkeleton* body = addSkeleton(SKELETON, look.skin, RUN)) {
        Utilities::Color::nodeColorShift(body, look.colourCard);
        skeleton = body;
    }
    linearVelocity = engine::Vec2::ZERO;
    mainCurrencyReward = REWARD;
    speedMultiplier = SPEED_MULTIPLIER;
    // With no rival, or one with a negative ident, no label is built and infoNode stays empty,
    // which entityRunOutOfHP allows for.
    if (const auto rival = RivalRoster::pickRival(EventsData::getInstance()->getPlayers()); rival && rival->ident >= 0)
        addInfo(rival->name, rival->country_code);
    return true;
}

void EnemyTournamentPlayer::addInfo(const std::string& name, const std::string& countryCode) {
    engine::Node* info = engine::Node::create();
    if (!info) return;
    addChild(info);
    infoNode = info;
    // Heights are multiples of the collision radius: with a centre at y 50 and a radius of 20, the
    // flag sits at 110 and the name at 120.
    const engine::Vec2 c = getCollisionCenter();
    const float r = getCollisionRadius();
    // The country code doubles as a sprite frame name, and flagFor is told whether that frame
    // exists.
    const bool known = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(countryCode) != nullptr;
    const RivalRoster::Flag flag = RivalRoster::flagFor(countryCode, known);
    engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName(flag.mask);
    engine::ClippingNode* clip = mask ? engine::ClippingNode::create(mask) : nullptr;
    const engine::Vec2 flagAt(c.x, c.y + FLAG_HEIGHT * r);
    if (clip) {
        clip->setAlphaThreshold(flag.alphaThreshold);
        clip->setContentSize(mask->getContentSize());
        if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(flag.frame)) {
            picture->setPosition(clip->getContentSize().width * 0.5f, clip->getContentSize().height * 0.5f);
            clip->addChild(picture);
        }
        clip->setPosition(flagAt);
        info->addChild(clip);
    }
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    // Sizes are divided by the content scale. A scale of 2 gives a font of 12 and an outline of
    // 1.5, which the cast cuts to 1.
    if (engine::Label* label = engine::Label::createWithSystemFont(name, "Helvetica-Bold", 24.0f / scale)) {
        label->setTextColor({255, 255, 255, 255});
        label->enableOutline(LABEL_OUTLINE, static_cast<int>(3.0f / scale));
        const float width = label->getContentSize().width;
        // Long names shrink to three radii and short ones keep their size: at a radius of 20, a
        // name 90 wide is scaled by 0.67 to 60.
        if (width > NAME_WIDTH * r) label->setScale(NAME_WIDTH * r / width);
        label->setPosition(c.x, c.y + NAME_HEIGHT * r);
        info->addChild(label);
    }
    // An empty border name means the flag has none. Whatever is added after this return would be
    // missing for those flags.
    if (flag.border.empty()) return;
    if (engine::Sprite* border = engine::Sprite::createWithSpriteFrameName(flag.border)) {
        border->setColor(FRAME_COLOUR);
        border->setPosition(flagAt);
        info->addChild(border);
    }
}

float EnemyTournamentPlayer::getSpawnPositionY(int, float) { return groundAt(getPositionX()).height; }

void EnemyTournamentPlayer::update(float dt) {
    engine::Vec2 v = linearVelocity + gravity() * dt;
    if (isOutOfHP) {
        v.x = deadVelocityX(v.x, dt);
    } else {
        const engine::Vec2 base = getBaseMinVelocity();
        // The base minimum is negative, so this eats up forward speed until the clamp holds it at
        // 0. With a base of -10, a leap at 20 is used up in 1 s.
        v.x += 2.0f * base.x * dt;
        v.y += base.y * dt;
        const engine::Vec2 high = getMaxVelocity();
        // Never towards the hero by itself.
        v.x = std::clamp(v.x, 0.0f, high.x);
        v.y = std::clamp(v.y, getMinVelocity().y, high.y);
    }
    engine::Vec2 p = getPosition() + v * dt;
    const bool onGround = landOnGround(p, v);
    // The check on the current animation keeps the run from restarting at every step on the
    // ground.
    if (!isOutOfHP && onGround)
        if (SpineSkeleton* body = skeleton.get(); body && body->getCurrentAnimation(0) != RUN) loop(body, RUN);
    setPosition(p);
    setLinearVelocity(v);
}

void EnemyTournamentPlayer::hpDrained(int) {
    stopAllActions();
    blink(skeleton.get());
    // With no HP left the hit ends here, so the leap does not replace the death that
    // entityRunOutOfHP plays.
    if (isOutOfHP) return;
    // A leap ahead, away from the hero.
    setLinearVelocity(getMaxVelocity());
    loop(skeleton.get(), LEAP);
}

void EnemyTournamentPlayer::entityRunOutOfHP(bool critical) {
    SpineSkeleton* body = skeleton.get();
    playDeath(body, critical, "DEATH", DEATH_PUSH, true, false);
    // The eyes loop on track 1, beside the animation on track 0.
    if (body) body->runAnimation(1, "DEATH EYES", true);
    // The fade runs on the info node itself, so stopping the enemy's own actions does not
    // interrupt it.
    if (engine::Node* info = infoNode.get()) info->runAction(FadeAllTo::create(INFO_FADE, 0.0f, false, INFO_WAIT));
    if (ActionLayer* layer = getActionLayer()) layer->warpCircleAndZoom(getRefPoint());
}

}  // namespace morvane

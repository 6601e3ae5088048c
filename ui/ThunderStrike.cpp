/*
 * Runs a repeating thunder strike on a sprite. The start method puts an endless wait-and-strike
 * action on the sprite, and each strike picks a row of looks by level, draws a random path and two
 * durations, then hands the same path and durations to the flash and the bolts so that they stay
 * in step. Flash and bolts become children of the sprite and remove themselves.
 */
#include "ui/ThunderStrike.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/AudioManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "ui/ExtendedSprite.h"
#include "ui/Lightning.h"
#include "ui/LightningAction.h"
#include "ui/LowByte.h"
#include "ui/RunSpeed.h"

namespace morvane {
namespace {

struct StrikeLevel {
    float boltWidth;
    float flashOpacity;
    float flashScale;
    float timeFactor;
};

// Levels 1 to 4; the last row is every other level.
const StrikeLevel kLevels[] = {
    {1, 80, 8, 1}, {2, 80, 8, 1}, {3, 100, 10, 0.85f}, {5, 100, 10, 0.85f}, {7, 140, 12, 0.6f},
};

// Levels 1 to 4 map to rows 0 to 3; zero, negatives and 5 upwards all take the last row.
const StrikeLevel& levelRow(int level) {
    constexpr int kRows = sizeof kLevels / sizeof kLevels[0];
    return level >= 1 && level < kRows ? kLevels[level - 1] : kLevels[kRows - 1];
}

constexpr float kMaxLevelForVolume = 5.0f;
const engine::Color3B kFlashTint(180, 200, 255);

void rumble(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "sfx_thunder_%.2d.ogg", engine::random::uniformInt(0, 3) + 1);
    AudioManager* audio = AudioManager::getInstance();
    const int id = audio->playSFX(name, false);
    // A negative id gives no sound whose volume could be set.
    if (id < 0) return;
    // Louder strikes are louder, but never past full volume.
    audio->setVolume(id, std::clamp(audio->getVolume(id) * level / kMaxLevelForVolume, 0.0f, 1.0f));
}

void flash(ExtendedSprite& sprite, const StrikeLevel& row, const engine::Vec2& at, float t, float g) {
    engine::Sprite* light = engine::Sprite::createWithSpriteFrameName("hit_flash.png");
    if (!light) return;
    sprite.addChild(light);
    light->setColor(engine::Color3B::WHITE);
    light->setOpacity(lowByte(row.flashOpacity));
    light->setPosition(at);
    light->setScale(row.flashScale);
    // The fade begins at t + g/2, just when the tint below ends (t/2 + (t + g)/2). With t = 0.4
    // and g = 1.2 the tint runs from 0.2 to 1.0 and the fade from 1.0 to 1.6.
    light->runAction(engine::Sequence::create(engine::DelayTime::create(t + g / 2), engine::FadeTo::create(g / 2, 0),
                                              engine::RemoveSelf::create(true)));
    light->runAction(
        engine::Sequence::create(engine::DelayTime::create(t / 2), engine::TintTo::create((t + g) / 2, kFlashTint)));
}

void bolt(ExtendedSprite& sprite, const engine::Vec2& from, const engine::Vec2& to, float t, float g, float width) {
    Lightning* bolt = Lightning::create(from, to, t, g, ThunderStrike::BOLT_TEXTURE);
    if (!bolt) return;
    const float windowWidth = engine::Director::getInstance()->getWinSize().width;
    sprite.addChild(bolt);
    bolt->setAutoRemoveFromParent(true);
    bolt->setLightningWidth(width);
    // Wider bolts stray less: width 1 gives about 0.44 of the window width, width 56 (the widest,
    // 8 * 7) about 0.04.
    bolt->setDisplacement(static_cast<int>(windowWidth * 0.4f * ((56 - width) / 55 + 0.1f)));
    bolt->strikeRandom();
    bolt->runAction(LightningAction::create(t + g, windowWidth * 0.0002f));
}

}  // namespace

void ThunderStrike::start(ExtendedSprite& sprite, float value) {
    const float interval = value + static_cast<float>(engine::random::rand48().nextUnit());
    // The fraction is dropped for the level but kept in the interval: 2.5 strikes at level 2 every
    // 2.5 to 3.5 seconds. The wait comes first, so nothing strikes at once.
    const int level = static_cast<int>(value);
    ExtendedSprite* target = &sprite;
    sprite.runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(interval), engine::CallFunc::create([target, level] { strike(*target, level); }))));
}

void ThunderStrike::strike(ExtendedSprite& sprite, int level) {
    const StrikeLevel& row = levelRow(level);
    if (RunSpeed::isRunOpen()) rumble(level);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 from(engine::random::randomMinus1To1() * window.width * 0.35f, 0);
    const engine::Vec2 to(from.x + engine::random::randomMinus1To1() * window.width * 0.1f, -window.height);
    // With a time factor of 1, t lies between 0.3 and 0.5 and g between 1.0 and 1.4.
    const float t = row.timeFactor * (0.4f + 0.1f * engine::random::randomMinus1To1());
    const float g = row.timeFactor * (1.2f + 0.2f * engine::random::randomMinus1To1());
    flash(sprite, row, (from + to) * 0.5f, t, g);
    // Two thin bolts and one eight times as wide share both end points.
    for (float width : {row.boltWidth, row.boltWidth, 8 * row.boltWidth}) bolt(sprite, from, to, t, g, width);
}

}  // namespace morvane

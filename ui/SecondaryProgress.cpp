/*
 * Shows how much of a challenge world is completed and animates one newly completed level into
 * that figure. init counts the levels first, since build draws the bar and label from the
 * resulting percentage, and places the tier icons last, since they are positioned against sprites
 * made by build. runCompleteLevelAnimation later moves the label and bar, and each tier crossed
 * goes through reachTier, which updates the stored percentage, rebuilds the icons and informs the
 * owner. The stored percentage also selects the big trophy, its position and its particle files.
 */
#include "ui/SecondaryProgress.h"

#include <cmath>
#include <cstdio>

#include "app/AudioManager.h"
#include "app/Utilities.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "ui/ClippingBar.h"
#include "ui/ClippingBarAction.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/ScoreAction.h"

namespace morvane {

using engine::Sprite;
using engine::Vec2;

namespace {

constexpr LevelLoader::Info::Mode kMode = LevelLoader::Info::SECONDARY_MODE;

// Fractions of the background's size.
const Vec2 kBarFramePlace{0.5f, 0.38f};
constexpr float kIconHeight = 0.65f;  // of the background's height
constexpr float kIconDrop = 0.2f;     // of the icon's height
constexpr float kMarkerDrop = 0.06f;  // of the enlarged icon's height
// This is 1.15 times NEXT_ICON_SCALE (1.3 * 1.15 = 1.495), so a change to either one alters the
// strength of the pulse.
constexpr float kNextIconBeatScale = 1.495f;
constexpr float kNextIconBeatSpeed = 2.0f;
const engine::Color3B kLabelStroke{9, 80, 138};
constexpr float kLabelScale = 0.35f;

// x, y as fractions of the trophy; size scales the sparkle.
struct SparklePoint {
    float x, y, size;
};

// The index in kTiers is the trophy level, 0 to 5, so the order of the entries matters.
struct TrophyTier {
    const char* word;  // the tier's word in its file names
    float height;      // the big trophy's relative height
    std::vector<SparklePoint> sparkles;
};

// Tier 0 (no trophy) and the card rarities COMMON to MYTHICAL.
const TrophyTier kTiers[] = {
    {"", 0.57f, {}},
    {"common", 0.45f, {{0.61f, 0.73f, 0.5f}, {0.52f, 0.78f, 0.25f}}},
    {"rare", 0.48f, {{0.27f, 0.88f, 0.5f}, {0.35f, 0.16f, 0.25f}, {0.44f, 0.15f, 0.25f}, {0.45f, 0.75f, 0.5f}}},
    {"epic",
     0.52f,
     {{0.18f, 0.88f, 0.25f},
      {0.76f, 0.86f, 0.5f},
      {0.28f, 0.84f, 1.0f},
      {0.4f, 0.54f, 0.5f},
      {0.39f, 0.19f, 0.5f},
      {0.33f, 0.08f, 0.5f},
      {0.52f, 0.06f, 0.5f}}},
    {"legendary",
     0.53f,
     {{0.25f, 0.94f, 0.75f},
      {0.04f, 0.83f, 0.5f},
      {0.89f, 0.83f, 0.5f},
      {0.36f, 0.81f, 1.0f},
      {0.45f, 0.26f, 0.5f},
      {0.27f, 0.04f, 0.5f}}},
    {"mythical",
     0.57f,
     {{0.5f, 0.88f, 1.0f}, {0.51f, 0.67f, 0.5f}, {0.5f, 0.29f, 0.5f}, {0.51f, 0.25f, 0.5f}, {0.55f, 0.22f, 0.5f}}},
};

// The empty stand of each hero class (heroes 3-5, 6-8, 9-11, 12-14) and its one sparkle; any other
// hero takes the first class's.
struct EmptyStand {
    const char* frame;
    SparklePoint sparkle;
};
const EmptyStand kEmptyStands[] = {
    {"challenge_notrophy_c1.png", {0.41f, 0.37f, 0.5f}},
    {"challenge_notrophy_c2.png", {0.6f, 0.4f, 0.5f}},
    {"challenge_notrophy_c3.png", {0.2f, 0.31f, 0.5f}},
    {"challenge_notrophy_c4.png", {0.6f, 0.4f, 0.5f}},
};

const EmptyStand& emptyStandOf(Card::Id hero) {
    const bool known = hero >= 3 && hero <= 14;
    // Integer division groups the heroes by three: hero 8 gives 5 / 3 = 1, the second stand, and
    // hero 14 gives 11 / 3 = 3, the last.
    return kEmptyStands[known ? (hero - 3) / 3 : 0];
}

// The pattern must hold exactly one %s. Tier 2 turns "challenge_trophy_icon_%s.png" into
// "challenge_trophy_icon_rare.png". Callers pass tiers from 1 up, because tier 0 has an empty
// word; names longer than 95 characters would be cut.
std::string tierFrame(const char* pattern, int tier) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, kTiers[tier].word);
    return name;
}

std::string percentText(int percentage) { return std::to_string(percentage) + "%"; }

// A flare that flashes up into a cross, and a bright star that turns in and out, at the point.
void sparkle(Sprite* trophy, const SparklePoint& point) {
    // A trophy that is partly faded gets no sparkle; the repeating action simply tries again next
    // time.
    if (trophy->getOpacity() != 255) return;
    const Vec2 place(point.x, point.y);
    const float s = point.size;
    if (Sprite* flare = Sprite::createWithSpriteFrameName(SecondaryProgress::SPARKLE_FRAME)) {
        flare->setBlendFunc(engine::BlendFunc::ADDITIVE);
        flare->setScale(0);
        trophy->addChild(flare);
        setRelativePosition(flare, place);
        // The first step is narrow and tall, the last wide and flat, which draws the two arms of
        // the cross. For s = 0.5 the scale goes to 0.1 by 1, then 0.1 both ways, then 1 by 0, in
        // 1.05 s altogether. RemoveSelf keeps finished flares from piling up on the trophy, where
        // new ones are added for as long as it repeats.
        flare->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, 0.2f * s, 2 * s), engine::ScaleTo::create(0.2f, 0.2f * s),
            engine::ScaleTo::create(0.65f, 2 * s, 0), engine::RemoveSelf::create()));
    }
    if (Sprite* bright = Sprite::createWithSpriteFrameName(SecondaryProgress::SPARKLE_BRIGHT_FRAME)) {
        bright->setOpacity(0);
        bright->setScale(0);
        trophy->addChild(bright);
        setRelativePosition(bright, place);
        // Grows and fades in over 0.25 s, then shrinks and fades out over 0.7 s, turning 154
        // degrees in each part.
        bright->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeTo::create(0.25f, 255), engine::ScaleTo::create(0.25f, 3 * s),
                                  engine::RotateBy::create(0.25f, 154)),
            engine::Spawn::create(engine::FadeTo::create(0.7f, 0), engine::ScaleTo::create(0.7f, 0),
                                  engine::RotateBy::create(0.7f, 154)),
            engine::RemoveSelf::create()));
    }
}

}  // namespace

SecondaryProgress* SecondaryProgress::create(const std::string& world, TierCallback tierCallback) {
    return engine::createAutoreleasedWith<SecondaryProgress>(
        [&](SecondaryProgress* bar) { return bar->init(world, std::move(tierCallback)); });
}

bool SecondaryProgress::init(const std::string& world, TierCallback tierCallback) {
    if (!Node::init()) return false;
    _tierCallback = std::move(tierCallback);
    _world = world;
    _hero = WorldState::getCharacterForSecondaryWorldId(world);
    // Has to precede build, which reads _percentage for the label's text and the bar's fill.
    countLevels();
    if (!build()) return false;
    redoIcons();
    return true;
}

int SecondaryProgress::percentageOf(int completed) const {
    // A world without levels would otherwise divide by zero.
    if (_totalLevels <= 0) return 0;
    // Three of 7 levels are 42.86 and give 43; a half rounds up, so 1 of 8 (12.5) gives 13.
    return static_cast<int>(std::lround(completed * 100.0 / _totalLevels));
}

// A freshly completed level is left out of the count: the completion animation counts it in.
void SecondaryProgress::countLevels() {
    WorldState* progress = WorldState::getInstance();
    const std::vector<LevelLoader::Info> levels = LevelLoader::getInstance()->getLevelsWithModeAndWorld(kMode, _world);
    _totalLevels = static_cast<int>(levels.size());
    _completedLevels = 0;
    _needsCompletedAnimation = false;
    _notCompletedYet = false;
    for (const LevelLoader::Info& level : levels) {
        const LevelData data = progress->getLevelData(kMode, _world, level.name);
        const bool completed = data.state == LevelState::COMPLETED;
        _completedLevels += completed;
        // One unlocked level is enough to set this; levels in other states do not.
        _notCompletedYet = _notCompletedYet || data.state == LevelState::UNLOCKED;
        if (!data.completed) continue;
        // The flag is used up even when the level is not counted as fresh below, so it cannot
        // trigger an animation on a later build.
        progress->completedFlagUsed(kMode, _world, level.name);
        // At most one level is held back, because the animation adds exactly one. With 10 levels,
        // 4 of them completed and 2 of those flagged, both flags are used up but the count drops
        // just once, to 3, and the bar starts at 30 %.
        if (_needsCompletedAnimation || !completed) continue;
        _needsCompletedAnimation = true;
        --_completedLevels;
    }
    _percentage = percentageOf(_completedLevels);
}

bool SecondaryProgress::build() {
    _background = Sprite::createWithSpriteFrameName(BACKGROUND_FRAME);
    _barFrame = Sprite::createWithSpriteFrameName(BAR_FRAME_FRAME);
    _bar = ClippingBar::create(BAR_FRAME);
    _label = GameLabel::create(percentText(_percentage),
                               GameLabel::Config(engine::Color3B::WHITE, kLabelStroke, false, kLabelScale));
    // Checked before any of them is attached or measured, so a missing picture ends in a failed
    // init instead of a null access.
    if (!_background || !_barFrame || !_bar || !_label) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(_background->getContentSize());
    addChild(_background);
    setRelativePosition(_background, Vec2(0.5f, 0.5f));

    _background->addChild(_barFrame);
    setRelativePosition(_barFrame, kBarFramePlace);
    // Four separators, at 0.2, 0.4, 0.6 and 0.8 of the bar frame, mark the borders between the
    // five tiers. The 0.2 matches TIER_STEP and has to change with it.
    for (int i = 1; i < TIER_COUNT; ++i) {
        Sprite* separator = Sprite::createWithSpriteFrameName(SEPARATOR_FRAME);
        if (!separator) return false;
        _background->addChild(separator);
        setRelativePositionForNode(separator, Vec2(0.2f * static_cast<float>(i), 0.5f), _barFrame);
    }
    // Added after the separators and before the label, so it is drawn between them.
    _background->addChild(_bar);
    setRelativePositionForNode(_bar, Vec2(0.5f, 0.5f), _barFrame);
    _bar->setPercentage(static_cast<float>(_percentage));
    Utilities::Color::nodeColorShift(_bar, _hero);
    _background->addChild(_label);
    setRelativePositionForNode(_label, Vec2(0.5f, 0.5f), _barFrame);
    Utilities::Color::nodeColorShift(_label, _hero);
    // The icons get a node of their own so that redoIcons can throw them all away without touching
    // the bar, the separators or the label.
    _icons = Node::create();
    _background->addChild(_icons);
    return true;
}

int SecondaryProgress::trophyLevelOf(int percentage) {
    // 19 gives 0, 20 gives 1, 59 gives 2 and 100 gives 5. The first test also catches negative
    // values, and the cap keeps values over 100 at 5, so the result is a valid index into kTiers.
    return percentage < TIER_STEP ? 0 : std::min(percentage / TIER_STEP, TIER_COUNT);
}

int SecondaryProgress::getTrophyLevel() const { return trophyLevelOf(_percentage); }

void SecondaryProgress::redoIcons() {
    _icons->removeAllChildren();
    // The list holds references to the icons just removed, so it is emptied along with them.
    _dimmedIcons.clear();
    for (int tier = 1; tier <= TIER_COUNT; ++tier) addIcon(tier);
}

void SecondaryProgress::addIcon(int tier) {
    Sprite* icon = Sprite::createWithSpriteFrameName(tierFrame("challenge_trophy_icon_%s.png", tier));
    // A missing icon picture leaves a gap in the row; the other tiers are still built.
    if (!icon) return;
    icon->setScale(ICON_SCALE);
    icon->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    _icons->addChild(icon);
    // Centres the icon over its fifth of the bar: tier 2 gives (40 - 10) / 100 = 0.3. Just the x
    // survives, as the next line replaces the y.
    setRelativePositionForNode(icon, Vec2(static_cast<float>(TIER_STEP * tier - TIER_STEP / 2) / 100, 0), _barFrame);
    icon->setPositionY(kIconHeight * _background->getContentSize().height);

    const int tierStart = TIER_STEP * tier;
    const bool reached = tierStart <= _percentage;
    // At 45 %, tiers 1 and 2 are reached, tier 3 is next (60 - 20 = 40 <= 45), and tiers 4 and 5
    // are dimmed. At 100 % no tier is next.
    const bool next = !reached && tierStart - TIER_STEP <= _percentage;
    if (!next) {
        // Reached and dimmed icons both sit a fifth of their height lower than the next one.
        icon->setPositionY(icon->getPositionY() - kIconDrop * icon->getBoundingBox().size.height);
        if (!reached) {
            icon->setOpacity(static_cast<uint8_t>(DIMMED_OPACITY));
            _dimmedIcons.pushBack(icon);
        }
        return;
    }
    // Set before the marker is placed, because the gap is measured from the enlarged box; the
    // pulse starts afterwards for the same reason.
    icon->setScale(NEXT_ICON_SCALE);
    if (Sprite* marker = Sprite::createWithSpriteFrameName(MARKER_FRAME)) {
        _icons->addChild(marker);
        marker->setPosition(icon->getPositionX(), icon->getPositionY() - marker->getBoundingBox().size.height / 2 -
                                                      kMarkerDrop * icon->getBoundingBox().size.height);
    }
    Utilities::beatAction(icon, NEXT_ICON_SCALE, kNextIconBeatScale, kNextIconBeatSpeed, 0);
}

LevelData SecondaryProgress::nextLevel() const {
    for (const LevelLoader::Info& level : LevelLoader::getInstance()->getLevelsWithModeAndWorld(kMode, _world)) {
        const LevelData data = WorldState::getInstance()->getLevelData(kMode, _world, level.name);
        if (data.state == LevelState::UNLOCKED) return data;
    }
    return LevelData::invalidLevel();
}

void SecondaryProgress::runCompleteLevelAnimation(std::function<void()> callback) {
    // The label counts between rounded percentages: going from 3 to 4 of 7 levels runs from 43 to
    // 57. Each call adds a level without consulting _needsCompletedAnimation, so calling this only
    // when that is true is up to the caller.
    const int from = percentageOf(_completedLevels);
    ++_completedLevels;
    const int to = percentageOf(_completedLevels);
    _label->runAction(ScoreAction::create(COUNT_DURATION, "", "%", from, to));
    std::vector<ClippingBarAction::Notification> tiers;
    // All five thresholds are handed over, 20 to 100, whatever the current percentage; the bar
    // action reports them as it runs.
    for (int tier = 1; tier <= TIER_COUNT; ++tier)
        tiers.push_back({static_cast<float>(TIER_STEP * tier), [this](float threshold) { reachTier(threshold); }});
    // The sequence holds the callback back until the bar has finished moving.
    _bar->runAction(engine::Sequence::create(
        ClippingBarAction::create(COUNT_DURATION, _bar->getPercentage(), static_cast<float>(to), std::move(tiers)),
        engine::CallFunc::create([callback] {
            if (callback) callback();
        })));
    AudioManager::getInstance()->playSFX(BAR_SOUND);
}

// Only the tiers the bar crosses move the stored percentage.
void SecondaryProgress::reachTier(float threshold) {
    // The threshold is an exact multiple of TIER_STEP, so the division below yields the tier: 60
    // gives 3.
    _percentage = static_cast<int>(threshold);
    // The icons are rebuilt before the owner is told, so a callback that asks for the trophy level
    // or the icons sees the new tier.
    redoIcons();
    if (_tierCallback) _tierCallback(this, static_cast<Card::Rarity>(_percentage / TIER_STEP));
}

// Each call builds a new sprite and leaves adding it to the scene to the caller. Null means the
// stand's or the outline's picture is missing.
Sprite* SecondaryProgress::getBigTrophy() const {
    const int tier = getTrophyLevel();
    Sprite* trophy = nullptr;
    std::vector<SparklePoint> points;
    if (tier == 0) {
        const EmptyStand& stand = emptyStandOf(_hero);
        trophy = Sprite::createWithSpriteFrameName(stand.frame);
        points = {stand.sparkle};
    } else {
        trophy = Sprite::createWithSpriteFrameName(tierFrame("challenge_trophy_%s_stroke.png", tier));
        Sprite* fill = Sprite::createWithSpriteFrameName(tierFrame("challenge_trophy_%s.png", tier));
        // The outline is the parent and carries the fill. Without the fill picture the outline is
        // returned alone.
        if (trophy && fill) {
            trophy->addChild(fill);
            setRelativePosition(fill, Vec2(0.5f, 0.5f));
        }
        points = kTiers[tier].sparkles;
    }
    if (!trophy) return nullptr;
    Utilities::Color::nodeColorShift(trophy, _hero);
    // More sparkles mean longer waits for each: one point waits 2.5 to 4.5 s, the six of tier 4
    // wait 2.5 to 14.5 s.
    const float spread = 2.0f * static_cast<float>(points.size());
    for (const SparklePoint& point : points) {
        // Drawn once per point and then repeated, so every point keeps its own rhythm and they
        // drift apart.
        const float delay = engine::random::uniformFloat(2.5f, 2.5f + spread);
        // The trophy runs this action itself, so a plain pointer to it is enough. The point is
        // captured by value because the vector ends with this method.
        trophy->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::CallFunc::create([trophy, point] { sparkle(trophy, point); }))));
    }
    Utilities::beatAction(trophy, 0.99f, 1.01f, 0.5f, engine::random::uniformInt(1, 12));
    return trophy;
}

// At tier 0 the height of the first table entry places the empty stand.
Vec2 SecondaryProgress::getBigTrophyRelativePosition() const { return {0.5f, kTiers[getTrophyLevel()].height}; }

std::string SecondaryProgress::getBigTrophyMeteorParticles() const {
    const int tier = getTrophyLevel();
    // Tier 0 has an empty word, which would otherwise produce a file name with nothing in the
    // tier's place.
    return tier == 0 ? "" : tierFrame("particles_card_meteor_%s.plist", tier);
}

std::string SecondaryProgress::getBigTrophyExplosionParticles() const {
    const int tier = getTrophyLevel();
    return tier == 0 ? "" : tierFrame("particles_card_explosion_%s.plist", tier);
}

}  // namespace morvane

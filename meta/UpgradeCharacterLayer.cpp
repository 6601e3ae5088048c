/*
 * Shows a hero's unlock or level-up on top of BreakLayer, which receives buildPanel as a builder
 * callback. The level and stats are gathered into _step before the base is initialised, and the
 * panel, stars and bars are all built from it. Once the panel has slid in, runStarSequence starts
 * three effects side by side: the star that drops into its frame, the bars that grow one after
 * another and the banner that rises. Nearly all of their timing is scaled by STAR_SECONDS.
 */
#include "meta/UpgradeCharacterLayer.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/LocalizableManager.h"
#include "app/UtilitiesColor.h"
#include "characters/CharacterData.h"
#include "data/PlayerData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "meta/UpgradeStat.h"
#include "run/GameData.h"
#include "runscreens/BreakFlares.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/RisingHalo.h"
#include "ui/Trail.h"

namespace morvane {
namespace {

using engine::Vec2;

constexpr float T = UpgradeCharacterLayer::STAR_SECONDS;
constexpr float kEntry = UpgradeCharacterLayer::ENTRY_SECONDS;
const engine::Color3B kHaloTint(250, 190, 67);
// Relative places on the background, from top to bottom, indexed by the UpgradeStat type.
const Vec2 kStatPlaces[3] = {{0.5f, 0.64f}, {0.5f, 0.44f}, {0.5f, 0.24f}};

// Falls back to an empty sprite when the frame is missing, because the callers use the result
// without a null check.
engine::Sprite* sprite(const char* frame) {
    engine::Sprite* made = engine::Sprite::createWithSpriteFrameName(frame);
    return made ? made : engine::Sprite::create();
}

// Takes over position, rotation and scale but not the colour, so callers shift the colour again.
// The position fits only if the copy is added to the same parent as the source.
engine::Sprite* additiveCopy(engine::Sprite* of) {
    engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(of->getSpriteFrame());
    if (!copy) copy = engine::Sprite::create();
    copy->setBlendFunc(engine::BlendFunc::ADDITIVE);
    copy->setPosition(of->getPosition());
    copy->setRotation(of->getRotation());
    copy->setScale(of->getScale());
    return copy;
}

engine::ActionInterval* eased(engine::ActionInterval* action, engine::EaseType type) {
    return engine::EaseAction::create(action, type);
}

// The order must match the UpgradeStat types from STRENGTH to DEXTERITY, which buildPanel uses as
// indices into these arrays.
std::array<int, 3> statsOf(const GameData::Character::Stats& row) {
    return {row.strength, row.toughness, row.dexterity};
}

// Grows to `scale` while fading out, then goes.
engine::FiniteTimeAction* burst(float seconds, float scale) {
    return engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(seconds, scale), engine::FadeTo::create(seconds, 0)),
        engine::RemoveSelf::create());
}

}  // namespace

// Levels count from zero while topLevel is a number of levels. For level 2 of 5, the old stats
// come from row 1, the new ones from row 2 and the top ones from row 4. Level 0 is the unlock and
// has no earlier row, so oldStats keeps its initial value.
UpgradeCharacterLayer::Step UpgradeCharacterLayer::stepOf(Card::Id hero, int level) {
    const GameData* data = GameData::getInstance();
    const GameData::Character character = data->getCharacter(hero);
    Step step;
    step.level = level;
    step.topLevel = data->getMaxCharacterLevel(hero);
    if (level >= 1) step.oldStats = statsOf(character.statsWithLevel(level - 1));
    step.newStats = statsOf(character.statsWithLevel(level));
    step.topStats = statsOf(character.statsWithLevel(step.topLevel - 1));
    return step;
}

std::string UpgradeCharacterLayer::titleFor(int level, const std::string& heroName) {
    return LocalizableManager::getInstance()->getFormattedStringForKey(level > 0 ? "%s LEVEL UP" : "%s UNLOCKED",
                                                                       {heroName});
}

UpgradeCharacterLayer* UpgradeCharacterLayer::create(Card::Id hero, std::function<void()> callback) {
    return engine::createAutoreleasedWith<UpgradeCharacterLayer>(
        [&](UpgradeCharacterLayer* layer) { return layer->init(hero, std::move(callback)); });
}

void UpgradeCharacterLayer::showOver(engine::Node* parent, Card::Id hero, std::function<void()> done) {
    // The callback is copied here, not moved, so that it can still be called below when there is
    // no parent or the screen cannot be created. Either way the caller's flow goes on.
    UpgradeCharacterLayer* screen = parent ? create(hero, done) : nullptr;
    if (!screen) {
        if (done) done();
        return;
    }
    screen->addAsModal(parent);
}

bool UpgradeCharacterLayer::init(Card::Id hero, std::function<void()> callback) {
    const CharacterData* model = PlayerData::getInstance()->getCharacterData(hero);
    // A hero without character data is treated as level 0, which gives the unlock title.
    _step = stepOf(hero, model ? model->getLevel() : 0);
    // This is only logged. With no levels addStars creates no frames, _target stays null and
    // dropStar returns at once.
    if (_step.topLevel <= 0)
        engine::Log::line("UpgradeCharacterLayer: hero " + std::to_string(hero) + " has no levels");
    _heroName = LocalizableManager::getInstance()->getStringForKey(GameData::getInstance()->getCharacter(hero).name);
    setReportName(REPORT_NAME);
    // Comes last because the builder passed here reads _step and _heroName, which must be filled
    // before the base calls it.
    return BreakLayer::init(
        hero, [this](BreakLayer*, bool unmirrored) { return buildPanel(unmirrored); }, std::move(callback));
}

float UpgradeCharacterLayer::buildPanel(bool unmirrored) {
    _unmirrored = unmirrored;
    const float W = getContentSize().width;
    const int hero = getCardId();
    _title =
        BreakFlares::addTitle(topPanelNode, titleFor(_step.level, _heroName), unmirrored, hero, W, Vec2(0.05f, 0.0f));

    _background = sprite(BACKGROUND);
    Utilities::Color::nodeColorShift(_background, hero);
    _background->setBlendFunc(engine::BlendFunc::ADDITIVE);
    bottomPanelNode->addChild(_background);
    setPositionWithPadding(_background, Vec2(0.1f, 0.1f), true,
                           unmirrored ? PaddingRelative::BOTTOM_RIGHT : PaddingRelative::BOTTOM_LEFT);
    BreakFlares::addPanelFlares(bottomPanelNode, _background, unmirrored, hero, W);
    addStars();
    for (int type = UpgradeStat::STRENGTH; type <= UpgradeStat::DEXTERITY; ++type) {
        const size_t i = static_cast<size_t>(type);
        UpgradeStat* stat = UpgradeStat::create(static_cast<UpgradeStat::Type>(type), hero, _step.oldStats[i],
                                                _step.newStats[i], _step.topStats[i]);
        // A bar that cannot be created is skipped, so _stats may hold fewer than three entries and
        // growStats goes by its size.
        if (!stat) continue;
        _background->addChild(stat);
        setRelativePosition(stat, kStatPlaces[i]);
        _stats.push_back(stat);
    }
    const float away = W * (unmirrored ? 1.0f : -1.0f);
    // The panel is first placed at rest, then pushed out by one layer width and moved back by the
    // same amount. With a width of 800, the unmirrored panel starts 800 to the right and the
    // mirrored one 800 to the left. Stars and bars are its children and travel with it.
    _background->setPosition(_background->getPosition() + Vec2(away, 0.0f));
    _background->runAction(engine::Sequence::create(
        eased(engine::MoveBy::create(kEntry, Vec2(-away, 0.0f)), engine::EaseType::ExponentialOut),
        engine::CallFunc::create([this] { runStarSequence(); })));
    return PANEL_SECONDS;
}

void UpgradeCharacterLayer::addStars() {
    for (int i = 0; i < _step.topLevel; ++i) {
        engine::Sprite* frame = sprite(STAR_FRAME);
        _background->addChild(frame);
        setRelativePosition(frame, Vec2(0.22f + 0.14f * static_cast<float>(i), 0.82f));
        frame->setScale(0.7f);
        _starFrames.push_back(frame);
        if (i < _step.level) {
            engine::Sprite* star = sprite(STAR);
            frame->addChild(star);
            setRelativePosition(star, Vec2(0.5f, 0.5f));
        } else if (i == _step.level) {
            frame->setLocalZOrder(TARGET_Z);
            _target = frame;
        }
    }
}

void UpgradeCharacterLayer::runStarSequence() {
    dropStar();
    growStats();
    raiseBanner(_unmirrored);
}

void UpgradeCharacterLayer::dropStar() {
    if (!_target) return;
    if (RisingHalo* halo = RisingHalo::create("thick_halo.png", "thin_halo.png", "")) {
        _target->addChild(halo, -1);
        setRelativePosition(halo, Vec2(0.5f, 0.5f));
        halo->setColor(kHaloTint);
        halo->runIntroAnimation(T);
    }
    engine::Sprite* star = sprite(STAR);
    Utilities::Color::nodeColorShift(star, getCardId());
    // The star goes on the background and not into the frame, so the frame's scale of 0.7 does not
    // apply to it. It shares the target's z order and is added later, which draws it over the
    // frame.
    _background->addChild(star, _target->getLocalZOrder());
    star->setPosition(_target->getPosition());
    star->setScale(40.0f);
    AudioManager::getInstance()->playSFX(STAR_FALL_SFX);
    // The star runs this sequence itself, so the captured pointer is still valid when landStar is
    // called.
    star->runAction(engine::Sequence::create(eased(engine::ScaleTo::create(0.4f, 1.0f), engine::EaseType::CubicOut),
                                             engine::CallFunc::create([this, star] { landStar(star); })));
}

void UpgradeCharacterLayer::landStar(engine::Sprite* star) {
    engine::Sprite* explosion = sprite(STAR_EXPLOSION);
    explosion->setBlendFunc(engine::BlendFunc::ADDITIVE);
    Utilities::Color::nodeColorShift(explosion, getCardId());
    _target->addChild(explosion);
    setRelativePosition(explosion, Vec2(0.5f, 0.5f));
    explosion->setScale(5.0f);
    engine::Animation* frames = engine::AnimationCache::getInstance()->getAnimation(STAR_EXPLOSION_ANIMATION);
    // The burst that fades the explosion and removes it runs in both cases; the cached frame
    // animation is an optional lead-in.
    if (frames) {
        explosion->runAction(engine::Sequence::create(engine::Animate::create(frames), burst(0.5f, 4.0f)));
    } else {
        explosion->runAction(burst(0.5f, 4.0f));
    }
    engine::Sprite* pulse = additiveCopy(star);
    Utilities::Color::nodeColorShift(pulse, getCardId());
    _background->addChild(pulse, star->getLocalZOrder());
    // This copy stays over the landed star and keeps pulsing between 100 and 255 every 0.8
    // seconds, while the flash below grows to five times the star's scale and removes itself.
    pulse->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.4f, 100), engine::FadeTo::create(0.4f, 255))));
    engine::Sprite* flash = additiveCopy(star);
    Utilities::Color::nodeColorShift(flash, getCardId());
    _background->addChild(flash, star->getLocalZOrder());
    flash->runAction(burst(0.8f, 5.0f * star->getScale()));
}

void UpgradeCharacterLayer::growStats() {
    std::vector<engine::FiniteTimeAction*> steps;
    // The waits add up within one sequence, so the bars start at 0.5, 0.75 and 1.0 times T. Each
    // call returns without waiting for its bar, so bars that run for T overlap and the last one
    // ends at 2 * T, together with the banner's rise.
    const float waits[3] = {0.5f * T, 0.25f * T, 0.25f * T};
    for (size_t i = 0; i < _stats.size() && i < 3; ++i) {
        // Held weakly because the bar may be gone before its turn comes; the block then skips both
        // the animation and the sound.
        engine::WeakRef<UpgradeStat> stat(_stats[i]);
        steps.push_back(engine::DelayTime::create(waits[i]));
        steps.push_back(engine::CallFunc::create([stat] {
            UpgradeStat* shown = stat.get();
            if (!shown) return;
            shown->animate(T);
            AudioManager::getInstance()->playSFX(BAR_SFX);
        }));
    }
    if (!steps.empty()) runAction(engine::Sequence::createWithArray(steps));
}

void UpgradeCharacterLayer::raiseBanner(bool unmirrored) {
    engine::Sprite* banner = sprite(BANNER);
    Utilities::Color::nodeColorShift(banner, getCardId());
    bottomPanelNode->addChild(banner);
    // The banner is a child of bottomPanelNode but is placed by the background's area, near its
    // left edge when unmirrored and near its right edge otherwise.
    setRelativePositionForNode(banner, Vec2(unmirrored ? 0.1f : 0.9f, 0.3f), _background);
    banner->setOpacity(0);
    const Vec2 rise(0.0f, 0.8f * _background->getBoundingBox().size.height);
    // The fades of 0.6, 0.8 and 0.6 times T add up to the 2 * T of the rise. The easing wraps
    // both, so the fades follow the same fast start and slow end as the movement.
    banner->runAction(engine::Sequence::create(
        eased(engine::Spawn::create(
                  engine::MoveBy::create(2 * T, rise),
                  engine::Sequence::create(engine::FadeTo::create(0.6f * T, 255), engine::DelayTime::create(0.8f * T),
                                           engine::FadeTo::create(0.6f * T, 0))),
              engine::EaseType::QuarticOut),
        engine::RemoveSelf::create()));
    Trail* trail =
        Trail::create(0.5f * T, 1.0f, 0.9f * banner->getBoundingBox().size.width, engine::Color3B::WHITE, BANNER_TRAIL);
    if (!trail) return;
    trail->setBlendFunc(engine::BlendFunc::ADDITIVE);
    Utilities::Color::nodeColorShift(trail, getCardId());
    bottomPanelNode->addChild(trail);
    trail->setPosition(banner->getPosition());
    // Uses the same distance, time and easing as the banner, so the trail keeps to its path. It
    // then stays for another 0.5 * T, the same time that was given to Trail::create, before it is
    // removed.
    trail->runAction(engine::Sequence::create(eased(engine::MoveBy::create(2 * T, rise), engine::EaseType::QuarticOut),
                                              engine::DelayTime::create(0.5f * T), engine::RemoveSelf::create()));
}

}  // namespace morvane

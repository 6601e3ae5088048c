// The armory's upgrade shows: the tier change with its sparks, and the star that falls on a new level.
#include "app/AudioManager.h"
#include "app/Utilities.h"
#include "characters/CharacterStand.h"
#include "data/PlayerData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "menus/MenuBottomLayer.h"
#include "menus/MenuScene.h"
#include "meta/ArmoryLayer.h"
#include "meta/CardNode.h"
#include "meta/OneShotFrames.h"
#include "ui/RisingHalo.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

// Plays two effect chains in the card area: one for a tier change, one for a star landing. A tier
// change shows a preview card under an animation, whose end triggers a burst that removes the
// preview, re-dresses the stand and schedules sparks. A star shrinks onto its frame, and its
// landing triggers an explosion. Both chains end in a screen shake and advance through action
// callbacks, so a missing sprite must still lead to the follow-up step or release the hero
// upgrade's input block.
constexpr float kCardScale = 1.05f;
constexpr float kPreviewGrowth = 1.025f;
constexpr int kSparks = 25;
constexpr int kSparkRounds = 14;
constexpr int kFirstWaveSparks = 8;

// A sprite on its own show, then gone; `show` runs after the frames.
void playAndRemove(engine::Sprite* sprite, const std::string& animation, engine::FiniteTimeAction* show) {
    // RemoveSelf comes last because a removed sprite would stop running its own sequence, and
    // `show` with it.
    sprite->runAction(show
                          ? engine::Sequence::create(OneShotFrames::play(animation), show, engine::RemoveSelf::create())
                          : engine::Sequence::create(OneShotFrames::play(animation), engine::RemoveSelf::create()));
}

// `scale` is the final scale, not a factor: a sprite at 5 given 4 shrinks while it fades.
engine::FiniteTimeAction* growAndFade(float seconds, float scale) {
    return engine::Spawn::create(engine::ScaleTo::create(seconds, scale), engine::FadeTo::create(seconds, 0));
}

}  // namespace

void ArmoryLayer::playTierChange(Card* card) {
    const engine::Vec2 where = _halo ? _halo->getPosition() : engine::Vec2::ZERO;
    // Looked up once and handed down the chain, so the animation, the burst and the sparks share
    // one wearer's colour.
    const Card::Id wearer = PlayerData::getInstance()->getCharacterUsingArmour(card);
    engine::RefPtr<Card> fresh(Card::createDefault(card->getId()));
    engine::RefPtr<CardNode> preview(fresh ? CardNode::create(fresh.get(), CardNode::NO_NAME_PLATE_NO_OWNER) : nullptr);
    if (preview) {
        preview->assignToCharacter(wearer);
        preview->setScale(kCardScale * kPreviewGrowth);
        preview->setPosition(where);
        _cardArea->addChild(preview.get(), 2);
    }
    AudioManager::getInstance()->playSFX(TIER_SFX);
    engine::Sprite* change = OneShotFrames::add(_cardArea, TIER_CHANGE_FRAME, where, 3, false);
    // Without the animation sprite no callback would come, so the burst runs at once and still
    // takes the preview away.
    if (!change) return tierBurst(preview.get(), wearer);
    change->setScale(4.0f);
    change->setRotation(90.0f);
    change->setPositionY(where.y + 0.35f * change->getContentSize().height);
    Utilities::Color::nodeColorShift(change, wearer);
    // The lambda's RefPtr keeps the preview alive until the burst, even if the card area drops it
    // first.
    playAndRemove(change, TIER_CHANGE_ANIMATION,
                  engine::CallFunc::create([this, preview, wearer] { tierBurst(preview.get(), wearer); }));
}

void ArmoryLayer::tierBurst(CardNode* preview, Card::Id wearer) {
    if (preview) preview->removeFromParent();
    reDressStand(nullptr);
    const engine::Vec2 where = _halo ? _halo->getPosition() : engine::Vec2::ZERO;
    if (engine::Sprite* glow = OneShotFrames::add(_cardArea, BURST_GLOW_FRAME, where, 3, false)) {
        glow->setScale(4.0f);
        glow->runAction(engine::Sequence::create(growAndFade(0.5f, 6.0f), engine::RemoveSelf::create()));
    }
    // One stagger for the whole burst: the sparks come in two even waves.
    const float stagger = engine::random::uniformFloat(0.03f, 0.08f);
    for (int i = 0; i < kSparks; ++i) {
        // Indices 0 to 7 form the first wave and must match kFirstWaveSparks, which picks the
        // larger scale. The other 17 start from 1.3 s, and the modulo restarts their stagger at
        // index 14. With a stagger of 0.05, spark 7 waits 0.65 s, spark 8 1.7 s, spark 14 1.3 s
        // and spark 24 1.8 s.
        const float wait = (i <= 7 ? 0.3f : 1.3f) + static_cast<float>(i % kSparkRounds) * stagger;
        runAction(engine::Sequence::create(
            engine::DelayTime::create(wait),
            engine::CallFunc::create([this, i, where, wearer] { addSpark(i < kFirstWaveSparks, where, wearer); })));
    }
    shakeScreens(0.8f, 40);
}

void ArmoryLayer::addSpark(bool firstWave, const engine::Vec2& around, Card::Id wearer) {
    engine::Sprite* spark = OneShotFrames::add(_cardArea, SPARK_FRAME, around, 4, true);
    if (!spark) return;
    const engine::Size size = spark->getContentSize();
    // Scatters within a quarter of the width and 45% of the height either way: a 200 by 100 frame
    // gives up to 50 across and 45 up or down.
    spark->setPosition(around + engine::Vec2(size.width * engine::random::uniformFloat(-0.25f, 0.25f),
                                             size.height * engine::random::uniformFloat(-0.45f, 0.45f)));
    spark->setScale(firstWave ? engine::random::uniformFloat(2.0f, 3.0f) : engine::random::uniformFloat(1.0f, 2.0f));
    spark->setRotation(engine::random::uniformFloat(0.0f, 360.0f));
    Utilities::Color::nodeColorShift(spark, wearer);
    playAndRemove(spark, SPARK_ANIMATION, nullptr);
}

void ArmoryLayer::starFall(int position, bool afterHeroUpgrade) {
    engine::Node* frame = starNode("STARFRAME_%d", position);
    engine::Node* star = starNode("STAR_%d", position);
    engine::Sprite* falling =
        frame ? OneShotFrames::add(_cardArea, STAR_FRAME, frame->getPosition(), 4, true) : nullptr;
    if (!falling) {
        // No landing will follow, so the block has to be released here or input would stay held.
        if (afterHeroUpgrade) _heroUpgradeBlock.release();
        return;
    }
    if (star) star->setVisible(false);
    AudioManager::getInstance()->playSFX(STAR_FALL_SFX);
    falling->setScale(50.0f);
    // The star is retained and the landing point copied because the callback runs 0.4 s later,
    // when the nodes may have left the card area.
    engine::RefPtr<engine::Node> keptStar(star);
    const engine::Vec2 landing = frame->getPosition();
    falling->runAction(engine::Sequence::create(
        engine::ScaleTo::create(STAR_FALL_SECONDS, 1.0f),
        engine::CallFunc::create([this, keptStar, landing, afterHeroUpgrade] {
            if (keptStar) keptStar->setVisible(true);
            if (engine::Sprite* burst = OneShotFrames::add(_cardArea, STAR_EXPLOSION_FRAME, landing, 5, false)) {
                burst->setScale(5.0f);
                playAndRemove(burst, STAR_EXPLOSION_ANIMATION, growAndFade(0.5f, 4.0f));
            }
            shakeScreens(0.5f, 25);
            // Released at the landing, not after the closing half-second fade, so input returns
            // while the effects still play.
            if (afterHeroUpgrade) _heroUpgradeBlock.release();
        }),
        growAndFade(0.5f, 10.0f), engine::RemoveSelf::create()));
}

// The amplitude is 1% of the layer's size on each axis, rescaled for the menu scene when there is
// one. Both callers keep 50 steps per second: 40 over 0.8 s and 25 over 0.5 s.
void ArmoryLayer::shakeScreens(float seconds, int steps) {
    const engine::Size size = getContentSize();
    const engine::Vec2 amplitude(0.01f * size.width, 0.01f * size.height);
    runAction(Shake::create(seconds, amplitude, steps));
    if (MenuScene* menu = MenuScene::searchMenuScene())
        menu->runAction(Shake::create(seconds, amplitude * MenuBottomLayer::RENDER_SCALE, steps));
}

}  // namespace morvane

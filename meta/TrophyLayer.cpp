/*
 * Runs the trophy celebration as a chain in which the end of one animation starts the next phase:
 * init slides the title, then come dropTrophy, morph and grant. A missing trophy sprite or card
 * shortens the chain but still leads to grant, which books the reward and arms the tap. Touches
 * and the back button share the _armed flag, and customDismiss lets the closing start once.
 * Meanwhile the sibling nodes in the menu are paused, and didDismiss resumes them before it calls
 * the owner's callback.
 */
#include "meta/TrophyLayer.h"

#include "app/AudioManager.h"
#include "app/LocalizableManager.h"
#include "app/Palette.h"
#include "app/Utilities.h"
#include "data/PlayerData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "menus/MenuScene.h"
#include "meta/CardNode.h"
#include "meta/CardsLayer.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/ParticlesCache.h"
#include "ui/RisingHalo.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

using Analytics = AnalyticsManager;
// The menu behind shakes at an eighth of this layer's amplitude: on a layer 800 wide, 16 units
// here and 2 for the menu.
constexpr float kMenuShakeScale = 0.125f;

// The rows are picked by rarity value minus one, so their order must follow Card::Rarity, and the
// bound of 5 in lookOf must follow their number.
const TrophyLayer::Look kLooks[] = {
    {"challenge_trophy_common.png", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"challenge_trophy_rare.png", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"challenge_trophy_epic.png", {0.0f, 0.5f, 1.0f, 1.0f}},
    {"challenge_trophy_legendary.png", {1.0f, 0.5f, 0.0f, 1.0f}},
    {"challenge_trophy_mythical.png", {1.0f, 0.0f, 1.0f, 1.0f}},
};

std::string text(const std::string& key) { return LocalizableManager::getInstance()->getStringForKey(key); }

// The result is in the node's own coordinates, so it suits the position of a child, not of the
// node itself.
engine::Vec2 centreOf(engine::Node* node) {
    return engine::Vec2(0.5f * node->getContentSize().width, 0.5f * node->getContentSize().height);
}

}  // namespace

const TrophyLayer::Look& TrophyLayer::lookOf(Card::Rarity rarity) {
    const int index = static_cast<int>(rarity) - 1;
    // A value outside the table falls back to the first row: rarity value 3 gives index 2, the
    // epic look, while 0 gives -1 and therefore the common one.
    return kLooks[index >= 0 && index < 5 ? index : 0];
}

TrophyLayer* TrophyLayer::create(Card::Id hero, Card::Rarity rarity, std::function<void()> callback) {
    return engine::createAutoreleasedWith<TrophyLayer>(
        [&](TrophyLayer* layer) { return layer->init(hero, rarity, std::move(callback)); });
}

TrophyLayer::~TrophyLayer() = default;

bool TrophyLayer::init(Card::Id hero, Card::Rarity rarity, std::function<void()> callback) {
    if (!initWithType(BARE)) return false;
    _hero = hero;
    _rarity = rarity;
    _callback = std::move(callback);
    // Recorded before any node is built, so the trophy is already pending if the title below
    // cannot be created and init fails.
    PlayerData::getInstance()->addPendingTrophy(hero, rarity);
    CardsLayer::addRisingRays(this);
    _halo = RisingHalo::create("modal_thick_halo.png", "modal_thin_halo.png", "modal_glow_halo.png");
    // The halo is optional and is tested before each use, while the title is required because its
    // action starts the rest of the chain.
    if (_halo) {
        _halo->setMinGlowOpacity(40);
        _halo->setGlowOpacity(50);
        _halo->setGlowTime(0.05f);
        _halo->setScale(4.8f);
        _halo->setColor(Palette::NINJA_DEFAULT_LIGHT);
        _halo->setRotateTime(240.0f);
        _halo->setOpacity(0);
        addChild(_halo);
        _halo->setPosition(centreOf(this));
    }
    _title = GameLabel::create(text("TROPHY_ACHIEVED"), GameLabel::Config(1.0f));
    if (!_title) return false;
    _title->setAdditionalKerningWithFactor(-0.12f);
    _title->setGlow(true);
    addChild(_title, 5);
    // Starts one full layer width to the left of the centre, and the move below brings it in over
    // TITLE_SECONDS.
    _title->setPosition(centreOf(this) - engine::Vec2(getContentSize().width, 0.0f));
    AudioManager::getInstance()->playSFX("sfx_trophylayer_intro.ogg");
    _title->runAction(engine::Sequence::create(
        engine::EaseAction::create(engine::MoveTo::create(TITLE_SECONDS, centreOf(this)), engine::EaseType::CubicOut),
        engine::CallFunc::create([this] { dropTrophy(); })));
    return true;
}

void TrophyLayer::onEnterTransitionDidFinish() {
    ModalLayer::onEnterTransitionDidFinish();
    engine::Node* menu = getParent();
    if (!menu) return;
    for (engine::Node* child : menu->getChildren()) {
        // Other modal layers in the same parent are left running, as is this one, whose own
        // actions drive the celebration.
        if (child == this || dynamic_cast<ModalLayer*>(child)) continue;
        Utilities::pauseTreeWithExceptions(child, {this});
        _paused.pushBack(child);
    }
}

void TrophyLayer::shakeAll(float seconds, int steps) {
    const engine::Size size = getContentSize();
    const engine::Vec2 amplitude(0.02f * size.width, 0.02f * size.height);
    if (MenuScene* menu = MenuScene::searchMenuScene()) {
        menu->runAction(Shake::create(seconds, amplitude * kMenuShakeScale, steps));
    }
    runAction(Shake::create(seconds, amplitude, steps));
}

// Starts the flash, the title's move to the top, the halo and the trophy together. The trophy's
// sequence is the one that leads on to morph.
void TrophyLayer::dropTrophy() {
    if (engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName("modal_flash.png")) {
        flash->setScale(16.0f, 8.0f);
        flash->setPosition(centreOf(this));
        addChild(flash, 1);
        flash->runAction(engine::Sequence::create(engine::FadeTo::create(0.7f, 0), engine::RemoveSelf::create()));
    }
    const engine::Size title = _title->getContentSize();
    // The target height is the layer's height minus three quarters of the title's. With a layer
    // 600 high and a title 80 high it is 540, which leaves a gap of 20 above a title anchored at
    // its middle.
    _title->runAction(engine::EaseAction::create(
        engine::MoveTo::create(0.7f,
                               engine::Vec2(0.5f * getContentSize().width,
                                            getContentSize().height - 0.25f * title.height - 0.5f * title.height)),
        engine::EaseType::CubicOut));
    if (_halo) {
        _halo->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeTo::create(0.2f, 255), engine::ScaleTo::create(0.2f, 6.0f)),
            engine::ScaleTo::create(0.5f, 3.6f)));
    }
    engine::Sprite* trophy = engine::Sprite::createWithSpriteFrameName(lookOf(_rarity).trophy);
    // Without the sprite there is no sequence to call morph, so it is called directly and the
    // reward is still given.
    if (!trophy) {
        morph(nullptr);
        return;
    }
    trophy->setPosition(centreOf(this));
    trophy->setScale(0.0f);
    addChild(trophy, 2);
    AudioManager::getInstance()->playSFX("sfx_trophylayer_hit.ogg");
    const engine::Size size = trophy->getContentSize();
    // The trophy grows for 0.4 seconds, shakes the screen as it lands, settles for 1.0 and
    // trembles for 1.5, so morph follows about 2.9 seconds after the start. CallFuncN hands it the
    // trophy node to remove.
    trophy->runAction(engine::Sequence::create(
        engine::EaseAction::create(engine::ScaleTo::create(0.4f, 2.0f), engine::EaseType::QuarticIn),
        engine::CallFunc::create([this] { shakeAll(1.0f, 100); }),
        engine::EaseAction::create(engine::ScaleTo::create(1.0f, 1.4f), engine::EaseType::BounceOut),
        engine::CallFunc::create([] { AudioManager::getInstance()->playSFX("sfx_trophylayer_shake.ogg"); }),
        engine::EaseAction::create(Shake::create(1.5f, engine::Vec2(0.05f * size.width, 0.05f * size.height), 200),
                                   engine::EaseType::CubicIn),
        engine::CallFuncN::create([this](engine::Node* node) { morph(node); })));
}

void TrophyLayer::morph(engine::Node* trophy) {
    if (trophy) trophy->removeFromParent();
    AudioManager::getInstance()->playSFX("sfx_trophylayer_morph.ogg");
    if (engine::ParticleSystem* particles =
            ParticlesCache::getInstance()->getParticlesWithName("particles_trophy.plist")) {
        particles->setStartColor(lookOf(_rarity).color);
        particles->setPosition(centreOf(this));
        addChild(particles, 1);
    }
    engine::RefPtr<Card> reward(Card::createDefault(Card::randomCard(_rarity, Card::Type::MATERIAL)));
    _card = reward ? CardNode::create(reward.get(), CardNode::FULL) : nullptr;
    // With no card to show, grant runs at once with _card null: the pending trophy is cleared, no
    // product is listed and the tap is still armed.
    if (!_card) {
        grant();
        return;
    }
    _card->setPosition(centreOf(this));
    // Matches the scale at which the trophy came to rest, so the card takes its place at the same
    // scale factor.
    _card->setScale(1.4f);
    _card->setOpacity(0);
    addChild(_card, 3);
    CardNode::FlipConfig instant;
    instant.animated = false;
    // Turns the card over without animation while its opacity is still 0. The animated flip after
    // the fade then turns it back, and its callback calls grant.
    _card->flip(instant);
    if (_halo) {
        _halo->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.2f, 8.0f), engine::ScaleTo::create(0.5f, 4.8f)));
    }
    _card->runAction(engine::Sequence::create(engine::FadeTo::create(0.5f, 255), engine::CallFunc::create([this] {
                                                  CardNode::FlipConfig open;
                                                  open.adjustWithRarity(_card->getCard()->getRarity());
                                                  open.callback = [this] { grant(); };
                                                  _card->flip(open);
                                              })));
}

void TrophyLayer::grant() {
    PlayerData* profile = PlayerData::getInstance();
    profile->removePendingTrophy(_hero, _rarity);
    Analytics::Products received;
    if (Card* card = _card ? _card->getCard() : nullptr) {
        const int amount = profile->addCard(card);
        if (card->getType() == Card::Type::CHARACTER || card->getType() == Card::Type::ARMOUR) {
            _card->activateExtraInfo(amount);
        }
        // The amount returned by addCard is tested first: if it is 50, the event lists 50 of the
        // main currency as compensation in place of the card. Below 1, a currency card is listed
        // with its own value and any other card as one item.
        if (amount >= 1) {
            received.push_back(Analytics::ProductLine::VirtualCurrency(
                AnalyticsHelper::getMainCurrencyProductName(), AnalyticsHelper::getCompensationProductType(), amount));
        } else if (card->getId() == Card::MAIN_CURRENCY) {
            received.push_back(Analytics::ProductLine::VirtualCurrency(AnalyticsHelper::getMainCurrencyProductName(),
                                                                       AnalyticsHelper::getMainCurrencyProductType(),
                                                                       card->getValue()));
        } else if (card->getId() == Card::HARD_CURRENCY) {
            received.push_back(Analytics::ProductLine::VirtualCurrency(AnalyticsHelper::getHardCurrencyProductName(),
                                                                       AnalyticsHelper::getHardCurrencyProductType(),
                                                                       card->getValue()));
        } else {
            received.push_back(Analytics::ProductLine::Item(AnalyticsHelper::getCardProductName(card, false),
                                                            AnalyticsHelper::getCardProductType(card), 1));
        }
    }
    Analytics::getInstance()->sendTransactionEvent(
        "trophyChallenge",
        {{"transactionName", Analytics::Value::String(AnalyticsHelper::getTrophyName(
                                 GameData::getInstance()->getCharacter(_hero).name, _rarity))},
         {"transactionType", Analytics::Value::String("REWARD")}},
        received, {});
    if (GameLabel* prompt = GameLabel::create(text("TAP_TO_CONTINUE"), GameLabel::Config(0.45f))) {
        prompt->setAdditionalKerningWithFactor(-0.12f);
        prompt->setGlow(true);
        prompt->setOpacity(0);
        addChild(prompt, 6);
        const float height = prompt->getContentSize().height;
        // Puts the prompt one and a half of its own heights above the bottom edge.
        prompt->setPosition(engine::Vec2(0.5f * getContentSize().width, 1.5f * height));
        prompt->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.5f, 255), engine::FadeTo::create(0.5f, 0))));
    }
    // Set last and outside the prompt's condition, so the screen can be closed even if the label
    // could not be created.
    _armed = true;
}

bool TrophyLayer::touchBegan(engine::Touch*, engine::Event*) {
    // The flag moves from _armed to _touchStarted, so one touch at a time can close the screen. A
    // touch that began before grant leaves _touchStarted false, and lifting it does nothing.
    if (_armed) {
        _armed = false;
        _touchStarted = true;
    }
    return true;
}

void TrophyLayer::touchEnded(engine::Touch*, engine::Event*) {
    if (_touchStarted) customDismiss();
}

void TrophyLayer::touchCancelled(engine::Touch*, engine::Event*) {
    if (!_touchStarted) return;
    _touchStarted = false;
    // A cancelled touch gives the arming back, so the player can tap again.
    _armed = true;
}

void TrophyLayer::customDismiss() {
    if (_dismissing) return;
    _dismissing = true;
    _armed = false;
    dismiss(false);
}

bool TrophyLayer::didTapAndroidBackButton() {
    // Back follows the same flag as the tap: before grant, or while a finger is already down, it
    // closes nothing, yet true is returned.
    if (_armed) customDismiss();
    return true;
}

void TrophyLayer::didDismiss(bool) {
    for (engine::Node* node : _paused) Utilities::resumeTree(node);
    _paused.clear();
    // Called last, when the menu's nodes are running again and the list is empty.
    if (_callback) _callback();
}

}  // namespace morvane

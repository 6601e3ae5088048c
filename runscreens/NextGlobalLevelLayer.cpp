/*
 * Plays a level-up celebration as a chain in which the end of one step's action calls the next:
 * title, badge, wings, flash, prize, flip, grant. A page ends in addPrompt, which opens the tap
 * gate; until then taps and the back key are taken but lead nowhere. customDismiss then picks
 * between the second page, which closes the gate again and runs its own short chain, and closing.
 * While the screen is up the menu's two layers are paused and input may be forced on, so
 * didDismiss undoes both before it hands control back.
 */
#include "runscreens/NextGlobalLevelLayer.h"

#include "app/AudioManager.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "app/UtilitiesColor.h"
#include "data/PlayerData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/SafeFormat.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "menus/MenuBottomLayer.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "meta/CardNode.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"
#include "runscreens/RisingRays.h"
#include "ui/FadeAllTo.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/RisingHalo.h"
#include "ui/Shake.h"
#include "ui/TouchListener.h"

namespace morvane {
namespace {

using engine::Vec2;

// Scales the shake that doubleShake gives the parent scene, to an eighth of this layer's own: at a
// width of 1000 the layer shakes by 20 and the scene by 2.5.
constexpr float kMenuRenderScale = 0.125f;
constexpr float kBlinkSeconds = 0.5f;
const engine::Color3B kHaloBlue(68, 167, 255);
const engine::Color3B kHaloDeepBlue(9, 80, 138);

// The rarity keywords of the level rewards.
struct RarityReward {
    const char* text;
    Card::Rarity rarity;
};
// Compared as whole strings, so a reward text that differs in any letter is taken for a card's
// name instead.
const RarityReward kRarityRewards[] = {
    {"COMMON_CARD", Card::Rarity::COMMON},     {"RARE_CARD", Card::Rarity::RARE},
    {"EPIC_CARD", Card::Rarity::EPIC},         {"LEGENDARY_CARD", Card::Rarity::LEGENDARY},
    {"MYTHICAL_CARD", Card::Rarity::MYTHICAL},
};

std::string text(const char* key) { return LocalizableManager::getInstance()->getStringForKey(key); }

// A missing frame gives an empty sprite rather than null, so callers can place and animate the
// result unchecked. The sprite is already a child of the parent when it is returned.
engine::Sprite* additive(engine::Node* parent, const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) sprite = engine::Sprite::create();
    parent->addChild(sprite);
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    return sprite;
}

// A copy that grows away and goes.
void echo(engine::Node* copy, float growTo, float seconds) {
    // The copy removes itself when the fade ends, so callers add it, start this and keep no
    // pointer to it.
    copy->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(seconds, growTo), engine::FadeTo::create(seconds, 0)),
        engine::RemoveSelf::create()));
}

// The halo starts fully transparent and stays unseen until pulseHalo fades it in. May return null,
// which pulseHalo accepts.
RisingHalo* makeHalo(const engine::Color3B& colour) {
    RisingHalo* halo = RisingHalo::create("modal_thick_halo.png", "modal_thin_halo.png", "modal_glow_halo.png");
    if (!halo) return nullptr;
    halo->setMinGlowOpacity(40);
    halo->setGlowOpacity(50);
    halo->setGlowTime(0.05f);
    halo->setScale(4.8f);
    halo->setColor(colour);
    halo->setRotateTime(240.0f);
    halo->setOpacity(0);
    return halo;
}

// Swells to the peak scale in 0.2 s while fading to the given opacity, then settles at the rest
// scale in 0.5 s. Both scales are absolute: the first pulse takes the halo from 4.8 to 6.0 and
// back to 3.6. The opacity is not lowered again, so the halo stays visible after the pulse.
void pulseHalo(RisingHalo* halo, float peak, float rest, uint8_t opacity) {
    if (!halo) return;
    halo->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(0.2f, opacity), engine::ScaleTo::create(0.2f, peak)),
        engine::ScaleTo::create(0.5f, rest)));
}

// Turns the new node over at once, without animation, so that a later animated flip shows its
// face. Null when either the card or its node cannot be made.
CardNode* faceDownCard(Card::Id id, CardNode::ShowInfo info) {
    engine::RefPtr<Card> card(Card::createDefault(id));
    CardNode* node = card ? CardNode::create(card.get(), info) : nullptr;
    if (!node) return nullptr;
    CardNode::FlipConfig config;
    config.animated = false;
    node->flip(config);
    return node;
}

}  // namespace

Card::Id NextGlobalLevelLayer::prizeFor(const std::string& reward) {
    for (const RarityReward& keyword : kRarityRewards) {
        // Drawn at random on each call, so the same keyword can give two different cards.
        // showPrize therefore asks once and everything after it reads the card held by the prize
        // node.
        if (reward == keyword.text) return Card::randomCard(keyword.rarity, Card::Type::MATERIAL);
    }
    return Card::getCardId(reward);
}

NextGlobalLevelLayer* NextGlobalLevelLayer::create(int level, std::function<void()> doneCallback) {
    return engine::createAutoreleasedWith<NextGlobalLevelLayer>(
        [&](NextGlobalLevelLayer* layer) { return layer->init(level, std::move(doneCallback)); });
}

NextGlobalLevelLayer::~NextGlobalLevelLayer() {
    // A screen that goes with its scene must not leave the input forced on for good.
    setForcedInput(false);
}

// The flag records whether this screen itself has forced the input. Without it, the destructor of
// a screen that never reached its prompt would still switch the setting off. Repeated calls with
// the same value do not reach NavigationManager.
void NextGlobalLevelLayer::setForcedInput(bool forced) {
    if (_inputForced == forced) return;
    _inputForced = forced;
    NavigationManager::getInstance()->setForceEnabledUserInteraction(forced);
}

// Null before showPrize has made the card, when the level has no reward, and again once the second
// page has replaced the first.
Card* NextGlobalLevelLayer::getPrize() const { return _prize ? _prize->getCard() : nullptr; }

bool NextGlobalLevelLayer::init(int level, std::function<void()> doneCallback) {
    if (!initWithType(BARE)) return false;
    _level = level;
    _doneCallback = std::move(doneCallback);
    const engine::Size size = getContentSize();
    engine::Node* rays = engine::Node::create();
    addChild(rays);
    setRelativePosition(rays, Vec2(0.5f, 0.5f));
    // The rays are shifted with zero amounts here, while the halo gets its colour directly in
    // makeHalo.
    RisingRays::fill(rays, size, [](engine::Node* ray) { Utilities::Color::nodeColorShift(ray, 0.0f, 0.0f); });
    _halo = makeHalo(kHaloBlue);
    if (_halo) {
        addChild(_halo);
        setRelativePosition(_halo, Vec2(0.5f, 0.5f));
    }
    _title = GameLabel::create(text("LEVEL_UP"), GameLabel::Config(1.4f));
    if (_title) {
        addChild(_title);
        _title->setAdditionalKerningWithFactor(-0.12f);
        setRelativePosition(_title, Vec2(0.5f, 0.85f));
        _title->setGlow(true);
        _title->setScale(0);
        // The title grows from nothing in 0.5 s and its landing starts the rest of the
        // celebration. Nothing else calls badgeLanded, so that method can use _title without a
        // check.
        _title->runAction(engine::Sequence::create(
            engine::EaseAction::create(engine::ScaleTo::create(0.5f, 1.0f), engine::EaseType::CubicIn),
            engine::CallFunc::create([this] { badgeLanded(); })));
    }
    AudioManager::getInstance()->playSFX("sfx_levelup_intro.ogg");
    // Listeners already registered for this node are dropped first, which leaves the one added
    // next as the only source of its touches.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    addTouchListener(this, true);
    return true;
}

void NextGlobalLevelLayer::onEnterTransitionDidFinish() {
    ModalLayer::onEnterTransitionDidFinish();
    // The menu's two layers stand still under this screen; the rest of the scene goes on, so doors
    // still opening after a run finish and stop swallowing the taps meant for this screen.
    auto* menu = dynamic_cast<MenuScene*>(getParent());
    // The parent is known only once the layer is in a scene, so this cannot be done in init. Under
    // any other kind of parent nothing is paused.
    if (!menu) return;
    for (engine::Node* layer :
         {static_cast<engine::Node*>(menu->getTopLayer()), static_cast<engine::Node*>(menu->getBottomLayer())}) {
        if (layer) Utilities::pauseTreeWithExceptions(layer, {this});
    }
}

// Runs one shake on the scene and one on this layer. The layer is the scene's child, so it also
// moves with the scene's smaller shake.
void NextGlobalLevelLayer::doubleShake() {
    const engine::Size size = getContentSize();
    if (engine::Node* scene = getParent()) {
        scene->runAction(Shake::create(
            1.0f, Vec2(0.02f * size.width * kMenuRenderScale, 0.02f * size.height * kMenuRenderScale), 100));
    }
    runAction(Shake::create(1.0f, Vec2(0.02f * size.width, 0.02f * size.height), 100));
}

void NextGlobalLevelLayer::badgeLanded() {
    doubleShake();
    // The echo has to match the title's size, kerning and position exactly, or the two would
    // visibly split apart before the copy starts to grow.
    if (GameLabel* copy = GameLabel::create(_title->getString(), GameLabel::Config(1.4f))) {
        addChild(copy);
        copy->setAdditionalKerningWithFactor(-0.12f);
        copy->setGlow(true);
        copy->setPosition(_title->getPosition());
        echo(copy, 2.0f, 0.5f);
    }
    _badge = engine::Sprite::createWithSpriteFrameName(BADGE_FRAME);
    // An empty sprite stands in for a missing frame, because the later steps use _badge without a
    // check and the chain continues from its action.
    if (!_badge) _badge = engine::Sprite::create();
    addChild(_badge);
    setRelativePosition(_badge, Vec2(0.5f, 0.5f));
    if (GameLabel* number =
            GameLabel::create(engine::SafeFormat::format("%d", {_level}, "0"), GameLabel::Config(1.8f))) {
        _badge->addChild(number);
        setRelativePosition(number, Vec2(0.5f, 0.5f));
        number->setGlow(true);
    }
    // The level number is a child of the badge, so cascading lets the single fade below bring in
    // both together. The badge drops from four times its size to normal in 0.6 s.
    _badge->setCascadeOpacityEnabled(true);
    _badge->setOpacity(0);
    _badge->setScale(4.0f);
    _badge->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseAction::create(engine::ScaleTo::create(0.6f, 1.0f), engine::EaseType::CubicIn),
            engine::FadeTo::create(0.6f, 255)),
        engine::CallFunc::create([this] { wingsLanded(); })));
}

void NextGlobalLevelLayer::wingsLanded() {
    pulseHalo(_halo, 6.0f, 3.6f, 255);
    AudioManager::getInstance()->playSFX("sfx_levelup_wings.ogg");
    // Built from the badge's frame alone, so the echo shows the plate without the level number.
    if (engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(_badge->getSpriteFrame())) {
        addChild(copy);
        copy->setBlendFunc(engine::BlendFunc::ADDITIVE);
        copy->setPosition(_badge->getPosition());
        echo(copy, 1.5f, 0.5f);
    }
    // The second wing mirrors the first: x is 1 - 0.83 = 0.17, the turn has the opposite sign and
    // a negative x scale flips the picture.
    const struct {
        Vec2 at;
        float turn;
        float scaleX;
    } wings[] = {{{0.83f, 0.66f}, 100.0f, 1.0f}, {{0.17f, 0.66f}, -100.0f, -1.0f}};
    for (const auto& spec : wings) {
        engine::Sprite* wing = engine::Sprite::createWithSpriteFrameName(WING_FRAME);
        if (!wing) continue;
        _badge->addChild(wing, -1);
        // The anchor at the middle of the wing's inner edge acts as the hinge. Starting at its
        // turn and rotating by the opposite amount, a wing ends at 0 degrees: 100 - 100 for the
        // right one. It reaches full size after 0.2 s, while the unfolding lasts 0.7 s.
        wing->setAnchorPoint(Vec2(0.0f, 0.5f));
        setRelativePosition(wing, spec.at);
        wing->setScale(0);
        wing->setRotation(spec.turn);
        wing->runAction(engine::Spawn::create(
            engine::ScaleTo::create(0.2f, spec.scaleX, 1.0f),
            engine::EaseAction::create(engine::RotateBy::create(0.7f, -spec.turn), engine::EaseType::ExponentialOut)));
    }
    engine::Sprite* burst = additive(this, "flare_03.png");
    setRelativePosition(burst, Vec2(0.5f, 0.5f));
    burst->setScale(10.0f);
    burst->setOpacity(0);
    // The flash waits out the 0.7 s of the wings and is brightest after 1 s. showPrize runs at
    // that moment, so the change from badge to card begins under the full flash, which then fades
    // in 0.5 s and removes itself.
    burst->runAction(engine::Sequence::create(engine::DelayTime::create(0.7f), engine::FadeTo::create(0.3f, 255),
                                              engine::CallFunc::create([this] { showPrize(); }),
                                              engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create()));
}

void NextGlobalLevelLayer::showPrize() {
    // Title and badge remove themselves after 0.3 s, but the members keep their old values. No
    // step from here on may use _title or _badge.
    _title->runAction(engine::Sequence::create(engine::FadeTo::create(0.3f, 0), engine::RemoveSelf::create()));
    _badge->runAction(engine::Sequence::create(FadeAllTo::create(0.3f, 0, false, 0), engine::RemoveSelf::create()));
    // Rewards are counted from the first level that can be gained: level 2 reads index 0 and level
    // 5 reads index 3.
    const std::string reward = GameData::getInstance()->getRewardForGlobalLevel(_level - 2);
    if (reward.empty()) {
        // A level past the reward table has no prize: nothing is granted and the level still leaves
        // the waiting list, so the menu does not celebrate it again.
        engine::Log::line("NextGlobalLevelLayer: no reward for level " + std::to_string(_level));
        PlayerData::getInstance()->removeAnimateGlobalLevel();
        addPrompt();
        return;
    }
    _prize = faceDownCard(prizeFor(reward), CardNode::FULL);
    // Without a card node there is nothing to flip, so grant is never called. The prompt still
    // comes, or the gate would stay shut and the screen could not be left.
    if (!_prize) return addPrompt();
    addChild(_prize);
    setRelativePosition(_prize, Vec2(0.5f, 0.5f));
    _prize->setScale(4.0f);
    _prize->setOpacity(0);
    // The card falls from scale 4.0 to 1.4 in 0.4 s, still face down. Only its landing brings the
    // caption, the halo, the shake and the flip.
    _prize->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseAction::create(engine::ScaleTo::create(0.4f, 1.4f), engine::EaseType::QuarticIn),
            engine::FadeTo::create(0.4f, 255)),
        engine::CallFunc::create([this] {
            if (GameLabel* caption = GameLabel::create(text("YOUR_PRIZE"), GameLabel::Config(1.0f))) {
                addChild(caption);
                caption->setAdditionalKerningWithFactor(-0.12f);
                caption->setGlow(true);
                setPositionWithPadding(caption, Vec2(0, 0.25f), true, PaddingRelative::TOP);
                caption->setOpacity(0);
                caption->runAction(engine::FadeTo::create(0.5f, 255));
            }
            pulseHalo(_halo, 8.0f, 4.8f, 255);
            doubleShake();
            AudioManager::getInstance()->playSFX("sfx_levelup_card.ogg");
            CardNode::FlipConfig reveal;
            reveal.adjustWithRarity(_prize->getCard()->getRarity());
            // The grant hangs on the flip's callback, so the card is added to the player when it
            // has been revealed and the prompt, added at the end of grant, cannot come before it.
            reveal.callback = [this] { grant(); };
            _prize->flip(reveal);
        })));
}

void NextGlobalLevelLayer::grant() {
    PlayerData* player = PlayerData::getInstance();
    player->removeAnimateGlobalLevel();
    Card* card = _prize->getCard();
    // A positive result is an amount paid in the main currency in place of the card, and the
    // reported line below follows it.
    const int compensation = player->addCard(card);
    // The rarity keywords draw materials only, so this can apply just to rewards that name a card.
    if (card->getType() == Card::Type::CHARACTER || card->getType() == Card::Type::ARMOUR) {
        _prize->activateExtraInfo(compensation);
    }
    using Line = AnalyticsManager::ProductLine;
    Line line =
        Line::Item(AnalyticsHelper::getCardProductName(card, false), AnalyticsHelper::getCardProductType(card), 1);
    // The line starts as one item and is replaced when the player really received currency.
    // Compensation is tested first because it overrides what the card is: a card that paid 50 is
    // reported as 50 of the main currency, not as an item. Currency cards without compensation
    // report their own value.
    if (compensation > 0) {
        line = Line::VirtualCurrency(AnalyticsHelper::getMainCurrencyProductName(),
                                     AnalyticsHelper::getCompensationProductType(), compensation);
    } else if (card->getId() == Card::MAIN_CURRENCY) {
        line = Line::VirtualCurrency(AnalyticsHelper::getMainCurrencyProductName(),
                                     AnalyticsHelper::getMainCurrencyProductType(), card->getValue());
    } else if (card->getId() == Card::HARD_CURRENCY) {
        line = Line::VirtualCurrency(AnalyticsHelper::getHardCurrencyProductName(),
                                     AnalyticsHelper::getHardCurrencyProductType(), card->getValue());
    }
    const int playerLevel = player->getGlobalLevel();
    AnalyticsManager::getInstance()->sendRewardEvent(
        "levelUp",
        {{"levelUpName", AnalyticsManager::Value::String(engine::SafeFormat::format("%d", {playerLevel}, "0"))}},
        AnalyticsHelper::getPlayerLevelName(playerLevel), {line});
    addPrompt();
}

// Ends a page: shows the blinking prompt, notes the nodes that the second page must clear away and
// opens the gate. The gate opens even when the label cannot be made, so the page can still be
// left. On the second page _prize and _halo are null and only the prompt is noted.
void NextGlobalLevelLayer::addPrompt() {
    GameLabel* prompt = GameLabel::create(text("TAP_TO_CONTINUE"), GameLabel::Config(0.45f));
    if (prompt) {
        addChild(prompt);
        prompt->setOpacity(0);
        // One blink takes a second, half of it fading in and half fading out.
        prompt->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(kBlinkSeconds, 255), engine::FadeTo::create(kBlinkSeconds, 0))));
        prompt->setAdditionalKerningWithFactor(-0.12f);
        setPositionWithPadding(prompt, Vec2(0, 1.1f), true, PaddingRelative::BOTTOM);
        prompt->setGlow(true);
        _removableNodes.push_back(prompt);
    }
    if (_prize) _removableNodes.push_back(_prize);
    if (_halo) _removableNodes.push_back(_halo);
    setForcedInput(true);
    _tap.setReady();
}

void NextGlobalLevelLayer::customDismiss() {
    if (_isDismissing) return;
    GameData* data = GameData::getInstance();
    // Compares the shop's card count at the previous level with the count at this one. With 12
    // before and 15 now, the first tap opens the second page; the next tap finds _newCardsShown
    // set and closes. With equal counts the first tap closes.
    const size_t before = data->getShopAvailableCardsForLevel(_level - 1).size();
    const size_t now = data->getShopAvailableCardsForLevel(_level).size();
    if (!_newCardsShown && before < now) return newAvailableCards();
    _isDismissing = true;
    // Touches stop here, before the closing starts. The back key does not come through these
    // listeners, which is why _isDismissing is tested as well.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    dismiss(false);
}

void NextGlobalLevelLayer::newAvailableCards() {
    // A fresh gate ignores taps until this page's own addPrompt, so a quick second tap cannot
    // close the page while it is still flying in.
    _tap = TapGate();
    _newCardsShown = true;
    setForcedInput(false);
    // The list holds plain pointers, so it is emptied as soon as its nodes are removed. _prize and
    // _halo point to nodes of the same list and are reset with it; otherwise addPrompt would note
    // the removed nodes again.
    for (engine::Node* node : _removableNodes) node->removeFromParentAndCleanup(true);
    _removableNodes.clear();
    _prize = nullptr;
    _halo = nullptr;
    if (engine::LayerColor* white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255))) {
        addChild(white);
        white->runAction(engine::FadeTo::create(0.25f, 0));
    }
    engine::Node* holder = engine::Node::create();
    addChild(holder);
    holder->setCascadeOpacityEnabled(true);
    setRelativePosition(holder, Vec2(0.5f, 0.5f));
    // These cards stay face down, since nothing flips them back, so the id only serves to build
    // the nodes.
    CardNode* front = faceDownCard(3, CardNode::FULL);
    if (front) {
        holder->addChild(front);
        const struct {
            Vec2 at;
            int z;
            float turn;
        } behind[] = {{{0.62f, 0.44f}, -1, 6.0f}, {{0.74f, 0.38f}, -2, 12.0f}};
        for (const auto& spec : behind) {
            CardNode* card = faceDownCard(3, CardNode::NO_NAME_PLATE_NO_OWNER);
            if (!card) continue;
            front->addChild(card, spec.z);
            setRelativePosition(card, spec.at);
            card->setRotation(spec.turn);
        }
    }
    GameLabel* label = GameLabel::create(text("NEW_CARDS"), GameLabel::Config(0.55f));
    if (label) {
        holder->addChild(label);
        label->setMaxWidth(0.35f * getContentSize().width);
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setVerticalAlignment(engine::TextVAlignment::CENTER);
        label->setLineHeightWithFactor(0.7f);
        // Each of the two moves aside by about half the other's width, which keeps the pair
        // centred on the holder. With a front card 200 wide and a label 300 wide, the label goes
        // to -145.6 and the card to 156. The label's width depends on its wrapping, so this must
        // follow setMaxWidth.
        if (front) {
            label->setPositionX(-(front->getBoundingBox().size.width * 1.4f * 0.52f));
            front->setPositionX(label->getBoundingBox().size.width * 0.52f);
        }
    }
    holder->setOpacity(0);
    holder->setScale(4.0f);
    holder->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseAction::create(engine::ScaleTo::create(0.6f, 1.0f), engine::EaseType::CubicIn),
            engine::FadeTo::create(0.6f, 255)),
        engine::CallFunc::create([this, holder] {
            if (RisingHalo* halo = makeHalo(kHaloDeepBlue)) {
                // The stretch to double width sits on a holder of its own, because pulseHalo
                // animates the halo's scale evenly and would overwrite an uneven one.
                engine::Node* haloHolder = engine::Node::create();
                holder->addChild(haloHolder, -1);
                haloHolder->setScale(2.0f, 1.0f);
                haloHolder->addChild(halo);
                pulseHalo(halo, 6.0f, 3.6f, 150);
            }
            doubleShake();
            addPrompt();
        })));
}

// The zero means that closing does not wait for the sound.
float NextGlobalLevelLayer::willDismiss() {
    AudioManager::getInstance()->playSFX("sfx_levelup_wings.ogg");
    return 0.0f;
}

// The callback comes last, so it finds the menu running and the forced input already released.
// Resuming the whole scene covers both layers paused on entry.
void NextGlobalLevelLayer::didDismiss(bool) {
    if (engine::Node* scene = getParent()) Utilities::resumeTree(scene);
    setForcedInput(false);
    if (_doneCallback) _doneCallback();
}

bool NextGlobalLevelLayer::didTapAndroidBackButton() {
    // The key is consumed even when the gate is shut, so it never reaches whatever lies under this
    // screen.
    if (_tap.back()) customDismiss();
    return true;
}

bool NextGlobalLevelLayer::touchBegan(engine::Touch*, engine::Event*) {
    _tap.began();
    // Every touch is claimed, even before the gate is ready, because the matching end or cancel
    // arrives only for a claimed touch.
    return true;
}

void NextGlobalLevelLayer::touchEnded(engine::Touch*, engine::Event*) {
    if (_tap.ended()) customDismiss();
}

void NextGlobalLevelLayer::touchCancelled(engine::Touch*, engine::Event*) { _tap.cancelled(); }

}  // namespace morvane

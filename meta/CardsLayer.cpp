/*
 * Runs the reveal of reward cards: cards fall into their slots, the player picks them one by one,
 * and a pick is paid for, granted, turned over and counted for the report. Play starts at enter,
 * or at enterWithChest, whose chest stages call one another and end in enter. With all cards free
 * they land face down and can be tapped at once; otherwise they land face up, are turned and
 * shuffled, and after the first pick the rest cost gems or a video. _order, fixed in init, says
 * what the next pick gives, and _picks is the place in it. A pick runs through pick, the payment
 * callback and picked, and endStep then makes closing possible.
 */
#include "meta/CardsLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AudioManager.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "characters/SpineSkeleton.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "meta/BottomBar.h"
#include "meta/CardNode.h"
#include "meta/ChestCards.h"
#include "meta/CloudSaveMark.h"
#include "meta/OneShotFrames.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/LevelLoader.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/ParticlesCache.h"
#include "ui/PriceLabel.h"
#include "ui/ScalableItem.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

using Analytics = AnalyticsManager;
// In screen heights: a falling card starts a full screen above the top edge, so it is out of view
// while it waits for its turn.
constexpr float kDropStartHeight = 2.0f;
constexpr float kPickBlockSeconds = 0.7f;
// A picked card's button settles slightly smaller than its resting size.
constexpr float kSettledScale = 0.95f;
constexpr float kCurveSeconds = 0.5f;
constexpr float kOfferFadeSeconds = 0.3f;
// Out of 255, so a locked card is dimmed by a little under half and stays recognisable as a card
// back.
constexpr uint8_t kLockOpacity = 120;
const engine::Color3B kPriceStroke{0, 84, 130};
const engine::Color3B kFreeStroke{8, 90, 6};
const engine::Color3B kContinueStroke{62, 62, 62};

std::string text(const std::string& key) { return LocalizableManager::getInstance()->getStringForKey(key); }

// The rarity's word in the particle and sound names; rarities 0 and 1 are common.
std::string rarityWord(Card::Rarity rarity) {
    static const char* const words[] = {"common", "common", "rare", "epic", "legendary", "mythical"};
    const int index = static_cast<int>(rarity);
    // A rarity outside the table is treated as common, so the names built from this word have a
    // valid middle part.
    return words[index >= 0 && index <= 5 ? index : 0];
}

// Rarities 2 to 5 shake the screens and slide the card: duration, slide share.
struct RarityEffect {
    // Zero seconds means no shake and no slide; celebrate stops after its explosion in that case.
    float seconds;
    float slide;
};
RarityEffect rarityEffect(Card::Rarity rarity) {
    // Indexed by rarity, as in rarityWord. Entries 0 and 1 are empty, and an unknown rarity falls
    // back to entry 0, so it gets no effect.
    static const RarityEffect effects[] = {{0, 0}, {0, 0}, {1.0f, 0.25f}, {1.2f, 0.5f}, {1.4f, 0.75f}, {1.6f, 1.0f}};
    const int index = static_cast<int>(rarity);
    return effects[index >= 0 && index <= 5 ? index : 0];
}

// The chest sequence of a kind: skin, idle, and the opening's back and front halves.
struct ChestLook {
    const char* skin;
    const char* idle;
    const char* openBack;
    const char* openFront;
};
const ChestLook& chestLook(ShopData::ChestType type) {
    // The rows stand in the order of the chest type's numeric values, so a new type needs its row
    // at the matching place. The strings are the skin and animation names inside the chest
    // skeleton.
    static const ChestLook looks[] = {
        {"RED CHEST", "RED CHEST IDLE 00", "RED OPEN BACKSIDE", "RED OPEN FRONT"},
        {"GOLD CHEST", "GOLDEN CHEST IDLE 00", "GOLD OPEN BACKSIDE", "GOLD OPEN FRONT"},
        {"SUPER", "SUPER CHEST IDLE 0", "SUPER OPEN BACK", "SUPER OPEN FRONT"},
        {"TOURNAMENT", "TOURNAMENT CHEST IDLE", "TOURNAMENT OPEN BACK", "TOURNAMENT OPEN FRONT"},
    };
    const int index = static_cast<int>(type);
    // A type outside the table shows the first chest instead of reading past the end.
    return looks[index >= 0 && index <= 3 ? index : 0];
}

// Adds the named effect to the parent and returns it, or returns null when the cache has none.
// Callers that go on to use the result must check it; the others may ignore it.
engine::ParticleSystem* particlesOn(engine::Node* parent, const std::string& name, const engine::Vec2& at, int z) {
    engine::ParticleSystem* system = ParticlesCache::getInstance()->getParticlesWithName(name);
    if (!system) return nullptr;
    system->setPosition(at);
    parent->addChild(system, z);
    return system;
}

// Gives world coordinates, because cards and their buttons sit under different parents. Callers
// convert the result into the layer's own space before placing something there.
engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height));
}

}  // namespace

// ---- ItemInfo ----

CardsLayer::ItemInfo* CardsLayer::ItemInfo::create(ScalableItem* button, std::function<void(bool)> pick) {
    // The initialiser captures by reference and moves the callback out, so it has to run during
    // this call and not later.
    return engine::createAutoreleasedWith<ItemInfo>(
        [&](ItemInfo* info) { return info->init(button, std::move(pick)); });
}

bool CardsLayer::ItemInfo::init(ScalableItem* item, std::function<void(bool)> callback) {
    button = item;
    pick = std::move(callback);
    return true;
}

// ---- layout ----

int CardsLayer::pickPrice(int picks) {
    // The price rises with the picks already made: the first is 0, the second and third cost 20
    // each, and from the fourth on it is 50 for each earlier pick, so 150, then 200.
    if (picks <= 0) return 0;
    if (picks <= 2) return 20;
    return 50 * picks;
}

// Returns the x of each slot as a share of the layer's width, mirrored around 0.5. A larger f,
// meaning a squarer screen, pushes the outer slots further apart. Three ordinary cards with f =
// 0.1 stand at 0.355, 0.5 and 0.645; as a level reward they stand at 0.17, 0.5 and 0.83.
std::vector<float> CardsLayer::slotPositions(size_t count, bool levelReward, float f) {
    if (levelReward && count == 1) return {0.5f};
    if (levelReward && count == 3) return {0.22f - 0.5f * f, 0.5f, 0.78f + 0.5f * f};
    switch (count) {
        case 1:
            return {0.5f};
        case 2:
            return {0.4f - 0.12f * f, 0.6f + 0.12f * f};
        case 3:
            return {0.38f - 0.25f * f, 0.5f, 0.62f + 0.25f * f};
        case 4:
            return {0.2f - 0.25f * f, 0.4f - 0.12f * f, 0.6f + 0.12f * f, 0.8f + 0.25f * f};
        case 5:
            return {0.26f - 0.5f * f, 0.38f - 0.35f * f, 0.5f, 0.62f + 0.35f * f, 0.74f + 0.5f * f};
        case 6:
            return {0.2f - 0.5f * f,   0.32f - 0.25f * f, 0.44f - 0.12f * f,
                    0.56f + 0.12f * f, 0.68f + 0.25f * f, 0.8f + 0.5f * f};
        case 7:
            return {0.2f - 0.5f * f, 0.3f - 0.5f * f, 0.4f - 0.5f * f, 0.5f,
                    0.6f + 0.5f * f, 0.7f + 0.5f * f, 0.8f + 0.5f * f};
        default:
            // No layout exists for zero or more than seven cards. The empty result makes dropCard
            // put its card in the middle and makes moveToSlot skip the travel.
            return {};
    }
}

std::vector<float> CardsLayer::slotAngles(size_t count, bool levelReward) {
    std::vector<float> angles(count, 0.0f);
    // Level rewards of one or three cards stand upright in a row instead of in a fan.
    if (levelReward && (count == 1 || count == 3)) return angles;
    for (size_t index = 0; index < count; ++index) {
        // Neighbours differ by 4 degrees and the fan is symmetric: two cards get -2 and 2, three
        // get -4, 0 and 4, five run from -8 to 8.
        angles[index] = -2.0f * static_cast<float>(count - 1) + 4.0f * static_cast<float>(index);
    }
    return angles;
}

// ---- building ----

CardsLayer* CardsLayer::create(std::vector<Card*> cards, bool keepVectorSize, bool allFree, std::string mode,
                               std::string world, std::string level, int levelState, bool hasContinued,
                               std::function<void()> callback) {
    return engine::createAutoreleasedWith<CardsLayer>([&](CardsLayer* layer) {
        return layer->init(std::move(cards), keepVectorSize, allFree, std::move(mode), std::move(world),
                           std::move(level), levelState, hasContinued, std::move(callback));
    });
}

CardsLayer::~CardsLayer() = default;

bool CardsLayer::init(std::vector<Card*> cards, bool keepVectorSize, bool allFree, std::string mode, std::string world,
                      std::string level, int levelState, bool hasContinued, std::function<void()> callback) {
    // Fails on an empty list, and below on a null entry, so the later steps can use each card
    // without testing it.
    if (cards.empty() || !initWithType(BARE)) return false;
    engine::RefVector<Card*> given;
    for (Card* card : cards) {
        if (!card) return false;
        given.pushBack(card);
    }
    _cards = given;
    // Taken from the cards handed in, before fillers are added. A lone reward therefore still
    // counts as single although three cards are shown.
    _single = given.size() == 1;
    if (_single && !keepVectorSize) {
        // Two default currency cards join a lone card so that there is something to choose from.
        // With keepVectorSize the lone card stays alone.
        _cards.pushBack(Card::createDefault(Card::MAIN_CURRENCY));
        _cards.pushBack(Card::createDefault(Card::MAIN_CURRENCY));
    }
    _order = _cards;
    // Decides what the picks will give. A lone card is left unshuffled at the front of _order,
    // ahead of the fillers, so the first pick yields it whichever card is tapped.
    if (!_single) {
        engine::random::MinStd generator = engine::random::MinStd::fromSeedSource();
        std::vector<Card*> shuffled = _order.raw();
        engine::random::shuffle(shuffled, generator);
        _order.clear();
        for (Card* card : shuffled) _order.pushBack(card);
    }
    _keepVectorSize = keepVectorSize;
    _allFree = allFree;
    _mode = std::move(mode);
    _world = std::move(world);
    _level = std::move(level);
    _levelState = levelState;
    _hasContinued = hasContinued;
    _callback = std::move(callback);
    // Needs _cards with its fillers and the mode, world and level, because the number of slots and
    // the level reward layout follow from them.
    computeSlots();
    // Stores the reward before anything is shown, and without the fillers. updatePending takes it
    // out again as cards are granted.
    PlayerData::getInstance()->setPendingCards(given, keepVectorSize, allFree, _mode, _world, _level, levelState,
                                               hasContinued);
    addBackground();
    return true;
}

// All three strings must be set. The answer selects the card scale, the slot layout, the depth of
// the buttons, the pause after a pick and whether a level report is sent.
bool CardsLayer::isLevelReward() const { return !_mode.empty() && !_world.empty() && !_level.empty(); }

void CardsLayer::computeSlots() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The eighth power keeps f tiny on wide screens and lets it grow quickly towards square ones:
    // 16:9 gives about 0.01, 4:3 about 0.1. A zero width gives 0 instead of a division by zero.
    const float f = window.width > 0 ? std::pow(window.height / window.width, 8.0f) : 0.0f;
    _cardScale = isLevelReward() ? LEVEL_REWARD_SCALE : 1.0f;
    _slotX = slotPositions(_cards.size(), isLevelReward(), f);
    _slotAngle = slotAngles(_cards.size(), isLevelReward());
}

void CardsLayer::addBackground() { addRisingRays(this); }

// Uses nothing but the layer passed in, so other layers can have the same background. The two
// sprites fade in and turn in opposite directions around one holder.
void CardsLayer::addRisingRays(engine::Node* layer) {
    engine::Node* holder = engine::Node::create();
    layer->addChild(holder);
    setRelativePosition(holder, engine::Vec2(0.5f, 0.4f));
    const struct {
        uint8_t opacity;
        float turn;
    } rays[] = {{60, 360.0f}, {40, -359.0f}};
    // The holder is scaled per axis to twice the layer's size, measured against the unscaled
    // frame, so the turning rays reach past the edges.
    const engine::Size size = layer->getContentSize();
    for (const auto& ray : rays) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(RISING_FRAME);
        // Without the frame the layer simply keeps an empty holder.
        if (!sprite) return;
        sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
        Utilities::Color::nodeColorShift(sprite, 0.0f, 0.0f);
        sprite->setOpacity(0);
        holder->addChild(sprite);
        sprite->runAction(engine::FadeTo::create(1.0f, ray.opacity));
        sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(60.0f, ray.turn)));
        const engine::Size side = sprite->getContentSize();
        // Both sprites use the same frame, so the second pass sets the same scale again. The lower
        // bound of 1 avoids dividing by an empty size.
        holder->setScale(2.0f * size.width / std::max(side.width, 1.0f),
                         2.0f * size.height / std::max(side.height, 1.0f));
    }
}

// ---- the drop ----

void CardsLayer::enter(bool interstitialAfter) {
    (void)interstitialAfter;  // the game-over interstitial is never allowed after a reveal
    _entered = true;
    // Paired with popNode in close.
    if (BottomBar* bar = BottomBar::getInstance()) bar->pushNode(this, 0);
    float delay = 0.0f;
    for (size_t index = 0; index < _cards.size(); ++index) {
        dropCard(index, delay);
        delay += METEOR_STAGGER;
    }
    // Waits until the last card has had its start delay, plus 0.2 seconds. For three cards that is
    // three staggers plus 0.2, counted from the start of the drop.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(static_cast<float>(_cards.size()) * METEOR_STAGGER + 0.2f),
                                 engine::CallFunc::create([this] {
                                     // Free cards are already face down and can be tapped. In the
                                     // selection mode the faces were just shown, so the cards are
                                     // turned and mixed first, and moveToSlot enables them at the
                                     // end.
                                     if (_allFree) {
                                         enableCardNodes(_cardNodes);
                                     } else {
                                         shuffleCards();
                                     }
                                 })));
}

void CardsLayer::dropCard(size_t index, float delay) {
    Card* card = _cards.at(index);
    CardNode* node = CardNode::create(card, CardNode::FULL);
    if (!node) return;
    node->setScale(_cardScale);
    // Turned without animation before it enters the scene, so a free card's front is not seen
    // during the fall.
    if (_allFree) {
        CardNode::FlipConfig instant;
        instant.animated = false;
        node->flip(instant);
    }
    // At this point the place in _cardNodes is the slot the card falls into; shuffleCards relies
    // on that to know where each card starts.
    _cardNodes.push_back(node);
    addChild(node, static_cast<int>(index));
    const engine::Size size = getContentSize();
    const float x = index < _slotX.size() ? _slotX[index] : 0.5f;
    const float angle = index < _slotAngle.size() ? _slotAngle[index] : 0.0f;
    // Already at its final x and angle, so the fall is a straight vertical line.
    node->setPosition(engine::Vec2(x * size.width, kDropStartHeight * size.height));
    node->setRotation(angle);
    // A free card falls with the common effect whatever it holds, since a rarity-coloured meteor
    // would give away a hidden card. Its impact uses the rare sound, which is just as independent
    // of the content.
    const std::string word = _allFree ? "common" : rarityWord(card->getRarity());
    const std::string sound = _allFree ? "rare" : word;
    if (engine::ParticleSystem* meteor = particlesOn(node, "particles_card_meteor_" + word + ".plist",
                                                     engine::Vec2(0.5f * node->getContentSize().width, 0.0f), -1)) {
        // The name is how the landing step below finds the effect again, without keeping a pointer
        // to it.
        meteor->setName("meteor");
    }
    AudioManager::getInstance()->playSFX("sfx_card_meteor.ogg");
    float lowered = 0.0f;
    // Lowers the outer cards so that the fan forms an arc. At 4 degrees, 4 to the power 1.2 is
    // about 5.28, giving 0.053 - 0.03 = 0.023 of the card's height; at 2 degrees the result is
    // about -0.007, a slight lift. An upright card is not moved.
    if (angle != 0.0f) lowered = (std::pow(std::fabs(angle), 1.2f) / 100.0f - 0.03f) * node->getContentSize().height;
    const engine::Vec2 target(x * size.width, SLOT_HEIGHT * size.height - lowered);
    // The sequence belongs to the card, so the raw pointer to it in the landing step is valid
    // while that step runs. After the impact the card swells to 1.2 times its scale and bounces
    // back.
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::MoveTo::create(METEOR_SECONDS, target),
        engine::CallFunc::create([this, node, word, sound] {
            if (auto* meteor = dynamic_cast<engine::ParticleSystem*>(node->getChildByName("meteor"))) {
                meteor->stopSystem();
            }
            AudioManager::getInstance()->playSFX("sfx_card_meteor_explosion_" + sound + ".ogg");
            particlesOn(this, "particles_card_explosion_" + word + ".plist", node->getPosition(), 20);
            shakeAll(0.5f, 40, 0.01f);
        }),
        engine::ScaleTo::create(0.15f, 1.2f * _cardScale),
        engine::EaseAction::create(engine::ScaleTo::create(0.5f, _cardScale), engine::EaseType::BounceOut)));
}

// The amplitude is a share of the layer's size, so the shake looks alike at different resolutions.
// The scene gets an eighth of it.
void CardsLayer::shakeAll(float seconds, int steps, float share) {
    const engine::Size size = getContentSize();
    const engine::Vec2 amplitude(share * size.width, share * size.height);
    runAction(Shake::create(seconds, amplitude, steps));
    // The running scene shakes by its post-processing layer's render scale.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->runAction(Shake::create(seconds, amplitude * 0.125f, steps));
    }
}

// ---- the shuffle of the selection mode ----

void CardsLayer::shuffleCards() {
    std::vector<CardNode*> shuffled = _cardNodes;
    engine::random::MinStd generator = engine::random::MinStd::fromSeedSource();
    engine::random::shuffle(shuffled, generator);
    for (size_t to = 0; to < shuffled.size(); ++to) {
        CardNode* node = shuffled[to];
        // The old slot is looked up in _cardNodes, which must therefore keep its order until the
        // loop has ended. If A, B, C becomes C, A, B, then C goes from 2 to 0, A from 0 to 1 and B
        // from 1 to 2.
        const size_t from =
            static_cast<size_t>(std::find(_cardNodes.begin(), _cardNodes.end(), node) - _cardNodes.begin());
        // All the turns have the same timing, so one marked card can play the shuffle sound and
        // enable picking on behalf of the rest.
        const bool last = to + 1 == shuffled.size();
        CardNode::FlipConfig turn;
        turn.useScale = false;
        turn.settle = false;
        turn.callback = [this, node, from, to, last] { moveToSlot(node, from, to, last); };
        node->flip(turn);
    }
    // From here on the index in _cardNodes is again the slot in which the card will stand.
    _cardNodes = shuffled;
}

// Moves one hidden card in two curves, first into slot 1 and then to its target, so that the cards
// mingle at one place and are harder to follow.
void CardsLayer::moveToSlot(CardNode* node, size_t from, size_t to, bool last) {
    // With fewer than two slots there is no slot 1 to pass through, but picking still has to be
    // enabled.
    if (_slotX.size() < 2) {
        if (last) enableCardNodes(_cardNodes);
        return;
    }
    const engine::Size size = getContentSize();
    auto at = [&](size_t slot, float height) {
        // Clamped because slot 1 and the target are looked up without any other range check.
        const float x = _slotX[std::min(slot, _slotX.size() - 1)];
        return engine::Vec2(x * size.width, height * size.height);
    };
    // The control points lift or lower the two curves by a fifth of the screen. From 0 to 2 both
    // offsets are 0.2 and the card arcs above the row; from 2 to 0 both are -0.2 and it passes
    // below, so opposite cards keep apart. Slot 1 has no offset.
    const float a = from == 0 ? 0.2f : (from == 1 ? 0.0f : -0.2f);
    const float b = to == 0 ? -0.2f : (to == 1 ? 0.0f : 0.2f);
    if (engine::Node* flash = node->getBlendableBack(1.0f)) {
        addChild(flash, 30);
        flash->setPosition(node->getPosition());
    }
    engine::ParticleSystem* trail = particlesOn(this, "particles_card_trail.plist", node->getPosition(), 10);
    // The closing step stops the trail later, and the reference keeps it valid even if it has left
    // the scene by then.
    engine::RefPtr<engine::ParticleSystem> keptTrail(trail);
    if (last) AudioManager::getInstance()->playSFX("sfx_cards_shuffle.ogg");
    const engine::BezierConfig first{at(from, SLOT_HEIGHT + a), at(1, SLOT_HEIGHT + a), at(1, SLOT_HEIGHT)};
    const engine::BezierConfig second{at(1, SLOT_HEIGHT + b), at(to, SLOT_HEIGHT + b), at(to, SLOT_HEIGHT)};
    // The easing speeds up into slot 1 and slows down out of it, so the two curves read as one
    // movement.
    node->runAction(engine::Sequence::create(
        engine::EaseAction::create(engine::BezierTo::create(kCurveSeconds, first), engine::EaseType::CubicIn),
        engine::EaseAction::create(engine::BezierTo::create(kCurveSeconds, second), engine::EaseType::CubicOut),
        engine::CallFunc::create([this, keptTrail, last] {
            if (keptTrail) keptTrail->stopSystem();
            if (last) enableCardNodes(_cardNodes);
        })));
}

// ---- picking ----

void CardsLayer::enableCardNodes(const std::vector<CardNode*>& nodes) {
    GameLabel* title = GameLabel::create(text(_allFree ? "GET_PRIZE" : "SELECT_CARD"),
                                         GameLabel::Config(engine::Color3B::WHITE, 1.0f));
    if (title) {
        title->setAdditionalKerningWithFactor(-0.12f);
        title->setGlow(true);
        addChild(title, 40);
        title->setPosition(engine::Vec2(0.5f * getContentSize().width,
                                        getContentSize().height - 0.5f * title->getContentSize().height));
        title->setOpacity(0);
        title->runAction(engine::FadeTo::create(0.5f, 255));
    }
    const size_t count = nodes.size();
    for (size_t index = 0; index < count; ++index) {
        CardNode* node = nodes[index];
        // The closures are held by things attached to the card itself. A weak reference keeps them
        // from prolonging the card's life and turns a late tap into nothing.
        engine::WeakRef<CardNode> weak(node);
        ScalableItem* button = Utilities::becomeButton(node, [this, weak](ScalableItem*, engine::Node*) {
            if (CardNode* live = weak.get()) pick(live, false);
        });
        if (!button) continue;
        if (engine::Node* menu = button->getParent()) {
            // Outside level rewards the cards overlap in a fan, so later ones must lie above
            // earlier ones.
            menu->setLocalZOrder(isLevelReward() ? 0 : static_cast<int>(index));
        }
        button->setAnimatedOpacity(false);
        // The last value steps down by four from card to card, 8, 4, 0 for three cards, which sets
        // the cards' pulses apart.
        button->enableBeatAction({0.97f, 1.03f, 0.5f, 4 * static_cast<int>(count - 1 - index)});
        // Keeps the button and the per-card state with the card, where infoOf finds them whatever
        // the order of _cardNodes.
        node->setUserObject(ItemInfo::create(button, [this, weak](bool free) {
            if (CardNode* live = weak.get()) pick(live, free);
        }));
    }
}

CardsLayer::ItemInfo* CardsLayer::infoOf(CardNode* node) const {
    return node ? dynamic_cast<ItemInfo*>(node->getUserObject()) : nullptr;
}

// Checks whether the card may be taken and asks for payment. Nothing is granted or counted here:
// that waits for the payment callback, so a payment that does not go through leaves the card and
// _picks as they were.
void CardsLayer::pick(CardNode* node, bool free) {
    ItemInfo* info = infoOf(node);
    if (!info || info->isTurnedUp || _closing) return;
    const bool first = _picks == 0;
    // For level rewards from the card game, input is held briefly after a tap, so a second tap
    // cannot start another pick while the first is being handled.
    if (isLevelReward() && !_keepVectorSize) {
        _pickBlock.hold();
        scheduleOnce([this](float) { _pickBlock.release(); }, kPickBlockSeconds, "PICK_BLOCK");
    }
    // Computed from the picks completed so far. A watched video passes `free` and brings the price
    // to 0, whatever pickPrice would ask.
    const int price = free ? 0 : pickPrice(_picks);
    engine::WeakRef<CardNode> weak(node);
    // The first pick and the picks of a free reveal are flagged as free for the payment step. The
    // callback may come after the card is gone, hence the weak reference.
    Popup::initIngamePaymentProcess(price, ShopData::GEMS, first || _allFree, nullptr, this, [this, weak](int amount) {
        if (CardNode* live = weak.get()) picked(live, amount);
    });
}

// Makes the pick give the card that _order names for it. If _order is B, A, C and the first tap
// hits C, the hidden cards C and B trade contents and the player turns up B. It has to run before
// _picks is raised and before the card is granted.
void CardsLayer::guaranteeReward(CardNode* tapped) {
    if (!tapped || _picks >= static_cast<int>(_order.size())) return;
    const Card::Id wanted = _order.at(static_cast<size_t>(_picks))->getId();
    // Cards are compared by id, so a tapped card with the wanted id is kept even if its amount
    // differs.
    if (tapped->getCard()->getId() == wanted) return;
    for (CardNode* holder : _cardNodes) {
        ItemInfo* info = infoOf(holder);
        // Turned cards are left out, since their faces are visible and their contents already
        // granted.
        if (holder == tapped || (info && info->isTurnedUp) || holder->getCard()->getId() != wanted) continue;
        // Both cards are held for the exchange, because the first swap replaces the card that the
        // tapped node was holding.
        engine::RefPtr<Card> mine(tapped->getCard());
        engine::RefPtr<Card> theirs(holder->getCard());
        tapped->swap(theirs.get());
        holder->swap(mine.get());
        return;
    }
}

// Carries out a paid or free pick. The reward is granted and saved before the turn starts, so it
// does not depend on the animation reaching its end.
void CardsLayer::picked(CardNode* node, int amount) {
    ItemInfo* info = infoOf(node);
    // Checked again because time may have passed since pick, and a card turned meanwhile must not
    // be granted twice.
    if (!info || info->isTurnedUp) return;
    // Read before the count goes up. It decides whether gems are charged and, outside the free
    // reveal, whether endStep builds the exit.
    const bool first = _picks == 0;
    guaranteeReward(node);
    info->button->setEnabled(false);
    ++_picks;
    // Must be set before offerMorePicks, which uses it to tell the card whose offers go from those
    // that get new ones.
    info->setIsTurnedUp(true);
    if (info->lockedNode) {
        info->lockedNode->runAction(
            engine::Sequence::create(engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create()));
        info->setLockedNode(nullptr);
    }
    info->button->disableAction();
    info->button->runAction(
        engine::EaseAction::create(engine::ScaleTo::create(0.5f, kSettledScale), engine::EaseType::BounceOut));
    // The gems leave the profile here, not in pick. The first pick and the free reveal are not
    // charged, whatever amount the callback reports.
    if (!first && !_allFree && amount > 0) {
        PlayerData::getInstance()->useHardCurrency(amount);
        _gemsSpent += amount;
    }
    grant(node);
    updatePending(node->getCard());
    if (!_allFree) offerMorePicks();
    // Runs before the turn, so that the slide and the shake share its start.
    celebrate(node);
    CardNode::FlipConfig turn;
    turn.adjustWithRarity(node->getCard()->getRarity());
    turn.callback = [this, first] { endStep(first); };
    node->flip(turn);
}

void CardsLayer::grant(CardNode* node) {
    Card* card = node->getCard();
    // The return value is the coins paid in place of the card; 0 means that the card itself was
    // added. A hero shows the amount below its card.
    const int compensation = PlayerData::getInstance()->addCard(card);
    if (card->getType() == Card::Type::CHARACTER && compensation > 0) node->activateExtraInfo(compensation);
    _compensationCoins += compensation;
    // Currency cards add their value to a total that the report lists later, and other cards are
    // collected one by one.
    switch (card->getId()) {
        case Card::HARD_CURRENCY:
            _gemsWon += card->getValue();
            break;
        case Card::TOURNAMENT_CURRENCY:
            _tournamentCoinsWon += card->getValue();
            break;
        case Card::MAIN_CURRENCY:
            _coinsWon += card->getValue();
            break;
        default:
            // A card that was paid out in coins is left out, since the report already lists those
            // coins as compensation.
            if (compensation == 0) _wonCards.pushBack(card);
    }
}

void CardsLayer::updatePending(const Card* card) {
    PlayerData* profile = PlayerData::getInstance();
    // In the selection mode one pick settles the reward, so the stored entry is emptied at once
    // and the paid picks that follow find nothing left to remove.
    if (!_allFree) {
        profile->setPendingCards({}, true, true, "", "", "", 0, false);
        return;
    }
    PlayerData::PendingCards pending = profile->getPendingCards();
    engine::RefVector<Card*> rest;
    bool removed = false;
    for (Card* stored : pending.cards) {
        // The very card granted: the same id and the same amount, so a coin card of another value stays.
        if (!removed && stored->getId() == card->getId() && stored->getValue() == card->getValue()) {
            // Just one match is taken out: of two identical coin cards, the other remains owed.
            removed = true;
            continue;
        }
        rest.pushBack(stored);
    }
    // Stored with keepVectorSize set, so a single remaining card would be shown alone and not be
    // given fillers.
    profile->setPendingCards(rest, true, true, _mode, _world, _level, _levelState, _hasContinued);
}

// Brings all cards in line with the new pick count: turned ones lose their offers, the others are
// locked and get the current price and, when an ad is ready, a video button.
void CardsLayer::offerMorePicks() {
    for (CardNode* node : _cardNodes) {
        ItemInfo* info = infoOf(node);
        if (!info) continue;
        if (info->isTurnedUp) {
            removeOffer(info->premiumItem);
            removeOffer(info->videoItem);
            // Cleared because the buttons remove themselves after fading. videoAnswer also takes a
            // missing premium button as a sign that the card has no offer.
            info->setPremiumItem(nullptr);
            info->setVideoItem(nullptr);
            continue;
        }
        // Tapping the card itself stops working after the first pick; from now on the buttons
        // below it lead to pick.
        info->button->setEnabled(false);
        if (!info->lockedNode) lockCard(node, info);
        // An existing button is relabelled, not rebuilt. After the second pick it still reads 20,
        // after the third 150. The quantity is updated together with the text.
        if (info->premiumItem && info->priceLabel) {
            char price[16];
            std::snprintf(price, sizeof price, "%d", pickPrice(_picks));
            info->priceLabel->setString(price);
            info->priceLabel->setQuantity(pickPrice(_picks));
        } else if (!info->premiumItem) {
            addPremiumButton(node, info);
        }
        offerVideo(node);
    }
}

// Disabled before the fade, so a tap on the vanishing button does nothing. Null is accepted,
// because a card may have one offer, both or neither.
void CardsLayer::removeOffer(ScalableItem* item) {
    if (!item) return;
    item->setEnabled(false);
    item->runAction(
        engine::Sequence::create(engine::FadeTo::create(kOfferFadeSeconds, 0), engine::RemoveSelf::create()));
}

void CardsLayer::lockCard(CardNode* node, ItemInfo* info) {
    engine::Sprite* overlay = engine::Sprite::createWithSpriteFrameName("cards_slot.png");
    if (!overlay) return;
    overlay->setColor(engine::Color3B::BLACK);
    overlay->setOpacity(0);
    // A child of the card, so it follows the card's position, angle and scale. The lock icon hangs
    // on the overlay and leaves with it.
    node->addChild(overlay, 50);
    setRelativePosition(overlay, engine::Vec2(0.5f, 0.5f));
    overlay->runAction(engine::FadeTo::create(0.5f, kLockOpacity));
    if (engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName("modal_lock.png")) {
        lock->setScale(0.5f);
        lock->setOpacity(0);
        overlay->addChild(lock);
        setRelativePosition(lock, engine::Vec2(0.5f, 0.5f));
        lock->runAction(engine::FadeTo::create(0.5f, 255));
    }
    info->setLockedNode(overlay);
}

void CardsLayer::addPremiumButton(CardNode* node, ItemInfo* info) {
    engine::WeakRef<CardNode> weak(node);
    // The price is not captured: pick computes it from _picks at the moment of the tap, so the
    // button stays right after later picks.
    ScalableItem* item = ScalableItem::create(PREMIUM_FRAME, [this, weak](engine::Ref*) {
        if (CardNode* live = weak.get()) pick(live, false);
    });
    if (!item) return;
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 60);
    item->setScale(0.8f);
    const engine::Vec2 card = centreOf(info->button);
    // The button lives in a menu of the layer, not under the card, so the card's centre is
    // converted from world space. It then moves down by 0.4 of the card button's height, which
    // puts it over the card's lower edge.
    item->setPosition(convertToNodeSpace(card) - engine::Vec2(0.0f, 0.4f * info->button->getContentSize().height));
    const int price = pickPrice(_picks);
    char label[16];
    std::snprintf(label, sizeof label, "%d", price);
    PriceLabel* priceLabel = PriceLabel::create(label, price, ShopData::GEMS,
                                                GameLabel::Config(engine::Color3B::WHITE, kPriceStroke, true, 0.47f));
    if (priceLabel) {
        item->addChild(priceLabel);
        setRelativePosition(priceLabel, engine::Vec2(0.4f, 0.5f));
    }
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("modal_hard_currency_icon.png")) {
        icon->setScale(0.9f);
        item->addChild(icon);
        setRelativePosition(icon, engine::Vec2(0.75f, 0.5f));
    }
    item->setOpacity(0);
    item->runAction(engine::FadeTo::create(kOfferFadeSeconds, 255));
    info->setPremiumItem(item);
    info->setPriceLabel(priceLabel);
}

// Asks whether an ad is ready for this card. The answer may arrive when the card or the layer is
// gone, so both are held weakly and checked before videoAnswer is called.
void CardsLayer::offerVideo(CardNode* node) {
    const std::string placement =
        _picks == 1 ? AdManager::getTurnCardPlacementId() : AdManager::getTurnSecondCardPlacementId();
    engine::WeakRef<CardsLayer> self(this);
    engine::WeakRef<CardNode> weak(node);
    AdManager::getInstance()->isAdReady(placement, [self, weak](bool ready) {
        CardsLayer* layer = self.get();
        CardNode* live = weak.get();
        if (layer && live) layer->videoAnswer(live, ready);
    });
}

// Compares the video button that exists with the ad's readiness: it adds a missing one, refreshes
// a present one or removes one that has no ad. Without a button and without an ad there is nothing
// to do.
void CardsLayer::videoAnswer(CardNode* node, bool ready) {
    ItemInfo* info = infoOf(node);
    // The state is tested again, because the card may have been turned while the answer was on its
    // way.
    if (!info || info->isTurnedUp || !info->premiumItem) return;
    const std::string placement =
        _picks == 1 ? AdManager::getTurnCardPlacementId() : AdManager::getTurnSecondCardPlacementId();
    engine::WeakRef<CardsLayer> self(this);
    engine::WeakRef<CardNode> weak(node);
    auto showAd = [self, weak, placement](engine::Ref*) {
        AdManager::getInstance()->showAd(placement, [self, weak](AdManager::AdState state) {
            CardsLayer* layer = self.get();
            CardNode* live = weak.get();
            // A video that was not watched to the end gives nothing and leaves the offer in place.
            if (!layer || !live || state != AdManager::WATCHED) return;
            ++layer->_videosUsed;
            layer->pick(live, true);
        });
    };
    if (!info->videoItem && ready) {
        ScalableItem* item = ScalableItem::create(VIDEO_FRAME, showAd);
        if (!item) return;
        engine::Menu* menu = engine::Menu::create(item);
        menu->setPosition(engine::Vec2::ZERO);
        addChild(menu, 60);
        item->setScale(0.8f);
        // Takes the gem button's position before that one moves aside, so both spread from the
        // same point.
        item->setPosition(info->premiumItem->getPosition());
        if (GameLabel* free =
                GameLabel::create(text("FREE"), GameLabel::Config(engine::Color3B::WHITE, kFreeStroke, true, 0.47f))) {
            item->addChild(free);
            setRelativePosition(free, engine::Vec2(0.4f, 0.5f));
        }
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("modal_video_icon.png")) {
            icon->setScale(0.9f);
            item->addChild(icon);
            setRelativePosition(icon, engine::Vec2(0.75f, 0.5f));
        }
        // Scaled widths, since both buttons are drawn smaller than their frames.
        const float gemWidth = info->premiumItem->getContentSize().width * info->premiumItem->getScale();
        const float videoWidth = item->getContentSize().width * item->getScale();
        // Each button moves by 0.48 of the other's width. With both 200 wide, the gem button goes
        // 96 to the right and the video button 96 to the left, so their centres end 192 apart,
        // around the old place.
        info->premiumItem->setPositionX(info->premiumItem->getPositionX() + 0.48f * videoWidth);
        item->setPositionX(item->getPositionX() - 0.48f * gemWidth);
        item->setOpacity(0);
        item->runAction(engine::FadeTo::create(kOfferFadeSeconds, 255));
        info->setVideoItem(item);
        return;
    }
    if (info->videoItem && ready) {
        // The callback carries its placement by value, so a button from an earlier round needs a
        // new one to ask for the current placement.
        info->videoItem->setCallback(showAd);
        return;
    }
    if (info->videoItem && !ready) {
        removeOffer(info->videoItem);
        info->setVideoItem(nullptr);
        // With the video button gone, the gem button returns to the centre. The target is computed
        // from the card again, as in addPremiumButton, and not by undoing the earlier shift.
        const engine::Vec2 card = convertToNodeSpace(centreOf(info->button));
        info->premiumItem->runAction(engine::EaseAction::create(
            engine::MoveTo::create(0.5f, card - engine::Vec2(0.0f, 0.4f * info->button->getContentSize().height)),
            engine::EaseType::ElasticOut, 0.6f));
    }
}

// Adds the explosion and, from rarity 2 up, a shake and a slide that accompany the turn of the
// card.
void CardsLayer::celebrate(CardNode* node) {
    const Card::Rarity rarity = node->getCard()->getRarity();
    particlesOn(this, "particles_card_explosion_" + rarityWord(rarity) + ".plist", convertToNodeSpace(centreOf(node)),
                20);
    const RarityEffect effect = rarityEffect(rarity);
    if (effect.seconds <= 0.0f) return;
    // Longer shakes are also stronger: rarity 3 gives 1.2 seconds, 60 steps and 1.2 percent of the
    // layer's size.
    shakeAll(effect.seconds, static_cast<int>(effect.seconds * 50.0f), 0.01f * effect.seconds);
    ItemInfo* info = infoOf(node);
    if (!info) return;
    // Filled only to read the times of the turn that picked starts next. Both use
    // adjustWithRarity, so the slide stays in step with the flip.
    CardNode::FlipConfig timing;
    timing.adjustWithRarity(rarity);
    // Positive for a card left of the centre, negative to the right of it. With rarity 3, a card
    // 400 units left of the centre moves 400 * 0.2 * 0.5 = 40 units inwards.
    const float towardsCentre = (0.5f * getContentSize().width - centreOf(info->button).x) * 0.2f * effect.slide;
    // Moves in while the card grows, waits through the hold and both halves of the turn, and moves
    // back by the same amount while it settles, so the button ends where it began.
    info->button->runAction(engine::Sequence::create(
        engine::EaseAction::create(engine::MoveBy::create(timing.growTime, {towardsCentre, 0.0f}),
                                   engine::EaseType::QuadraticIn),
        engine::DelayTime::create(timing.holdTime + timing.shrinkTime + timing.expandTime + timing.settleDelay),
        engine::EaseAction::create(engine::MoveBy::create(timing.settleTime, {-towardsCentre, 0.0f}),
                                   engine::EaseType::QuadraticOut)));
}

// ---- the end ----

int CardsLayer::analyticsMode() const {
    if (!isLevelReward()) return 1;
    if (_mode == "SECONDARY") return 2;
    if (_mode == "TOURNAMENT") return 3;
    return 1;
}

// Called when a picked card has finished turning. It lets the player leave by building the
// continue button.
void CardsLayer::endStep(bool first) {
    const bool allTurned = std::all_of(_cardNodes.begin(), _cardNodes.end(), [this](CardNode* node) {
        ItemInfo* info = infoOf(node);
        return info && info->isTurnedUp;
    });
    // A free reveal must have all its cards turned before it can be left. In the selection mode
    // the first pick is enough, and later picks change nothing here.
    if (_allFree ? !allTurned : !first) return;
    // The length test comes first so that the digit can be read, and it keeps levels such as 10
    // out.
    if (_mode == "PRIMARY" && _world == "1" && _level.size() == 1 && _level[0] >= '1' && _level[0] <= '8') {
        AnalyticsManager::getInstance()->sendFtueEvent("Level_Gacha_End_" + _level);
    } else if (_mode.empty() && _world.empty() && _level.empty()) {
        AnalyticsManager::getInstance()->sendFtueEvent("Tutorial_Chest_Next");
    }
    if (isLevelReward()) {
        // In mode 1 the report waits for the continue button, so that paid and video picks made
        // after the first are included. The other modes report right away, with the totals of this
        // moment.
        if (analyticsMode() == 1) {
            _pendingEvent = true;
        } else {
            sendLevelRewardEvent();
        }
    }
    _canClose = true;
    _continueButton = ScalableItem::create(CONTINUE_FRAME, [this](engine::Ref*) {
        if (_pendingEvent) {
            // Cleared before sending, so a second tap during the closing fade does not send the
            // report again.
            _pendingEvent = false;
            sendLevelRewardEvent();
        }
        close();
    });
    if (_continueButton) {
        if (GameLabel* label = GameLabel::create(
                text("TAP_TO_EXIT"), GameLabel::Config(engine::Color3B::WHITE, kContinueStroke, false, 0.65f))) {
            _continueButton->addChild(label);
            setRelativePosition(label, engine::Vec2(0.5f, 0.5f));
            const float maxWidth = 0.75f * _continueButton->getContentSize().width;
            // A long translation is shrunk to three quarters of the button's width; shorter ones
            // keep their size.
            if (label->getContentSize().width > maxWidth) {
                label->rescaleWithSize({maxWidth, _continueButton->getContentSize().height});
            }
        }
        engine::Menu* menu = engine::Menu::create(_continueButton);
        menu->setPosition(engine::Vec2::ZERO);
        addChild(menu, 70);
        setRelativePosition(_continueButton, engine::Vec2(0.5f, 0.18f));
        _continueButton->setOpacity(0);
        _continueButton->runAction(engine::FadeTo::create(0.5f, 255));
    }
    CloudSaveMark::show(this);
}

// Reports what the reveal showed, gave and cost. It reads the running totals, so it covers the
// picks made up to the moment it is called.
void CardsLayer::sendLevelRewardEvent() {
    const int c = analyticsMode();
    // A tutorial level is looked up, and named, in its own mode.
    const LevelLoader::Info::Mode mode =
        _mode == "TUTORIAL" ? LevelLoader::Info::TUTORIAL_MODE : static_cast<LevelLoader::Info::Mode>(c);
    const LevelLoader::Info info = LevelLoader::getInstance()->getLevelInfoWithLevel(mode, _world, _level);
    const std::string mission =
        AnalyticsHelper::getMissionName(mode, static_cast<LevelState>(_levelState), false,
                                        static_cast<int>(info.missionType), _world, _level, _hasContinued);
    Analytics::Parameters parameters{
        {"transactionName", Analytics::Value::String(mission)},
        {"missionName", Analytics::Value::String(mission)},
        {"transactionType", Analytics::Value::String(_gemsSpent > 0 ? "PAY" : "REWARD")},
    };
    if (!_keepVectorSize) {
        // Lists the whole draw in pick order, including cards that were not taken. Keys start at
        // gachaPrize1, and a card without a value is written with quantity 1.
        for (size_t k = 0; k < _order.size(); ++k) {
            Card* card = _order.at(k);
            char key[24];
            std::snprintf(key, sizeof key, "gachaPrize%d", static_cast<int>(k + 1));
            char value[16];
            std::snprintf(value, sizeof value, "%d", card->getValue() == 0 ? 1 : card->getValue());
            parameters[key] = Analytics::Value::String(AnalyticsHelper::getCardProductType(card) + "_" +
                                                       AnalyticsHelper::getCardProductName(card, false) + "_" + value);
        }
        parameters["gachaRolls"] = Analytics::Value::Integer(_picks);
        parameters["gachaFixed"] = Analytics::Value::Boolean(_single);
    }
    // Starts with the won cards. The currencies are then added as totals, one line for each kind
    // above zero.
    Analytics::Products received =
        ChestCards::receivedLines(_wonCards.raw(), AnalyticsHelper::getCompensationProductType());
    const struct {
        int amount;
        std::string name, type;
    } currencies[] = {
        {_coinsWon, AnalyticsHelper::getMainCurrencyProductName(), AnalyticsHelper::getMainCurrencyProductType()},
        {_compensationCoins, AnalyticsHelper::getMainCurrencyProductName(),
         AnalyticsHelper::getCompensationProductType()},
        {_gemsWon, AnalyticsHelper::getHardCurrencyProductName(), AnalyticsHelper::getHardCurrencyProductType()},
        {_tournamentCoinsWon, AnalyticsHelper::getTournamentCurrencyProductName(),
         AnalyticsHelper::getTournamentCurrencyProductType()},
    };
    for (const auto& currency : currencies) {
        if (currency.amount > 0) {
            received.push_back(Analytics::ProductLine::VirtualCurrency(currency.name, currency.type, currency.amount));
        }
    }
    Analytics::Products spent;
    if (_gemsSpent > 0) {
        spent.push_back(Analytics::ProductLine::VirtualCurrency(
            AnalyticsHelper::getHardCurrencyProductName(), AnalyticsHelper::getHardCurrencyProductType(), _gemsSpent));
    }
    if (_videosUsed > 0) {
        spent.push_back(Analytics::ProductLine::Item(AnalyticsHelper::getTurnCardProductName(),
                                                     AnalyticsHelper::getAbstractProductType(), _videosUsed));
    }
    Analytics::getInstance()->sendTransactionEvent(_keepVectorSize ? "rewardMission" : "rewardGacha", parameters,
                                                   received, spent);
}

// Ignored until endStep has allowed it and once a close is under way, so the fade and the callback
// are not started twice.
void CardsLayer::close() {
    if (!_canClose || _closing) return;
    _closing = true;
    // Input is held for the length of the fade and released just before the callback, so that
    // whatever the callback opens can be used.
    _closeBlock.hold();
    if (BottomBar* bar = BottomBar::getInstance()) bar->popNode(this);
    for (CardNode* node : _cardNodes) {
        ItemInfo* info = infoOf(node);
        if (!info || !info->lockedNode) continue;
        info->lockedNode->runAction(
            engine::Sequence::create(engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create()));
        // The overlay removes itself after its fade, so the pointer must not outlast it.
        info->setLockedNode(nullptr);
    }
    runAction(engine::Sequence::create(engine::FadeTo::create(CLOSE_SECONDS, 0), engine::CallFunc::create([this] {
                                           _closeBlock.release();
                                           // The callback may take this layer out of the scene.
                                           // The extra reference keeps it alive until dismiss has
                                           // run.
                                           engine::RefPtr<CardsLayer> self(this);
                                           if (_callback) _callback();
                                           dismiss(false);
                                       })));
}

bool CardsLayer::didTapAndroidBackButton() {
    if (NavigationManager::getInstance()->isUserInteractionEnabled()) close();
    // The key press is always taken, even when nothing closes, so it does not reach what lies
    // below.
    return true;
}

// Leaving the scene stops the timer and the fade that would normally release the two holds.
// Releasing them here keeps input from staying blocked when the layer goes early; after a normal
// close this is a second release.
void CardsLayer::cleanup() {
    _pickBlock.release();
    _closeBlock.release();
    ModalLayer::cleanup();
}

// ---- the chest ----

void CardsLayer::enterWithChest(ShopData::ChestType type) {
    _chestType = type;
    chestFall(type);
}

void CardsLayer::chestFall(ShopData::ChestType type) {
    const ChestLook& look = chestLook(type);
    const float scale = ShopData::getScaleWithChestTypeAndScale(type, 1.0f);
    _chest = SpineSkeleton::createWithName(CHEST_SKELETON);
    // Without the skeleton the cards still come, only without the chest. The later stages use
    // _chest untested and are reached only past this check.
    if (!_chest) {
        enter(false);
        return;
    }
    _chest->setSkin(look.skin);
    _chest->setScale(scale);
    addChild(_chest, 1);
    setRelativePosition(_chest, engine::Vec2(0.5f, 0.3f));
    _chest->runAnimation(0, look.idle, true);
    // The resting place is noted before the chest is lifted by a full layer height, because the
    // shadow, the smoke and the fall all aim at it.
    const engine::Vec2 ground = _chest->getPosition();
    if (engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("shop_card_shadow.png")) {
        shadow->setColor(engine::Color3B::BLACK);
        shadow->setScale(2.5f * scale, 5.0f * scale);
        shadow->setPosition(ground + engine::Vec2(0.08f * shadow->getContentSize().width, 0.0f));
        shadow->setOpacity(0);
        addChild(shadow, 0);
        shadow->runAction(engine::EaseAction::create(engine::FadeTo::create(0.5f, 255), engine::EaseType::BounceOut));
        _chestShadow = shadow;
        const engine::Vec2 puffAt = shadow->getPosition();
        // The usual bounce-out curve first touches its end at 1/2.75 of the time, about 0.18 of
        // the 0.5 seconds, so the puff appears just after the first impact.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                           engine::CallFunc::create([this, puffAt] { chestSmoke(puffAt); })));
    }
    AudioManager::getInstance()->playSFX("sfx_chest_fall.ogg");
    _chest->setPosition(ground + engine::Vec2(0.0f, getContentSize().height));
    _chest->runAction(engine::Sequence::create(
        engine::EaseAction::create(engine::MoveTo::create(0.5f, ground), engine::EaseType::BounceOut),
        engine::CallFunc::create([this] { chestCharge(); })));
}

void CardsLayer::chestCharge() {
    const ChestLook& look = chestLook(_chestType);
    // The idle animation looped during the fall. Played once it has an end, and its length sets
    // the duration of the charge.
    _chest->runAnimation(0, look.idle, false);
    const float charge = _chest->getTimeToFinish(0);
    AudioManager::getInstance()->playSFX("sfx_chest_charge.ogg");
    const engine::Size chest = _chest->getContentSize();
    engine::ParticleSystem* particles =
        particlesOn(this, "particles_chest_charge.plist",
                    _chest->getPosition() + engine::Vec2(-0.05f * chest.width, 0.3f * chest.height), 4);
    if (particles) {
        Utilities::Color::nodeColorShift(particles, _chestType);
        _chestParticles.pushBack(particles);
    }
    // chestFlash may remove the effect before the shake sequence comes to stop it, so the sequence
    // keeps its own reference.
    engine::RefPtr<engine::ParticleSystem> kept(particles);
    const engine::Size size = getContentSize();
    std::vector<engine::FiniteTimeAction*> shakes;
    for (int i = 0; i < 10; ++i) {
        // Ten equal parts fill the charge and grow from 0.02 / 10 = 0.002 to 0.02 of the layer's
        // size, slowly at first and steeply at the end.
        const float share = 0.02f / static_cast<float>(10 - i);
        shakes.push_back(Shake::create(charge / 10.0f, engine::Vec2(share * size.width, share * size.height), 10));
    }
    shakes.push_back(engine::CallFunc::create([kept] {
        if (kept) kept->stopSystem();
    }));
    // The jolt of the opening, five times the strongest charge shake. The loop after it lets the
    // shaking die down from 0.02 to 0.004.
    shakes.push_back(Shake::create(0.4f, engine::Vec2(0.1f * size.width, 0.1f * size.height), 40));
    for (int j = 1; j <= 5; ++j) {
        const float share = 0.02f / static_cast<float>(j);
        shakes.push_back(Shake::create(0.1f, engine::Vec2(share * size.width, share * size.height), 10));
    }
    runAction(engine::Sequence::createWithArray(shakes));
    // When the block cannot be attached to the animation the chest opens at once, as the cards
    // would otherwise never arrive.
    if (!_chest->executeBlockOnCompletion(
            0, [this] { chestOpen(); }, false))
        chestOpen();
}

void CardsLayer::chestOpen() {
    const ChestLook& look = chestLook(_chestType);
    const engine::Size chest = _chest->getContentSize();
    // A point inside the chest, from which light, particles and cards come. chestBurst computes it
    // in the same way, so the two must be changed together.
    const engine::Vec2 halo = _chest->getPosition() + engine::Vec2(0.05f * chest.width, 0.2f * chest.height);
    for (const char* name : {"particles_chest_halo.plist", "particles_chest_fireflies.plist"}) {
        engine::ParticleSystem* particles = particlesOn(this, name, halo, 1);
        if (!particles) continue;
        Utilities::Color::nodeColorShift(particles, _chestType);
        _chestParticles.pushBack(particles);
        particles->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f), engine::CallFunc::create([particles] { particles->stopSystem(); })));
    }
    chestGlare(halo);
    // A second skeleton shows the front half of the same chest. At depth 2 it covers the back half
    // and the cards that chestBurst adds at depth 1, so they seem to rise out of the chest.
    _chestFront = SpineSkeleton::createWithName(CHEST_SKELETON);
    if (_chestFront) {
        _chestFront->setSkin(look.skin);
        _chestFront->setScale(_chest->getScale());
        _chestFront->setPosition(_chest->getPosition());
        addChild(_chestFront, 2);
        // Both halves run at the same speed and must start together, or the chest would come
        // apart.
        _chestFront->setTimeScale(3.0f);
        _chestFront->runAnimation(0, look.openFront, false);
    }
    _chest->setTimeScale(3.0f);
    _chest->runAnimation(0, look.openBack, false);
    // Read after the opening has been started, since it measures the animation now playing. The
    // sound comes at 15 percent of it and the burst at 40 percent.
    const float opening = _chest->getTimeToFinish(0);
    AudioManager::getInstance()->playSFXWithDelay("sfx_chest_open.ogg", 0.15f * opening);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.4f * opening),
                                       engine::CallFunc::create([this] { chestBurst(); })));
}

void CardsLayer::chestBurst() {
    const engine::Size chest = _chest->getContentSize();
    const engine::Vec2 halo = _chest->getPosition() + engine::Vec2(0.05f * chest.width, 0.2f * chest.height);
    const engine::Size size = getContentSize();
    for (size_t i = 0; i < _cards.size(); ++i) {
        engine::RefPtr<Card> back(Card::createDefault(Card::CHARACTER_C1_01));
        CardNode* placeholder = back ? CardNode::create(back.get(), CardNode::FULL) : nullptr;
        if (!placeholder) continue;
        CardNode::FlipConfig instant;
        instant.animated = false;
        placeholder->flip(instant);
        placeholder->setPosition(halo);
        placeholder->setOpacity(0);
        placeholder->setScale(0.0f);
        addChild(placeholder, 1);
        const float x = i < _slotX.size() ? _slotX[i] : 0.5f;
        // One layer height above the halo, at the x of the slot into which the real card will fall
        // later.
        const engine::Vec2 target(x * size.width, halo.y + size.height);
        const engine::Vec2 way = target - halo;
        // Turns the card along its path. Flying straight up, the angle is 90 degrees and the
        // rotation becomes -90.
        placeholder->setRotation(-std::atan2(way.y, way.x) * 180.0f / 3.14159265f);
        // Starts are 0.05 seconds apart and a flight takes 0.2. With three cards the last is gone
        // at 0.1 + 0.2 = 0.3 seconds, just when the flash begins.
        placeholder->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.05f * static_cast<float>(i)),
            engine::Spawn::create(engine::FadeTo::create(0.1f, 255), engine::ScaleTo::create(0.2f, 1.4f),
                                  engine::MoveTo::create(0.2f, target)),
            engine::RemoveSelf::create()));
    }
    AudioManager::getInstance()->playSFX("sfx_chest_flash.ogg");
    // The real cards are dropped 0.25 seconds after the flash begins, while it is still fading,
    // which hides the change of scene.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(0.3f), engine::CallFunc::create([this] { chestFlash(); }),
                                 engine::DelayTime::create(0.25f), engine::CallFunc::create([this] { enter(false); })));
}

// Covers the layer with a white and an additive blue sheet and takes the chest away beneath them.
// Both sheets start at full strength, so the removal is not seen.
void CardsLayer::chestFlash() {
    const engine::Size size = getContentSize();
    const struct {
        engine::Color4B color;
        float seconds;
        bool additive;
    } flashes[] = {{{255, 255, 255, 255}, 0.75f, false}, {{41, 97, 148, 255}, 1.0f, true}};
    for (const auto& flash : flashes) {
        engine::LayerColor* layer = engine::LayerColor::create(flash.color, size.width, size.height);
        if (!layer) continue;
        if (flash.additive) layer->setBlendFunc(engine::BlendFunc::ADDITIVE);
        addChild(layer, 4);
        layer->runAction(
            engine::Sequence::create(engine::FadeTo::create(flash.seconds, 0), engine::RemoveSelf::create()));
    }
    for (engine::Node* gone :
         {static_cast<engine::Node*>(_chest), static_cast<engine::Node*>(_chestFront), _chestShadow}) {
        if (gone) gone->removeFromParent();
    }
    for (engine::ParticleSystem* particles : _chestParticles) particles->removeFromParent();
    _chestParticles.clear();
    // The removed nodes may be freed, so the pointers are cleared. Effects that run longer, such
    // as the flare, work from copied positions and the chest type.
    _chest = nullptr;
    _chestFront = nullptr;
    _chestShadow = nullptr;
}

void CardsLayer::chestSmoke(const engine::Vec2& at) {
    engine::Sprite* smoke = OneShotFrames::add(this, CHEST_SMOKE_FRAME, at, 1, false);
    if (!smoke) return;
    smoke->setScale(3.0f);
    smoke->runAction(
        engine::Sequence::create(OneShotFrames::play(CHEST_SMOKE_ANIMATION), engine::RemoveSelf::create()));
}

// Adds two flashes that swell and fade, and starts the flare half a second later. Missing frames
// are skipped one by one.
void CardsLayer::chestGlare(const engine::Vec2& halo) {
    const auto quartic = [](engine::ActionInterval* inner) {
        return engine::EaseAction::create(inner, engine::EaseType::QuarticIn);
    };
    // Stays at the halo if the first flash has no frame, so the cross flash still gets a sensible
    // place.
    engine::Vec2 flashAt = halo;
    if (engine::Sprite* flash = OneShotFrames::add(this, CHEST_FLASH_FRAME, halo, 2, true)) {
        // Both flashes stand one unscaled flash above the halo.
        flashAt.y += flash->getContentSize().height;
        flash->setPosition(flashAt);
        flash->setOpacity(0);
        flash->setScale(8.0f);
        flash->runAction(engine::Sequence::create(quartic(engine::FadeTo::create(0.4f, 255)),
                                                  engine::FadeTo::create(0.4f, 0), engine::RemoveSelf::create()));
    }
    if (engine::Sprite* cross = OneShotFrames::add(this, CHEST_CROSS_FLASH_FRAME, flashAt, 2, true)) {
        cross->setOpacity(0);
        cross->setScale(0.0f);
        // Starts at 0.3 seconds, before the first flash peaks at 0.4, and peaks itself at 0.7, so
        // one light hands over to the other.
        cross->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.3f),
            quartic(engine::Spawn::create(engine::FadeTo::create(0.4f, 255), engine::ScaleTo::create(0.4f, 16.0f),
                                          engine::RotateBy::create(0.4f, 5.0f))),
            engine::Spawn::create(engine::FadeTo::create(0.4f, 0), engine::ScaleTo::create(0.4f, 20.0f),
                                  engine::RotateBy::create(0.4f, 5.0f)),
            engine::RemoveSelf::create()));
    }
    // The halo is copied, because by then the chest may already have been removed.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this, halo] { chestFlare(halo); })));
}

void CardsLayer::chestFlare(const engine::Vec2& halo) {
    engine::Sprite* flare = OneShotFrames::add(this, CHEST_FLARE_FRAME, halo, 2, true);
    if (!flare) return;
    // Uses the unscaled height, as this runs before the scale is set and the flare later grows
    // many times larger.
    flare->setPositionY(halo.y + 0.05f * flare->getContentSize().height);
    flare->setOpacity(0);
    flare->setScale(2.0f);
    Utilities::Color::nodeColorShift(flare, _chestType);
    // Widens much more than it rises, to 48 by 20. The exponential curve does most of this at the
    // very start, and the flare is removed at full opacity, without a fade.
    flare->runAction(engine::Sequence::create(
        engine::EaseAction::create(
            engine::Spawn::create(engine::FadeTo::create(0.8f, 255), engine::ScaleTo::create(0.8f, 48.0f, 20.0f)),
            engine::EaseType::ExponentialOut),
        engine::RemoveSelf::create()));
}

}  // namespace morvane

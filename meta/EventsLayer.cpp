/*
 * Builds the tournament screen and drives it from the last tournament's reward to the start of a
 * new run. After the intro, control passes in a chain: tryLastTournamentPrize, givePrize if a
 * finished tournament is stored, changePlayerPositions, then showTutorial, which sets _idle again.
 * Each step hands on even when its dialog can't be created, since otherwise _idle would stay
 * false. The buttons lead to the tickets dialog, the chest or the hero selection, where a
 * difficulty button calls startRun. The clock rebuilds the screen when time runs out, but only
 * while _idle is set and _selecting is not.
 */
#include "meta/EventsLayer.h"

#include <algorithm>
#include <cstdio>

#include "app/AudioManager.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Palette.h"
#include "app/SceneManager.h"
#include "app/Utilities.h"
#include "app/UtilitiesTime.h"
#include "characters/CharacterData.h"
#include "characters/CharacterStand.h"
#include "characters/SpineSkeleton.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "meta/CardsLayer.h"
#include "meta/CharacterScroll.h"
#include "meta/ChestCards.h"
#include "meta/EventsPrizeLayer.h"
#include "meta/EventsRow.h"
#include "meta/EventsStat.h"
#include "meta/EventsTickets.h"
#include "meta/MetaDialogs.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"
#include "run/GameScene.h"
#include "run/LevelLoader.h"
#include "ui/BubbleLayer.h"
#include "ui/FadeAllTo.h"
#include "ui/GameLabel.h"
#include "ui/HelpBubble.h"
#include "ui/NodePlacement.h"
#include "ui/PriceLabel.h"
#include "ui/ScalableItem.h"

namespace morvane {

// The order here is the order of the buttons on the selection screen. The first field is the world
// name that startRun passes to LevelLoader, so it must match the world of the tournament levels.
// The last one is the number printed on the button, shown as "+1" to "+3" beside the tournament
// currency icon.
const EventsLayer::Difficulty EventsLayer::DIFFICULTIES[3] = {
    {"medium", "events_normal_background.png", "DIFFICULTY_MEDIUM", {67, 109, 43}, 1},
    {"hard", "events_hard_background.png", "DIFFICULTY_HARD", {132, 28, 0}, 2},
    {"extreme", "events_extreme_background.png", "DIFFICULTY_EXTREME", {67, 0, 105}, 3},
};

namespace {

using Analytics = AnalyticsManager;
const engine::Color3B kGold{116, 90, 29};
const engine::Color3B kGreen{67, 109, 43};
const engine::Color3B kBrown{91, 45, 29};
const engine::Color3B kHero{41, 97, 148};
const engine::Color3B kClock{225, 255, 37};
constexpr float kRowGap = 0.02f;
// Fills the %d in the second tutorial text; it does not drive the clock, which reads
// EventsData::timeLeft.
constexpr int kTournamentHours = 84;
// Rarities a prize card may be drawn from. The first card of a type uses this list, and further
// cards of the same type use the better one below, so a second card is at least EPIC.
const std::vector<Card::Rarity> kFirstRarities{Card::Rarity::RARE, Card::Rarity::EPIC};
const std::vector<Card::Rarity> kLaterRarities{Card::Rarity::EPIC, Card::Rarity::LEGENDARY, Card::Rarity::MYTHICAL};

std::string text(const std::string& key) { return LocalizableManager::getInstance()->getStringForKey(key); }

// Turns a share of the node's size into a point inside it: {0.73, 0.74} on a 1000 by 500 node
// gives (730, 370). The layout of this screen is written in such shares, so it follows the size of
// the content layer.
engine::Vec2 at(engine::Node* node, const engine::Vec2& share) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(share.x * size.width, share.y * size.height);
}

// makeReadable is given milliseconds here, hence the factor; as a double, it also keeps the
// product from overflowing an int.
std::string readableSeconds(int seconds) { return Utilities::Time::makeReadable(seconds * 1000.0, true); }

}  // namespace

EventsLayer* EventsLayer::create() { return engine::createAutoreleasedWith<EventsLayer>(&EventsLayer::init); }

EventsLayer::~EventsLayer() = default;

GameLabel* EventsLayer::label(const std::string& content, const engine::Color3B& stroke, float scale) const {
    return GameLabel::create(content, GameLabel::Config(engine::Color3B::WHITE, stroke, false, scale));
}

bool EventsLayer::init() {
    if (!initWithType(CORNER_FRAME)) return false;
    EventsData* events = EventsData::getInstance();
    // The tournament and its points are brought up to date before anything is built, because
    // addLeaderboard, addClock and the ticket counter below show what EventsData holds at that
    // moment.
    events->tryNewTournament(false);
    events->updatePoints();
    NavigationManager::getInstance()->setScreen(SCREEN_NAME);
    enableModalMenu(true, true, 0.0f);
    // Stays true during the intro; tryLastTournamentPrize clears it when the chain of dialogs
    // begins.
    _idle = true;
    setIntroDuration(INTRO_SECONDS);
    runAction(engine::Sequence::create(engine::DelayTime::create(INTRO_SECONDS),
                                       engine::CallFunc::create([this] { setTitle(text("EVENTS"), GREEN, true); })));
    // Two layers of equal size lie over each other: the board with its buttons, and the hero
    // selection. The second stays empty until instantiateCharactersLayer replaces it with a filled
    // one.
    _mainLayer = engine::Node::create();
    _charactersLayer = engine::Node::create();
    for (engine::Node* layer : {_mainLayer, _charactersLayer}) {
        layer->setContentSize(getContentLayer()->getContentSize());
        addChild(layer);
    }
    // The rows must come first: addButtons hangs the prizes button under the last of them.
    addLeaderboard();
    _tickets = EventsTickets::create([this] { openTicketsDialog(); }, true);
    if (_tickets) {
        _mainLayer->addChild(_tickets);
        _tickets->setPosition(at(_mainLayer, {0.73f, 0.74f}));
    }
    addChest();
    addButtons();
    addClock();
    // Waits for the intro to end, so that a results screen or the flipping rows don't start while
    // this layer is still coming in.
    runAction(engine::Sequence::create(engine::DelayTime::create(INTRO_SECONDS),
                                       engine::CallFunc::create([this] { tryLastTournamentPrize(); })));
    return true;
}

void EventsLayer::addLeaderboard() {
    const std::vector<EventsData::Player> players = EventsData::getInstance()->getPlayersOrderedByLastPosition();
    engine::Sprite* previous = nullptr;
    // A row whose sprite can't be created is skipped, so from then on `index` and the place in
    // _rows differ. The container map is keyed by the place in _rows, which is what swapRow looks
    // up later.
    for (size_t index = 0; index < players.size(); ++index) {
        engine::Sprite* row = EventsRow::create(static_cast<int>(index), true);
        if (!row) continue;
        _mainLayer->addChild(row);
        if (previous) {
            // Only the first row has a fixed place. The others hang below the one before, so
            // moving the first row moves the whole board.
            setPositionWithMarginForNode(row, engine::Vec2(0.0f, kRowGap), MarginRelative::BOTTOM, previous);
        } else {
            row->setPosition(at(_mainLayer, {0.28f, 0.8f}));
        }
        // The row has to be in _rows before the next call, because createPlayerContainerInRow
        // checks its row number against the size of _rows and returns null for one that is not
        // there yet.
        _rows.push_back(row);
        _playerContainers[static_cast<int>(_rows.size() - 1)] =
            createPlayerContainerInRow(players[index].ident, static_cast<int>(_rows.size() - 1));
        previous = row;
    }
}

engine::Node* EventsLayer::createPlayerContainerInRow(int ident, int row) {
    if (row < 0 || row >= static_cast<int>(_rows.size())) return nullptr;
    return EventsRow::addPlayer(_rows[static_cast<size_t>(row)], EventsData::getInstance()->getPlayer(ident));
}

engine::Node* EventsLayer::getPlayerContainer(int row) const {
    // Uses find instead of the index operator, which would add an empty entry for an unknown row
    // and could not be used in a const method. The caller gets null both for an unknown row and
    // for one whose container could not be made.
    auto found = _playerContainers.find(row);
    return found == _playerContainers.end() ? nullptr : found->second;
}

void EventsLayer::addChest() {
    engine::Sprite* base = engine::Sprite::createWithSpriteFrameName("events_chest_background.png");
    if (!base) return;
    _mainLayer->addChild(base);
    base->setPosition(at(_mainLayer, {0.73f, 0.45f}));
    // From here on the parts are added to the button and not to the base sprite, so they belong to
    // what the player presses. openTournamentChest also uses _chestButton as the anchor of its
    // help bubble.
    _chestButton = Utilities::becomeButton(base, [this](ScalableItem*, engine::Node*) { openTournamentChest(); });
    if (!_chestButton) return;
    _chestButton->setSFX("");
    if (SpineSkeleton* chest = SpineSkeleton::createWithName("spine_chests")) {
        chest->setSkin("TOURNAMENT");
        chest->runAnimation(0, "TOURNAMENT CHEST IDLE CUSHION", true);
        chest->setScale(ShopData::getScaleWithChestTypeAndScale(ShopData::ChestType::TOURNAMENT, 0.48f));
        _chestButton->addChild(chest);
        setRelativePosition(chest, engine::Vec2(0.24f, 0.28f));
    }
    engine::Sprite* buy = engine::Sprite::createWithSpriteFrameName("events_chest_button.png");
    if (!buy) return;
    _chestButton->addChild(buy);
    setRelativePosition(buy, engine::Vec2(0.75f, 0.5f));
    if (GameLabel* word = label(text("BUY"), kGold, 0.42f)) {
        word->setAdditionalKerningWithFactor(-0.24f);
        buy->addChild(word);
        setRelativePosition(word, engine::Vec2(0.5f, 0.68f));
        // Translated words differ in length, so the word is shrunk only if it passes 80% of the
        // button: on a button 200 wide, anything over 160 is rescaled and shorter words keep their
        // size.
        const float width = 0.8f * buy->getContentSize().width;
        if (word->getContentSize().width > width) word->rescaleWithSize({width, buy->getContentSize().height});
    }
    const int price = GameData::getInstance()->tournamentChestPrice;
    char amount[16];
    std::snprintf(amount, sizeof amount, "%d", price);
    PriceLabel* priceLabel = PriceLabel::create(amount, price, ShopData::TOURNAMENT_COINS,
                                                GameLabel::Config(engine::Color3B::WHITE, kGold, false, 0.5f));
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("modal_tournament_currency_icon.png");
    if (!priceLabel || !icon) return;
    buy->addChild(priceLabel);
    buy->addChild(icon);
    // Centres price and icon as a pair, each shifted by a share of the other's width. With a label
    // 60 wide and an icon 40 wide, the label's centre goes 16 to the left and the icon's 39 to the
    // right, which leaves 5 between them. A longer price pushes the icon further out.
    const engine::Vec2 middle = at(buy, {0.5f, 0.35f});
    priceLabel->setPosition(middle - engine::Vec2(0.4f * icon->getContentSize().width, 0.0f));
    icon->setPosition(middle + engine::Vec2(0.65f * priceLabel->getContentSize().width, 0.0f));
}

void EventsLayer::addButtons() {
    engine::Sprite* rankUp = engine::Sprite::createWithSpriteFrameName("events_rank_up_button.png");
    if (rankUp) {
        _mainLayer->addChild(rankUp);
        rankUp->setPosition(at(_mainLayer, {0.73f, 0.22f}));
        if (GameLabel* word = label(text("RANK_UP"), kGreen, 0.6f)) {
            rankUp->addChild(word);
            setRelativePosition(word, engine::Vec2(0.5f, 0.5f));
            const float width = 0.85f * rankUp->getContentSize().width;
            if (word->getContentSize().width > width) word->rescaleWithSize({width, rankUp->getContentSize().height});
        }
        // Opening the hero selection costs nothing yet; the ticket is spent in startRun, once a
        // difficulty is picked. Without a ticket the player is offered more of them instead.
        _rankUpButton = Utilities::becomeButton(rankUp, [this](ScalableItem*, engine::Node*) {
            if (EventsData::getInstance()->getAvailableTickets() > 0) {
                instantiateCharactersLayer(SELECTION_SECONDS);
            } else {
                openTicketsDialog();
            }
        });
    }
    engine::Sprite* prizes = engine::Sprite::createWithSpriteFrameName("events_prizes_background.png");
    if (!prizes) return;
    _mainLayer->addChild(prizes);
    // With no rows on the board there is nothing to hang the button from, and it keeps its default
    // position.
    if (!_rows.empty()) {
        setPositionWithMarginForNode(prizes, engine::Vec2::ZERO, MarginRelative::BOTTOM, _rows.back());
    }
    if (GameLabel* word = label(text("RANK_PRIZES"), kGold, 0.3f)) {
        prizes->addChild(word);
        setRelativePosition(word, engine::Vec2(0.5f, 0.5f));
    }
    Utilities::becomeButton(prizes, [this](ScalableItem*, engine::Node*) {
        MetaDialogs::open(Popup::Config(Popup::RANK_PRIZES, nullptr), this);
    });
}

void EventsLayer::addClock() {
    engine::Sprite* clock = engine::Sprite::createWithSpriteFrameName("events_clock.png");
    if (!clock) return;
    _mainLayer->addChild(clock);
    clock->setPosition(at(_mainLayer, {0.8f, 0.92f}));
    _clockLabel = GameLabel::create(readableSeconds(EventsData::getInstance()->timeLeft), GameLabel::Config(0.72f));
    if (_clockLabel) {
        _clockLabel->setColor(kClock);
        _clockLabel->setGlow(true);
        clock->addChild(_clockLabel);
        setRelativePosition(_clockLabel, engine::Vec2(0.495f, 0.5f));
        // The timer belongs to the label, so without a label the clock does not tick, and the end
        // of the tournament does not rebuild this screen.
        _clockLabel->schedule([this](float) { tickClock(); }, 1.0f, CLOCK_KEY);
    }
    if (GameLabel* remaining = label(text("TIME_REMAINING"), kBrown, 0.65f)) {
        remaining->setAdditionalKerningWithFactor(-0.12f);
        remaining->rescaleWithSize({0.4f * _mainLayer->getContentSize().width, remaining->getContentSize().height});
        _mainLayer->addChild(remaining);
        // Puts the text to the left of the clock with a gap of 5% of the clock's width. The
        // label's width is multiplied by its scale because rescaleWithSize may have shrunk it. For
        // a clock starting at 500 and 100 wide, and a label 200 wide at scale 0.5, the centre is
        // 500 - 5 - 50 = 445, so a centred label ends at 495.
        const engine::Rect box = clock->getBoundingBox();
        remaining->setPosition(engine::Vec2(
            box.getMinX() - 0.05f * box.size.width - 0.5f * remaining->getContentSize().width * remaining->getScale(),
            box.getMidY()));
    }
}

void EventsLayer::tickClock() {
    const int left = EventsData::getInstance()->timeLeft;
    // Time left may go below zero while something keeps the screen from being rebuilt; the label
    // then stays at zero.
    if (_clockLabel) _clockLabel->setString(readableSeconds(std::max(left, 0)));
    // The end of a tournament rebuilds the screen only once nothing else runs on it.
    if (left < 0 && NavigationManager::getInstance()->isUserInteractionEnabled() && !Popup::getTopPopup() && _idle &&
        !_selecting) {
        // Reached only below zero, so the last second is still shown as 0. If any condition fails,
        // nothing is lost: the next tick, one second later, tests them again.
        restart();
    }
}

void EventsLayer::restart() {
    // A restart callback replaces the default way completely: this layer then neither creates a
    // successor nor removes itself.
    if (_restartCallback) {
        _restartCallback();
        return;
    }
    engine::Node* parent = getParent();
    EventsLayer* fresh = parent ? EventsLayer::create() : nullptr;
    // The new screen is made before the old one goes. If it can't be created, or this layer has no
    // parent, the old screen simply stays.
    if (!fresh) return;
    fresh->enableIntroAnimation(false);
    fresh->addAsModal(parent);
    // Removing the layer may drop the last reference to it while its own method is still running.
    // The local reference keeps it alive until restart() returns.
    engine::RefPtr<EventsLayer> self(this);
    removeFromParent();
}

// ---- the board ----

std::string EventsLayer::arrowFrame(int row, int position) {
    // `row` counts from 0 and is the new place, `position` counts from 1 and is the old one. A
    // player who was 2nd and is now in row 3 (4th) gets 3 >= 2, down; one who was 5th and is now
    // in row 1 (2nd) gets 2 < 5, up. In row 1 with old position 2 neither test holds, so the arrow
    // says stay.
    if (row >= position) return "events_position_down.png";
    if (row + 1 < position) return "events_position_up.png";
    return "events_position_stay.png";
}

void EventsLayer::changePlayerPositions() {
    EventsData* events = EventsData::getInstance();
    const std::vector<EventsData::Player> players = events->getPlayers();
    bool unchanged = true;
    // Each player still carries the old place, counted from 1, while the index gives the new one.
    // The player at index 2 has kept the place if position is 3. One difference is enough to flip
    // the whole board.
    for (size_t index = 0; index < players.size(); ++index) {
        if (players[index].position != static_cast<int>(index + 1)) unchanged = false;
    }
    if (unchanged) {
        // Nothing to animate, but the chain must still go on, because showTutorial is what makes
        // the screen idle again.
        showTutorial();
        return;
    }
    AudioManager::getInstance()->playSFX("sfx_cards_shuffle.ogg");
    _swapBlock.hold();
    for (size_t row = 0; row < _rows.size() && row < players.size(); ++row) {
        // Copied on purpose: the swap runs later, when this vector is gone, and it needs the old
        // position to choose the arrow.
        const EventsData::Player player = players[row];
        // The rows flip in a wave, row 0 after 0.5 seconds and row 4 after 0.7. Each folds to zero
        // height in 0.15 seconds, gets its new player while nothing of it can be seen, and opens
        // again.
        _rows[row]->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.5f + 0.05f * static_cast<float>(row)),
                                     engine::ScaleTo::create(0.15f, 1.0f, 0.0f),
                                     engine::CallFunc::create([this, row, player] { swapRow(row, player); }),
                                     engine::ScaleTo::create(0.15f, 1.0f, 1.0f)));
    }
    // Comes after the loop above has taken its copies, so the rows still know the old places when
    // they flip.
    events->updatePlayerPositions();
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f + 0.05f * static_cast<float>(_rows.size())),
                                       engine::CallFunc::create([this] {
                                           _swapBlock.release();
                                           showTutorial();
                                       })));
}

void EventsLayer::swapRow(size_t row, const EventsData::Player& player) {
    engine::Sprite* sprite = _rows[row];
    if (engine::Node* old = getPlayerContainer(static_cast<int>(row))) old->removeFromParent();
    // Runs between folding and unfolding, when the row has no height. It is opened to full scale
    // while the new content goes in and folded again at the end, all within one call, so the
    // player never sees it and the next ScaleTo starts from zero.
    sprite->setScale(1.0f, 1.0f);
    engine::Node* container = EventsRow::addPlayer(sprite, player);
    engine::Node* badge = sprite->getChildByName(EventsRow::POSITION_NAME);
    engine::Sprite* arrow =
        engine::Sprite::createWithSpriteFrameName(arrowFrame(static_cast<int>(row), player.position));
    // The arrow lies over the place number's badge and takes turns with the number. It starts
    // invisible, fades in after 3 seconds, stays for 3 and fades out, a loop of 6.3 seconds.
    if (arrow && badge) {
        arrow->setName("arrow");
        arrow->setCascadeOpacityEnabled(true);
        arrow->setOpacity(0);
        arrow->setPosition(badge->getPosition());
        sprite->addChild(arrow, 3);
        arrow->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(3.0f), engine::FadeTo::create(0.15f, 255),
                                     engine::DelayTime::create(3.0f), engine::FadeTo::create(0.15f, 0))));
    }
    // The same timing with the opacities reversed, so the number goes as the arrow comes. Both
    // loops start together and must keep equal durations, or they would drift apart and overlap.
    if (engine::Node* number = sprite->getChildByName(EventsRow::NUMBER_NAME)) {
        number->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(3.0f), engine::FadeTo::create(0.15f, 0),
                                     engine::DelayTime::create(3.0f), engine::FadeTo::create(0.15f, 255))));
    }
    sprite->setScale(1.0f, 0.0f);
    // Replaces the entry of the container removed above, which would otherwise be left pointing at
    // a node that may no longer exist.
    _playerContainers[static_cast<int>(row)] = container;
}

// ---- a finished tournament ----

std::vector<EventsLayer::PrizeCard> EventsLayer::prizeCards(const EventsData::Prize& prize) {
    // Lists the prize in the order in which the cards are shown: coins, materials, characters,
    // gems, armour. Currency entries carry an id and an amount. Drawn ones carry a type and
    // rarities and leave the id at NONE, which tells givePrize to pick a random card. Three
    // materials thus give one RARE or EPIC card and two from EPIC upwards; a count of zero adds
    // nothing.
    std::vector<PrizeCard> cards;
    auto drawn = [&cards](Card::Type type, int count) {
        for (int n = 0; n < count; ++n)
            cards.push_back({Card::NONE, 0, type, n == 0 ? kFirstRarities : kLaterRarities});
    };
    if (prize.coins > 0) cards.push_back({Card::MAIN_CURRENCY, prize.coins, Card::Type::NONE, {}});
    drawn(Card::Type::MATERIAL, prize.materials);
    drawn(Card::Type::CHARACTER, prize.blueprints);
    if (prize.gems > 0) cards.push_back({Card::HARD_CURRENCY, prize.gems, Card::Type::NONE, {}});
    drawn(Card::Type::ARMOUR, prize.armour);
    return cards;
}

void EventsLayer::tryLastTournamentPrize() {
    // From here until showTutorial ends, the clock may not rebuild the screen, since that would
    // throw away a results dialog or a prize being shown.
    _idle = false;
    const EventsData::Tournament finished = EventsData::getInstance()->loadTournamentForPrizes();
    // A timestamp of zero or less means that no finished tournament is waiting, so the prize steps
    // are skipped.
    if (finished.timestamp <= 0) {
        changePlayerPositions();
        return;
    }
    const int position = EventsPrizeLayer::finalPosition(finished);
    EventsPrizeLayer* results = EventsPrizeLayer::create(finished, [this, position] { givePrize(position); });
    if (!results) {
        // Without the results screen the player still gets the prize; only the ranking is not
        // shown.
        givePrize(position);
        return;
    }
    results->addModalBlurable(this);
    MetaDialogs::blurMenuUnder(results, false);
    results->addAsModal(this);
}

void EventsLayer::givePrize(int position) {
    EventsData* events = EventsData::getInstance();
    const EventsData::Prize prize = events->getPrizeWithPosition(position);
    std::vector<Card*> cards;
    // `cards` holds plain pointers, so this second list keeps a reference to each card for as long
    // as the function works with them.
    engine::RefVector<Card*> kept;
    for (const PrizeCard& entry : prizeCards(prize)) {
        const Card::Id id =
            entry.currency != Card::NONE ? entry.currency : Card::randomCard(entry.rarities, entry.type);
        Card* card = id != Card::NONE ? Card::createDefault(id) : nullptr;
        // A draw that finds no card, or a card that can't be created, is left out; the rest of the
        // prize is still given.
        if (!card) continue;
        if (entry.currency != Card::NONE) card->setValue(entry.amount);
        kept.pushBack(card);
        cards.push_back(card);
    }
    // Done before the test for an empty prize, so a place that wins nothing also clears its stored
    // tournament and doesn't bring up the results again at the next opening.
    events->deleteTournamentForPrizes();
    if (cards.empty()) {
        // No prize for that place (a tournament without the player's entry): nothing to reveal.
        changePlayerPositions();
        return;
    }
    // Built from the cards first, then extended by a currency line for coins and one for gems,
    // each only if the amount is above zero. The event gets an empty list of spent products, since
    // a reward costs nothing.
    Analytics::Products received = ChestCards::receivedLines(cards, AnalyticsHelper::getCompensationProductType());
    const std::string coin = AnalyticsHelper::getMainCurrencyProductName();
    if (prize.coins > 0) {
        received.push_back(
            Analytics::ProductLine::VirtualCurrency(coin, AnalyticsHelper::getMainCurrencyProductType(), prize.coins));
    }
    if (prize.gems > 0) {
        received.push_back(Analytics::ProductLine::VirtualCurrency(
            AnalyticsHelper::getHardCurrencyProductName(), AnalyticsHelper::getHardCurrencyProductType(), prize.gems));
    }
    Analytics::getInstance()->sendTransactionEvent("endTournament",
                                                   {{"transactionName", Analytics::Value::String("tournament")},
                                                    {"transactionType", Analytics::Value::String("REWARD")},
                                                    {"rankTournament", Analytics::Value::Integer(position)}},
                                                   received, {});
    CardsLayer* reveal =
        CardsLayer::create(cards, true, true, "", "", "", 0, false, [this] { changePlayerPositions(); });
    // The reveal would have called changePlayerPositions on closing; without it the call is made
    // here, so the board and the tutorial still follow.
    if (!reveal) {
        changePlayerPositions();
        return;
    }
    reveal->addModalBlurable(this);
    MetaDialogs::blurMenuUnder(reveal, true);
    reveal->addAsModal(MetaDialogs::modalParent());
    reveal->enter(false);
}

void EventsLayer::showTutorial() {
    EventsData* events = EventsData::getInstance();
    if (!events->isFirstTime()) {
        _idle = true;
        return;
    }
    engine::Node* parent = this;
    // The first bubble opens the second when it closes, and only the second one's end marks the
    // tutorial as seen. Leaving the screen in between therefore brings it back next time. Each way
    // through, including a bubble that can't be created, has to set _idle, or the clock could not
    // rebuild the screen any more.
    BubbleLayer* first = BubbleLayer::create(nullptr, text("EVENTS_FIRST_01"), true, 1.0f, 0.6f, 0.8f, [this] {
        const std::string second =
            LocalizableManager::getInstance()->getFormattedStringForKey("EVENTS_FIRST_02 %d", {kTournamentHours});
        BubbleLayer* next = BubbleLayer::create(nullptr, second, true, 1.0f, 0.4f, 0.6f, [this] {
            EventsData::getInstance()->setNotFirstTime();
            _idle = true;
        });
        if (next) {
            next->addAsModal(this);
        } else {
            EventsData::getInstance()->setNotFirstTime();
            _idle = true;
        }
    });
    if (first) {
        first->addAsModal(parent);
    } else {
        events->setNotFirstTime();
        _idle = true;
    }
}

// ---- tickets and the chest ----

void EventsLayer::openTicketsDialog() {
    const int price = GameData::getInstance()->ticketsPrice;
    // The callback captures only the price, not this layer, so it does not depend on the screen
    // still being there when the player decides or the payment ends.
    Popup::Config config(Popup::TICKETS, [price](Popup* popup, Popup::Config::Data data, std::function<void()> done) {
        if (data.choice) {
            // In this branch `done` is handed to the payment and runs only after the gems are
            // taken and the tickets added.
            Popup::initIngamePaymentProcess(price, ShopData::GEMS, false, nullptr, popup, [done](int gems) {
                EventsData* events = EventsData::getInstance();
                const std::string energy = AnalyticsHelper::getEnergyProductType();
                const std::string retry = AnalyticsHelper::getRetryTournamentProductName();
                Analytics::Products spent;
                if (gems > 0) {
                    spent.push_back(
                        Analytics::ProductLine::VirtualCurrency(AnalyticsHelper::getHardCurrencyProductName(),
                                                                AnalyticsHelper::getHardCurrencyProductType(), gems));
                }
                // Sent before the tickets are added, because the item count is the number missing
                // at this moment: with a maximum of 3 and 1 left it reports 2. After the loop
                // below it would be wrong.
                Analytics::getInstance()->sendTransactionEvent(
                    "buy",
                    {{"transactionName", Analytics::Value::String(energy + "_" + retry)},
                     {"transactionType", Analytics::Value::String("BUY")}},
                    {Analytics::ProductLine::Item(retry, energy,
                                                  EventsData::MAX_TICKETS - events->getAvailableTickets())},
                    spent);
                PlayerData::getInstance()->useHardCurrency(gems);
                for (int ticket = 0; ticket < EventsData::MAX_TICKETS; ++ticket) events->addTicket();
                if (done) done();
            });
            return;
        }
        // The ticket depends on the ad's final state and is given only for WATCHED. `done` is
        // called right after the request and does not wait for the ad to end.
        AdManager::getInstance()->showAd(AdManager::getRetryTournamentPlacementId(), [](AdManager::AdState state) {
            if (state == AdManager::WATCHED) EventsData::getInstance()->addTicket();
        });
        if (done) done();
    });
    config.gemPrice = price;
    config.character = TICKETS_CHARACTER;
    MetaDialogs::open(config, this);
}

void EventsLayer::openTournamentChest() {
    PlayerData* profile = PlayerData::getInstance();
    const int price = GameData::getInstance()->tournamentChestPrice;
    // The balance is tested before anything is taken; exactly the price is enough. On a shortage
    // the info sound and a bubble on the button replace the purchase.
    if (profile->getTournamentCurrency() < price) {
        AudioManager::getInstance()->playSFX(Utilities::INFO_BUTTON_SFX);
        HelpBubble::notEnoughTournamentCurrency(_chestButton);
        return;
    }
    AudioManager::getInstance()->playSFX(ScalableItem::DEFAULT_SFX);
    profile->useTournamentCurrency(price);
    const std::vector<Card::Id> pool =
        GameData::getInstance()->getShopAvailableCardsForLevel(profile->getGlobalLevel());
    std::vector<Card*> cards;
    engine::RefVector<Card*> kept;
    const size_t count = static_cast<size_t>(ShopData::getNumCardsWithChestType(ShopData::ChestType::TOURNAMENT));
    // An empty pool skips the loop, so getRandomCard is never asked to choose from nothing.
    while (!pool.empty() && cards.size() < count) {
        Card* card = Card::createDefault(ShopData::getRandomCard(pool, true, ShopData::ChestType::TOURNAMENT));
        if (!card) break;
        kept.pushBack(card);
        cards.push_back(card);
    }
    const Analytics::Products received =
        ChestCards::receivedLines(cards, AnalyticsHelper::getMainCurrencyProductType());
    Analytics::getInstance()->sendTransactionEvent(
        "openChestTournament",
        {{"transactionName", Analytics::Value::String("tournament")},
         {"transactionType", Analytics::Value::String("BUY")}},
        received,
        {Analytics::ProductLine::VirtualCurrency(AnalyticsHelper::getTournamentCurrencyProductName(),
                                                 AnalyticsHelper::getTournamentCurrencyProductType(), price)});
    // Holds the clock's rebuild back while the cards are shown. The callback lifts it when the
    // reveal ends; if no reveal could be opened, that callback won't come, so the flag is set back
    // at once.
    _idle = false;
    if (!ChestCards::reveal(cards, ShopData::ChestType::TOURNAMENT, this, [this] { _idle = true; })) _idle = true;
}

// ---- the hero and difficulty selection ----

void EventsLayer::instantiateCharactersLayer(float duration) {
    // Never cleared on this layer: the way back from the selection is restart(), which brings a
    // new screen. Until then the end of the tournament can't pull the selection away from the
    // player.
    _selecting = true;
    if (engine::Menu* menu = getModalLayerMenu()) menu->runAction(FadeAllTo::create(duration, 0.0f, false, 0.0f));
    // Hidden after the fade as well, so the board is not merely transparent beneath the selection.
    _mainLayer->runAction(
        engine::Sequence::create(FadeAllTo::create(duration, 0.0f, false, 0.0f), engine::Hide::create()));
    // The parent is read first because the layer no longer has one after its removal. _stand was a
    // child of the old layer, so it is reset too; instantiateCharacter then creates a new one
    // instead of changing a removed one.
    engine::Node* parent = _charactersLayer->getParent();
    _charactersLayer->removeFromParent();
    _stand = nullptr;
    _charactersLayer = engine::Node::create();
    _charactersLayer->setContentSize(getContentLayer()->getContentSize());
    if (parent) parent->addChild(_charactersLayer);
    setTitle("", NO_TITLE, true);
    setTitle(text("SELECT CHARACTER"), GREEN, true);
    // The layer's own menu has been faded out but could still take presses; the exit button added
    // below stands in for it.
    if (engine::Menu* menu = getModalLayerMenu()) menu->setEnabled(false);

    ScalableItem* exit = ScalableItem::create(EXIT_BUTTON_FRAME, [this](engine::Ref*) { restart(); });
    if (exit) {
        exit->setSFX(EXIT_BUTTON_SFX);
        engine::Menu* menu = engine::Menu::create(exit);
        menu->setPosition(engine::Vec2::ZERO);
        _charactersLayer->addChild(menu, 5);
        const engine::Size size = exit->getContentSize();
        // Lets the button stick out of the top right corner. For one that is 100 by 100, the
        // centre lies 20 left of and 30 below the corner, so it reaches 30 past the right edge and
        // 20 past the top.
        exit->setPosition(at(_charactersLayer, {1.0f, 1.0f}) + engine::Vec2(-0.5f * size.width + 0.3f * size.width,
                                                                            -0.5f * size.height + 0.2f * size.height));
    }
    const std::vector<CharacterData*> heroes = PlayerData::getInstance()->getAllTournamentCharactersData();
    // Falls back to the first hero if the remembered one is not in the list. With no heroes it
    // stays null, which the scroll's guard below and instantiateCharacter both accept.
    CharacterData* current = heroes.empty() ? nullptr : heroes.front();
    const Card::Id chosen = NavigationManager::getInstance()->tournamentCharacter;
    for (CharacterData* hero : heroes) {
        if (hero->getId() == chosen) current = hero;
    }
    _characterScroll = CharacterScroll::create(CharacterScroll::TOURNAMENT,
                                               [this](CharacterData* hero) { instantiateCharacter(hero, false); });
    if (_characterScroll) {
        _charactersLayer->addChild(_characterScroll, 2);
        _characterScroll->setPosition(at(_charactersLayer, {0.23f, 0.15f}));
        if (current) _characterScroll->selectCharacter(current->getId(), true, false, false);
    }
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("events_character_background.png");
    if (background) {
        _charactersLayer->addChild(background);
        background->setPosition(at(_charactersLayer, {0.7f, 0.62f}));
        _descriptionBackground = engine::Sprite::createWithSpriteFrameName("events_description_background.png");
        _nameBackground = engine::Sprite::createWithSpriteFrameName("events_name_background.png");
        _descriptionLabel = label("", kHero, 0.4f);
        _nameLabel = label("", kHero, 0.5f);
        if (_descriptionBackground && _descriptionLabel) {
            background->addChild(_descriptionBackground);
            setRelativePosition(_descriptionBackground, engine::Vec2(0.65f, 0.87f));
            _descriptionBackground->addChild(_descriptionLabel);
            setRelativePosition(_descriptionLabel, engine::Vec2(0.5f, 0.6f));
        }
        if (_nameBackground && _nameLabel) {
            background->addChild(_nameBackground);
            setRelativePosition(_nameBackground, engine::Vec2(0.22f, 0.91f));
            _nameBackground->addChild(_nameLabel);
            setRelativePosition(_nameLabel, engine::Vec2(0.5f, 0.5f));
        }
        _strength = EventsStat::create(EventsStat::STRENGTH);
        _toughness = EventsStat::create(EventsStat::TOUGHNESS);
        for (const auto& [stat, y] : {std::make_pair(_strength, 0.58f), std::make_pair(_toughness, 0.24f)}) {
            if (!stat) continue;
            background->addChild(stat);
            setRelativePosition(stat, engine::Vec2(0.5f, y));
        }
    }
    addDifficultyButtons();
    // Comes after the labels and stats are made, since instantiateCharacter fills only those that
    // exist at the time of the call.
    instantiateCharacter(current, true);
    // A duration of practically zero shows the selection at once, with no fade and no block.
    // Otherwise the block is held for as long as the layer fades in, and cleanup() releases it if
    // the layer leaves earlier.
    if (duration > 1.19e-7f) {
        _charactersLayer->setCascadeOpacityEnabled(true);
        _charactersLayer->runAction(FadeAllTo::create(duration, 255.0f, true, SELECTION_SECONDS));
        _selectionBlock.hold();
        runAction(engine::Sequence::create(engine::DelayTime::create(duration),
                                           engine::CallFunc::create([this] { _selectionBlock.release(); })));
    }
}

void EventsLayer::addDifficultyButtons() {
    _difficultyButtons.clear();
    ScalableItem* previous = nullptr;
    for (const Difficulty& difficulty : DIFFICULTIES) {
        engine::Sprite* base = engine::Sprite::createWithSpriteFrameName("events_difficulty_button.png");
        if (!base) continue;
        _charactersLayer->addChild(base, 3);
        // A std::string of its own, which the button's callback below copies, so the press handler
        // doesn't refer to the loop's variables.
        const std::string world = difficulty.world;
        if (engine::Sprite* look = engine::Sprite::createWithSpriteFrameName(difficulty.background)) {
            base->addChild(look);
            setRelativePosition(look, engine::Vec2(0.5f, 0.65f));
            if (GameLabel* title = label(text(difficulty.titleKey), difficulty.stroke, 0.36f)) {
                title->setAdditionalKerningWithFactor(-0.12f);
                look->addChild(title);
                setRelativePosition(title, engine::Vec2(0.5f, 0.5f));
            }
        }
        char reward[16];
        std::snprintf(reward, sizeof reward, "+%d", difficulty.reward);
        if (GameLabel* prize = label(reward, Palette::CURRENCY_TOURNAMENT_STROKE, 0.42f)) {
            base->addChild(prize);
            setRelativePosition(prize, engine::Vec2(0.39f, 0.25f));
        }
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("modal_tournament_currency_icon.png")) {
            icon->setScale(0.7f);
            base->addChild(icon);
            setRelativePosition(icon, engine::Vec2(0.61f, 0.25f));
        }
        // Buttons stand to the right of the last one that was made. `previous` moves on only when
        // a button exists, so a failed one is never used as an anchor, and the first to succeed
        // takes the fixed place.
        if (previous) {
            setPositionWithMarginForNode(base, engine::Vec2(-0.02f, 0.0f), MarginRelative::RIGHT, previous);
        } else {
            base->setPosition(at(_charactersLayer, {0.53f, 0.26f}));
        }
        ScalableItem* button =
            Utilities::becomeButton(base, [this, world](ScalableItem*, engine::Node*) { startRun(world); });
        if (!button) continue;
        _difficultyButtons.push_back(button);
        previous = button;
    }
}

void EventsLayer::instantiateCharacter(CharacterData* hero, bool) {
    if (!hero) return;
    const Card::Id id = hero->getId();
    // Remembered outside this screen, so that instantiateCharactersLayer finds the same hero when
    // the selection is opened again.
    NavigationManager::getInstance()->setTournamentCharacter(id);
    // The stand is created for the first hero and reused for later ones, which keeps its place and
    // layer.
    if (!_stand) {
        _stand = CharacterStand::create(id, CharacterStand::ANIMATION_MENU_IDLE);
        if (_stand) {
            _stand->setActiveBloom(true, 0.0f);
            _charactersLayer->addChild(_stand, 1);
            _stand->setPosition(at(_charactersLayer, {0.23f, 0.52f}));
        }
    } else {
        _stand->changeCharacter(id);
    }
    const std::vector<CharacterData*> heroes = PlayerData::getInstance()->getAllTournamentCharactersData();
    const auto found = std::find(heroes.begin(), heroes.end(), hero);
    // The levels depend on the hero's place in the list, not on the hero's data: the first gets
    // strength 0 and toughness 2, the second 1 and 1, the third 2 and 0. A hero not found, or
    // beyond the third, gets 0 for both. Changing the list's order changes the bars.
    const int k = found == heroes.end() ? -1 : static_cast<int>(found - heroes.begin());
    const int strength[] = {0, 1, 2};
    const int toughness[] = {2, 1, 0};
    if (_strength) _strength->setLevel(k >= 0 && k < 3 ? strength[k] : 0);
    if (_toughness) _toughness->setLevel(k >= 0 && k < 3 ? toughness[k] : 0);
    if (_nameLabel) _nameLabel->setString(text(GameData::getInstance()->getCharacter(id).name));
    if (_descriptionLabel) _descriptionLabel->setString(text(Card::getDictionaryId(id) + "_DESCRIPTION"));
    // Tints the backgrounds and labels for the chosen hero. It must run on each change, and parts
    // that could not be created are skipped.
    for (engine::Node* node :
         {static_cast<engine::Node*>(_nameBackground), static_cast<engine::Node*>(_nameLabel),
          static_cast<engine::Node*>(_descriptionBackground), static_cast<engine::Node*>(_descriptionLabel)}) {
        if (node) Utilities::Color::nodeColorShift(node, id);
    }
}

bool EventsLayer::startRun(const std::string& world) {
    const std::vector<LevelLoader::Info> levels =
        LevelLoader::getInstance()->getLevelsWithModeAndWorld(LevelLoader::Info::TOURNAMENT_MODE, world);
    // Tested before the ticket is consumed, so a difficulty without levels costs the player
    // nothing. It also keeps the upper bound of the random index below from becoming -1.
    if (levels.empty()) {
        engine::Log::line("EventsLayer: no tournament level of the difficulty " + world + "; no run starts");
        return false;
    }
    // The ticket is taken here and not when the selection opens; if none can be consumed, no level
    // is set and no scene is loaded.
    if (!EventsData::getInstance()->consumeTicket()) return false;
    // One of the matching levels is picked at random: with 4 levels the index runs from 0 to 3.
    const LevelLoader::Info& level =
        levels[static_cast<size_t>(engine::random::uniformInt(0, static_cast<int>(levels.size()) - 1))];
    NavigationManager::getInstance()->setLevel(level.mode, level.world, level.name);
    if (GameScene* scene = GameScene::create()) SceneManager::loadNextScene(scene, SceneManager::LOADING);
    addBlur();
    return true;
}

// ---- blur and leaving ----

void EventsLayer::addBlur() {
    // The base class goes first, so that the count read next already includes this blur. The stats
    // and the hero's bloom are not left to the base class; they are switched here.
    ModalLayer::addBlur();
    const bool blurred = getBlurCount() > 0;
    if (_strength) _strength->blurEnabled(blurred);
    if (_toughness) _toughness->blurEnabled(blurred);
    if (_stand) _stand->setActiveBloom(!blurred, 0.0f);
}

void EventsLayer::removeBlur() {
    ModalLayer::removeBlur();
    // Blurs can be stacked, so the count decides and not the call itself: going from 2 to 1 leaves
    // everything blurred, and only at 0 do the stats clear and the bloom return.
    const bool blurred = getBlurCount() > 0;
    if (_strength) _strength->blurEnabled(blurred);
    if (_toughness) _toughness->blurEnabled(blurred);
    if (_stand) _stand->setActiveBloom(!blurred, 0.0f);
}

float EventsLayer::willDismiss() {
    if (getDismissType() != SLASH_AND_BREAK) return 0.0f;
    _mainLayer->runAction(FadeAllTo::create(0.3f, 0.0f, false, 0.0f));
    // The same length as the fade started above; the two numbers have to change together. Other
    // ways of dismissing return 0 and start no fade.
    return 0.3f;
}

void EventsLayer::cleanup() {
    // The timed releases run as actions on this layer and may not get their turn if it leaves
    // early, so both blocks are released here too. This also happens when a block was never held
    // or is already free, so release() must allow for that.
    _swapBlock.release();
    _selectionBlock.release();
    ModalLayer::cleanup();
}

}  // namespace morvane

/*
 * Decides when a badge is visible and keeps that answer current. A badge is filled from its
 * config, joins a static list of live badges, subscribes to the data holders and then asks its
 * question for the first time; observer callbacks later repeat the same step. That step goes from
 * updateState to find, which packs the stored config into a Question and runs the function in
 * kAskers whose kind matches. The function fills a Findings, and the badge shows when anything is
 * in it. The static list holds plain pointers and the holders are given this, so the destructor
 * has to undo both registrations.
 */
#include "meta/UpgradeNotificator.h"

#include <algorithm>

#include "characters/CharacterData.h"
#include "data/DailyMissionData.h"
#include "data/EventsData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "ui/NodePlacement.h"

namespace morvane {

std::vector<UpgradeNotificator*> UpgradeNotificator::_allNotificators;

namespace {

using Findings = UpgradeNotificator::Findings;
// NONE doubles as the wildcard of the slot filters, so a SLOT_UPGRADE badge whose config leaves
// the slot at its default looks at the pieces of all slots.
constexpr auto kAnySlot = Card::ArmourType::NONE;

// The question a badge answers, with what it was made for.
struct Question {
    CharacterData* hero;
    Card* card;
    Card::ArmourType slot;
    // Refers to the badge's own list, so a Question must not outlive the find() call that builds
    // it.
    const engine::RefVector<Card*>& cards;
};

bool canUpgrade(const CharacterData* hero) { return PlayerData::getInstance()->canUpgradeCharacter(hero->getId()); }

// Better for the hero than its piece of `slot`: anything when the slot is empty, else a piece of the
// same slot with a higher id, or the same id at a higher level.
bool isBetterFor(const CharacterData* hero, const Card* card, Card::ArmourType slot) {
    const Card* worn = hero->getArmour(slot);
    if (!worn) return true;
    const std::pair<bool, int> comparison = card->compareWith(worn);
    // Both halves must hold: a pair whose first is false never counts, and neither does a second
    // of 0. A negative second speaks for the card the comparison is called on, so swapping card
    // and worn would turn the answer round.
    return comparison.first && comparison.second < 0;
}

// Does not look at whether the hero is unlocked; the callers have checked that before.
void addUpgradeableWorn(const CharacterData* hero, Card::ArmourType slot, Findings& found) {
    for (Card* worn : hero->getArmourList()) {
        if ((slot == kAnySlot || worn->getArmourType() == slot) && worn->canUpgradeLevel()) {
            found.upgradeableCards.push_back(worn);
        }
    }
}

// The inventory's pieces of the hero's class (of the slot, when one is given) that beat what it wears.
void addBetterInInventory(const CharacterData* hero, Card::ArmourType slot, Findings& found) {
    for (Card* card : Inventory::getInstance()->getArmourCards(0)) {
        // isBetterFor does not compare classes, and with an empty slot it accepts any piece, so
        // cards of another class have to be dropped first.
        if (card->getClass() != hero->getClass()) continue;
        if (slot != kAnySlot && card->getArmourType() != slot) continue;
        // Compared with the worn piece of the card's own slot rather than with the slot parameter,
        // because under kAnySlot the parameter names no slot to look up.
        if (isBetterFor(hero, card, card->getArmourType())) found.betterCards.push_back(card);
    }
}

void askHeroAnyUpgrade(CharacterData* hero, Findings& found) {
    // Asked before the unlock check, so a locked hero for whom canUpgradeCharacter answers true
    // still lights the badge. Worn pieces and the inventory count for unlocked heroes only.
    if (canUpgrade(hero)) found.heroes.push_back(hero);
    if (!hero->isUnlocked()) return;
    addUpgradeableWorn(hero, kAnySlot, found);
    addBetterInInventory(hero, kAnySlot, found);
}

void askAnyUpgrade(const Question&, Findings& found) {
    // Goes through all heroes without stopping at the first hit, so the findings are complete. One
    // inventory card can be listed several times, once for each hero it would improve.
    for (CharacterData* hero : PlayerData::getInstance()->getAllCharactersData()) askHeroAnyUpgrade(hero, found);
}

void askBetterCard(const Question& q, Findings& found) {
    // A missing hero or card is no error: nothing is found and the badge stays hidden. The class
    // is checked here for the same reason as in addBetterInInventory.
    if (!q.hero || !q.card || !q.hero->isUnlocked() || q.card->getClass() != q.hero->getClass()) return;
    if (isBetterFor(q.hero, q.card, q.card->getArmourType())) found.betterCards.push_back(q.card);
}

void askHero(const Question& q, Findings& found) {
    if (q.hero) askHeroAnyUpgrade(q.hero, found);
}

void askHeroUpgrade(const Question& q, Findings& found) { found.flag = q.hero && canUpgrade(q.hero); }

void askSlot(const Question& q, Findings& found) {
    if (!q.hero || !q.hero->isUnlocked()) return;
    addUpgradeableWorn(q.hero, q.slot, found);
    addBetterInInventory(q.hero, q.slot, found);
}

void askBetterThanSlot(const Question& q, Findings& found) {
    if (!q.hero || !q.hero->isUnlocked()) return;
    // The cards are taken as already chosen for this hero and slot: neither class nor slot is
    // filtered here, and when the slot is empty each card given counts as better.
    for (Card* card : q.cards) {
        if (isBetterFor(q.hero, card, q.slot)) found.betterCards.push_back(card);
    }
}

void askChallenge(const Question&, Findings& found) {
    found.flag = PlayerData::getInstance()->canShowChallengeNotificator();
}

void askDailyMissions(const Question&, Findings& found) {
    const std::vector<DailyMission>& missions = DailyMissionData::getInstance()->getMissions();
    // One finished mission is enough; an empty mission list gives false.
    found.flag = std::any_of(missions.begin(), missions.end(),
                             [](const DailyMission& mission) { return mission.state == DailyMission::DONE; });
}

void askTournament(const Question&, Findings& found) { found.flag = EventsData::getInstance()->canShowNotificator(); }

engine::Sprite* badgeSprite() {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(UpgradeNotificator::BADGE_FRAME);
    // An empty sprite stands in for a missing frame, so null comes back only when even that cannot
    // be made.
    return sprite ? sprite : engine::Sprite::create();
}

struct Asker {
    int kind;
    void (*ask)(const Question&, Findings&);
};

// Links each kind to its question. A kind without a row, such as 8, which the enum leaves out,
// finds nothing and its badge stays hidden, so a new kind needs a row here as well as its enum
// value.
constexpr Asker kAskers[] = {
    {UpgradeNotificator::ANY_UPGRADE, askAnyUpgrade},   {UpgradeNotificator::BETTER_CARD, askBetterCard},
    {UpgradeNotificator::HERO_ANY_UPGRADE, askHero},    {UpgradeNotificator::HERO_UPGRADE, askHeroUpgrade},
    {UpgradeNotificator::SLOT_UPGRADE, askSlot},        {UpgradeNotificator::BETTER_THAN_SLOT, askBetterThanSlot},
    {UpgradeNotificator::CHALLENGE_NEWS, askChallenge}, {UpgradeNotificator::DAILY_MISSION_DONE, askDailyMissions},
    {UpgradeNotificator::TOURNAMENT, askTournament},
};

}  // namespace

UpgradeNotificator* UpgradeNotificator::create(const Config& config) {
    return engine::createAutoreleasedWith<UpgradeNotificator>(
        [&](UpgradeNotificator* badge) { return badge->init(config); });
}

void UpgradeNotificator::updateAllNotificators() {
    // A badge may go while another is asked (a screen rebuilt from a change).
    const std::vector<UpgradeNotificator*> badges = _allNotificators;
    for (UpgradeNotificator* badge : badges) {
        // The lookup compares addresses only, so a pointer to a destroyed badge is never followed.
        // A badge made during the pass is not in the copy, but its init has already asked.
        if (std::find(_allNotificators.begin(), _allNotificators.end(), badge) != _allNotificators.end()) {
            badge->updateState();
        }
    }
}

bool UpgradeNotificator::init(const Config& config) {
    if (!Node::init()) return false;
    // A missing frame is the resource layer's to report: the badge still answers its question.
    _badge = badgeSprite();
    _glow = badgeSprite();
    if (!_badge || !_glow) return false;
    // Registered only after the checks that can fail; nothing below returns false. If init stops
    // earlier, the destructor finds no entry to erase and observe(false) returns at once.
    _allNotificators.push_back(this);
    _kind = config.kind;
    _hero = config.hero;
    _card = config.card;
    _slot = config.slot;
    for (Card* card : config.cards) _cards.pushBack(card);

    _badge->setCascadeOpacityEnabled(true);
    // The scale has to be set before the size is read: the bounding box includes it, so a frame 80
    // wide gives this node a width of 30.
    _badge->setScale(BADGE_SCALE);
    setContentSize(_badge->getBoundingBox().size);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    addChild(_badge);
    setRelativePosition(_badge, engine::Vec2(0.5f, 0.5f));
    _glow->setCascadeOpacityEnabled(true);
    _glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    _glow->setVisible(false);
    // As a child of the badge the glow is hidden together with it and grows with its beat.
    _badge->addChild(_glow);
    setRelativePosition(_glow, engine::Vec2(0.5f, 0.5f));
    runAction(engine::Sequence::create(engine::DelayTime::create(PULSE_START_SECONDS),
                                       engine::CallFunc::create([this] { startPulse(); })));
    // Needs _kind to be set, since the kind decides whether EventsData is observed.
    observe(true);
    // The first answer: without it the badge would wait for the next change to show the right
    // state.
    updateState();
    return true;
}

UpgradeNotificator::~UpgradeNotificator() {
    _allNotificators.erase(std::remove(_allNotificators.begin(), _allNotificators.end(), this), _allNotificators.end());
    observe(false);
}

void UpgradeNotificator::observe(bool on) {
    // Makes repeated calls harmless: no double subscription, and no removal for a badge that never
    // subscribed.
    if (on == _observing) return;
    _observing = on;
    if (on) {
        Inventory::getInstance()->addObserver(this);
        PlayerData::getInstance()->addObserver(this);
        DailyMissionData::getInstance()->addObserver(this);
        // The tournament's own changes would never reach its badge otherwise.
        if (_kind == TOURNAMENT) EventsData::getInstance()->addObserver(this);
        return;
    }
    // A badge destroyed after the holders (at the end of the process) must not build them again.
    if (Inventory* inventory = Inventory::peekInstance()) inventory->removeObserver(this);
    if (PlayerData* profile = PlayerData::peekInstance()) profile->removeObserver(this);
    if (DailyMissionData* missions = DailyMissionData::peekInstance()) missions->removeObserver(this);
    // Relies on _kind being the same as at subscription; nothing changes it after init.
    if (EventsData* events = EventsData::peekInstance(); events && _kind == TOURNAMENT) events->removeObserver(this);
}

void UpgradeNotificator::startPulse() {
    _glow->setVisible(true);
    _glow->setOpacity(0);
    // Glow and beat share the half period of 0.4 seconds and so stay in step: in each cycle of 0.8
    // seconds the glow goes from 0 to 120 and back while the scale goes from 0.375 to 0.4125, a
    // tenth larger, and back.
    _glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(PULSE_HALF_SECONDS, PULSE_OPACITY), engine::FadeTo::create(PULSE_HALF_SECONDS, 0))));
    _badge->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(PULSE_HALF_SECONDS, BADGE_BEAT_SCALE),
                                 engine::ScaleTo::create(PULSE_HALF_SECONDS, BADGE_SCALE))));
}

// Changes nothing on the badge, so it can also be called to learn which heroes and cards are
// behind it, not just whether there are any.
UpgradeNotificator::Findings UpgradeNotificator::find() const {
    Findings found;
    const Question question{_hero.get(), _card.get(), _slot, _cards};
    for (const Asker& asker : kAskers) {
        if (asker.kind == _kind) asker.ask(question, found);
    }
    return found;
}

// Hides the sprite, not this node, so the node's own visibility stays free for a scroll view to
// set without the two overwriting each other.
void UpgradeNotificator::updateState() { _badge->setVisible(find().any()); }

// Tells the answer to the last question; it stays true when this node or a parent is hidden.
bool UpgradeNotificator::isShown() const { return _badge->isVisible(); }

void UpgradeNotificator::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    // Opacity 40 gives 160, 63 gives 252, and from 64 up the product passes 255 and is capped. The
    // product is formed as an int, because in eight bits 4 * 64 would wrap to 0.
    _badge->setOpacity(opacity == 0 ? 0 : static_cast<uint8_t>(std::min(4 * static_cast<int>(opacity), 255)));
}

// The callbacks ignore their arguments and read the holders afresh, so it does not matter which
// change caused the call or how often it comes.
void UpgradeNotificator::inventoryDidUpdate(Inventory*) { updateState(); }
void UpgradeNotificator::playerDataDidUpdate(PlayerData*) { updateState(); }
void UpgradeNotificator::shopDataDidRerollCards(ShopData*) { updateState(); }
void UpgradeNotificator::dailyMissionDidChangeState(DailyMission) { updateState(); }
void UpgradeNotificator::dailyMissionDidNewMissions() { updateState(); }
void UpgradeNotificator::eventsDataDidFullTickets(EventsData*) { updateState(); }
void UpgradeNotificator::eventsDataDidTournamentTimeFinished(EventsData*) { updateState(); }

}  // namespace morvane

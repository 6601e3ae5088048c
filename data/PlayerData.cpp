#include "data/PlayerData.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>

#include "data/DataManager.h"
#include "data/Inventory.h"
#include "data/SaveChecker.h"
#include "data/SavedValueCheck.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"

namespace morvane {
namespace {

PlayerData* instance = nullptr;

const char* const LEVEL_QUEUE_ENTRY = "VECTOR";
const float COMPENSATION_SHARE = 0.1f;
const int HARD_CURRENCY_SHOWN_LIMIT = 100000;

DataManager* store() { return DataManager::getInstance(); }

int strengthAtTopLevel(Card::Id id) {
    GameData* data = GameData::getInstance();
    return data->getCharacter(id).statsWithLevel(data->getMaxCharacterLevel(id) - 1).strength;
}

}  // namespace

PlayerData* PlayerData::peekInstance() { return instance; }

PlayerData* PlayerData::getInstance() {
    if (!instance) {
        instance = new PlayerData();
        engine::registerSingleton(instance, "PlayerData");
    }
    return instance;
}

std::string PlayerData::challengeNotificatorKey(const CharacterData* character) {
    return noticeKey(character->getId());
}

std::string PlayerData::noticeKey(Card::Id heroId) {
    return "PLAYERDATA_CHALLENGE_NOTIFICATOR_" + Card::getDictionaryId(heroId);
}

std::vector<Card::Id> PlayerData::playableHeroIds() { return Card::idsWithType(Card::Type::CHARACTER); }

std::vector<Card::Id> PlayerData::tournamentHeroIds() { return {15, 16, 17}; }

// ---- lifecycle ----

void PlayerData::load() {
    readNumbers([](const std::string& key, int fallback) { return store()->getIntegerForKey(key, fallback); });
    readHeroes(store()->getValueMapForKey(blueprintsKey()), store()->getValueMapForKey(charactersDataKey()));
    createTournamentCharacters();
    SaveChecker::checkSaveGameOnLoad();
}

void PlayerData::readNumbers(const std::function<int(const std::string&, int)>& read) {
    _mainCurrency = read(mainCurrencyKey(), DEFAULT_MAIN_CURRENCY);
    _hardCurrency = read(hardCurrencyKey(), DEFAULT_HARD_CURRENCY);
    _tournamentCurrency = read(tournamentCurrencyKey(), 0);
    _xp = read(xpKey(), 0);
    _maxGlobalLevelReached = false;
    calculateGlobalLevel(false);
}

void PlayerData::readHeroes(const engine::ValueMap& blueprints, const engine::ValueMap& characters) {
    _blueprints.clear();
    _characters.clear();
    for (Card::Id id : playableHeroIds()) {
        const std::string text = Card::getDictionaryId(id);
        _blueprints[id] = SavedValueCheck::entry(blueprints, text).asInt();
        const engine::Value& saved = SavedValueCheck::entry(characters, text);
        CharacterData* model =
            saved.getType() == engine::Value::Type::MAP ? CharacterData::create(id, saved.asValueMap()) : nullptr;
        _characters[id] = model ? model : CharacterData::create(id);
    }
}

void PlayerData::createTournamentCharacters() {
    _tournamentCharacters.clear();
    for (Card::Id id : tournamentHeroIds()) {
        const engine::ValueMap saved = {
            {"id", Card::getDictionaryId(id)}, {"level", 1}, {"armour", engine::ValueMap()}};
        _tournamentCharacters[id] = CharacterData::create(id, saved);
    }
}

bool PlayerData::save() {
    DataManager::Batch batch;
    batch.setIntegerForKey(mainCurrencyKey(), _mainCurrency);
    batch.setIntegerForKey(hardCurrencyKey(), _hardCurrency);
    batch.setIntegerForKey(tournamentCurrencyKey(), _tournamentCurrency);
    batch.setIntegerForKey(xpKey(), _xp);
    DataManager::setValueMapForKey(batch, blueprintsKey(), blueprintsValueMap());
    DataManager::setValueMapForKey(batch, charactersDataKey(), charactersValueMap());
    DataManager::setLocalSaveTimestamp(batch);
    const bool saved = store()->commit(batch);
    SaveChecker::checkSaveGameOnSave();
    return saved;
}

void PlayerData::erase() {
    DataManager* data = store();
    for (const std::string& key :
         {mainCurrencyKey(), hardCurrencyKey(), xpKey(), blueprintsKey(), charactersDataKey(), pendingCardsKey()}) {
        data->deleteValueForKey(key);
    }
    for (Card::Id id : playableHeroIds()) data->deleteValueForKey(noticeKey(id));
    _blueprints.clear();
    _characters.clear();
    _tournamentCharacters.clear();
    load();
}

engine::ValueMap PlayerData::blueprintsValueMap() const {
    engine::ValueMap map;
    for (const auto& [id, count] : _blueprints) map[Card::getDictionaryId(id)] = count;
    return map;
}

engine::ValueMap PlayerData::charactersValueMap() const {
    engine::ValueMap map;
    for (const auto& [id, model] : _characters) map[Card::getDictionaryId(id)] = model->getValueMap();
    return map;
}

engine::ValueMap PlayerData::getCloudDictionary() const {
    engine::ValueMap map;
    map[mainCurrencyKey()] = _mainCurrency;
    map[hardCurrencyKey()] = _hardCurrency;
    map[tournamentCurrencyKey()] = _tournamentCurrency;
    map[xpKey()] = _xp;
    map[blueprintsKey()] = blueprintsValueMap();
    map[charactersDataKey()] = charactersValueMap();
    for (Card::Id id : playableHeroIds()) map[noticeKey(id)] = store()->getBoolForKey(noticeKey(id), false);
    map[challengeFirstTimeKey()] = isChallengeFirstTime();
    return map;
}

std::string PlayerData::cloudSectionProblem(const engine::ValueMap& map) const {
    const struct {
        std::string key;
        int cap;
    } numbers[] = {{mainCurrencyKey(), _mainCurrencyCap},
                   {hardCurrencyKey(), _hardCurrencyCap},
                   {tournamentCurrencyKey(), _tournamentCurrencyCap},
                   {xpKey(), INT_MAX}};
    for (const auto& number : numbers) {
        if (!SavedValueCheck::boundedEntry(map, number.key, 0, 0, number.cap)) return number.key;
    }
    if (!SavedValueCheck::isMapOrAbsent(map, blueprintsKey())) return blueprintsKey();
    if (!SavedValueCheck::isMapOrAbsent(map, charactersDataKey())) return charactersDataKey();
    const engine::ValueMap& blueprints = SavedValueCheck::entry(map, blueprintsKey()).asValueMap();
    const engine::ValueMap& characters = SavedValueCheck::entry(map, charactersDataKey()).asValueMap();
    for (Card::Id id : playableHeroIds()) {
        const std::string text = Card::getDictionaryId(id);
        if (!SavedValueCheck::boundedEntry(blueprints, text, 0, 0, INT_MAX)) return blueprintsKey() + " " + text;
        if (!SavedValueCheck::isMapOrAbsent(characters, text)) return charactersDataKey() + " " + text;
        const engine::ValueMap& hero = SavedValueCheck::entry(characters, text).asValueMap();
        if (!SavedValueCheck::boundedEntry(hero, "level", 0, 0, INT_MAX)) return charactersDataKey() + " " + text;
    }
    for (Card::Id id : playableHeroIds()) {
        if (!SavedValueCheck::boundedEntry(map, noticeKey(id), 0, 0, 1)) return noticeKey(id);
    }
    if (!SavedValueCheck::boundedEntry(map, challengeFirstTimeKey(), 0, 0, 1)) return challengeFirstTimeKey();
    return "";
}

void PlayerData::loadCloudDictionary(const engine::ValueMap& map) {
    const std::string problem = cloudSectionProblem(map);
    if (!problem.empty()) {
        engine::Log::format("PlayerData: cloud profile refused, bad value under %s", problem.c_str());
        return;
    }
    readNumbers([&map](const std::string& key, int fallback) {
        const engine::Value& value = SavedValueCheck::entry(map, key);
        return value.isNull() ? fallback : value.asInt();
    });
    readHeroes(SavedValueCheck::entry(map, blueprintsKey()).asValueMap(),
               SavedValueCheck::entry(map, charactersDataKey()).asValueMap());
    for (Card::Id id : playableHeroIds()) {
        const std::string key = noticeKey(id);
        if (map.contains(key)) store()->setBoolForKey(key, map.at(key).asBool());
    }
    if (map.contains(challengeFirstTimeKey())) {
        store()->setBoolForKey(challengeFirstTimeKey(), map.at(challengeFirstTimeKey()).asBool());
    }
    save();
    SaveChecker::checkSaveGameOnCloudLoad();
}

bool PlayerData::didUpdate() {
    const bool saved = save();
    _observers.notify([this](PlayerDataObserver* observer) { observer->playerDataDidUpdate(this); });
    return saved;
}

// ---- currencies ----

int PlayerData::cappedSum(int value, int64_t amount, int cap) {
    const int64_t sum = value + amount;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, cap));
}

void PlayerData::addMainCurrency(int amount) {
    _mainCurrency = cappedSum(_mainCurrency, amount, _mainCurrencyCap);
    didUpdate();
}

void PlayerData::addHardCurrency(int amount) {
    _hardCurrency = cappedSum(_hardCurrency, amount, _hardCurrencyCap);
    didUpdate();
}

void PlayerData::addTournamentCurrency(int amount) {
    _tournamentCurrency = cappedSum(_tournamentCurrency, amount, _tournamentCurrencyCap);
    didUpdate();
}

void PlayerData::useMainCurrency(int amount) {
    _mainCurrency = cappedSum(_mainCurrency, -static_cast<int64_t>(amount), _mainCurrencyCap);
    didUpdate();
}

void PlayerData::useHardCurrency(int amount) {
    _hardCurrency = cappedSum(_hardCurrency, -static_cast<int64_t>(amount), _hardCurrencyCap);
    didUpdate();
}

void PlayerData::useTournamentCurrency(int amount) {
    _tournamentCurrency = cappedSum(_tournamentCurrency, -static_cast<int64_t>(amount), _tournamentCurrencyCap);
    didUpdate();
}

PlayerData::CurrencyExchange PlayerData::exchangeHardForMainCurrency(int gems, int coins, int coinsPerGem) {
    if (gems <= 0 || coins <= 0 || coinsPerGem <= 0) {
        engine::Log::format("PlayerData: exchange of %d gems for %d coins refused, amounts must be positive", gems,
                            coins);
        return {};
    }
    if (_hardCurrency < gems) return {};
    const int fits = std::min(coins, _mainCurrencyCap - _mainCurrency);
    if (fits <= 0) {
        engine::Log::line("PlayerData: exchange refused, the coins are at their cap");
        return {};
    }
    // Near the cap fewer coins fit: the gems are taken for those only, never for coins dropped.
    const int taken = std::min(gems, (fits + coinsPerGem - 1) / coinsPerGem);
    _mainCurrency += fits;
    _hardCurrency -= taken;
    didUpdate();
    return {taken, fits};
}

std::string PlayerData::getFormatedMainCurrency() const { return std::to_string(_mainCurrency); }

// A gem counter never shows more than five digits: from 100000 gems on (they go up to 999999) it
// reads "+99999", more than that.
std::string PlayerData::getFormatedHardCurrency() const {
    return _hardCurrency < HARD_CURRENCY_SHOWN_LIMIT ? std::to_string(_hardCurrency) : "+99999";
}

std::string PlayerData::getFormatedTournamentCurrency() const { return std::to_string(_tournamentCurrency); }

int PlayerData::getMainCurrencyCompensation(Card::Id heroId) const {
    return static_cast<int>(static_cast<float>(GameData::getInstance()->getShopCardPrice(heroId).softPrice) *
                            COMPENSATION_SHARE);
}

// ---- experience ----

void PlayerData::addXP(int amount) {
    if (_maxGlobalLevelReached) return;
    _xp = cappedSum(_xp, amount, INT_MAX);
    calculateGlobalLevel(true);
    didUpdate();
}

bool PlayerData::calculateGlobalLevel(bool queueLevelUps) {
    GameData* data = GameData::getInstance();
    const int oldLevel = _globalLevel;
    const int levels = data->getNumOfGlobalLevels();
    _globalLevelPercent = 100.0f;
    _globalLevel = levels;
    int64_t sum = 0;
    for (int index = 0; index < levels; ++index) {
        const int required = data->getRequiredXPForGlobalLevel(index);
        sum += required;
        if (_xp < sum) {
            _globalLevel = index + 1;
            _globalLevelPercent =
                _xp == 0 ? 0.0f : (1.0f - static_cast<float>(sum - _xp) / static_cast<float>(required)) * 100.0f;
            break;
        }
    }
    _maxGlobalLevelReached = _globalLevel == levels;
    if (!queueLevelUps || _globalLevel <= oldLevel) return _maxGlobalLevelReached;
    this->queueLevelUps(oldLevel, _globalLevel);
    return false;
}

engine::ValueVector PlayerData::levelUpQueue() {
    const engine::ValueMap saved = store()->getValueMapForKey(animationLevelKey());
    return SavedValueCheck::entry(saved, LEVEL_QUEUE_ENTRY).asValueVector();
}

void PlayerData::queueLevelUps(int fromLevel, int toLevel) {
    engine::ValueVector queue = levelUpQueue();
    for (int level = fromLevel + 1; level <= toLevel; ++level) {
        const bool queued = std::any_of(queue.begin(), queue.end(),
                                        [level](const engine::Value& entry) { return entry.asInt() == level; });
        if (!queued) queue.emplace_back(level);
    }
    store()->setValueMapForKey(animationLevelKey(), {{LEVEL_QUEUE_ENTRY, queue}});
}

// ---- heroes and blueprints ----

CharacterData* PlayerData::getCharacterData(Card::Id id) const {
    const Models& models = Card::classWithId(id) == Card::Class::TOURNAMENT ? _tournamentCharacters : _characters;
    auto found = models.find(id);
    return found == models.end() ? nullptr : found->second.get();
}

std::vector<CharacterData*> PlayerData::sortedByTopStrength(const Models& models) {
    std::vector<std::pair<int, CharacterData*>> keyed;
    for (const auto& [id, model] : models) keyed.emplace_back(strengthAtTopLevel(id), model.get());
    // Equal strengths keep id order, so "the first hero wearing a card" is always the same one.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CharacterData*> sorted;
    for (const auto& entry : keyed) sorted.push_back(entry.second);
    return sorted;
}

std::vector<CharacterData*> PlayerData::getAllCharactersData() const { return sortedByTopStrength(_characters); }

std::vector<CharacterData*> PlayerData::getAllTournamentCharactersData() const {
    return sortedByTopStrength(_tournamentCharacters);
}

int PlayerData::getBlueprints(Card::Id id) const {
    auto found = _blueprints.find(id);
    return found == _blueprints.end() ? 0 : found->second;
}

bool PlayerData::testBlueprintsMaxedOutForCharacter(Card::Id id, int extra) const {
    return static_cast<int64_t>(getBlueprints(id)) + extra >=
           GameData::getInstance()->getTotalBlueprintsToMaxOutCharacter(id);
}

PlayerData::CharacterUpgradeInfo PlayerData::getCharacterUpgradeInfo(Card::Id id) const {
    GameData* data = GameData::getInstance();
    const CharacterData* model = getCharacterData(id);
    const int level = model ? model->getLevel() : 0;
    const int maxLevel = data->getMaxCharacterLevel(id);
    int spent = 0;
    for (int step = 0; step < level; ++step) spent += data->getBlueprintRequirement(id, step);
    CharacterUpgradeInfo info;
    info.available = getBlueprints(id) - spent;
    info.nextRequirement = level < maxLevel ? data->getBlueprintRequirement(id, level) : -1;
    info.isMaxLevel = level >= maxLevel;
    return info;
}

bool PlayerData::canUpgradeCharacter(Card::Id id) const {
    const CharacterUpgradeInfo info = getCharacterUpgradeInfo(id);
    return !info.isMaxLevel && info.available >= info.nextRequirement;
}

void PlayerData::upgradeCharacterLevel(Card::Id id) {
    if (!canUpgradeCharacter(id)) return;
    CharacterData* model = getCharacterData(id);
    if (!model) return;
    model->upgradeLevel();
    didUpdate();
}

int PlayerData::addBlueprint(Card::Id id) {
    if (blueprintsMaxedOutForCharacter(id)) {
        const int coins = getMainCurrencyCompensation(id);
        addMainCurrency(coins);
        didUpdate();
        return coins;
    }
    _blueprints[id] += 1;
    if (blueprintsMaxedOutForCharacter(id)) {
        const std::string name = AnalyticsHelper::getCharacterAnalyticsName(Card::getDictionaryId(id));
        AnalyticsManager::getInstance()->sendEvent("heroMaxed",
                                                   {{"heroMaxedName", AnalyticsManager::Value::String(name)}});
    }
    didUpdate();
    return 0;
}

int PlayerData::addCard(Card* card) {
    if (!card) return 0;
    switch (card->getType()) {
        case Card::Type::CHARACTER:
            return addBlueprint(card->getId());
        case Card::Type::ARMOUR:
        case Card::Type::MATERIAL:
            Inventory::getInstance()->addCard(card);
            return 0;
        default:
            break;
    }
    const std::pair<Card::Id, void (PlayerData::*)(int)> currencies[] = {
        {Card::MAIN_CURRENCY, &PlayerData::addMainCurrency},
        {Card::HARD_CURRENCY, &PlayerData::addHardCurrency},
        {Card::TOURNAMENT_CURRENCY, &PlayerData::addTournamentCurrency},
    };
    for (const auto& [id, add] : currencies) {
        if (card->getId() == id) (this->*add)(card->getValue());
    }
    return 0;
}

// ---- armour ----

void PlayerData::changeArmour(Card::Id heroId, Card* card) {
    CharacterData* target = getCharacterData(heroId);
    if (!card || !target) return;
    const engine::RefPtr<Card> keptCard = card;
    const Card::ArmourType slot = card->getArmourType();
    const engine::RefPtr<Card> old = target->getArmour(slot);

    bool wornByAHero = false;
    for (CharacterData* hero : getAllCharactersData()) {
        if (hero->getArmour(slot) != card) continue;
        if (old) {
            hero->changeArmour(old.get());
        } else {
            hero->removeArmour(slot);
        }
        wornByAHero = true;
    }
    if (!wornByAHero) {
        if (old) Inventory::getInstance()->addCard(old.get());
        Inventory::getInstance()->removeCard(card);
    }
    target->changeArmour(card);
    didUpdate();
}

void PlayerData::removeArmour(Card::Id heroId, Card::ArmourType type) {
    CharacterData* hero = getCharacterData(heroId);
    if (!hero) return;
    hero->removeArmour(type);
    didUpdate();
}

Card::Id PlayerData::getCharacterUsingArmour(const Card* card) const {
    for (CharacterData* hero : getAllCharactersData()) {
        if (hero->hasEquipped(card)) return hero->getId();
    }
    return Card::NONE;
}

PlayerData::TierChange PlayerData::willChangeTier(const Card* card) const {
    TierChange change;
    const size_t rows = GameData::getInstance()->getArmour(card->getId()).stats.size();
    // The top tier has no next one: the id after it is another slot's first tier.
    if (static_cast<size_t>(card->getLevel()) != rows || card->getRarity() >= Card::Rarity::MYTHICAL) return change;
    change.changes = true;
    change.current = card->getId();
    change.next = card->getId() + 1;
    return change;
}

PlayerData::TierChange PlayerData::upgradeCardLevel(Card* card) {
    TierChange result;
    if (!card || !card->canUpgradeLevel()) {
        engine::Log::line("PlayerData: armour upgrade refused, the card cannot be upgraded");
        return result;
    }
    const GameData::Armour armour = GameData::getInstance()->getArmour(card->getId());
    const int rows = static_cast<int>(armour.stats.size());
    const int level = card->getLevel();
    const TierChange change = willChangeTier(card);
    if (level == rows && !change.changes) {
        engine::Log::line("PlayerData: armour upgrade refused, the card is at the top of its last tier");
        return result;
    }
    const GameData::Armour::Materials materials = armour.materialsWithLevel(level - 1);
    for (size_t index = 0; index < materials.ids.size() && index < materials.amounts.size(); ++index) {
        Inventory::getInstance()->useMaterialCards(materials.ids[index], materials.amounts[index]);
    }
    if (level < rows) {
        card->upgradeLevel();
    } else {
        result = change;
        card->changeCard(change.next);
    }
    didUpdate();
    return result;
}

// ---- pending rewards and notices ----

void PlayerData::setPendingCards(const engine::RefVector<Card*>& cards, bool keepVectorSize, bool allFree,
                                 const std::string& mode, const std::string& world, const std::string& level,
                                 int levelState, bool hasContinued) {
    engine::ValueVector saved;
    for (Card* card : cards)
        saved.emplace_back(engine::ValueMap{{"id", Card::getSaveId(card->getId())}, {"value", card->getValue()}});
    store()->setValueMapForKey(pendingCardsKey(), {
                                                      {"cards", saved},
                                                      {"keep_vector_size", keepVectorSize},
                                                      {"all_free", allFree},
                                                      {"mode", mode},
                                                      {"world", world},
                                                      {"level", level},
                                                      {"level_state", levelState},
                                                      {"has_continued", hasContinued},
                                                  });
}

PlayerData::PendingCards PlayerData::getPendingCards() const {
    PendingCards pending;
    const engine::ValueMap saved = store()->getValueMapForKey(pendingCardsKey());
    if (saved.empty()) return pending;
    for (const engine::Value& text : SavedValueCheck::entry(saved, "card_ids").asValueVector()) {
        pending.cards.pushBack(Card::createDefault(Card::getCardIdFromSaveId(text.asString())));
    }
    for (const engine::Value& entry : SavedValueCheck::entry(saved, "cards").asValueVector()) {
        const engine::ValueMap& map = entry.asValueMap();
        Card* card = Card::createDefault(Card::getCardIdFromSaveId(SavedValueCheck::entry(map, "id").asString()));
        if (map.contains("value")) card->setValue(map.at("value").asInt());
        pending.cards.pushBack(card);
    }
    pending.keepVectorSize = SavedValueCheck::entry(saved, "keep_vector_size").asBool();
    pending.allFree = SavedValueCheck::entry(saved, "all_free").asBool();
    pending.mode = SavedValueCheck::entry(saved, "mode").asString();
    pending.world = SavedValueCheck::entry(saved, "world").asString();
    pending.level = SavedValueCheck::entry(saved, "level").asString();
    pending.levelState = SavedValueCheck::entry(saved, "level_state").asInt();
    pending.hasContinued = SavedValueCheck::entry(saved, "has_continued").asBool();
    return pending;
}

void PlayerData::setPendingTrophy(Card::Id id, Card::Rarity rarity) {
    store()->setValueMapForKey(pendingTrophyKey(),
                               {{"card_id", Card::getSaveId(id)}, {"trophy_level", static_cast<int>(rarity)}});
}

std::pair<Card::Id, int> PlayerData::getPendingTrophy() const {
    const engine::ValueMap saved = store()->getValueMapForKey(pendingTrophyKey());
    if (saved.empty()) return {Card::NONE, 0};
    return {Card::getCardIdFromSaveId(SavedValueCheck::entry(saved, "card_id").asString()),
            SavedValueCheck::entry(saved, "trophy_level").asInt()};
}

std::vector<std::pair<Card::Id, int>> PlayerData::getPendingTrophies() const {
    std::vector<std::pair<Card::Id, int>> trophies;
    const engine::ValueMap saved = store()->getValueMapForKey(pendingTrophyKey());
    const std::pair<Card::Id, int> first = getPendingTrophy();
    if (first.first == Card::NONE) return trophies;
    trophies.push_back(first);
    const engine::Value& more = SavedValueCheck::entry(saved, "more");
    if (more.getType() != engine::Value::Type::VECTOR) return trophies;
    for (const engine::Value& entry : more.asValueVector()) {
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& map = entry.asValueMap();
        const Card::Id id = Card::getCardIdFromSaveId(SavedValueCheck::entry(map, "card_id").asString());
        if (id != Card::NONE) trophies.emplace_back(id, SavedValueCheck::entry(map, "trophy_level").asInt());
    }
    return trophies;
}

namespace {

void storeTrophies(const std::vector<std::pair<Card::Id, int>>& trophies) {
    if (trophies.empty()) {
        DataManager::getInstance()->setValueMapForKey(PlayerData::pendingTrophyKey(),
                                                      {{"card_id", Card::getSaveId(Card::NONE)}, {"trophy_level", 0}});
        return;
    }
    engine::ValueVector more;
    for (size_t index = 1; index < trophies.size(); ++index) {
        more.emplace_back(engine::ValueMap{{"card_id", Card::getSaveId(trophies[index].first)},
                                           {"trophy_level", trophies[index].second}});
    }
    engine::ValueMap first{{"card_id", Card::getSaveId(trophies[0].first)}, {"trophy_level", trophies[0].second}};
    if (!more.empty()) first["more"] = more;
    DataManager::getInstance()->setValueMapForKey(PlayerData::pendingTrophyKey(), first);
}

}  // namespace

void PlayerData::addPendingTrophy(Card::Id id, Card::Rarity rarity) {
    std::vector<std::pair<Card::Id, int>> trophies = getPendingTrophies();
    const std::pair<Card::Id, int> entry{id, static_cast<int>(rarity)};
    if (id == Card::NONE || std::find(trophies.begin(), trophies.end(), entry) != trophies.end()) return;
    trophies.push_back(entry);
    storeTrophies(trophies);
}

void PlayerData::removePendingTrophy(Card::Id id, Card::Rarity rarity) {
    std::vector<std::pair<Card::Id, int>> trophies = getPendingTrophies();
    const auto found = std::find(trophies.begin(), trophies.end(), std::make_pair(id, static_cast<int>(rarity)));
    if (found == trophies.end()) return;
    trophies.erase(found);
    storeTrophies(trophies);
}

int PlayerData::nextAnimateGlobalLevel() const {
    const engine::ValueVector queue = levelUpQueue();
    return queue.empty() ? -1 : queue.front().asInt();
}

void PlayerData::removeAnimateGlobalLevel() {
    engine::ValueVector queue = levelUpQueue();
    if (queue.empty()) return;
    queue.erase(queue.begin());
    store()->setValueMapForKey(animationLevelKey(), {{LEVEL_QUEUE_ENTRY, queue}});
}

bool PlayerData::challengeNotificatorUsed(const CharacterData* character) const {
    return store()->getBoolForKey(challengeNotificatorKey(character), false);
}

bool PlayerData::canShowChallengeNotificator() const {
    for (CharacterData* hero : getAllCharactersData()) {
        if (hero->isUnlocked() && !challengeNotificatorUsed(hero)) return true;
    }
    return false;
}

void PlayerData::setChallengeNotificatorAsUsed() {
    for (CharacterData* hero : getAllCharactersData()) {
        if (hero->isUnlocked()) store()->setBoolForKey(challengeNotificatorKey(hero), true);
    }
}

bool PlayerData::isChallengeFirstTime() const { return store()->getBoolForKey(challengeFirstTimeKey(), true); }

void PlayerData::setChallengeNotFirstTime() { store()->setBoolForKey(challengeFirstTimeKey(), false); }

}  // namespace morvane

/*
 * Colours a price by whether the player can afford it. Creation builds the base label, colours it
 * once and then registers it as an observer of the player data; each notification or new price
 * repeats the comparison.
 */
#include "ui/PriceLabel.h"

#include "data/PlayerData.h"

namespace morvane {

PriceLabel* PriceLabel::create(const std::string& text, int price, ShopData::Currency currency, const Config& config) {
    return engine::createAutoreleasedWith<PriceLabel>([&](PriceLabel* label) {
        // The base label is built first because the second init sets its colours; if the base
        // fails, the second does not run.
        return label->GameLabel::init(text, config) && label->init(text, price, currency, config);
    });
}

PriceLabel::~PriceLabel() {
    // The flag stays false when creation stopped before registration, so only a registered label
    // removes itself.
    if (_observing) PlayerData::getInstance()->removeObserver(this);
}

bool PriceLabel::init(const std::string&, int price, ShopData::Currency currency, const Config& config) {
    _price = price;
    _currency = currency;
    _baseFillColor = config.fillColor;
    _baseStrokeColor = config.strokeColor;
    PlayerData* profile = PlayerData::getInstance();
    // The price, currency and base colours must be set before this call, which reads them all.
    playerDataDidUpdate(profile);
    profile->addObserver(this);
    _observing = true;
    return true;
}

int PriceLabel::amountHeld(const PlayerData* playerData, ShopData::Currency currency) {
    switch (currency) {
        case ShopData::COINS:
            return playerData->getMainCurrency();
        case ShopData::GEMS:
            return playerData->getHardCurrency();
        case ShopData::TOURNAMENT_COINS:
            return playerData->getTournamentCurrency();
    }
    // Reached only by a value outside the listed currencies; any positive price then counts as too
    // expensive.
    return 0;
}

void PriceLabel::playerDataDidUpdate(PlayerData* playerData) {
    // Holding exactly the price is enough: 100 against 100 keeps the base colours, 99 does not.
    const bool tooExpensive = amountHeld(playerData, _currency) < _price;
    setFillColor(tooExpensive ? TOO_EXPENSIVE_FILL : _baseFillColor);
    setStrokeColor(tooExpensive ? TOO_EXPENSIVE_STROKE : _baseStrokeColor);
}

void PriceLabel::setQuantity(int price) {
    _price = price;
    playerDataDidUpdate(PlayerData::getInstance());
}

}  // namespace morvane

#pragma once
#include <string>

#include "app/SharedColors.h"
#include "data/PlayerDataObserver.h"
#include "data/ShopData.h"
#include "ui/GameLabel.h"

namespace morvane {

// A price that turns red while the profile cannot afford it. The shown text is the caller's.
class PriceLabel : public GameLabel, public PlayerDataObserver {
public:
    static constexpr engine::Color3B TOO_EXPENSIVE_FILL = SharedColors::BRIGHT_RED;
    static constexpr engine::Color3B TOO_EXPENSIVE_STROKE = SharedColors::DARK_BROWN;

    static PriceLabel* create(const std::string& text, int price, ShopData::Currency currency, const Config& config);

    ~PriceLabel() override;
    using GameLabel::init;
    virtual bool init(const std::string& text, int price, ShopData::Currency currency, const Config& config);
    // Red when the currency held is below the price (a currency the profile does not hold counts as none).
    void playerDataDidUpdate(PlayerData* playerData) override;

    // A new price, tested against the current profile at once.
    void setQuantity(int price);
    int getPrice() const { return _price; }
    ShopData::Currency getCurrency() const { return _currency; }

private:
    static int amountHeld(const PlayerData* playerData, ShopData::Currency currency);

    int _price = 0;
    ShopData::Currency _currency = ShopData::COINS;
    engine::Color3B _baseFillColor = engine::Color3B::WHITE;
    engine::Color3B _baseStrokeColor = engine::Color3B::WHITE;
    bool _observing = false;
};

}  // namespace morvane

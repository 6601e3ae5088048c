#pragma once

namespace morvane {

class ShopData;

// Told after the shop's card shelf has been drawn again, once it has been saved.
class ShopDataObserver {
public:
    virtual void shopDataDidRerollCards(ShopData* shopData) = 0;
};

}  // namespace morvane

#pragma once

namespace morvane {

class Inventory;

// Told after every change of the inventory, once it has been saved.
class InventoryObserver {
public:
    virtual void inventoryDidUpdate(Inventory* inventory) = 0;

protected:
    ~InventoryObserver() = default;
};

}  // namespace morvane

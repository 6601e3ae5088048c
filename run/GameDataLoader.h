#pragma once
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "run/GameData.h"

namespace morvane {

// Fills `GameData` from the data file's balance sections, one step per table, checking each table's
// shape on the way (see GameData for what a missing or malformed table gives).
class GameDataLoader {
public:
    GameDataLoader(GameData& data, const engine::ValueMap& root) : _data(data), _root(root) {}

    void load();

private:
    // The dictionaries of the array under `key`; null (after one log line) when it is absent or no array.
    const engine::ValueVector* table(const engine::ValueMap& in, const std::string& key, const std::string& path);
    std::vector<const engine::ValueMap*> rows(const engine::ValueMap& in, const std::string& key,
                                              const std::string& path);

    void loadPlayerLevels();
    void loadCharacters();
    void swapStarterHeroRows();
    void loadArmours();
    GameData::Armour::Materials readMaterials(const engine::ValueMap& amounts, const std::string& armourName);
    void loadShopUnlockLevels(const engine::ValueMap& others);
    void loadShopPrices(const engine::ValueMap& others);
    void loadShopProbabilities(const engine::ValueMap& others);
    void loadUpgradePrices(const engine::ValueMap& others);
    void loadProductions(const engine::ValueMap& others);
    void loadScalars(const engine::ValueMap& others);
    void setTournamentHeroes();

    GameData& _data;
    const engine::ValueMap& _root;
};

}  // namespace morvane

#include "characters/CollectibleCoin.h"

#include <array>

#include "engine/base/Log.h"

namespace morvane {
namespace {

constexpr std::array<int, 3> VALUES = {1, 5, 10};

}  // namespace

CollectibleCoin* CollectibleCoin::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<CollectibleCoin>(&CollectibleCoin::initWithInfo, centre, radius, material);
}

void CollectibleCoin::setCoinType(int kind) {
    if (kind < COPPER || kind > GOLD) {
        engine::Log::format("CollectibleCoin: no coin kind %d", kind);
        return;
    }
    coinType = static_cast<CoinType>(kind);
}

int CollectibleCoin::getValue() const { return VALUES[coinType]; }

void CollectibleCoin::entityRunOutOfHP(bool) { erase(OWN_RULE); }

}  // namespace morvane

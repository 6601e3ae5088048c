#pragma once
#include <utility>
#include <vector>

#include "engine/base/Random.h"

namespace morvane {

// A uniform shuffle of `items` drawn from the minimal-standard stream: each place from the second on
// swaps with one drawn at or before it. The same stream state always gives the same order.
template <typename T>
void lehmerShuffle(std::vector<T>& items, engine::random::MinStd& stream) {
    for (size_t k = 1; k < items.size(); ++k) {
        const auto j = static_cast<size_t>(stream.uniformInt(0, static_cast<int32_t>(k)));
        std::swap(items[k], items[j]);
    }
}

}  // namespace morvane

#pragma once
#include <utility>
#include <vector>

#include "engine/base/Random.h"

namespace morvane {

// A uniform shuffle of `items` drawn from the minimal-standard stream: from the last place down, each
// place swaps with one drawn at or before it. The same stream state always gives the same order.
template <typename T>
void lehmerShuffle(std::vector<T>& items, engine::random::MinStd& stream) {
    for (size_t i = items.size(); i > 1; --i) {
        const auto j = static_cast<size_t>(stream.uniformInt(0, static_cast<int32_t>(i - 1)));
        std::swap(items[i - 1], items[j]);
    }
}

}  // namespace morvane

#pragma once
#include <cmath>
#include <cstdint>

namespace morvane {

// A real as the effects turn it into a colour part or an opacity: the integer part, keeping only
// its low 8 bits (300 gives 44, -1 gives 255). Going through 64 bits keeps negative and huge values
// defined; NaN gives 0.
inline uint8_t lowByte(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9.0e18;
    const double bounded = value < -kLimit ? -kLimit : (value > kLimit ? kLimit : value);
    return static_cast<uint8_t>(static_cast<uint64_t>(static_cast<int64_t>(bounded)) & 0xFFu);
}

}  // namespace morvane

#pragma once

namespace morvane {
namespace exsp {

// One ambient effect of a scenery sprite: what `kind` does decides what `value` means.
struct FX {
    int kind = 0;
    float value = 0.0f;

    bool operator==(const FX& other) const { return kind == other.kind && value == other.value; }
    bool operator!=(const FX& other) const { return !(*this == other); }
};

}  // namespace exsp
}  // namespace morvane

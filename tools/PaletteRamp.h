#pragma once

#include <algorithm>
#include <cstdint>

// One row of sixteen palette entries that runs from one end of a colour to the other. Painters
// pick texels by brightness along a ramp instead of by raw index.
struct TRamp {
    uint8_t First;
    bool Descending; // entry First is the brightest one

    // Level 0 is the darkest entry, 15 the brightest; levels outside are clamped.
    uint8_t Shade(int32_t Level) const {
        const int32_t Step = std::clamp(Level, 0, 15);
        return static_cast<uint8_t>(Descending ? First + 15 - Step : First + Step);
    }
};

constexpr TRamp Greys{0, false};
constexpr TRamp Browns{16, false};
constexpr TRamp BlueGreys{32, false};
constexpr TRamp Rusts{96, false};
constexpr TRamp Blues{208, true};
constexpr TRamp FireRamp{224, false};

#pragma once

#include <cstdint>

// The fixed-seed randomness of the painters: a pure function of its inputs, so every run and
// every compiler paints the same texels.

inline uint32_t MixBits(uint32_t Value) {
    Value ^= Value >> 16;
    Value *= 0x7FEB352Du;
    Value ^= Value >> 15;
    Value *= 0x846CA68Bu;
    Value ^= Value >> 16;
    return Value;
}

inline uint32_t HashPoint(int32_t X, int32_t Y, uint32_t Seed) {
    return MixBits(static_cast<uint32_t>(X) * 0x9E3779B1u ^ MixBits(static_cast<uint32_t>(Y) + Seed));
}

// A value from 0 to Count - 1 for the point.
inline int32_t PickAt(int32_t X, int32_t Y, uint32_t Seed, int32_t Count) {
    return static_cast<int32_t>(HashPoint(X, Y, Seed) % static_cast<uint32_t>(Count));
}

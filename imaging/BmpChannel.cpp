/*
 * Builds a channel's lookup table once from its mask, so that decoding a pixel needs no division.
 */
#include "imaging/BmpChannel.h"

#include <bit>

TBmpChannel::TBmpChannel(uint32_t Mask) : Bits(Mask), BitCount(std::popcount(Mask)) {
    if (Mask == 0)
        return;
    Shift = std::countr_zero(Mask);
    const uint32_t Moved = Mask >> Shift;
    Contiguity = (Moved & (Moved + 1)) == 0;
    // Low stays 0, so Of reads Widened[0], which is 0.
    if (!Contiguity || BitCount > 8)
        return;
    Low = Moved;
    // With Low 31, 16 gives (4080 + 15) / 31 = 132.
    for (uint32_t Value = 0; Value <= Low; ++Value)
        Widened[Value] = static_cast<uint8_t>((Value * 255 + Low / 2) / Low);
}

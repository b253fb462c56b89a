#pragma once

#include <cstdint>

// The side of sub-mip SubMip (1 to 4) of a texture side Side: Side div 2^(SubMip - 1).
constexpr int32_t SubMipSide(int32_t Side, int SubMip) { return Side / (1 << (SubMip - 1)); }

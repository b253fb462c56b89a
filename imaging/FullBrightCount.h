#pragma once

#include <cstddef>
#include <cstdint>

// How many of Count palette indices at Indices are full-bright (FirstFullBright and above): eight
// at a time in one 64-bit word, so a map's worth of texels is counted at memory speed.
uint64_t CountFullBrights(const uint8_t* Indices, size_t Count);

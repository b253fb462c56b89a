#pragma once

#include "tests/support/MapBuilder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A version-23 map of our own that holds what real maps show, so that no test needs a map from
// elsewhere: many textures of many sizes (wide, tall, not multiples of 16), names with "*", "+",
// "{" and one of all 16 bytes, every sub-mip present, full-bright and fire-ramp indices, a
// directory whose largest offset is not the last one, a slot that the compiler left out (offset
// -1), and two slots that share one miptex.
//
// In the file, slot UnembeddedSlot holds the offset of the last texture and the last slot holds
// -1; the texture directory moves the largest offset to the end, so in the window's order the
// last entry is the last texture again and entry UnembeddedSlot is the one left out, whose header
// is read one byte before the lump and lies outside the map.
struct TVariedMap {
    BuiltMap Map; // its TextureOffsets in the window's order too
    // In the window's order. Textures[UnembeddedSlot] is built into the lump but no slot reaches it.
    std::vector<TestTexture> Textures;
    size_t UnembeddedSlot = 0;
    // Shows the same miptex as slot SharedSlot - 1.
    size_t SharedSlot = 0;
};

// At least 16 textures. Without a slot left out, every slot holds its own texture but the shared
// one, and UnembeddedSlot is the count.
TVariedMap BuildVariedMap(size_t TextureCount = 40, bool LeaveOneOut = true);

// A map of one texture, as the smallest real maps hold.
BuiltMap BuildOneTextureMap(const TestTexture& Texture);

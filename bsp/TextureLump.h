#pragma once

#include "bsp/BspMemLocation.h"
#include "bsp/BspMipEntry.h"

#include <cstdint>
#include <vector>

// One slot of a texture directory and what lies where it points.
struct TTextureSlot {
    static constexpr int32_t NotEmbedded = -1;

    int32_t Offset = 0; // as the directory stores it, from the lump's start
    // The 40-byte header lies inside the lump: Entry holds its fields and points at it.
    bool HeaderInside = false;
    // Also: width and height above 0 and every sub-mip's bytes inside the lump, so every texel the
    // model counts may be read.
    bool PixelsInside = false;
    TBspMipEntry Entry;
    // An earlier slot holds the same offset: both name one miptex, which is no fault.
    bool SharesEarlierSlot = false;

    // A slot of -1 names a texture the compiler left to be found in a WAD at run time.
    bool Embedded() const { return Offset != NotEmbedded; }
};

// Whether Entry, whose header lies at Start in Block, has a width and a height above 0 and every
// sub-mip's bytes inside Block: then every texel the model counts may be read.
bool MipTexPixelsInside(const TBspMipEntry& Entry, int64_t Start, TBspMemLocation Block);

// The directory of a map's texture lump, any count the lump can hold, with every slot checked
// against the lump: the command line's reading, not the window's (which keeps its own limit of
// 256 and its own order).
class TTextureLump {
public:
    // Reads the count and the offsets at the start of Lump, which lies inside its map; an empty
    // lump holds no texture. EBspBoundsException when the lump cannot hold its count or its table, or the count is
    // negative. A slot pointing anywhere is read as far as it lies inside.
    explicit TTextureLump(TBspMemLocation Lump);

    const std::vector<TTextureSlot>& Slots() const { return Table; }
    TBspMemLocation Lump() const { return Bytes; }

    // Where the slot's texture lies in the lump: from its header to the end of its furthest
    // sub-mip. Only for a slot whose pixels lie inside.
    struct TExtent {
        int64_t Start = 0;
        int64_t End = 0;
    };
    TExtent ExtentOf(const TTextureSlot& Slot) const;

private:
    TTextureSlot ReadSlot(int32_t Offset) const;

    TBspMemLocation Bytes;
    std::vector<TTextureSlot> Table;
};

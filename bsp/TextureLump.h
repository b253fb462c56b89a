#pragma once

#include "bsp/BspMemLocation.h"
#include "bsp/BspMipEntry.h"
#include "bsp/MipTexPalette.h"
#include "bsp/TextureKind.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One slot of a texture directory and what lies where it points.
struct TTextureSlot {
    static constexpr int32_t NotEmbedded = -1;

    int32_t Offset = 0; // as the directory stores it, from the lump's start
    // The 40-byte header lies inside the lump: Entry holds its fields and points at it.
    bool HeaderInside = false;
    // Also: width and height above 0 and every sub-mip's bytes inside the lump, so every texel the
    // model counts may be read; in a map whose textures carry palettes, a Usable palette too.
    bool PixelsInside = false;
    // In a map whose textures carry palettes: a header alone, its four offsets 0, the texels to be
    // found by its name in a WAD at run time; its header still gives its width and height.
    bool HeaderOnly = false;
    // In a map whose textures carry palettes, of a texture with texels inside the lump: its
    // palette, as far as it lies inside.
    std::optional<TMipTexPalette> Palette;
    TBspMipEntry Entry;
    // The first slot of the directory that holds the same offset, this one unless an earlier one
    // does: then both name one miptex, which is no fault.
    size_t FirstAtOffset = 0;

    // A slot of -1 names a texture the compiler left to be found in a WAD at run time.
    bool Embedded() const { return Offset != NotEmbedded; }
};

// Whether Entry, whose header lies at Start in Block, has a width and a height above 0 and every
// sub-mip's bytes inside Block: then every texel the model counts may be read.
bool MipTexPixelsInside(const TBspMipEntry& Entry, int64_t Start, TBspMemLocation Block);
// Whether Entry is a header alone, all four offsets 0, as a version-30 map leaves a texture found
// in a WAD at run time.
bool IsHeaderOnly(const TBspMipEntry& Entry);

// The directory of a map's texture lump, any count the lump can hold, with every slot checked
// against the lump: the command line's reading, not the window's (which keeps its own limit of
// 256 and its own order).
class TTextureLump {
public:
    // Reads the count and the offsets at the start of Lump, which lies inside its map; an empty
    // lump holds no texture. EBspBoundsException when the lump cannot hold its count or its table, or the count is
    // negative. A slot pointing anywhere is read as far as it lies inside. With OwnPalettes, the
    // textures carry palettes of their own and may be headers alone (version 30).
    explicit TTextureLump(TBspMemLocation Lump, bool OwnPalettes = false);

    bool TexturesCarryPalettes() const { return Palettes; }
    // Whose rules its names are read by: Half-Life's where the textures carry palettes.
    TNameRules NameRules() const { return NameRulesOf(Palettes); }

    const std::vector<TTextureSlot>& Slots() const { return Table; }
    TBspMemLocation Lump() const { return Bytes; }

    // An earlier slot holds the same offset as slot Slot.
    bool SharesEarlierSlot(size_t Slot) const { return Table[Slot].FirstAtOffset != Slot; }
    // The slots of the textures the map embeds, each once: slots whose header lies in the lump,
    // the first of those that share an offset, in directory order. What extract writes and
    // replace fills, and the order their file names are given in.
    std::vector<size_t> DistinctTextures() const;
    // Of those, the ones whose texels all lie inside the lump: the textures whose texels may be
    // read, in the same order.
    std::vector<size_t> ReadableTextures() const;
    // The names the headers of Slots give, in their order: the names their file names are made
    // from.
    std::vector<std::string> TextureNames(const std::vector<size_t>& Slots) const;

    // Where the slot's texture lies in the lump: from its header to the end of its furthest
    // sub-mip, or of its palette. Only for a slot whose pixels lie inside.
    struct TExtent {
        int64_t Start = 0;
        int64_t End = 0;
    };
    TExtent ExtentOf(const TTextureSlot& Slot) const;

private:
    TTextureSlot ReadSlot(int32_t Offset) const;

    TBspMemLocation Bytes;
    bool Palettes;
    std::vector<TTextureSlot> Table;
};

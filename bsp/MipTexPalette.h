#pragma once

#include "bsp/BspMemLocation.h"
#include "bsp/BspMipEntry.h"

#include <cstdint>
#include <string>

// The palette a Half-Life miptex (in a version-30 map, a WAD3 lump or its MIP file) carries after
// its four sub-mips: a 16-bit colour count, then that many colours of three bytes, red, green and
// blue; then padding to a multiple of 4, which one writer leaves out of a WAD lump's size, so it is
// never needed. Every file measured counts 256 colours, and engines refuse another count.
struct TMipTexPalette {
    static constexpr int32_t Colors = 256;
    static constexpr int32_t CountBytes = 2;
    static constexpr int32_t RgbBytes = 3 * Colors;
    static constexpr int32_t Bytes = CountBytes + RgbBytes;

    int64_t Start = 0;         // where the count lies, from the miptex's header
    bool CountInside = false;  // the count's two bytes lie inside the block
    int32_t Count = 0;         // as stored, when CountInside
    bool ColorsInside = false; // 256 colours after the count lie inside too
    uint8_t* Rgb = nullptr;    // the first colour's red, when ColorsInside

    // 256 colours, all inside the block: a palette the game takes and this program reads.
    bool Usable() const { return ColorsInside && Count == Colors; }
};

// Where Entry's palette lies, from its header: after its four sub-mips as the engine finds them,
// the size rule's bytes from sub-mip 1's offset on. Only for an entry whose width times height fits
// 32 bits.
int64_t MipTexPaletteStart(const TBspMipEntry& Entry);

// The palette of Entry, whose header lies at Start in Block, as far as it lies inside Block. Only
// for an entry whose width times height fits 32 bits.
TMipTexPalette MipTexPaletteOf(const TBspMipEntry& Entry, int64_t Start, TBspMemLocation Block);

// Why Palette cannot be read, in words, empty when it is Usable: "its palette counts 255 colours;
// engines take 256 only", or that its miptex is too short for it, Within naming the block it does
// not fit ("the texture lump", "it") and Size its bytes.
std::string MipTexPaletteProblem(const TMipTexPalette& Palette, int64_t HeaderStart, int64_t Size,
                                 const std::string& Within);

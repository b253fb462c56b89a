#pragma once

#include "bsp/BspEntry.h"

#include <array>
#include <cstdint>
#include <string>

// One mip texture: a 40-byte header (name, width, height, four sub-mip offsets) followed by the
// palette indices of its four sub-mips, in a map's texture lump or alone in a MIP file. The entry
// points into an image it does not own.
class TBspMipEntry : public TBspEntry {
public:
    static constexpr int32_t HeaderSize = 40;
    static constexpr int32_t NameSize = 16;

    // Validates a whole MIP file: "Not a valid MIP file." unless it holds a header, a non-empty
    // name, non-negative sub-mip offsets, sub-mips that end inside the file, and exactly the
    // length of the size rule. "Integer overflow" when the size rule overflows.
    void LoadFromMemory(TBspMemLocation Location) override;
    // Reads the 40-byte header at Cursor; validates nothing.
    void ReadFromMemory(uint8_t*& Cursor) override;
    // "Mip Entry : name\t\t00000040\t\t00000040" and CR LF.
    void WriteToString(std::string& Text) const override;
    // The header and the four sub-mips as if they followed each other, the last one padded to a
    // multiple of 4: 10 x 10 gives 175, 8 x 8 gives 128, 64 x 64 gives 5480. "Integer overflow"
    // when the sizes do not fit 32 bits.
    void GiveMemLocation(TBspMemLocation& Location) const override;

    // The side of sub-mip SubMip (1 to 4) of a texture side Side, as it is drawn and edited:
    // Side div 2^(SubMip - 1), so a width of 20 gives 20, 10, 5 and 2.
    static constexpr int32_t SubMipSide(int32_t Side, int SubMip) { return Side / (1 << (SubMip - 1)); }
    int32_t SubMipWidth(int SubMip) const { return SubMipSide(Width, SubMip); }
    int32_t SubMipHeight(int SubMip) const { return SubMipSide(Height, SubMip); }

    // The stored offset of sub-mip Index (1 to 4); any other index gives sub-mip 1's.
    int32_t SubMipOffset(int32_t Index) const;
    // Where the pixels of sub-mip Index begin. Only for an entry known to lie inside its image.
    uint8_t* SubMipAddress(int32_t Index) const;
    // The bytes the model counts for sub-mip Index (1 to 4): Width x Height divided by 1, 4, 16
    // or 64; any other index counts as 1. "Integer overflow" when Width x Height does not fit.
    int32_t SubMipByteCount(int32_t Index) const;
    // Whether this texture's texels lie inside the file it is read from: the first of sub-mips 1 to
    // 4 whose bytes (SubMipByteCount, none for a negative count) do not lie inside a block of Size
    // bytes when the header lies at Start, from the sub-mip's stored offset; 0 when all of them
    // do. The window's texture directory and the command line's both ask this. "Integer overflow"
    // when Width x Height does not fit.
    int32_t FirstSubMipOutside(int64_t Start, int64_t Size) const;
    // Where sub-mip SubMip (1 to 4) begins in the size rule's layout: after the header and the
    // sub-mips before it. In 64 bits, so that the offsets of a texture whose size rule overflows
    // can still be compared; "Integer overflow" when Width x Height does not fit.
    int64_t SizeRuleOffset(int32_t SubMip) const;
    // Whether the stored offsets are the size rule's: each sub-mip right after the one before, the
    // first right after the header. Only for an entry whose width times height fits 32 bits.
    bool HasSizeRuleOffsets() const;
    // The name as text: the bytes before the first zero byte, all 16 when there is none.
    std::string NameText() const;

    std::array<int32_t, 4> Offsets{}; // Offsets[k - 1] belongs to sub-mip k
    uint8_t* Address = nullptr;
    std::array<char, NameSize> Name{};
    int32_t Width = 0;
    int32_t Height = 0;
};

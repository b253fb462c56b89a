#pragma once

#include "bsp/BspEntry.h"
#include "bsp/BspMipEntry.h"
#include "bsp/MipTexPalette.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The texture directory at the start of a map's "MipTexs" lump: a count and one offset per
// texture from the lump's start, at most 256. Holds one entry per texture, pointing into the map
// image, with the texture of the largest offset moved to the end.
class TBspMipHeader : public TBspEntry {
public:
    static constexpr int32_t MaxTextures = 256;

    // The image the directory lies in. Reads and checks never leave it; until it is set, every
    // read is refused.
    void SetImageBounds(TBspMemLocation Image);

    // Reads the directory at Cursor, the first byte of the lump, and one entry per texture;
    // Cursor ends 40 bytes past the header of the texture with the largest offset. Raises "Range
    // check error" for a count above 256 (after storing 256 offsets) or below 1 ("Integer
    // overflow" for the smallest 32-bit count), and EBspBoundsException where the count, an
    // offset or a texture header would lie outside the image. After any failure there are no
    // entries, NumTex holds the stored count and Address the lump start.
    void ReadFromMemory(uint8_t*& Cursor) override;
    // How the ways into maps of any kind read the directory, beside ReadFromMemory's own way.
    struct TReading {
        // A count above 256 reads the first 256 textures, which NumTex then counts; StoredCount
        // tells the count the lump holds.
        bool FirstTexturesOnly = false;
        // A slot of -1 is a texture the map leaves to be found in a WAD at run time: its entry is
        // empty, Embedded tells it, and no header is read for it.
        bool KnowsNotEmbedded = false;
        // The textures carry palettes of their own after their sub-mips (version 30), and a header
        // whose four offsets are 0 is a texture found in a WAD at run time (HeaderOnly).
        bool OwnPalettes = false;
    };
    // As ReadFromMemory, with the changes How asks for.
    void Read(uint8_t*& Cursor, TReading How);
    int32_t StoredCount() const { return CountStored; }
    // Whether texture Index lies in the map: false for a slot of -1 read by a reading that knows
    // them, and for a texture that is a header alone (HeaderOnly). "List index out of bounds" at or
    // beyond the number of entries.
    bool Embedded(uint8_t Index) const;
    // Whether texture Index is a header alone, its texels to be found by name in a WAD at run
    // time, in a directory read with OwnPalettes; its entry holds its header.
    bool HeaderOnly(uint8_t Index) const;
    // Whether the directory was read with OwnPalettes: each texture carries its own palette.
    bool TexturesCarryPalettes() const { return OwnPalettes; }
    // The palette texture Index carries, read from the image; only for a directory that was read
    // with OwnPalettes and a texture that passes CheckInsideImage.
    TMipTexPalette OwnPalette(uint8_t Index) const;

    // "Mip Header : \t\tNumTex : 17" and CR LF.
    void WriteToString(std::string& Text) const override;

    // "List index out of bounds" at or beyond the number of entries.
    TBspMipEntry& GetEntry(uint8_t Index);
    const TBspMipEntry& GetEntry(uint8_t Index) const;

    // Every use of a texture's pixels or of its whole block calls this first: raises
    // EBspBoundsException ("Texture 21 lies outside the map file (...)") when the block of the
    // size rule, or any sub-mip's bytes from its stored offset, would reach outside the image,
    // and ("Texture 3 is not embedded in the map file") for a texture that is not; of a texture
    // that carries a palette, also when the palette reaches outside the image or counts other
    // than 256 colours.
    void CheckInsideImage(uint8_t Index) const;

    uint8_t* Address = nullptr;
    std::array<int32_t, MaxTextures> Offsets{};
    std::vector<TBspMipEntry> Entries;
    int32_t NumTex = 0;

private:
    int64_t LumpStartInImage(const uint8_t* Cursor) const;
    // Refuses Count bytes at Start unless they lie inside the image. Describe gives the subject and
    // the part named in the refusal; it runs only then, so passing checks build no text.
    template <typename Describe> void RequireInside(int64_t Start, int64_t Count, Describe&& Subject) const;
    int32_t ReadOffsetTable(uint8_t*& Cursor, int64_t LumpStart, bool FirstTexturesOnly);
    void MoveLargestOffsetToEnd(int32_t Last);
    std::vector<TBspMipEntry> ReadEntries(int64_t LumpStart, int32_t Last, uint8_t*& Cursor) const;

    bool NotEmbeddedSlot(size_t Index) const;
    void CheckPaletteInsideImage(uint8_t Index) const;

    TBspMemLocation Image;
    int32_t CountStored = 0;
    bool KnowsNotEmbedded = false;
    bool OwnPalettes = false;
};

#pragma once

#include "bsp/BspMemLocation.h"
#include "bsp/BspMipEntry.h"
#include "bsp/MipTexPalette.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A WAD2 or WAD3 file, the texture collections level editors read: a 12-byte header ("WAD2" or
// "WAD3", the lump count, the directory's offset) and a directory of 32-byte entries (offset, size
// on disk, size, type, compression, two pad bytes, a 16-byte name). A WAD2 file's miptexes are
// Quake's (type 0x44), a WAD3 file's Half-Life's, each with a palette of its own (type 0x43); a
// WAD3 file also holds pictures (0x42), fonts (0x46) and palettes (0x40), which are no textures. The
// file is held in memory by the caller; lumps point into it.
class TWad2File {
public:
    static constexpr int32_t HeaderSize = 12;
    static constexpr int32_t EntrySize = 32;
    static constexpr uint8_t MipTexType = 0x44;
    static constexpr uint8_t PalettedMipTexType = 0x43;

    struct TLump {
        std::string Name;
        uint8_t Type = 0;
        // Empty when the lump is a miptex whose header and sub-mips (and in a WAD3 file, palette)
        // lie inside it; otherwise why it is skipped, a MIP file's reasons (MipTexProblem) among
        // them.
        std::string SkipReason;
        TBspMipEntry MipTex;                   // for a lump that is a miptex
        std::optional<TMipTexPalette> Palette; // for a miptex of a WAD3 file
    };

    // Reads the header and the directory and checks every lump against its size. Raises, for the
    // file as a whole: "The WAD file is too small ..." for fewer bytes than the header; "Not a WAD
    // file ..." for another magic; a directory outside the file.
    explicit TWad2File(TBspMemLocation File);

    // A WAD3 file: its miptexes carry palettes of their own.
    bool CarriesPalettes() const { return Palettes; }
    // "WAD2" or "WAD3".
    std::string KindName() const { return Palettes ? "WAD3" : "WAD2"; }
    const std::vector<TLump>& Lumps() const { return Entries; }

private:
    TLump ReadLump(const uint8_t* Entry) const;

    TBspMemLocation Bytes;
    bool Palettes = false;
    std::vector<TLump> Entries;
};

#pragma once

#include "bsp/BspMemLocation.h"
#include "bsp/BspMipEntry.h"

#include <cstdint>
#include <string>
#include <vector>

// A WAD2 file, the texture collections level editors read: a 12-byte header ("WAD2", the lump
// count, the directory's offset) and a directory of 32-byte entries (offset, size on disk, size,
// type, compression, two pad bytes, a 16-byte name). The file is held in memory by the caller;
// lumps point into it.
class TWad2File {
public:
    static constexpr int32_t HeaderSize = 12;
    static constexpr int32_t EntrySize = 32;
    static constexpr uint8_t MipTexType = 0x44;

    struct TLump {
        std::string Name;
        uint8_t Type = 0;
        // Empty when the lump is a miptex whose header and sub-mips lie inside it; otherwise why it
        // is skipped, a MIP file's reasons (MipTexProblem) among them.
        std::string SkipReason;
        TBspMipEntry MipTex; // for a lump that is a miptex
    };

    // Reads the header and the directory and checks every lump against its size. Raises, for the
    // file as a whole: "The WAD file is too small ..." for fewer bytes than the header; "WAD3
    // files ... are not supported yet"; "Not a WAD2 file ..." for another magic; a directory
    // outside the file.
    explicit TWad2File(TBspMemLocation File);

    const std::vector<TLump>& Lumps() const { return Entries; }

private:
    TLump ReadLump(const uint8_t* Entry) const;

    TBspMemLocation Bytes;
    std::vector<TLump> Entries;
};

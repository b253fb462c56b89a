/*
 * Collects miptex lumps and serialises them as header, lump data, then directory. Add only stores
 * a lump; Bytes builds the whole file afresh from the stored lumps. The header is filled in last,
 * once the directory's offset is known.
 */
#include "wad/Wad2Writer.h"

#include "bsp/BspMipEntry.h"
#include "core/CheckedMath.h"
#include "core/LittleEndian.h"
#include "wad/Wad2File.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Rounds up to a multiple of 4: 13 becomes 16, and 16 stays 16.
size_t PaddedTo4(size_t Size) { return (Size + 3) / 4 * 4; }

} // namespace

void TWad2Writer::Add(std::vector<uint8_t> MipTex) { Lumps.push_back(std::move(MipTex)); }

std::vector<uint8_t> TWad2Writer::Bytes() const {
    std::vector<uint8_t> File(TWad2File::HeaderSize, 0);
    std::vector<int32_t> Offsets;
    for (const std::vector<uint8_t>& Lump : Lumps) {
        Offsets.push_back(rangeCheck<int32_t>(File.size()));
        File.insert(File.end(), Lump.begin(), Lump.end());
        File.resize(PaddedTo4(File.size()), 0);
    }
    const size_t Directory = File.size();
    // The zero fill also sets each entry's compression byte, which TWad2File needs to be 0.
    File.resize(Directory + TWad2File::EntrySize * Lumps.size(), 0);
    for (size_t Index = 0; Index < Lumps.size(); ++Index) {
        uint8_t* Entry = File.data() + Directory + TWad2File::EntrySize * Index;
        const auto Size = rangeCheck<int32_t>(Lumps[Index].size());
        writeInt32LE(Entry, Offsets[Index]);
        writeInt32LE(Entry + 4, Size);
        writeInt32LE(Entry + 8, Size);
        Entry[12] = Palettes ? TWad2File::PalettedMipTexType : TWad2File::MipTexType;
        // The name comes from the miptex's first bytes; the minimum stops a shorter lump being
        // read past its end.
        std::memcpy(Entry + 16, Lumps[Index].data(), std::min<size_t>(Lumps[Index].size(), TBspMipEntry::NameSize));
    }
    std::memcpy(File.data(), Palettes ? "WAD3" : "WAD2", 4);
    writeInt32LE(File.data() + 4, rangeCheck<int32_t>(Lumps.size()));
    writeInt32LE(File.data() + 8, rangeCheck<int32_t>(Directory));
    return File;
}

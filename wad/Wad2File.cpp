/*
 * Parses a WAD image held in the caller's memory into a list of lumps. The constructor checks the
 * header and the directory's bounds, throwing if either fails, then passes each directory entry to
 * ReadLump. A lump that fails a check is still listed, with the reason in SkipReason, so one
 * unusable entry doesn't hide the others.
 */
#include "wad/Wad2File.h"

#include "bsp/BspExceptions.h"
#include "bsp/NumberText.h"
#include "bsp/TextureNames.h"
#include "core/LittleEndian.h"
#include "wad/MipTexProblem.h"

#include <cstring>

namespace {

// Whether File is a WAD3 file rather than a WAD2 one; neither is refused.
bool IsWad3(const uint8_t* File) {
    if (std::memcmp(File, "WAD2", 4) == 0)
        return false;
    if (std::memcmp(File, "WAD3", 4) == 0)
        return true;
    throw EBspException("Not a WAD file (its first four bytes are neither \"WAD2\" nor \"WAD3\")");
}

} // namespace

TWad2File::TWad2File(TBspMemLocation File) : Bytes(File) {
    if (File.Size < HeaderSize)
        throw EBspBoundsException("The WAD file is too small (" + BytesText(File.Size) + ", its header alone needs " +
                                  std::to_string(HeaderSize) + ")");
    // Set before the loop below, because ReadLump picks the expected type and the palette handling
    // from it.
    Palettes = IsWad3(File.Address);
    const int32_t Count = readInt32LE(File.Address + 4);
    const int32_t Directory = readInt32LE(File.Address + 8);
    // The product is taken in 64 bits: 134217728 entries of 32 bytes make 4294967296, which
    // int32_t can't hold. The reserve and the loop rely on this check.
    if (!LiesInside(Directory, int64_t{EntrySize} * Count, File.Size))
        throw EBspBoundsException("The WAD directory lies outside the file (" + std::to_string(Count) +
                                  " entries at offset " + std::to_string(Directory) + ", the file is " +
                                  BytesText(File.Size) + ")");
    Entries.reserve(static_cast<size_t>(Count));
    for (int32_t Index = 0; Index < Count; ++Index)
        Entries.push_back(ReadLump(File.Address + Directory + EntrySize * Index));
}

TWad2File::TLump TWad2File::ReadLump(const uint8_t* Entry) const {
    TLump Lump;
    Lump.Name = ZeroEndedText({reinterpret_cast<const char*>(Entry + 16), TBspMipEntry::NameSize});
    Lump.Type = Entry[12];
    const int32_t Offset = readInt32LE(Entry);
    const int32_t Size = readInt32LE(Entry + 4);
    const uint8_t Wanted = Palettes ? PalettedMipTexType : MipTexType;
    // The first test that matches gives the reason, so order matters: the bounds test comes before
    // Bytes.Address + Offset is formed for MipTexProblem.
    if (Lump.Name.empty())
        Lump.SkipReason = "it has no name";
    else if (Lump.Type != Wanted)
        Lump.SkipReason =
            "it is not a miptex (type 0x" + IntToHex(Lump.Type, 2) +
            (Palettes && Lump.Type == MipTexType ? ", a WAD2 file's; a WAD3 file's miptexes are 0x43)" : ")");
    else if (Entry[13] != 0)
        Lump.SkipReason = "it is compressed";
    else if (!LiesInside(Offset, Size, Bytes.Size))
        Lump.SkipReason =
            "it lies outside the WAD file (" + BytesText(Size) + " at offset " + std::to_string(Offset) + ")";
    else if (Palettes)
        Lump.SkipReason = MipTexProblem({Bytes.Address + Offset, Size}, Lump.MipTex, &Lump.Palette.emplace());
    else
        Lump.SkipReason = MipTexProblem({Bytes.Address + Offset, Size}, Lump.MipTex);
    return Lump;
}

/*
 * Builds a miptex that stands alone, in a buffer filled with zeros beforehand. Both overloads work
 * out the full length first and then share one helper for the header and the sub-mips, which
 * relies on the buffer being large enough. The overload with a palette appends it right behind
 * sub-mip 4.
 */
#include "wad/MipTexBytes.h"

#include "core/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace {

// The header and the sub-mips of Entry, each sub-mip where the size rule puts it, into the start
// of Bytes.
void WriteHeaderAndSubMips(const TBspMipEntry& Entry, std::vector<uint8_t>& Bytes) {
    std::copy(Entry.Name.begin(), Entry.Name.end(), Bytes.begin());
    writeInt32LE(Bytes.data() + 16, Entry.Width);
    writeInt32LE(Bytes.data() + 20, Entry.Height);
    for (int32_t SubMip = 1; SubMip <= 4; ++SubMip) {
        const auto Offset = static_cast<int32_t>(Entry.SizeRuleOffset(SubMip)); // inside the bytes
        // The four offsets follow the height, at bytes 24, 28, 32 and 36, which fills the header
        // up to byte 40.
        writeInt32LE(Bytes.data() + 20 + 4 * SubMip, Offset);
        std::memcpy(Bytes.data() + Offset, Entry.SubMipAddress(SubMip),
                    static_cast<size_t>(Entry.SubMipByteCount(SubMip)));
    }
}

} // namespace

std::vector<uint8_t> MipTexBytes(const TBspMipEntry& Entry) {
    TBspMemLocation Rule;
    Entry.GiveMemLocation(Rule);
    std::vector<uint8_t> Bytes(static_cast<size_t>(Rule.Size), 0);
    WriteHeaderAndSubMips(Entry, Bytes);
    return Bytes;
}

std::vector<uint8_t> MipTexBytes(const TBspMipEntry& Entry, const TMipTexPalette& Palette) {
    const auto Count = static_cast<size_t>(Entry.SizeRuleOffset(4) + Entry.SubMipByteCount(4));
    // Adding 3 before the division rounds up: 1150 bytes become 1152, the last two staying zero.
    std::vector<uint8_t> Bytes((Count + TMipTexPalette::Bytes + 3) / 4 * 4, 0);
    WriteHeaderAndSubMips(Entry, Bytes);
    // The colour count goes in low byte first: 256 is written as 0, then 1.
    Bytes[Count] = static_cast<uint8_t>(TMipTexPalette::Colors & 0xFF);
    Bytes[Count + 1] = static_cast<uint8_t>(TMipTexPalette::Colors >> 8);
    std::memcpy(Bytes.data() + Count + TMipTexPalette::CountBytes, Palette.Rgb, TMipTexPalette::RgbBytes);
    return Bytes;
}

#include "bsp/TextureLump.h"

#include "bsp/BspExceptions.h"
#include "core/LittleEndian.h"

#include <algorithm>
#include <climits>
#include <set>

namespace {

std::string lumpOf(int32_t Size) { return "the texture lump is " + std::to_string(Size) + " bytes"; }

} // namespace

bool MipTexPixelsInside(const TBspMipEntry& Entry, int64_t Start, TBspMemLocation Block) {
    if (Entry.Width <= 0 || Entry.Height <= 0 || int64_t{Entry.Width} * Entry.Height > INT32_MAX)
        return false;
    for (int32_t SubMip = 1; SubMip <= 4; ++SubMip) {
        const int64_t First = Start + Entry.SubMipOffset(SubMip);
        if (First < 0 || First + Entry.SubMipByteCount(SubMip) > Block.Size)
            return false;
    }
    return true;
}

TTextureLump::TTextureLump(TBspMemLocation Lump) : Bytes(Lump) {
    if (Lump.Size == 0)
        return;
    if (Lump.Size < 4)
        throw EBspBoundsException("The texture directory lies outside the texture lump (its count needs 4 bytes, " +
                                  lumpOf(Lump.Size) + ")");
    const int32_t Count = readInt32LE(Lump.Address);
    if (Count < 0)
        throw EBspBoundsException("The texture directory counts " + std::to_string(Count) + " textures");
    const int64_t TableEnd = 4 + 4 * int64_t{Count};
    if (TableEnd > Lump.Size)
        throw EBspBoundsException("The texture directory lies outside the texture lump (" + std::to_string(Count) +
                                  " textures need " + std::to_string(TableEnd) + " bytes, " + lumpOf(Lump.Size) + ")");
    Table.reserve(static_cast<size_t>(Count));
    std::set<int32_t> Seen;
    for (int32_t Index = 0; Index < Count; ++Index) {
        Table.push_back(ReadSlot(readInt32LE(Lump.Address + 4 + 4 * Index)));
        Table.back().SharesEarlierSlot = !Seen.insert(Table.back().Offset).second;
    }
}

TTextureSlot TTextureLump::ReadSlot(int32_t Offset) const {
    TTextureSlot Slot;
    Slot.Offset = Offset;
    if (Offset < 0 || int64_t{Offset} + TBspMipEntry::HeaderSize > Bytes.Size)
        return Slot;
    uint8_t* Cursor = Bytes.Address + Offset;
    Slot.Entry.ReadFromMemory(Cursor);
    Slot.HeaderInside = true;
    Slot.PixelsInside = MipTexPixelsInside(Slot.Entry, Offset, Bytes);
    return Slot;
}

TTextureLump::TExtent TTextureLump::ExtentOf(const TTextureSlot& Slot) const {
    TExtent Extent{Slot.Offset, int64_t{Slot.Offset} + TBspMipEntry::HeaderSize};
    for (int32_t SubMip = 1; SubMip <= 4; ++SubMip) {
        const int64_t First = int64_t{Slot.Offset} + Slot.Entry.SubMipOffset(SubMip);
        Extent.Start = std::min(Extent.Start, First);
        Extent.End = std::max(Extent.End, First + Slot.Entry.SubMipByteCount(SubMip));
    }
    return Extent;
}

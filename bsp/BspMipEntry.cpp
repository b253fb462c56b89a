/*
 * Decodes a 40-byte texture header and tells where the bytes of its four sub-mips lie. Sizes are
 * computed from width and height, while sub-mip positions come from the stored offsets; a MIP file
 * is accepted when it satisfies both. ReadFromMemory has to run first, since the other methods
 * work on the fields it fills.
 */
#include "bsp/BspMipEntry.h"

#include "bsp/BspExceptions.h"
#include "bsp/NumberText.h"
#include "bsp/TextureNames.h"
#include "core/CheckedMath.h"
#include "core/LittleEndian.h"

#include <algorithm>
#include <cstring>

void TBspMipEntry::LoadFromMemory(TBspMemLocation Location) {
    if (Location.Size < HeaderSize)
        throw EBspMipEntryException::NotValid();
    uint8_t* Cursor = Location.Address;
    ReadFromMemory(Cursor);
    TBspMemLocation Rule;
    GiveMemLocation(Rule);
    // Rule.Size follows from the width and height just read, so a 10 x 10 texture needs a file of
    // exactly 175 bytes.
    if (Rule.Size != Location.Size || Name[0] == '\0' || FirstSubMipOutside(0, Location.Size) != 0)
        throw EBspMipEntryException::NotValid();
}

void TBspMipEntry::ReadFromMemory(uint8_t*& Cursor) {
    Address = Cursor;
    std::memcpy(Name.data(), Cursor, NameSize);
    Width = readInt32LE(Cursor + 16);
    Height = readInt32LE(Cursor + 20);
    for (int32_t Index = 0; Index < 4; ++Index)
        Offsets[static_cast<size_t>(Index)] = readInt32LE(Cursor + 24 + 4 * Index);
    Cursor += HeaderSize;
}

void TBspMipEntry::WriteToString(std::string& Text) const {
    Text += "Mip Entry : " + NameText() + "\t\t" + IntToHex(Width, 8) + "\t\t" + IntToHex(Height, 8) + "\r\n";
}

void TBspMipEntry::GiveMemLocation(TBspMemLocation& Location) const {
    Location.Address = Address;
    const int32_t Area = checkedMul(Width, Height);
    int32_t Sum = checkedAdd(checkedAdd(checkedAdd(Area, Area / 4), Area / 16), Area / 64);
    // The padding depends on the last sub-mip alone: for 10 x 10 it has 1 byte, so 3 are added to
    // the sum of 132.
    const int32_t Remainder = (Area / 64) % 4;
    if (Remainder != 0)
        Sum = checkedAdd(Sum, 4 - Remainder);
    Location.Size = checkedAdd(Sum, HeaderSize);
}

int32_t TBspMipEntry::SubMipOffset(int32_t Index) const {
    const bool Valid = Index >= 1 && Index <= 4;
    return Offsets[Valid ? static_cast<size_t>(Index - 1) : 0];
}

uint8_t* TBspMipEntry::SubMipAddress(int32_t Index) const { return Address + SubMipOffset(Index); }

int32_t TBspMipEntry::SubMipByteCount(int32_t Index) const {
    const int32_t Level = Index >= 1 && Index <= 4 ? Index - 1 : 0;
    // Divides the whole area, not each side: sub-mip 3 of 10 x 10 counts 100 / 16 = 6 bytes,
    // although its sides are 2 and 2.
    return checkedMul(Width, Height) / (1 << (2 * Level));
}

int32_t TBspMipEntry::FirstSubMipOutside(int64_t Start, int64_t Size) const {
    // LiesInside refuses a negative count, so it is raised to 0 and then the offset alone decides.
    for (int32_t SubMip = 1; SubMip <= 4; ++SubMip)
        if (!LiesInside(Start + SubMipOffset(SubMip), std::max(SubMipByteCount(SubMip), 0), Size))
            return SubMip;
    return 0;
}

int64_t TBspMipEntry::SizeRuleOffset(int32_t SubMip) const {
    // For 64 x 64 the four sub-mips begin at 40, 4136, 5160 and 5416.
    int64_t Offset = HeaderSize;
    for (int32_t Before = 1; Before < SubMip; ++Before)
        Offset += SubMipByteCount(Before);
    return Offset;
}

bool TBspMipEntry::HasSizeRuleOffsets() const {
    for (int32_t SubMip = 1; SubMip <= 4; ++SubMip)
        if (SubMipOffset(SubMip) != SizeRuleOffset(SubMip))
            return false;
    return true;
}

std::string TBspMipEntry::NameText() const { return ZeroEndedText({Name.data(), Name.size()}); }

/*
 * Reads a texture directory out of a map image without stepping outside that image. SetImageBounds
 * comes first; Read then takes the count and the offsets, moves the largest offset to the last
 * slot and reads a header for each slot that has one. Stored offsets count from the lump's start,
 * but the bounds tests use 64-bit positions from the image's start. Reading checks that headers
 * fit, while CheckInsideImage tests texels and palettes later, so a texture with misplaced texels
 * does not stop the directory from being read.
 */
#include "bsp/BspMipHeader.h"

#include "bsp/BspExceptions.h"
#include "bsp/NumberText.h"
#include "bsp/TextureLump.h"
#include "core/CheckedMath.h"
#include "core/LittleEndian.h"

#include <algorithm>
#include <functional>

namespace {

const std::string DirectorySubject = "The texture directory";

std::string textureName(int32_t Index) { return "Texture " + std::to_string(Index); }

struct TSubjectAndPart {
    std::string Subject;
    std::string Part;
};

} // namespace

void TBspMipHeader::SetImageBounds(TBspMemLocation NewImage) { Image = NewImage; }

int64_t TBspMipHeader::LumpStartInImage(const uint8_t* Cursor) const {
    // std::less_equal orders pointers even when Cursor belongs to another block, where the
    // built-in comparison gives no dependable answer. A Cursor at the very end of the image passes
    // here and is refused when the count is read.
    const std::less_equal<const uint8_t*> NotAfter;
    if (Image.Address == nullptr || !NotAfter(Image.Address, Cursor) || !NotAfter(Cursor, Image.Address + Image.Size))
        throw EBspBoundsException(DirectorySubject + " does not start inside the map file");
    return Cursor - Image.Address;
}

template <typename Describe> void TBspMipHeader::RequireInside(int64_t Start, int64_t Count, Describe&& Subject) const {
    if (LiesInside(Start, Count, Image.Size))
        return;
    const TSubjectAndPart Named = Subject();
    throw EBspBoundsException(Named.Subject + " lies outside the map file (" + Named.Part + ": " +
                              std::to_string(Count) + " bytes at offset " + std::to_string(Start) + ", map is " +
                              std::to_string(Image.Size) + " bytes)");
}

void TBspMipHeader::ReadFromMemory(uint8_t*& Cursor) { Read(Cursor, {}); }

void TBspMipHeader::Read(uint8_t*& Cursor, TReading How) {
    // Cleared before anything can throw, and filled again only once ReadEntries has returned a
    // complete vector, so a failed read leaves no entries.
    Entries.clear();
    Address = Cursor;
    KnowsNotEmbedded = How.KnowsNotEmbedded;
    OwnPalettes = How.OwnPalettes;
    const int64_t LumpStart = LumpStartInImage(Cursor);
    const int32_t Last = ReadOffsetTable(Cursor, LumpStart, How.FirstTexturesOnly);
    MoveLargestOffsetToEnd(Last);
    Entries = ReadEntries(LumpStart, Last, Cursor);
}

// Reads the count and the offsets; returns the index of the last texture.
int32_t TBspMipHeader::ReadOffsetTable(uint8_t*& Cursor, int64_t LumpStart, bool FirstTexturesOnly) {
    RequireInside(LumpStart, 4, [] { return TSubjectAndPart{DirectorySubject, "texture count"}; });
    NumTex = readInt32LE(Cursor);
    // Kept before the cap below: a stored count of 300 leaves 300 here, while NumTex may become
    // 256.
    CountStored = NumTex;
    if (FirstTexturesOnly)
        NumTex = std::min(NumTex, MaxTextures);
    Cursor += 4;
    for (int32_t Index = 0; Index < NumTex; ++Index) {
        // Without the cap, a count above 256 ends here at index 256, before anything is written
        // past the end of Offsets.
        const auto Slot = static_cast<size_t>(rangeCheck(Index, 0, MaxTextures - 1));
        RequireInside(LumpStart + 4 + 4 * int64_t{Index}, 4, [Index] {
            return TSubjectAndPart{DirectorySubject, "offset of texture " + std::to_string(Index)};
        });
        Offsets[Slot] = readInt32LE(Cursor);
        Cursor += 4;
    }
    // A count of 0 gives -1 and is refused, so the steps that follow can rely on at least one
    // texture.
    return static_cast<int32_t>(rangeCheck(checkedSub(NumTex, 1), 0, MaxTextures - 1));
}

// The first texture holding the largest offset trades places with the last one, unless the last
// one already holds it.
void TBspMipHeader::MoveLargestOffsetToEnd(int32_t Last) {
    const auto End = Offsets.begin() + Last + 1;
    // max_element returns the first of equal offsets. Offsets 100, 900, 500 become 100, 500, 900,
    // and entry indexes follow this new order. It makes the last header read the one furthest into
    // the image, which decides where Cursor ends.
    const auto Largest = std::max_element(Offsets.begin(), End);
    if (*Largest > Offsets[static_cast<size_t>(Last)])
        std::iter_swap(Largest, End - 1);
}

std::vector<TBspMipEntry> TBspMipHeader::ReadEntries(int64_t LumpStart, int32_t Last, uint8_t*& Cursor) const {
    std::vector<TBspMipEntry> Read(static_cast<size_t>(Last) + 1);
    // Starts just past the offset table and stays there if every slot is skipped.
    uint8_t* EntryCursor = Cursor;
    for (size_t Index = 0; Index < Read.size(); ++Index) {
        // A skipped slot keeps its default entry with a null Address, so indexes into Entries and
        // Offsets still match.
        if (NotEmbeddedSlot(Index))
            continue;
        // The sum is made in 64 bits and tested against the image, not the lump, whose length is
        // not known here.
        const int64_t Header = LumpStart + Offsets[Index];
        RequireInside(Header, TBspMipEntry::HeaderSize, [Index] {
            return TSubjectAndPart{textureName(static_cast<int32_t>(Index)), "header"};
        });
        EntryCursor = Image.Address + Header;
        Read[Index].ReadFromMemory(EntryCursor);
    }
    Cursor = EntryCursor;
    return Read;
}

bool TBspMipHeader::NotEmbeddedSlot(size_t Index) const {
    // Unless the reading knows such slots, the value is treated as an ordinary offset and goes
    // through the bounds test.
    return KnowsNotEmbedded && Offsets[Index] == TTextureSlot::NotEmbedded;
}

bool TBspMipHeader::Embedded(uint8_t Index) const {
    // Called for its exception: an index past the entries would otherwise be answered from a slot
    // of Offsets that this directory does not use.
    GetEntry(Index);
    return !NotEmbeddedSlot(Index) && !HeaderOnly(Index);
}

bool TBspMipHeader::HeaderOnly(uint8_t Index) const {
    const TBspMipEntry& Entry = GetEntry(Index);
    return OwnPalettes && !NotEmbeddedSlot(Index) && IsHeaderOnly(Entry);
}

TMipTexPalette TBspMipHeader::OwnPalette(uint8_t Index) const {
    const TBspMipEntry& Entry = GetEntry(Index);
    return MipTexPaletteOf(Entry, Entry.Address - Image.Address, Image);
}

void TBspMipHeader::CheckPaletteInsideImage(uint8_t Index) const {
    const TMipTexPalette Palette = OwnPalette(Index);
    if (Palette.Usable())
        return;
    // Palette.Start counts from the texture's header, so the header's position in the image is
    // added to it.
    const int64_t Start = GetEntry(Index).Address - Image.Address;
    // Raises the error for a palette that runs out of the image; one that lies inside but is still
    // not usable falls through to the message below.
    RequireInside(Start + Palette.Start, TMipTexPalette::Bytes, [Index] {
        return TSubjectAndPart{textureName(Index), "palette"};
    });
    throw EBspBoundsException(textureName(Index) +
                              " cannot be drawn: " + MipTexPaletteProblem(Palette, Start, Image.Size, "the map"));
}

void TBspMipHeader::WriteToString(std::string& Text) const {
    Text += "Mip Header : \t\tNumTex : " + IntToHex(NumTex, 2) + "\r\n";
}

TBspMipEntry& TBspMipHeader::GetEntry(uint8_t Index) {
    if (Index >= Entries.size())
        throw EListError();
    return Entries[Index];
}

const TBspMipEntry& TBspMipHeader::GetEntry(uint8_t Index) const {
    if (Index >= Entries.size())
        throw EListError();
    return Entries[Index];
}

void TBspMipHeader::CheckInsideImage(uint8_t Index) const {
    const TBspMipEntry& Entry = GetEntry(Index);
    // Asked before Embedded, which is also false for a header alone and would give the less exact
    // message.
    if (HeaderOnly(Index))
        throw EBspBoundsException(textureName(Index) +
                                  " is a header alone in the map file: its texels are to be found in a WAD");
    if (!Embedded(Index))
        throw EBspBoundsException(textureName(Index) + " is not embedded in the map file");
    TBspMemLocation Block;
    try {
        // Throws when width times height, or the padded total, overflows. Once it has passed, the
        // same product in SubMipByteCount cannot overflow, so the calls below need no handler.
        Entry.GiveMemLocation(Block);
    } catch (const EIntOverflow&) {
        throw EBspBoundsException(textureName(Index) + " lies outside the map file (its size, " +
                                  SizeText(Entry.Width, Entry.Height) + " texels, does not fit in 32 bits)");
    }
    const int64_t Start = Entry.Address - Image.Address;
    RequireInside(Start, std::max(Block.Size, 0), [Index] {
        return TSubjectAndPart{textureName(Index), "whole texture"};
    });
    // The block test assumes sub-mips that follow each other; this one uses the stored offsets.
    // RequireInside repeats the test that just failed with the same values, so it throws and names
    // the sub-mip.
    if (const int32_t SubMip = Entry.FirstSubMipOutside(Start, Image.Size); SubMip != 0)
        RequireInside(Start + Entry.SubMipOffset(SubMip), std::max(Entry.SubMipByteCount(SubMip), 0), [Index, SubMip] {
            return TSubjectAndPart{textureName(Index), "sub-mip " + std::to_string(SubMip)};
        });
    if (OwnPalettes)
        CheckPaletteInsideImage(Index);
}

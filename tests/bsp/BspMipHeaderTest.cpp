/*
 * Checks how TBspMipHeader reads a texture directory: a count, a table of offsets, and a texture
 * header at each offset from the directory's start. The image bounds must be set before a read,
 * because the cursor and the texture headers are checked against them. The texture with the
 * largest offset is moved to the end of the entries, so an index into them can differ from the
 * slot in the file. A failed read leaves the entry list empty but keeps the count as it was read.
 * One reading option treats a slot of -1 as a texture without a header; the plain reading takes it
 * as an ordinary offset.
 */
#include "bsp/BspMipHeader.h"
#include "bsp/BspExceptions.h"
#include "tests/support/ExpectError.h"
#include "tests/support/MapBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

// A lump on its own as the whole image: the count, the offsets, and at each offset a texture
// header named after it ("t300"), 1 x 1 texels.
Bytes lumpWithHeadersAt(int32_t Count, const std::vector<int32_t>& Offsets, size_t Size = 400) {
    // The buffer starts as zeros, so names end at the zero after them and the sub-mip offsets stay
    // 0.
    Bytes Lump(Size, 0);
    PutInt32(Lump, 0, Count);
    for (size_t Index = 0; Index < Offsets.size(); ++Index)
        PutInt32(Lump, 4 + 4 * Index, Offsets[Index]);
    // The set drops duplicates: slots with equal offsets share one header.
    for (int32_t Offset : std::set<int32_t>(Offsets.begin(), Offsets.end())) {
        // The negative test must come first, since the cast would turn a negative offset into a
        // huge number. The 24 bytes cover what is written here: 16 for the name and 4 for each
        // side.
        if (Offset < 0 || static_cast<size_t>(Offset) + 24 > Size)
            continue; // a header that runs off either end keeps its zero bytes
        const std::string Name = "t" + std::to_string(Offset);
        std::copy(Name.begin(), Name.end(), Lump.begin() + Offset);
        PutInt32(Lump, static_cast<size_t>(Offset) + 16, 1);
        PutInt32(Lump, static_cast<size_t>(Offset) + 20, 1);
    }
    return Lump;
}

TBspMemLocation wholeOf(Bytes& Image) { return {Image.data(), static_cast<int32_t>(Image.size())}; }

// Reads the directory at the start of Image, with Image as its bounds.
uint8_t* readDirectory(TBspMipHeader& Header, Bytes& Image) {
    // The order matters: reading without bounds is refused. The header keeps pointers into Image,
    // so the caller's buffer has to stay alive.
    Header.SetImageBounds(wholeOf(Image));
    uint8_t* Cursor = Image.data();
    Header.ReadFromMemory(Cursor);
    return Cursor;
}

std::vector<std::string> namesOf(const TBspMipHeader& Header) {
    std::vector<std::string> Names;
    for (const TBspMipEntry& Entry : Header.Entries)
        Names.push_back(Entry.NameText());
    return Names;
}

// The first largest offset trades places with the last slot. For {300, 100, 200} that gives {200,
// 100, 300}, and the cursor ends behind the header at 300, at 300 + 40 = 340. For {300, 300, 100}
// the first 300 moves, which gives {100, 300, 300}.
TEST(BspMipHeader, MovesTheFirstLargestOffsetToTheEndAndLeavesTheCursorPastItsHeader) {
    const struct {
        const char* Name;
        std::vector<int32_t> Offsets;
        std::vector<std::string> Order;
        ptrdiff_t CursorEnd;
    } Cases[] = {
        {"largest in the middle", {100, 300, 200}, {"t100", "t200", "t300"}, 340},
        {"largest first", {300, 100, 200}, {"t200", "t100", "t300"}, 340},
        {"equal offsets", {50, 50}, {"t50", "t50"}, 90},
        {"largest twice, first one moves", {300, 300, 100}, {"t100", "t300", "t300"}, 340},
        {"last ties with the largest", {200, 100, 200}, {"t200", "t100", "t200"}, 240},
        {"one texture", {100}, {"t100"}, 140},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Bytes Lump = lumpWithHeadersAt(static_cast<int32_t>(Case.Offsets.size()), Case.Offsets);
        // This copy shows that the exchange is not written back to the image.
        const Bytes Before = Lump;
        TBspMipHeader Header;
        const uint8_t* Cursor = readDirectory(Header, Lump);
        EXPECT_EQ(namesOf(Header), Case.Order);
        EXPECT_EQ(Cursor - Lump.data(), Case.CursorEnd);
        EXPECT_EQ(Header.NumTex, static_cast<int32_t>(Case.Offsets.size()));
        EXPECT_EQ(Header.Address, Lump.data());
        EXPECT_EQ(Lump, Before) << "the exchange happens in the directory object only";
    }
}

TEST(BspMipHeader, CountsOutsideOneTo256RaiseTheRunTimeErrorsAndLeaveNoEntries) {
    const struct {
        int32_t Count;
        const char* Message;
    } Cases[] = {{0, "Range check error"},
                 {-1, "Range check error"},
                 {257, "Range check error"},
                 {INT32_MAX, "Range check error"},
                 {INT32_MIN, "Integer overflow"}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Count);
        // The table holds 257 offsets and ends at 4 + 4 * 257 = 1032, so it does not run into the
        // header at 1100.
        Bytes Lump = lumpWithHeadersAt(Case.Count, std::vector<int32_t>(257, 1100), 1200);
        TBspMipHeader Header;
        // The base class is expected because the cases raise different errors; the message tells
        // them apart.
        EXPECT_ERROR(readDirectory(Header, Lump), Exception, Case.Message);
        EXPECT_TRUE(Header.Entries.empty());
        // The count stays as read even when it is refused, so after an error it says nothing about
        // how many entries there are.
        EXPECT_EQ(Header.NumTex, Case.Count);
        EXPECT_EQ(Header.Address, Lump.data());
        if (Case.Count > 256) {
            EXPECT_EQ(Header.Offsets[255], 1100) << "all 256 offsets are stored before the error";
        }
    }
}

TEST(BspMipHeader, Accepts256TexturesAndHandsEachOutByIndex) {
    std::vector<int32_t> Offsets(256);
    // The offsets rise, so the largest is already last and every index keeps its slot. The last
    // header starts at 1100 + 40 * 255 = 11300.
    for (size_t Index = 0; Index < 256; ++Index)
        Offsets[Index] = 1100 + 40 * static_cast<int32_t>(Index);
    // The image ends at 11340, exactly where the last header ends, so this also tests the upper
    // limit of the bounds check.
    Bytes Lump = lumpWithHeadersAt(256, Offsets, 1100 + 40 * 256);
    TBspMipHeader Header;
    readDirectory(Header, Lump);
    ASSERT_EQ(Header.Entries.size(), 256U);
    EXPECT_EQ(Header.GetEntry(0).NameText(), "t1100");
    EXPECT_EQ(Header.GetEntry(255).NameText(), "t11300");
    std::string Text;
    Header.WriteToString(Text);
    // The count is in hexadecimal with at least two digits, so 256 shows as 100.
    EXPECT_EQ(Text, "Mip Header : \t\tNumTex : 100\r\n");
}

TEST(BspMipHeader, GetEntryBeyondTheEntriesRaisesListIndexOutOfBounds) {
    Bytes Lump = lumpWithHeadersAt(3, {100, 200, 300});
    TBspMipHeader Header;
    // Before the first read there are no entries, so even index 0 is refused.
    EXPECT_ERROR(Header.GetEntry(0), EListError, "List index out of bounds");
    readDirectory(Header, Lump);
    EXPECT_EQ(Header.GetEntry(2).NameText(), "t300");
    EXPECT_ERROR(Header.GetEntry(3), EListError, "List index out of bounds");
    EXPECT_ERROR(Header.CheckInsideImage(3), EListError, "List index out of bounds");
}

TEST(BspMipHeader, DumpShowsTheCountInHexadecimal) {
    Bytes Lump = lumpWithHeadersAt(3, {100, 200, 300});
    TBspMipHeader Header;
    std::string Text;
    Header.WriteToString(Text);
    EXPECT_EQ(Text, "Mip Header : \t\tNumTex : 00\r\n");
    readDirectory(Header, Lump);
    Text.clear();
    Header.WriteToString(Text);
    EXPECT_EQ(Text, "Mip Header : \t\tNumTex : 03\r\n");
}

TEST(BspMipHeader, ASecondReadLeavesOnlyTheSecondLumpsEntries) {
    Bytes First = lumpWithHeadersAt(3, {100, 200, 300});
    Bytes Second = lumpWithHeadersAt(1, {60});
    TBspMipHeader Header;
    readDirectory(Header, First);
    // The same object is read into again, so the three entries of the first lump must go before
    // the new one is added.
    readDirectory(Header, Second);
    EXPECT_EQ(namesOf(Header), std::vector<std::string>{"t60"});
    EXPECT_EQ(Header.NumTex, 1);
}

TEST(BspMipHeader, ATextureHeaderOutsideTheImageLeavesNoEntries) {
    // The header at 380 would need bytes up to 420 in an image of 400. Texture 0 is in order, yet
    // no entry for it remains after the error.
    Bytes Lump = lumpWithHeadersAt(2, {100, 380});
    TBspMipHeader Header;
    EXPECT_ERROR(readDirectory(Header, Lump), EBspBoundsException,
                 "Texture 1 lies outside the map file (header: 40 bytes at offset 380, map is 400 bytes)");
    EXPECT_TRUE(Header.Entries.empty());
    EXPECT_EQ(Header.NumTex, 2);
}

TEST(BspMipHeader, RefusesToReadWithoutBoundsOrWithACursorOutsideThem) {
    Bytes Lump = lumpWithHeadersAt(1, {100});
    TBspMipHeader Header;
    uint8_t* Cursor = Lump.data();
    EXPECT_ERROR(Header.ReadFromMemory(Cursor), EBspBoundsException,
                 "The texture directory does not start inside the map file");
    // The bounds now begin 8 bytes behind the cursor, so having bounds is not enough: the cursor
    // must lie within them.
    Header.SetImageBounds({Lump.data() + 8, 100});
    EXPECT_ERROR(Header.ReadFromMemory(Cursor), EBspBoundsException,
                 "The texture directory does not start inside the map file");
}

TEST(BspMipHeader, ATextureInsideTheImagePassesTheCheck) {
    Bytes Lump = lumpWithHeadersAt(2, {100, 200});
    TBspMipHeader Header;
    readDirectory(Header, Lump);
    EXPECT_NO_THROW(Header.CheckInsideImage(0));
    PutInt32(Lump, 100 + 16, 1000); // the entry keeps what it read; the check uses the entry
    EXPECT_NO_THROW(Header.CheckInsideImage(0));
    // Sides of 1000 x 1 give 40 + 1000 + 250 + 62 + 16 = 1368 bytes, far more than the 300 left
    // behind offset 100.
    Header.Entries[0].Width = 1000;
    EXPECT_ERROR(Header.CheckInsideImage(0), EBspBoundsException,
                 "Texture 0 lies outside the map file (whole texture: 1368 bytes at offset 100, map is 400 bytes)");
}

// The ways into maps of any kind take a slot of -1 for a texture left to be found in a WAD: no
// header is read for it and its entry says so. The window's own reading gives -1 no meaning.
TEST(BspMipHeader, AReadThatKnowsSlotsLeftOutReadsNoHeaderForThem) {
    Bytes Lump = lumpWithHeadersAt(4, {100, -1, 200, -1});
    TBspMipHeader Header;
    // The plain reading checks -1 like any other offset and refuses it, as it lies one byte before
    // the image.
    EXPECT_ERROR(readDirectory(Header, Lump), EBspBoundsException,
                 "Texture 1 lies outside the map file (header: 40 bytes at offset -1, map is 400 bytes)");
    uint8_t* Cursor = Lump.data();
    // The object is used again straight after the failed read; the bounds set there still apply.
    Header.Read(Cursor, {.KnowsNotEmbedded = true});
    // The offsets {100, -1, 200, -1} become {100, -1, -1, 200}. The entries left out keep their
    // places with empty names, and texture 3 is the one that was in slot 2.
    EXPECT_EQ(namesOf(Header), (std::vector<std::string>{"t100", "", "", "t200"})) << "the largest offset still last";
    EXPECT_EQ(Cursor - Lump.data(), 240);
    // The indices are typed as bytes to match the parameter. The failure text converts them to
    // int, as a byte would print as a character.
    for (const uint8_t Index : {uint8_t{0}, uint8_t{1}, uint8_t{2}, uint8_t{3}})
        EXPECT_EQ(Header.Embedded(Index), Index == 0 || Index == 3) << int{Index};
    // A texture left out gets its own message, so a caller can tell it from one with a bad offset.
    EXPECT_ERROR(Header.CheckInsideImage(1), EBspBoundsException, "Texture 1 is not embedded in the map file");
    EXPECT_NO_THROW(Header.CheckInsideImage(3));
    EXPECT_ERROR(Header.Embedded(4), EListError, "List index out of bounds");

    // Eight bytes hold just the count and one slot. No header is read, so the cursor stops right
    // behind the table, at 4 + 4 = 8.
    Bytes Alone = lumpWithHeadersAt(1, {-1}, 8);
    Header.SetImageBounds(wholeOf(Alone));
    Cursor = Alone.data();
    Header.Read(Cursor, {.KnowsNotEmbedded = true});
    EXPECT_EQ(Header.NumTex, 1);
    EXPECT_FALSE(Header.Embedded(0));
    EXPECT_EQ(Cursor - Alone.data(), 8);

    // With 40 bytes in front of the directory, an offset of -1 leads to byte 39, which is inside
    // the image. The bounds check can no longer refuse it, so only the reading option decides what
    // -1 means.
    Bytes AfterPadding(40, 0);
    const Bytes Padded = lumpWithHeadersAt(2, {100, -1});
    AfterPadding.insert(AfterPadding.end(), Padded.begin(), Padded.end());
    Header.SetImageBounds(wholeOf(AfterPadding));
    Cursor = AfterPadding.data() + 40;
    // The object was last read with the option set. This plain read must not inherit it, or
    // texture 0 or 1 would count as left out.
    Header.ReadFromMemory(Cursor);
    EXPECT_TRUE(Header.Embedded(0) && Header.Embedded(1)) << "the window's own reading reads -1 as an offset";
}

} // namespace

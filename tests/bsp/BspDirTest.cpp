/*
 * Checks the directory at the start of a BSP file: the fixed table of lumps, reading it from
 * memory, looking up offsets by name and dumping it as text. Most cases build a 116-byte header,
 * let ReadFromMemory run over it through a cursor, and then look at the directory, the cursor or
 * the dump. Several pin down what is left after a refused read, since the directory stays in use
 * then.
 */
#include "bsp/BspDir.h"
#include "bsp/BspExceptions.h"
#include "tests/support/ExpectError.h"
#include "tests/support/MapBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// A valid header in which each lump has its own offset and size, so a mixed-up index shows: lump 0
// gets 1000 and 10, lump 13 gets 2300 and 23.
Bytes headerWithLumps() {
    // 4 bytes of version and 14 lumps of 8 bytes each, an offset and a size.
    Bytes Header(116, 0);
    PutInt32(Header, 0, 23);
    for (int Lump = 0; Lump < 14; ++Lump) {
        PutInt32(Header, LumpOffsetField(Lump), 1000 + 100 * Lump);
        PutInt32(Header, LumpSizeField(Lump), 10 + Lump);
    }
    return Header;
}

TEST(BspDir, HoldsTheFourteenLumpsInTheirFixedOrder) {
    const TBspDir Dir;
    // The position in this table matters as much as the name, because the file stores lumps by
    // index without names. An element size of -1 marks a lump whose dump shows no record count.
    const struct {
        const char* Name;
        int32_t ElementSize;
        uint8_t Kind;
    } Expected[14] = {{"Entities", -1, 4},  {"Planes", 28, 0}, {"MipTexs", -1, 3},     {"Vertices", 12, 0},
                      {"VisiLists", -1, 1}, {"Nodes", 32, 0},  {"Surfaces", 24, 0},    {"LightMaps", -1, 1},
                      {"HullBounds", 8, 0}, {"Leaves", 48, 0}, {"SurfaceList", -1, 0}, {"Edges", 4, 0},
                      {"Edgelists", -1, 0}, {"Hulls", 56, 0}};
    for (size_t Index = 0; Index < 14; ++Index) {
        SCOPED_TRACE(Expected[Index].Name);
        EXPECT_EQ(Dir.Entries[Index].Name, Expected[Index].Name);
        EXPECT_EQ(Dir.Entries[Index].ElementSize, Expected[Index].ElementSize);
        EXPECT_EQ(Dir.Entries[Index].Kind, Expected[Index].Kind);
        EXPECT_EQ(Dir.Entries[Index].Offset, 0);
        EXPECT_EQ(Dir.Entries[Index].Size, 0);
    }
    EXPECT_EQ(Dir.Version, 0);
}

TEST(BspDir, ReadsTheVersionAndEveryLumpAndMovesTheCursorPastTheHeader) {
    Bytes Header = headerWithLumps();
    TBspDir Dir;
    // ReadFromMemory takes the cursor by reference and moves it, so the start has to be taken from
    // Header again for the comparison.
    uint8_t* Cursor = Header.data();
    Dir.ReadFromMemory(Cursor);
    EXPECT_EQ(Cursor, Header.data() + 116);
    EXPECT_EQ(Dir.Version, 23);
    EXPECT_EQ(Dir.Entries[13].Offset, 2300);
    EXPECT_EQ(Dir.Entries[13].Size, 23);
    // Byte 12 is written out instead of asking LumpOffsetField: the version takes 4 bytes and lump
    // 0 takes 8, so lump 1 starts there.
    EXPECT_EQ(Dir.GiveOffset("Planes"), GetInt32(Header, 12));
    EXPECT_EQ(Dir.GiveOffset("MipTexs"), 1200);
}

TEST(BspDir, GiveOffsetMatchesNamesExactly) {
    Bytes Header = headerWithLumps();
    TBspDir Dir;
    // An unread lump and an unknown name both give 0, so a caller cannot tell them apart by the
    // result.
    EXPECT_EQ(Dir.GiveOffset("MipTexs"), 0) << "a fresh directory";
    uint8_t* Cursor = Header.data();
    Dir.ReadFromMemory(Cursor);
    // Only the exact spelling matches: other case, a trailing space, a shortened name and an empty
    // one all find nothing.
    EXPECT_EQ(Dir.GiveOffset("miptexs"), 0);
    EXPECT_EQ(Dir.GiveOffset("MIPTEXS"), 0);
    EXPECT_EQ(Dir.GiveOffset("MipTexs "), 0);
    EXPECT_EQ(Dir.GiveOffset("MipTex"), 0);
    EXPECT_EQ(Dir.GiveOffset(""), 0);
}

TEST(BspDir, AnotherVersionIsRefusedAndTheLastGoodLumpsStay) {
    Bytes Good = headerWithLumps();
    TBspDir Dir;
    uint8_t* Cursor = Good.data();
    Dir.ReadFromMemory(Cursor);

    // Filled with 0x55 so that any lump field taken from this header would differ from the good
    // one.
    Bytes Wrong(116, 0x55);
    PutInt32(Wrong, 0, 29);
    Cursor = Wrong.data();
    EXPECT_ERROR(Dir.ReadFromMemory(Cursor), EBspDirException, "Wrong BSP file version");
    // The cursor moves only on success, while the version is stored before it is checked, so it
    // already shows the refused 29.
    EXPECT_EQ(Cursor, Wrong.data());
    EXPECT_EQ(Dir.Version, 29);
    EXPECT_EQ(Dir.GiveOffset("MipTexs"), 1200);
}

TEST(BspDir, DumpShowsTheVersionAndOneLinePerLump) {
    // The dump is in hexadecimal, so version 23 appears as 17. Planes has 30 bytes, one whole
    // record of 28; Vertices has -25 bytes, which at 12 per record gives -2.
    Bytes Header = headerWithLumps();
    PutInt32(Header, LumpSizeField(1), 30);          // Planes: 28-byte records
    PutInt32(Header, LumpSizeField(2), -1);          // MipTexs: shown as its bit pattern
    PutInt32(Header, LumpOffsetField(3), INT32_MIN); // Vertices
    PutInt32(Header, LumpSizeField(3), -25);         // Vertices: division truncates toward zero
    TBspDir Dir;
    uint8_t* Cursor = Header.data();
    Dir.ReadFromMemory(Cursor);
    // Text already present must survive, as WriteToString appends to it.
    std::string Text = "before\n";
    Dir.WriteToString(Text);
    const std::string Start = "before\n"
                              "Version\t\t17\r\n"
                              "Entities\t\tOffset : 000003E8\t\tSize : 0000000A\r\n"
                              "Planes\t\tOffset : 0000044C\t\tSize : 0000001E\t\tNumber : 1\r\n"
                              "MipTexs\t\tOffset : 000004B0\t\tSize : FFFFFFFF\r\n"
                              "Vertices\t\tOffset : 80000000\t\tSize : FFFFFFE7\t\tNumber : -2\r\n";
    EXPECT_EQ(Text.substr(0, Start.size()), Start);
    // One line end from the text put in before, then one for the version and 14 for the lumps.
    EXPECT_EQ(std::count(Text.begin(), Text.end(), '\n'), 1 + 15);
}

TEST(BspDir, DumpOfAFreshDirectory) {
    const TBspDir Dir;
    std::string Text;
    Dir.WriteToString(Text);
    EXPECT_EQ(Text, "Version\t\t00\r\n"
                    "Entities\t\tOffset : 00000000\t\tSize : 00000000\r\n"
                    "Planes\t\tOffset : 00000000\t\tSize : 00000000\t\tNumber : 0\r\n"
                    "MipTexs\t\tOffset : 00000000\t\tSize : 00000000\r\n"
                    "Vertices\t\tOffset : 00000000\t\tSize : 00000000\t\tNumber : 0\r\n"
                    "VisiLists\t\tOffset : 00000000\t\tSize : 00000000\r\n"
                    "Nodes\t\tOffset : 00000000\t\tSize : 00000000\t\tNumber : 0\r\n"
                    "Surfaces\t\tOffset : 00000000\t\tSize : 00000000\t\tNumber : 0\r\n"
                    "LightMaps\t\tOffset : 00000000\t\tSize : 00000000\r\n"
                    "HullBounds\t\tOffset : 00000000\t\tSize : 00000000\t\tNumber : 0\r\n"
                    "Leaves\t\tOffset : 00000000\t\tSize : 00000000\t\tNumber : 0\r\n"
                    "SurfaceList\t\tOffset : 00000000\t\tSize : 00000000\r\n"
                    "Edges\t\tOffset : 00000000\t\tSize : 00000000\t\tNumber : 0\r\n"
                    "Edgelists\t\tOffset : 00000000\t\tSize : 00000000\r\n"
                    "Hulls\t\tOffset : 00000000\t\tSize : 00000000\t\tNumber : 0\r\n");
}

TEST(BspDir, DumpOfANegativeVersionShowsItsBitPattern) {
    Bytes Header(116, 0);
    PutInt32(Header, 0, -1);
    TBspDir Dir;
    uint8_t* Cursor = Header.data();
    // The read is refused, yet the version it stored is what the dump shows below.
    EXPECT_THROW(Dir.ReadFromMemory(Cursor), EBspDirException);
    std::string Text;
    Dir.WriteToString(Text);
    EXPECT_EQ(Text.substr(0, Text.find('\n') + 1), "Version\t\tFFFFFFFF\r\n");
}

} // namespace

/*
 * Checks how a MIP texture is measured, read and validated. The size rule derives everything from
 * width and height: a 40-byte header, then four sub-mips of W x H, a quarter, a sixteenth and a
 * sixty-fourth of that many bytes. ReadFromMemory only takes the header over, while LoadFromMemory
 * also demands that the size rule match the length given. The entry keeps a pointer to the
 * caller's bytes and does not own them, so the buffers in these tests outlive their entries.
 * Stored sub-mip offsets may differ from the size rule's, which is why a separate test checks them
 * against a block.
 */
#include "bsp/BspMipEntry.h"
#include "bsp/BspExceptions.h"
#include "tests/support/ExpectError.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace {

// Header is taken by non-const reference because the returned entry points into it; a temporary
// would leave the entry dangling. Nothing is validated, so tests can pass altered headers.
TBspMipEntry entryOf(Bytes& Header) {
    TBspMipEntry Entry;
    uint8_t* Cursor = Header.data();
    Entry.ReadFromMemory(Cursor);
    return Entry;
}

// Builds an entry with no memory behind it, enough for calculations that use only the two sides.
TBspMipEntry entryOfSize(int32_t Width, int32_t Height) {
    TBspMipEntry Entry;
    Entry.Width = Width;
    Entry.Height = Height;
    return Entry;
}

TEST(BspMipEntry, SizeRuleCountsTheHeaderAndTheSubMipsWithTheLastPaddedToFourBytes) {
    // For 10 x 10 the parts are 40 + 100 + 25 + 6 + 1, and the last is padded to 4, which gives
    // 175. For 1 x 1 the last three sub-mips round down to nothing, and nothing is not padded, so
    // the size is 41. Two negative sides have a positive product, so -64 x -64 measures the same
    // as 64 x 64.
    const struct {
        int32_t Width, Height, Size;
    } Cases[] = {
        {10, 10, 175}, {8, 8, 128},    {64, 64, 5480},    {0, 64, 40}, {64, 0, 40},      {16, 16, 380},  {16, 32, 720},
        {1, 1, 41},    {48, 80, 5140}, {128, 128, 21800}, {-1, 1, 39}, {-64, -64, 5480}, {-100, 1, -87},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Width) + " x " + std::to_string(Case.Height));
        TBspMemLocation Location;
        entryOfSize(Case.Width, Case.Height).GiveMemLocation(Location);
        EXPECT_EQ(Location.Size, Case.Size);
    }
}

TEST(BspMipEntry, SizeRuleOverflowRaisesIntegerOverflow) {
    TBspMemLocation Location;
    // Here the product alone, 4294967296, exceeds 32 bits.
    EXPECT_ERROR(entryOfSize(65536, 65536).GiveMemLocation(Location), EIntOverflow, "Integer overflow");
    // The product 2147395600 still fits, but adding the quarter-size sub-mip exceeds the limit, so
    // the sum must be checked as well as the multiplication.
    EXPECT_ERROR(entryOfSize(46340, 46340).GiveMemLocation(Location), EIntOverflow, "Integer overflow");
    // The sum can also leave the range downwards: the product is the smallest 32-bit value, and
    // the next sub-mip is negative too.
    EXPECT_ERROR(entryOfSize(INT32_MIN, 1).GiveMemLocation(Location), EIntOverflow, "Integer overflow");
}

// The offsets the size rule gives, beyond 32 bits where the sub-mips before one exceed them.
TEST(BspMipEntry, SizeRuleOffsetsFollowTheHeaderAndTheSubMipsBefore) {
    // For 10 x 10 each offset adds the sub-mip before it: 40, + 100 = 140, + 25 = 165, + 6 = 171.
    // In the last case the third offset, 2684244540, no longer fits in 32 bits, yet no overflow is
    // raised here as it is for the size.
    const struct {
        int32_t Width, Height;
        std::array<int64_t, 4> Offsets;
    } Cases[] = {
        {10, 10, {40, 140, 165, 171}},
        {64, 64, {40, 4136, 5160, 5416}},
        {46340, 46340, {40, 2147395640, 2684244540, 2818456765}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Width) + " x " + std::to_string(Case.Height));
        const TBspMipEntry Entry = entryOfSize(Case.Width, Case.Height);
        // Sub-mips are numbered from 1, the array from 0.
        for (int32_t SubMip = 1; SubMip <= 4; ++SubMip)
            EXPECT_EQ(Entry.SizeRuleOffset(SubMip), Case.Offsets[static_cast<size_t>(SubMip - 1)]) << SubMip;
    }
}

TEST(BspMipEntry, ReadsTheFortyByteHeaderAndAdvancesTheCursor) {
    Bytes Mip = BuildMipTex({"bricks", 64, 32});
    uint8_t* Cursor = Mip.data();
    TBspMipEntry Entry;
    Entry.ReadFromMemory(Cursor);
    // The cursor passes the header only, not the 2720 bytes of texels behind it.
    EXPECT_EQ(Cursor, Mip.data() + 40);
    EXPECT_EQ(Entry.Address, Mip.data());
    EXPECT_EQ(Entry.NameText(), "bricks");
    EXPECT_EQ(Entry.Width, 64);
    EXPECT_EQ(Entry.Height, 32);
    EXPECT_EQ(Entry.SubMipOffset(1), 40);
    EXPECT_EQ(Entry.SubMipOffset(2), 40 + 2048);
    EXPECT_EQ(Entry.SubMipOffset(3), 40 + 2048 + 512);
    EXPECT_EQ(Entry.SubMipOffset(4), 40 + 2048 + 512 + 128);
    EXPECT_EQ(Entry.SubMipAddress(2), Mip.data() + 40 + 2048);
    EXPECT_EQ(Entry.SubMipByteCount(1), 2048);
    EXPECT_EQ(Entry.SubMipByteCount(2), 512);
    EXPECT_EQ(Entry.SubMipByteCount(3), 128);
    EXPECT_EQ(Entry.SubMipByteCount(4), 32);
    EXPECT_EQ(*Entry.SubMipAddress(3), PatternPixel(3, 0));
}

TEST(BspMipEntry, SubMipIndicesOutsideOneToFourGiveSubMipOne) {
    Bytes Mip = BuildMipTex({"wall", 16, 16});
    // Bytes 24 to 27 hold the offset of sub-mip 1. A value other than the usual 40 shows that the
    // stored field is returned, not a calculated default.
    PutInt32(Mip, 24, 1234);
    const TBspMipEntry Entry = entryOf(Mip);
    for (int32_t Index : {0, 5, -1, INT32_MIN, INT32_MAX})
        EXPECT_EQ(Entry.SubMipOffset(Index), 1234) << Index;
}

TEST(BspMipEntry, NameIsTheTextBeforeTheFirstZeroByteOrAllSixteen) {
    // Sixteen characters fill the name field, so there is no ending zero and reading must stop at
    // the field's length.
    Bytes Full = BuildMipTex({"abcdefghijklmnop", 8, 8});
    EXPECT_EQ(entryOf(Full).NameText(), "abcdefghijklmnop");
    Bytes Leftover = BuildMipTex({"wall5", 8, 8});
    Leftover[6] = 'x'; // bytes after the ending zero do not count
    EXPECT_EQ(entryOf(Leftover).NameText(), "wall5");
    Bytes Raw = BuildMipTex({"*lava\xE9", 8, 8});
    EXPECT_EQ(entryOf(Raw).NameText(), "*lava\xE9") << "bytes are taken as they are";
}

TEST(BspMipEntry, DumpShowsNameWidthAndHeight) {
    Bytes Mip = BuildMipTex({"wall", 64, 32});
    std::string Text;
    entryOf(Mip).WriteToString(Text);
    EXPECT_EQ(Text, "Mip Entry : wall\t\t00000040\t\t00000020\r\n");
    // Bytes 16 to 19 hold the width. A negative one is shown as its 32-bit pattern.
    PutInt32(Mip, 16, -1);
    Text.clear();
    entryOf(Mip).WriteToString(Text);
    EXPECT_EQ(Text, "Mip Entry : wall\t\tFFFFFFFF\t\t00000020\r\n");
}

// The one test of whether a texture's texels lie inside what it is read from: the window's texture
// directory, the command line's and the MIP files all ask it.
TEST(BspMipEntry, FirstSubMipOutsideNamesTheFirstSubMipWhoseBytesLeaveTheBlock) {
    // Start is where the texture header lies within a block of Size bytes, and the offsets count
    // from that header. An 8 x 8 texture has sub-mips of 64, 16, 4 and 1 bytes, so the last one,
    // at 124, ends at 125; the padding after it is not required. Outside is the number of the
    // first sub-mip that does not fit, or 0 when all four do.
    const struct {
        const char* Why;
        int32_t Width, Height;
        std::array<int32_t, 4> Offsets;
        int64_t Start, Size;
        int32_t Outside;
    } Cases[] = {
        {"the size rule's layout, up to the block's last byte", 8, 8, {40, 104, 120, 124}, 0, 125, 0},
        {"a block one byte short", 8, 8, {40, 104, 120, 124}, 0, 124, 4},
        {"the header further in", 8, 8, {40, 104, 120, 124}, 100, 225, 0},
        {"the header further in, one byte short", 8, 8, {40, 104, 120, 124}, 100, 224, 4},
        {"sub-mips in another order", 8, 8, {61, 45, 41, 40}, 0, 125, 0},
        {"a negative offset", 8, 8, {40, -8, 120, 124}, 0, 125, 2},
        {"an offset pointing before the block", 8, 8, {40, 104, 120, 124}, -41, 125, 1},
        {"every sub-mip outside names the first", 8, 8, {200, 200, 200, 200}, 0, 125, 1},
        {"a negative side counts no bytes", -8, 8, {40, 40, 40, 40}, 0, 40, 0},
        {"offsets at the 32-bit limit", 8, 8, {INT32_MAX, 104, 120, 124}, INT32_MAX, INT64_MAX / 2, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Why);
        TBspMipEntry Entry = entryOfSize(Case.Width, Case.Height);
        Entry.Offsets = Case.Offsets;
        // Start and offset must be added in 64 bits: in the last case their sum is twice
        // INT32_MAX.
        EXPECT_EQ(Entry.FirstSubMipOutside(Case.Start, Case.Size), Case.Outside);
    }
}

TEST(BspMemLocation, LiesInsideTakesNoNegativeStartOrCountAndNoByteBeyondTheEnd) {
    EXPECT_TRUE(LiesInside(0, 0, 0));
    // An empty range may start exactly at the end, but not one byte beyond it, as the check for 11
    // shows.
    EXPECT_TRUE(LiesInside(10, 0, 10));
    EXPECT_TRUE(LiesInside(4, 6, 10));
    EXPECT_FALSE(LiesInside(5, 6, 10));
    EXPECT_FALSE(LiesInside(11, 0, 10));
    EXPECT_FALSE(LiesInside(-1, 1, 10));
    EXPECT_FALSE(LiesInside(2, -1, 10));
    EXPECT_FALSE(LiesInside(INT32_MAX, INT32_MAX, INT32_MAX)) << "no 32-bit sum overflows";
}

// Every malformed MIP file of the catalogue gets its verdict; valid ones load completely.
TEST(BspMipEntry, ValidatesMipFilesInTheirStatedOrder) {
    for (HostileMip& Case : HostileMips()) {
        SCOPED_TRACE(Case.Name);
        TBspMipEntry Entry;
        // An empty file is passed as a null address with size 0, the form in which it must be
        // refused without being read.
        const TBspMemLocation Location{Case.File.empty() ? nullptr : Case.File.data(),
                                       static_cast<int32_t>(Case.File.size())};
        try {
            Entry.LoadFromMemory(Location);
            // An empty message in the catalogue marks a valid file, so a malformed one that gets
            // this far fails here.
            EXPECT_EQ(Case.Message, "") << "accepted";
            TBspMemLocation Block;
            Entry.GiveMemLocation(Block);
            EXPECT_EQ(Block.Address, Case.File.data());
            // A file is accepted only when the size rule gives exactly its length.
            EXPECT_EQ(Block.Size, Location.Size);
        } catch (const Exception& Error) {
            EXPECT_EQ(Error.Message(), Case.Message);
        }
    }
}

TEST(BspMipEntry, ATooShortFileIsRejectedBeforeAnythingIsRead) {
    Bytes Mip = BuildMipTex({"wall", 16, 16});
    TBspMipEntry Entry;
    // The size given counts, not the larger buffer behind it: 39 bytes are one short of a header,
    // so the entry keeps its initial values.
    EXPECT_ERROR(Entry.LoadFromMemory({Mip.data(), 39}), EBspMipEntryException, "Not a valid MIP file.");
    EXPECT_EQ(Entry.Address, nullptr);
    EXPECT_EQ(Entry.Width, 0);
}

TEST(BspMipEntry, ARejectedFileLeavesTheFieldsAsRead) {
    Bytes Mip = BuildMipTex({"wall", 16, 16});
    // One byte too many fails the length comparison, which needs width and height. The header has
    // therefore been read by then, and its values stay in the entry after the error.
    Mip.push_back(0);
    TBspMipEntry Entry;
    EXPECT_THROW(Entry.LoadFromMemory({Mip.data(), static_cast<int32_t>(Mip.size())}), EBspMipEntryException);
    EXPECT_EQ(Entry.NameText(), "wall");
    EXPECT_EQ(Entry.Width, 16);
}

TEST(BspMipEntry, ATexture64By64SavesAsA5480ByteFile) {
    TestFolder Folder;
    Bytes Mip = BuildMipTex({"wall", 64, 64});
    Mip.resize(Mip.size() + 100, 0xEE); // bytes after the block are not part of it
    // The length written comes from the size rule alone; the entry does not know how large the
    // buffer is.
    entryOf(Mip).SaveToFile(Folder.PathOf("wall.mip"));
    const Bytes Saved = ReadFileBytes(Folder.PathOf("wall.mip"));
    EXPECT_EQ(Saved, Bytes(Mip.begin(), Mip.begin() + 5480));
}

TEST(BspMipEntry, RealMipFilesLoadAndTheirSizeRuleIsTheirLength) {
    // Must come first, since the cases below open files from the shared fixtures.
    SKIP_WITHOUT_SHARED_FIXTURES();
    const struct {
        const char* File;
        const char* Name;
        int32_t Width, Height;
    } Cases[] = {{"5SQTUNNE.mip", "5SQTUNNE", 128, 128}, {"ALIEN_CR.mip", "ALIEN_CR", 64, 64},
                 {"ARMORPLA.mip", "ARMORPLA", 16, 16},   {"BOMBTRUC.mip", "BOMBTRUC", 48, 80},
                 {"BRIDEUND.mip", "BRIDEUND", 64, 32},   {"CROMBRIC.mip", "CROMBRIC", 16, 48}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.File);
        TBspMipEntry Entry;
        const TMemoryBlock Block = Entry.LoadFromFile(FixturePath(std::string("textures/") + Case.File));
        EXPECT_EQ(Entry.NameText(), Case.Name);
        EXPECT_EQ(Entry.Width, Case.Width);
        EXPECT_EQ(Entry.Height, Case.Height);
        EXPECT_EQ(Block.Size(),
                  static_cast<int32_t>(ReadFileBytes(FixturePath(std::string("textures/") + Case.File)).size()));
    }
}

} // namespace

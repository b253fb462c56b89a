#include "tools/DemoMap.h"
#include "bsp/BspFile.h"
#include "bsp/BspMipHeader.h"
#include "bsp/MapOpening.h"
#include "imaging/GamePalette.h"
#include "imaging/ImportRules.h"
#include "imaging/Palette.h"
#include "imaging/SubMipRemaking.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string SamplePath = std::string(GRALITH_SOURCE_DIR) + "/samples/demo.bsp";

struct ExpectedTexture {
    const char* Name;
    int32_t Width, Height;
    bool Glows;
};

// In directory order, since the tests match entry and expectation by index.
const ExpectedTexture ExpectedTextures[] = {
    {"demo_tile", 16, 16, false}, {"demo_light", 32, 64, true},    {"demo_brick", 64, 64, false},
    {"*demo_lava", 64, 64, true}, {"demo_metal", 128, 128, false}, {"demo_wood", 256, 128, false},
};

TEST(DemoMapGenerator, MakesTheCommittedSampleByteForByte) {
    const Bytes Committed = ReadFileBytes(SamplePath);
    const std::vector<uint8_t> Generated = BuildDemoMap();
    // The sizes are compared apart so that a difference in length shows as two numbers; the bytes
    // go through EXPECT_TRUE, which prints none of them.
    EXPECT_EQ(Committed.size(), Generated.size());
    EXPECT_TRUE(Committed == Generated) << "rebuild it: build/tools/make_demo_map samples/demo.bsp";
}

// One level of a texture as the model offers it: sub-mip k is (Width >> (k - 1)) wide.
struct TLevelView {
    const uint8_t* Texels;
    int32_t Width, Height;

    // Texels lie row by row without padding. Nothing checks the range, so X and Y must be inside
    // the level.
    uint8_t At(int32_t X, int32_t Y) const { return Texels[Y * Width + X]; }
};

// The view copies no texels; it points at the entry's own and must not outlive the open map.
TLevelView levelOf(const TBspMipEntry& Entry, int32_t SubMip) {
    return {Entry.SubMipAddress(SubMip), Entry.SubMipWidth(SubMip), Entry.SubMipHeight(SubMip)};
}

bool usesFullBright(const TLevelView& Level) {
    return std::any_of(Level.Texels, Level.Texels + Level.Width * Level.Height,
                       [](uint8_t Index) { return Index >= FirstFullBright; });
}

// The sample map opened from its committed file, as the window opens a map.
class DemoMapSample : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the bodies may index Directory by
    // the length of ExpectedTextures.
    void SetUp() override {
        ASSERT_TRUE(OpenMap(File, SamplePath, Directory));
        ASSERT_EQ(Directory.Entries.size(), std::size(ExpectedTextures));
    }

    TBspFile File;
    TBspMipHeader Directory;
};

TEST_F(DemoMapSample, HoldsTheListedTexturesEachInsideTheFile) {
    TBspMemLocation Image;
    File.GiveMemLocation(Image);
    for (size_t Index = 0; Index < std::size(ExpectedTextures); ++Index) {
        const ExpectedTexture& Expected = ExpectedTextures[Index];
        SCOPED_TRACE(Expected.Name);
        EXPECT_NO_THROW(Directory.CheckInsideImage(static_cast<uint8_t>(Index)));
        const TBspMipEntry& Entry = Directory.GetEntry(static_cast<uint8_t>(Index));
        EXPECT_EQ(Entry.NameText(), Expected.Name);
        EXPECT_EQ(Entry.Width, Expected.Width);
        EXPECT_EQ(Entry.Height, Expected.Height);
        // Measured from the start of the image, because the file's layout is what counts and not
        // where the image happens to lie in memory.
        EXPECT_EQ((Entry.Address - Image.Address) % 4, 0) << "a miptex starts on a multiple of 4";
    }
}

// An offset of 0 reads as "no such lump", so even an empty lump must point into the file.
TEST_F(DemoMapSample, EveryLumpLiesInsideTheFileAfterTheHeader) {
    TBspMemLocation Image;
    File.GiveMemLocation(Image);
    for (const TBspDirEntry& Lump : File.Header.Entries) {
        SCOPED_TRACE(Lump.Name);
        EXPECT_GE(Lump.Offset, TBspDir::HeaderSize);
        EXPECT_GE(Lump.Size, 0);
        // The end may equal the image's size: a lump can finish on the file's last byte.
        EXPECT_LE(Lump.Offset + Lump.Size, Image.Size);
        EXPECT_NE(File.GiveMemAdress(Lump.Name), nullptr);
    }
}

// Full-bright entries glow in the dark: a lit texture must not pick one up at any distance.
TEST_F(DemoMapSample, OnlyTheGlowingTexturesUseFullBrightEntriesAtAnyLevel) {
    // All four levels are looked at, since a reduction could bring in a full-bright entry that
    // sub-mip 1 does not have. A glowing texture must in turn still have one at its smallest
    // level.
    for (size_t Index = 0; Index < std::size(ExpectedTextures); ++Index) {
        SCOPED_TRACE(ExpectedTextures[Index].Name);
        for (int32_t SubMip = 1; SubMip <= 4; ++SubMip)
            EXPECT_EQ(usesFullBright(levelOf(Directory.GetEntry(static_cast<uint8_t>(Index)), SubMip)),
                      ExpectedTextures[Index].Glows)
                << "sub-mip " << SubMip;
    }
}

// Liquids are drawn unlit by the game, so the lava is made of full-bright entries only.
TEST_F(DemoMapSample, TheLavaIsFullBrightThroughout) {
    const auto Lava = std::find_if(Directory.Entries.begin(), Directory.Entries.end(),
                                   [](const TBspMipEntry& Entry) { return Entry.NameText() == "*demo_lava"; });
    // Must stop the test here, as the next line dereferences the iterator.
    ASSERT_NE(Lava, Directory.Entries.end());
    const TLevelView Full = levelOf(*Lava, 1);
    EXPECT_TRUE(std::all_of(Full.Texels, Full.Texels + Full.Width * Full.Height,
                            [](uint8_t Index) { return Index >= FirstFullBright; }));
}

// Sub-mips 2 to 4 are what the window's Sample makes of sub-mip 1, with the full-bright option on
// for the textures that glow and off for the others: Sample gives back every byte of the map.
TEST_F(DemoMapSample, SampleChangesNoByteOfAnyTexture) {
    TNoProgress Quietly;
    for (size_t Index = 0; Index < std::size(ExpectedTextures); ++Index) {
        const ExpectedTexture& Expected = ExpectedTextures[Index];
        SCOPED_TRACE(Expected.Name);
        const TBspMipEntry& Entry = Directory.GetEntry(static_cast<uint8_t>(Index));
        TBspMemLocation Block;
        Entry.GiveMemLocation(Block);
        const Bytes Committed(Block.Address, Block.Address + Block.Size);
        const TImportRules Rules =
            ImportRulesFor(Expected.Name, Expected.Glows ? TPaletteEntries::All : TPaletteEntries::LitOnly);
        RemakeSubMips(Entry, SmallerSubMips(), TheGamePalette(), Rules, Quietly);
        EXPECT_TRUE(Bytes(Block.Address, Block.Address + Block.Size) == Committed);
    }
}

} // namespace

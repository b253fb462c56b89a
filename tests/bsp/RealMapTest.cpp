/*
 * Opens real maps from the shared fixtures and compares their texture directories with a table of
 * known values, then saves them and compares the bytes. One map has a texture that is not
 * embedded, and one file has a version that is refused; both get their own tests. Without the
 * fixtures the tests are skipped.
 */
#include "bsp/BspExceptions.h"
#include "bsp/BspFile.h"
#include "bsp/MapOpening.h"
#include "tests/support/ExpectError.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

struct RealMap {
    const char* File;
    size_t Textures;
    // First and last refer to the entries after the exchange, so LastName belongs to the largest
    // offset.
    const char* FirstName;
    int32_t FirstWidth, FirstHeight;
    const char* LastName;
};

// The texture counts run from 1 to 256, both ends of what the directory accepts.
const RealMap RealMaps[] = {
    {"b_nail0.bsp", 1, "bullets", 16, 32, "bullets"},       {"q1_cube.bsp", 2, "skip", 64, 64, "orangestuff8"},
    {"am1.bsp", 23, "conc_a5", 128, 128, "conc_a5b"},       {"start.bsp", 24, "clip", 64, 64, "swire4"},
    {"bunkers.bsp", 66, "brownstone", 64, 64, "+0switch"},  {"void3.bsp", 91, "tsl_side4", 64, 16, "+0ulrichbut"},
    {"golgotha.bsp", 142, "2SPHINXN", 128, 64, "WINDODAR"}, {"full256.bsp", 256, "2SPHINXN", 128, 64, "tsl_bottom3"},
};

TEST(RealMap, EveryFixtureMapOpensWithItsTexturesAndSavesByteForByte) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    for (const RealMap& Map : RealMaps) {
        SCOPED_TRACE(Map.File);
        const std::string Path = FixturePath(std::string("maps/") + Map.File);
        TBspFile File;
        TBspMipHeader Directory;
        ASSERT_TRUE(OpenMap(File, Path, Directory));
        ASSERT_EQ(Directory.Entries.size(), Map.Textures);
        EXPECT_EQ(Directory.NumTex, static_cast<int32_t>(Map.Textures));
        EXPECT_EQ(Directory.GetEntry(0).NameText(), Map.FirstName);
        EXPECT_EQ(Directory.GetEntry(0).Width, Map.FirstWidth);
        EXPECT_EQ(Directory.GetEntry(0).Height, Map.FirstHeight);
        EXPECT_EQ(Directory.Entries.back().NameText(), Map.LastName);

        TestFolder Folder;
        // Saving after the directory was read shows that the exchange of offsets did not reach the
        // image.
        File.SaveToFile(Folder.PathOf("saved.bsp"));
        EXPECT_EQ(ReadFileBytes(Folder.PathOf("saved.bsp")), ReadFileBytes(Path));
    }
}

TEST(RealMap, EveryTextureOfTheFixtureMapsLiesInsideExceptAm1sUnembeddedOne) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    for (const RealMap& Map : RealMaps) {
        SCOPED_TRACE(Map.File);
        TBspFile File;
        TBspMipHeader Directory;
        ASSERT_TRUE(OpenMap(File, FixturePath(std::string("maps/") + Map.File), Directory));
        for (size_t Index = 0; Index < Directory.Entries.size(); ++Index) {
            const auto Texture = static_cast<uint8_t>(Index);
            // Index 21 is where the exchange puts the offset -1; the next test covers its refusal.
            if (std::string(Map.File) == "am1.bsp" && Index == 21)
                continue;
            EXPECT_NO_THROW(Directory.CheckInsideImage(Texture)) << "texture " << Index;
        }
    }
}

// am1's directory ends with an offset of -1 while its largest offset sits at index 21: the
// exchange brings the real texture to the end and reads the -1 entry one byte before the lump.
TEST(RealMap, Am1ReordersItsDirectoryAndReadsTheEntryAtMinusOne) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    TBspFile File;
    TBspMipHeader Directory;
    ASSERT_TRUE(OpenMap(File, FixturePath("maps/am1.bsp"), Directory));
    // The values are those after the exchange: the last slot, 22, gave its -1 to slot 21 and took
    // the largest offset.
    EXPECT_EQ(Directory.Offsets[21], -1);
    EXPECT_EQ(Directory.Offsets[22], 197116);
    EXPECT_EQ(Directory.GetEntry(21).Address, File.GiveMemAdress("MipTexs") - 1);
    EXPECT_EQ(Directory.GetEntry(1).NameText(), "*lava_a1");
    // An entry one byte before the lump takes its width from lump bytes 15 to 18 and its height
    // from 19 to 22. Those belong to the directory's own offsets, hence the huge sides. The header
    // still lies inside the map, so reading succeeds and the check of the whole texture refuses
    // it.
    EXPECT_ERROR(Directory.CheckInsideImage(21), EBspBoundsException,
                 "Texture 21 lies outside the map file (its size, 8411136 x 9814016 texels, does not fit in 32 bits)");
}

TEST(RealMap, TheVersion29OriginalIsRefused) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    TBspFile File;
    EXPECT_ERROR((void)File.LoadFromFile(FixturePath("v29/start.bsp")), EBspDirException, "Wrong BSP file version");
    // After the refusal no lump can be reached through the file object.
    EXPECT_EQ(File.GiveMemAdress("MipTexs"), nullptr);
}

} // namespace

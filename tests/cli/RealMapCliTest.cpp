/*
 * Runs the commands on real maps and a real WAD from the shared fixtures, and skips each test
 * where these are not there. Check must find no errors, and list must give a line for each slot.
 * The other tests are round trips: textures go out through extract and come back through replace,
 * and the resulting map must equal the original in every byte. The last test goes the other way
 * and replaces made-up texels with those of the WAD.
 */
#include "bsp/MapTextures.h"
#include "tests/cli/CliRun.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TestFolder.h"
#include "wad/MipTexBytes.h"
#include "wad/Wad2File.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each map with its number of slots, counting those that hold no texture, as list gives these a
// line too.
const std::vector<std::pair<const char*, size_t>> RealMaps = {
    {"maps/b_nail0.bsp", 1},    {"maps/q1_cube.bsp", 2},   {"maps/am1.bsp", 23},
    {"maps/start.bsp", 24},     {"maps/bunkers.bsp", 66},  {"maps/void3.bsp", 91},
    {"maps/golgotha.bsp", 142}, {"maps/full256.bsp", 256}, {"v29/start.bsp", 24},
};

// Moves on by one character after each match, so overlapping matches count as well. Counting
// newlines gives the number of lines.
size_t countOf(const std::string& Text, const std::string& Part) {
    size_t Count = 0;
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
        ++Count;
    return Count;
}

TEST(RealMapCli, NoRealMapHasBrokenTextureData) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    for (const auto& [Map, Slots] : RealMaps) {
        SCOPED_TRACE(Map);
        // Warnings are left out, since real maps may have them; an error would make the exit code
        // DoneWithProblems.
        const CliRun Checked = RunCheck({{FixturePath(Map)}, false, true, 4});
        EXPECT_EQ(Checked.Code, TExitCode::Done) << Checked.Out;
        const CliRun Listed = RunList({FixturePath(Map), false, 4});
        // One line more than the slots, for the heading.
        EXPECT_EQ(countOf(Listed.Out, "\n"), Slots + 1);
    }
    // The last of this map's 23 slots has offset -1, and its liquid has full-bright texels, so two
    // rows pin both the empty and the filled form of the columns.
    const CliRun Am1 = RunList({FixturePath("maps/am1.bsp"), false, 4});
    EXPECT_NE(Am1.Out.find("   22  -                    -      -        -1  not embedded"), std::string::npos);
    EXPECT_NE(Am1.Out.find("*lava_a1            64     64     21896  liquid        game palette       2236"),
              std::string::npos);
}

// Extracted and replaced from the folder as extract wrote it, with and without sub-mip pictures
// and full-bright colours, every real map stays byte for byte what it was, and nothing counts as
// replaced.
TEST(RealMapCli, EveryRealMapGoesOutAndComesBackByteForByte) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    for (const auto& [Map, Slots] : RealMaps) {
        for (const bool AllMips : {false, true}) {
            SCOPED_TRACE(std::string(Map) + (AllMips ? " --all-mips" : ""));
            // A new folder for each round keeps the sub-mip pictures of one round from being
            // picked up by another.
            const TestFolder Folder;
            const CliRun Extracted =
                RunExtract({FixturePath(Map), Folder.PathOf("out"), TExtractCommand::TFormat::Png, AllMips, "", 4});
            EXPECT_EQ(Extracted.Code, TExitCode::Done) << Extracted.Err;
            // Both rounds read the same extracted folder and write over the same back.bsp; the
            // fixture itself is never the output.
            for (const bool NoFullBright : {false, true}) {
                const CliRun Replaced = RunReplace(
                    {FixturePath(Map), Folder.PathOf("out"), Folder.PathOf("back.bsp"), false, NoFullBright, 4});
                EXPECT_EQ(Replaced.Code, TExitCode::Done) << Replaced.Err;
                // Equal bytes alone would not show that replace knew there was nothing to do: it
                // could have written the same texels again and reported them.
                EXPECT_EQ(countOf(Replaced.Out, "replaced "), 0u) << NoFullBright;
                EXPECT_EQ(ReadFileBytes(Folder.PathOf("back.bsp")), ReadFileBytes(FixturePath(Map))) << NoFullBright;
            }
        }
    }
}

// The version-29 original and its version-23 copy hold one texture lump: the textures of one go
// into the other and change nothing.
TEST(RealMapCli, TheTexturesOfTheVersion29MapFitItsVersion23Copy) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    const TestFolder Folder;
    // Here extract writes a WAD and no folder of pictures. Without that WAD the rest means
    // nothing, so a failure stops the test.
    ASSERT_EQ(RunExtract({FixturePath("v29/start.bsp"), "", TExtractCommand::TFormat::Png, false,
                          Folder.PathOf("start.wad"), 4})
                  .Code,
              TExitCode::Done);
    const CliRun Replaced = RunReplace(
        {FixturePath("maps/start.bsp"), Folder.PathOf("start.wad"), Folder.PathOf("back.bsp"), false, false, 4});
    EXPECT_EQ(Replaced.Code, TExitCode::Done);
    EXPECT_EQ(countOf(Replaced.Out, "replaced "), 0u);
    // The summary goes to the error output while lines on single slots go to the normal output, so
    // the two are searched separately. All 24 slots must be accounted for as kept.
    EXPECT_NE(Replaced.Err.find("24 slots: 0 replaced, 0 skipped, 24 kept as they were"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("back.bsp")), ReadFileBytes(FixturePath("maps/start.bsp")));
}

// Textures named as lumps of the real WAD take exactly the lumps' texels.
TEST(RealMapCli, TexturesComeFromTheRealWad) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    Bytes WadBytes = ReadFileBytes(FixturePath("wads/lq_dev_legacy.wad"));
    // Wad is given a pointer into WadBytes, and Lumps below points into Wad, so both have to stay
    // alive and unchanged until the last comparison.
    const TWad2File Wad({WadBytes.data(), static_cast<int32_t>(WadBytes.size())});
    std::vector<TestTexture> Textures;
    std::vector<const TWad2File::TLump*> Lumps;
    // Takes every 40th lump, which spreads the sample over the WAD: slot 0 is lump 0, slot 1 is
    // lump 40, slot 2 is lump 80.
    for (size_t Index = 0; Index < Wad.Lumps().size(); Index += 40) {
        const TWad2File::TLump& Lump = Wad.Lumps()[Index];
        // Name and size come from the lump so that replace can match them; the texels are the map
        // builder's own and differ from the lump's until they are replaced.
        Textures.push_back({Lump.Name, Lump.MipTex.Width, Lump.MipTex.Height});
        Lumps.push_back(&Lump);
    }
    const TestFolder Folder;
    const std::string Path = Folder.Write("map.bsp", BuildMapOf(MapKind::Version29, Textures).Image);
    // With no output path the map is changed in place, which is why Path is read again below.
    const CliRun Replaced = RunReplace({Path, FixturePath("wads/lq_dev_legacy.wad"), "", false, false, 4});
    ASSERT_EQ(Replaced.Code, TExitCode::Done) << Replaced.Out;
    Bytes Image = ReadFileBytes(Path);
    const TMapTextures Map({Image.data(), static_cast<int32_t>(Image.size())});
    for (size_t Index = 0; Index < Lumps.size(); ++Index) {
        SCOPED_TRACE(Lumps[Index]->Name);
        // Slots keep the order in which the textures were given, so one index serves both the slot
        // and its lump.
        const Bytes Texture = MipTexBytes(Map.Lump().Slots()[Index].Entry);
        const Bytes Lump = MipTexBytes(Lumps[Index]->MipTex);
        // Skips the 40 header bytes and compares the texels of all sub-mips. The lump is read for
        // as many bytes as the texture has, which the equal width and height make valid.
        EXPECT_TRUE(std::equal(Texture.begin() + 40, Texture.end(), Lump.begin() + 40));
    }
}

} // namespace

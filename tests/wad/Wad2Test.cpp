/*
 * Follows textures out of an in-memory map through MipTexBytes into TWad2Writer, checks the
 * resulting bytes by hand, then reads them back with TWad2File. Expected offsets and sizes are
 * spelled out as numbers, so a mistake shared by writer and reader would still show. A catalogue
 * of damaged WADs runs through one parameterised test, which expects either a refusal of the whole
 * file or a reason per lump. The last test needs the shared fixtures and is skipped without them.
 */
#include "bsp/BspExceptions.h"
#include "bsp/MapTextures.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TextureReading.h"
#include "wad/MipTexBytes.h"
#include "wad/Wad2File.h"
#include "wad/Wad2Writer.h"

#include <gtest/gtest.h>

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it stays
// outside the unnamed namespace.
void PrintTo(const HostileWad& Case, std::ostream* Out) { *Out << Case.Name; }

namespace {

// The location points into File's own buffer: File must outlive it and must not be resized while
// it is in use.
TBspMemLocation whole(Bytes& File) { return {File.data(), static_cast<int32_t>(File.size())}; }

// What a WAD2 reader of another program needs: the header, each lump at its offset with its size,
// type 0x44, no compression, the miptex's name in the directory.
TEST(Wad2Writer, WritesTheLayoutLevelEditorsRead) {
    BuiltMap Map = BuildMapOf(MapKind::Version29, {{"*water", 16, 16}, {"{fence", 56, 56}});
    const TMapTextures Textures(whole(Map.Image));
    TWad2Writer Writer;
    for (const TTextureSlot& Slot : Textures.Lump().Slots())
        Writer.Add(MipTexBytes(Slot.Entry));
    Bytes Wad = Writer.Bytes();

    ASSERT_EQ(std::string(Wad.begin(), Wad.begin() + 4), "WAD2");
    EXPECT_EQ(GetInt32(Wad, 4), 2);
    const auto Directory = static_cast<size_t>(GetInt32(Wad, 8));
    // Two entries of 32 bytes each: the directory is the last thing in the file.
    ASSERT_EQ(Directory + 64, Wad.size());
    for (size_t Index = 0; Index < 2; ++Index) {
        SCOPED_TRACE(Index);
        const size_t Entry = Directory + 32 * Index;
        const Bytes Expected = MipTexBytes(Textures.Lump().Slots()[Index].Entry);
        const auto Offset = static_cast<size_t>(GetInt32(Wad, Entry));
        EXPECT_EQ(Offset % 4, 0u);
        // The size on disk and the size in memory agree because nothing is compressed.
        EXPECT_EQ(GetInt32(Wad, Entry + 4), static_cast<int32_t>(Expected.size()));
        EXPECT_EQ(GetInt32(Wad, Entry + 8), static_cast<int32_t>(Expected.size()));
        EXPECT_EQ(Wad[Entry + 12], 0x44);
        EXPECT_EQ(Wad[Entry + 13], 0);
        EXPECT_EQ(Bytes(Wad.begin() + static_cast<long>(Entry) + 16, Wad.begin() + static_cast<long>(Entry) + 32),
                  Bytes(Expected.begin(), Expected.begin() + 16));
        EXPECT_EQ(
            Bytes(Wad.begin() + static_cast<long>(Offset), Wad.begin() + static_cast<long>(Offset + Expected.size())),
            Expected);
    }
    const TWad2File Read(whole(Wad));
    // Stops the test here on a wrong count, since the next lines index lump 1.
    ASSERT_EQ(Read.Lumps().size(), 2u);
    EXPECT_EQ(Read.Lumps()[1].Name, "{fence");
    EXPECT_EQ(Read.Lumps()[1].SkipReason, "");
    EXPECT_EQ(Read.Lumps()[1].MipTex.Width, 56);
}

// A texture whose sub-mips lie elsewhere than the size rule says comes out in the rule's layout,
// with the texels its own offsets point to.
TEST(MipTexBytes, LaysOutTheSubMipsByTheSizeRule) {
    BuiltMap Map = BuildMapOf(MapKind::Bsp2, {{"wall", 16, 16}});
    const size_t Header = Map.TextureHeaderAt(0);
    PutInt32(Map.Image, Header + 24, 40 + 4); // sub-mip 1 starts 4 texels on
    const TMapTextures Textures(whole(Map.Image));
    const Bytes MipTex = MipTexBytes(Textures.Lump().Slots()[0].Entry);
    // 40 header bytes and 256 + 64 + 16 + 4 texels make 380, which puts sub-mip 2 at 40 + 256 =
    // 296.
    ASSERT_EQ(MipTex.size(), 380u);
    EXPECT_EQ(GetInt32(MipTex, 24), 40);
    EXPECT_EQ(GetInt32(MipTex, 28), 296);
    // The source offset was moved to 44, so the first texel copied is number 4 of the pattern, not
    // number 0.
    EXPECT_EQ(MipTex[40], PatternPixel(1, 4));
    EXPECT_EQ(MipTex[296], PatternPixel(2, 0));
}

class HostileWadTest : public testing::TestWithParam<HostileWad> {};

TEST_P(HostileWadTest, IsRefusedOrSkipsWhatIsNoMipTex) {
    // A copy, because whole() needs bytes it may point to as non-const.
    HostileWad Case = GetParam();
    if (!Case.Refusal.empty()) {
        try {
            TWad2File Wad(whole(Case.File));
            FAIL() << "it was read";
        } catch (const EBspException& Error) {
            EXPECT_EQ(Error.Message(), Case.Refusal);
        }
        return;
    }
    const TWad2File Wad(whole(Case.File));
    std::vector<std::string> Reasons;
    // Skipped lumps stay in the list, so reasons are compared in directory order, with an empty
    // one for each lump taken.
    for (const TWad2File::TLump& Lump : Wad.Lumps()) {
        Reasons.push_back(Lump.SkipReason);
        if (Lump.SkipReason.empty())
            ReadEverySubMipByte(Lump.MipTex);
    }
    EXPECT_EQ(Reasons, Case.SkipReasons);
}

std::string caseName(const testing::TestParamInfo<HostileWad>& Info) {
    std::string Name = Info.param.Name;
    // GoogleTest allows only letters, digits and underscores here, so "sub-mip 4" becomes
    // "sub_mip_4"; names must still differ after that.
    std::replace_if(
        Name.begin(), Name.end(), [](char Letter) { return !std::isalnum(static_cast<unsigned char>(Letter)); }, '_');
    return Name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, HostileWadTest, testing::ValuesIn(HostileWads()), caseName);

TEST(RealWad, EveryLumpOfTheFixtureWadIsAMipTex) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    Bytes File = ReadFileBytes(FixturePath("wads/lq_dev_legacy.wad"));
    const TWad2File Wad(whole(File));
    ASSERT_EQ(Wad.Lumps().size(), 396u);
    size_t Small = 0;
    for (const TWad2File::TLump& Lump : Wad.Lumps()) {
        EXPECT_EQ(Lump.SkipReason, "") << Lump.Name;
        Small += Lump.MipTex.Width == 16 && Lump.MipTex.Height == 16 ? 1 : 0;
    }
    EXPECT_EQ(Small, 301u);
}

} // namespace

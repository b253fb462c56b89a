#include "core/Exception.h"
#include "imaging/GameColorMap.h"
#include "imaging/GamePaletteFiles.h"
#include "imaging/NearestColorTable.h"
#include "imaging/NewPalette.h"
#include "imaging/Palette.h"
#include "imaging/PalettePicture.h"
#include "imaging/PictureFile.h"
#include "imaging/SubMipConversion.h"
#include "imaging/TexturePalettes.h"
#include "tests/support/PaletteFiles.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <set>

void PrintTo(const HostilePalette& Case, std::ostream* Out) { *Out << Case.Name; }

namespace {

std::span<const uint8_t> span(const Bytes& File) { return {File.data(), File.size()}; }

class PaletteFileTest : public testing::TestWithParam<HostilePalette> {};

// Each format is told by its bytes and gives the colours, or says what is wrong in it.
TEST_P(PaletteFileTest, ReadsItsColoursOrSaysWhatIsWrong) {
    const HostilePalette& Case = GetParam();
    const std::optional<TPaletteFile::TKind> Kind = TPaletteFile::KindOf(span(Case.File));
    ASSERT_TRUE(Kind.has_value());
    if (!Case.Refusal.empty()) {
        try {
            TPaletteFile::Read(span(Case.File), *Kind);
            FAIL() << "it was read";
        } catch (const Exception& Error) {
            EXPECT_EQ(Error.Message(), Case.Refusal);
        }
        return;
    }
    const TPaletteFile::TColors Colors = TPaletteFile::Read(span(Case.File), *Kind);
    EXPECT_EQ(Bytes(Colors.begin(), Colors.end()), OwnPaletteFor("palette"));
}

std::string caseName(const testing::TestParamInfo<HostilePalette>& Info) {
    std::string Name = Info.param.Name;
    std::replace(Name.begin(), Name.end(), '-', '_');
    return Name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PaletteFileTest, testing::ValuesIn(HostilePalettes()), caseName);

TEST(PaletteFile, AFileOfNoPaletteKindIsNone) {
    for (const Bytes& File : {Bytes(), Bytes(767, 1), Bytes(1000, 2), Bytes{'G', 'I', 'M', 'P'}})
        EXPECT_FALSE(TPaletteFile::KindOf(span(File)).has_value()) << File.size();
}

// A game's palette from the user's files: a palette file names it and has no full-brights but
// the last N; a colour map gives its light rows and the entries they leave as they are.
TEST(GamePaletteFiles, TakeTheColoursTheLightRowsAndTheFullBrights) {
    const TestFolder Folder;
    const Bytes Colors = OwnPaletteFor("hexen");
    const std::string Palette = Folder.Write("hexen.pal", JascPalette(Colors));
    const TTexturePalette Plain = LoadGamePalette({Palette, {}, {}});
    EXPECT_EQ(Plain.Name, "hexen.pal");
    EXPECT_EQ(Bytes(Plain.Rgb.begin(), Plain.Rgb.end()), Colors);
    EXPECT_FALSE(Plain.AnyFullBright());
    EXPECT_EQ(LoadGamePalette({Palette, {}, 1}).FullBright, LastEntries(1));
    EXPECT_EQ(LoadGamePalette({{}, {}, {}}).FullBright, LastEntries(32)) << "the game's own: 224 to 255";

    // Hexen II's rule: 255 alone is left as it is by every light row (black aside).
    TTexturePalette::TColorMap Rows{};
    for (auto& Row : Rows)
        for (size_t Index = 0; Index < Row.size(); ++Index)
            Row[Index] = Index == 255 ? 255 : static_cast<uint8_t>(Index / 2);
    Rows[0][0] = 1; // no other entry stays itself in every row
    Bytes Map;
    for (const auto& Row : Rows)
        Map.insert(Map.end(), Row.begin(), Row.end());
    Map.push_back(1); // the source port's count of full-brights
    const TTexturePalette Mapped = LoadGamePalette({Palette, Folder.Write("colormap.lmp", Map), 40});
    EXPECT_EQ(Mapped.FullBright, LastEntries(1));
    ASSERT_NE(Mapped.LightMap, nullptr);
    EXPECT_EQ(*LightRowsOf(Mapped), Rows);

    Map.resize(16000);
    try {
        LoadGamePalette({Palette, Folder.Write("short.lmp", Map), {}});
        FAIL();
    } catch (const Exception& Error) {
        EXPECT_EQ(Error.Message(), Folder.PathOf("short.lmp") +
                                       ": Not a colour map: it is 16000 bytes, a colour map 16384 (64 light rows of "
                                       "256 indices) or 16385");
    }
}

// A picture is a palette only where the picture code reads it; one of another colour count is none.
TEST(GamePaletteFiles, APictureOf256ColoursIsAPalette) {
    const TestFolder Folder;
    QImage Picture(16, 16, QImage::Format_Indexed8);
    QVector<QRgb> Table;
    for (int Index = 0; Index < 256; ++Index)
        Table.append(qRgb(Index, 255 - Index, Index / 2));
    Picture.setColorTable(Table);
    Picture.fill(3);
    const std::string Path = Folder.PathOf("palette.png");
    TPictureFile::Save(Path, Picture, TPictureFormat::Png);
    EXPECT_TRUE(NeedsPictureReader({Path, {}, {}}));
    try {
        LoadGamePalette({Path, {}, {}});
        FAIL();
    } catch (const Exception& Error) {
        EXPECT_EQ(Error.Message(), Path + ": Not a palette file (768 bytes of colours, JASC-PAL, GIMP or RIFF PAL)");
    }
    const TTexturePalette Read = LoadGamePalette({Path, {}, {}}, ReadPalettePicture);
    EXPECT_EQ(ColorOf(Read, 10).Green, 245);
    Picture.setColorTable(Table.mid(0, 16));
    TPictureFile::Save(Path, Picture, TPictureFormat::Png);
    try {
        LoadGamePalette({Path, {}, {}}, ReadPalettePicture);
        FAIL();
    } catch (const Exception& Error) {
        EXPECT_EQ(Error.Message(),
                  Path +
                      ": Not a palette: neither a palette file nor a picture with a table of 256 colours (it has 16)");
    }
}

// The game's colour map is the public rule's over all 256 entries: leaving the hole out of the
// search changes no entry of it.
TEST(GameColorMap, IsTheNearestOverAllEntriesOfTheLitColour) {
    const std::array<TRgb, PaletteSize>& Palette = GamePalette();
    for (int32_t Row = 0; Row < LightRows; ++Row)
        for (int32_t Index = 0; Index < FirstFullBright; ++Index) {
            const TRgb Colour = Palette[static_cast<size_t>(Index)];
            const uint8_t Nearest = NearestPaletteIndex(
                {LitChannel(Colour.Red, Row), LitChannel(Colour.Green, Row), LitChannel(Colour.Blue, Row)},
                PaletteSize);
            EXPECT_EQ(GameColorMap()[static_cast<size_t>(Row)][static_cast<size_t>(Index)], Nearest)
                << "row " << Row << ", index " << Index;
        }
}

// Computed light rows keep full-brights as they are and never give the hole, 255; the game's are
// the game's colour map.
TEST(LightRows, AreComputedByTheGamesRuleForAnyPalette) {
    EXPECT_EQ(*LightRowsOf(GameTexturePalette()), GameColorMap());
    TTexturePalette Own;
    const Bytes Colors = OwnPaletteFor("wall");
    std::copy(Colors.begin(), Colors.end(), Own.Rgb.begin());
    Own.FullBright.set(7);
    const auto Rows = LightRowsOf(Own);
    for (const auto& Row : *Rows) {
        EXPECT_EQ(Row[7], 7);
        for (size_t Index = 0; Index < 255; ++Index)
            EXPECT_NE(Row[Index], 255);
    }
    EXPECT_EQ(LightRowsOf(Own), Rows) << "computed once";
}

// The nearest colour leaves out the entries excluded, even where they would be nearest, and a
// colour listed twice is found under its first index that may be found.
TEST(NearestColorTable, NeverFindsAnEntryExcluded) {
    QVector<QRgb> Colors(256, qRgb(0, 0, 0));
    Colors[1] = qRgb(200, 10, 10);
    Colors[2] = qRgb(10, 200, 10);
    Colors[3] = qRgb(200, 10, 10);
    std::bitset<256> Excluded;
    Excluded.set(1);
    const TNearestColorTable Table(Colors, Excluded);
    EXPECT_EQ(Table.NearestIndex(qRgb(200, 10, 10)), 3);
    EXPECT_EQ(Table.NearestIndex(qRgb(10, 190, 10)), 2);
    EXPECT_EQ(TNearestColorTable(Colors).NearestIndex(qRgb(200, 10, 10)), 1);
    EXPECT_THROW(TNearestColorTable(Colors, std::bitset<256>().set()), std::invalid_argument);
}

// A picture's own colours when it has few enough, exactly; a "{" texture keeps 255 for the hole,
// blue; more colours than a palette holds get libimagequant's palette of 256.
TEST(NewPalette, GivesAPictureItsOwnColoursOrAQuantisedPalette) {
    QImage Few(16, 8, QImage::Format_RGB32);
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 16; ++X)
            Few.setPixel(X, Y, qRgb(X * 16, Y * 30, 77));
    const TTexturePalette Own = NewPaletteFor(Few, 16, 8, false);
    EXPECT_TRUE(Own.Own);
    EXPECT_FALSE(Own.AnyFullBright());
    std::vector<uint8_t> Indices(16 * 8);
    TNoProgress Quietly;
    WritePictureIndices(Few, 16, 8, Indices.data(), 16, PaletteObjectOf(Own), {}, Quietly);
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 16; ++X)
            EXPECT_EQ(PaletteObjectOf(Own).Entry(Indices[static_cast<size_t>(Y * 16 + X)]) & 0xFFFFFF,
                      Few.pixel(X, Y) & 0xFFFFFF);
    EXPECT_EQ(ColorOf(Own, 0).Blue, 77) << "in the order they first appear";

    QImage Fence = Few.convertToFormat(QImage::Format_ARGB32);
    Fence.setPixel(0, 0, qRgba(1, 2, 3, 0));
    const TTexturePalette Holed = NewPaletteFor(Fence, 16, 8, true);
    EXPECT_EQ(ColorOf(Holed, 255).Blue, 255);
    EXPECT_EQ(ColorOf(Holed, 255).Red, 0);

    QImage Many(64, 64, QImage::Format_RGB32);
    for (int Y = 0; Y < 64; ++Y)
        for (int X = 0; X < 64; ++X)
            Many.setPixel(X, Y, qRgb(X * 4, Y * 4, (X + Y) * 2));
    const TTexturePalette Quantised = NewPaletteFor(Many, 64, 64, false);
    std::set<uint32_t> Distinct;
    for (int Index = 0; Index < 256; ++Index)
        Distinct.insert(static_cast<uint32_t>(ColorOf(Quantised, Index).Red << 16 |
                                              ColorOf(Quantised, Index).Green << 8 | ColorOf(Quantised, Index).Blue));
    EXPECT_GT(Distinct.size(), 200u);
}

} // namespace

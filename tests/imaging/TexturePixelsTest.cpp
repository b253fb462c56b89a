#include "bsp/BspMipEntry.h"
#include "core/Exception.h"
#include "core/RunErrors.h"
#include "imaging/FullBrightCount.h"
#include "imaging/GamePalette.h"
#include "imaging/NearestColorTable.h"
#include "imaging/Palette.h"
#include "imaging/PictureFile.h"
#include "imaging/PictureIndices.h"
#include "imaging/PictureLibraryMessages.h"
#include "imaging/SubMipConversion.h"
#include "imaging/SubMipRemaking.h"
#include "imaging/SubMipStaleness.h"
#include "tests/support/ExpectError.h"
#include "tests/support/MapBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>

namespace {

// A texture of its own, as a MIP file holds it, and the model's view of it.
struct Texture {
    Bytes Block;
    TBspMipEntry Entry;

    Texture(int32_t Width, int32_t Height) : Block(BuildMipTex({"test", Width, Height})) {
        uint8_t* Cursor = Block.data();
        Entry.ReadFromMemory(Cursor);
    }

    // Returns a copy of the level's texels, width times height bytes without row padding, so later
    // writes to the texture do not change a result already taken.
    Bytes SubMip(int Level) const {
        const uint8_t* First = Entry.SubMipAddress(Level);
        return Bytes(First, First + Entry.SubMipWidth(Level) * Entry.SubMipHeight(Level));
    }
};

// Indices must hold at least Width * Height bytes. Rows are copied one at a time because QImage
// aligns its scan lines to 4 bytes, so a picture 6 wide has 8 bytes per row.
QImage gamePicture(const Bytes& Indices, int Width, int Height) {
    QImage Picture(Width, Height, QImage::Format_Indexed8);
    Picture.setColorTable(TheGamePalette().Colors());
    for (int Y = 0; Y < Height; ++Y)
        std::copy_n(Indices.begin() + Y * Width, Width, Picture.scanLine(Y));
    return Picture;
}

TEST(FullBrightCount, CountsWhatAPlainScanCountsAtAnyLengthAndAlignment) {
    std::mt19937 Random(7);
    Bytes Indices(20000);
    for (uint8_t& Index : Indices)
        Index = static_cast<uint8_t>(Random());
    // 32 bytes a round and 255 rounds a sum where the processor has AVX2: lengths about those.
    for (const size_t Start : {0u, 1u, 3u, 7u, 31u})
        for (const size_t Count : {0u, 1u, 7u, 8u, 9u, 31u, 32u, 33u, 2039u, 2040u, 2041u, 4000u, 8159u, 8160u, 8161u,
                                   8192u, 16320u, 16353u, 19960u}) {
            const auto Plain = static_cast<uint64_t>(std::count_if(Indices.begin() + static_cast<long>(Start),
                                                                   Indices.begin() + static_cast<long>(Start + Count),
                                                                   [](uint8_t Index) { return Index >= 224; }));
            EXPECT_EQ(CountFullBrights(Indices.data() + Start, Count), Plain) << Start << " " << Count;
        }
    const Bytes Edges = {223, 224, 255, 0, 127, 128, 191, 192, 239, 240, 222, 225};
    EXPECT_EQ(CountFullBrights(Edges.data(), Edges.size()), 5u);
    const Bytes AllGlowing(100000, 255); // a byte lane that counted past 255 would wrap
    EXPECT_EQ(CountFullBrights(AllGlowing.data(), AllGlowing.size()), AllGlowing.size());
}

// The measure as plainly as it can be put: per texel of sub-mip 2, four times its colour against
// the sum of the 2 x 2 texels of sub-mip 1 it covers, the distance a float's square root, summed
// row by row in doubles.
double plainStaleness(const TBspMipEntry& Entry) {
    const int32_t Width = Entry.SubMipWidth(2);
    const int32_t Height = Entry.SubMipHeight(2);
    if (Width <= 0 || Height <= 0)
        return 0;
    const auto Color = [](uint8_t Index) { return GamePalette()[Index]; };
    double Sum = 0;
    for (int32_t Y = 0; Y < Height; ++Y) {
        double RowSum = 0;
        for (int32_t X = 0; X < Width; ++X) {
            const uint8_t* Upper = Entry.SubMipAddress(1) + 2 * Y * Entry.Width + 2 * X;
            const uint8_t* Lower = Upper + Entry.Width;
            const TRgb Own = Color(Entry.SubMipAddress(2)[Y * Width + X]);
            const TRgb Block[] = {Color(Upper[0]), Color(Upper[1]), Color(Lower[0]), Color(Lower[1])};
            int32_t Red = 4 * Own.Red;
            int32_t Green = 4 * Own.Green;
            int32_t Blue = 4 * Own.Blue;
            for (const TRgb& Texel : Block) {
                Red -= Texel.Red;
                Green -= Texel.Green;
                Blue -= Texel.Blue;
            }
            RowSum += std::sqrt(static_cast<float>(Red * Red + Green * Green + Blue * Blue));
        }
        Sum += RowSum;
    }
    return Sum / 4 / (static_cast<double>(Width) * Height);
}

// Against the plain measure, to the last bit: every index, sides that leave a texel over, rows
// longer than the 256 texels worked out at a time.
TEST(SubMipStaleness, IsThePlainMeasureExactlyAtEverySize) {
    const uint8_t Black = 0;
    const uint8_t White = 254;
    const struct {
        const char* Case;
        int32_t Width;
        int32_t Height;
        std::function<uint8_t(std::mt19937&)> SubMip1;
        std::function<uint8_t(std::mt19937&)> SubMip2;
    } Cases[] = {
        {"one texel", 1, 1, [](std::mt19937& R) { return static_cast<uint8_t>(R()); }, nullptr},
        {"2 x 2", 2, 2, [](std::mt19937& R) { return static_cast<uint8_t>(R()); }, nullptr},
        {"odd sides", 17, 9, [](std::mt19937& R) { return static_cast<uint8_t>(R()); }, nullptr},
        {"one row", 30, 2, [](std::mt19937& R) { return static_cast<uint8_t>(R()); }, nullptr},
        {"every index", 64, 32, [](std::mt19937& R) { return static_cast<uint8_t>(R()); }, nullptr},
        {"a ramp", 128, 64, [](std::mt19937& R) { return static_cast<uint8_t>(32 + R() % 16); },
         [](std::mt19937& R) { return static_cast<uint8_t>(32 + R() % 16); }},
        {"long rows", 1030, 6, [](std::mt19937& R) { return static_cast<uint8_t>(R()); }, nullptr},
        {"white against black", 24, 24, [=](std::mt19937&) { return Black; }, [=](std::mt19937&) { return White; }},
    };
    std::mt19937 Random(23);
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Case);
        Texture Made(Case.Width, Case.Height);
        for (int SubMip = 1; SubMip <= 4; ++SubMip) {
            const auto& Index = SubMip == 2 && Case.SubMip2 ? Case.SubMip2 : Case.SubMip1;
            std::generate_n(Made.Entry.SubMipAddress(SubMip), Made.Entry.SubMipByteCount(SubMip),
                            [&] { return Index(Random); });
        }
        EXPECT_EQ(SubMipStaleness(Made.Entry), plainStaleness(Made.Entry));
    }
}

// A sum past 2^30 rounds the distances below 2 that are added to it, so there the order of the
// additions tells: white over black everywhere, but that every fourth texel of sub-mip 2 lies
// sqrt(3) quarter steps from its block (index 2 over three of index 0 and one of index 8).
TEST(SubMipStaleness, PastWhatADoubleHoldsExactlyItRoundsAsThePlainMeasureDoes) {
    Texture Made(2200, 2200);
    std::fill_n(Made.Entry.SubMipAddress(1), Made.Entry.SubMipByteCount(1), 0);
    uint8_t* SubMip2 = Made.Entry.SubMipAddress(2);
    const int32_t Width = Made.Entry.SubMipWidth(2);
    for (int32_t Texel = 0; Texel < Width * Made.Entry.SubMipHeight(2); ++Texel) {
        const bool Near = Texel % 4 == 0;
        SubMip2[Texel] = Near ? 2 : 254;
        if (Near)
            Made.Entry.SubMipAddress(1)[(2 * (Texel / Width) + 1) * Made.Entry.Width + 2 * (Texel % Width) + 1] = 8;
    }
    ASSERT_GT(plainStaleness(Made.Entry) * 4 * Width * Made.Entry.SubMipHeight(2), std::ldexp(1.0, 30));
    EXPECT_EQ(SubMipStaleness(Made.Entry), plainStaleness(Made.Entry));
}

void writeSubMip(const QImage& Picture, const TBspMipEntry& Entry, int SubMip, const TImportRules& Rules = {}) {
    TNoProgress Quietly;
    WritePictureIndices(Picture, Entry.SubMipWidth(SubMip), Entry.SubMipHeight(SubMip), Entry.SubMipAddress(SubMip),
                        Entry.SubMipWidth(SubMip), TheGamePalette(), Rules, Quietly);
}

Bytes everyIndex() {
    Bytes Indices(256);
    for (size_t Index = 0; Index < Indices.size(); ++Index)
        Indices[Index] = static_cast<uint8_t>(Index);
    return Indices;
}

const std::vector<std::pair<const char*, TImportRules>> EveryRule = {
    {"all entries", {TPaletteEntries::All, false}},
    {"lit only", {TPaletteEntries::LitOnly, false}},
    {"all entries, with holes", {TPaletteEntries::All, true}},
    {"lit only, with holes", {TPaletteEntries::LitOnly, true}},
};

// The rules are about colours: a picture in the game palette keeps every index under each of them,
// full-brights, the hole and entries that share a colour with another included.
TEST(SubMipConversion, APictureInTheGamePaletteKeepsEveryIndexWhateverTheRules) {
    Bytes Indices = everyIndex();
    Indices[0] = 48;  // black, as entry 0 is
    Indices[1] = 247; // the colour of entry 76
    for (const auto& [Label, Rules] : EveryRule) {
        SCOPED_TRACE(Label);
        Texture Target(16, 16);
        writeSubMip(gamePicture(Indices, 16, 16), Target.Entry, 1, Rules);
        EXPECT_EQ(Target.SubMip(1), Indices);
    }
    Texture Target(16, 16);
    writeSubMip(gamePicture(Indices, 16, 16).convertToFormat(QImage::Format_RGB32), Target.Entry, 1);
    EXPECT_EQ(Target.SubMip(1)[0], 0) << "pixels without indices of their own are matched by colour";
    EXPECT_EQ(Target.SubMip(1)[1], 76);
    EXPECT_EQ(Target.SubMip(1)[100], 100);
}

// Colours become lit entries only when asked; no opaque colour becomes a hole, and with holes a
// transparent pixel always does, in a picture of colours or in one whose colour table says so.
TEST(SubMipConversion, ColoursKeepToTheEntriesTheRulesAllow) {
    const QImage Colors = gamePicture(everyIndex(), 16, 16).convertToFormat(QImage::Format_ARGB32);
    QImage Veiled = Colors;
    for (int X = 0; X < 16; ++X)
        Veiled.setPixel(X, 3, qRgba(X * 16, 0, 0, X * 16)); // row 3: alpha 0 to 240
    QImage WithTable = gamePicture(everyIndex(), 16, 16);
    WithTable.setColor(5, TheGamePalette().Entry(5) & RGB_MASK);
    for (const auto& [Label, Rules] : EveryRule) {
        SCOPED_TRACE(Label);
        const bool Lit = Rules.Entries == TPaletteEntries::LitOnly;
        Texture Target(16, 16);
        writeSubMip(Colors, Target.Entry, 1, Rules);
        Bytes Written = Target.SubMip(1);
        uint64_t Glowing = 0; // by a plain scan of the entries allowed
        for (int Index = FirstFullBright; Index < PaletteSize; ++Index) {
            const TRgb Color = GamePalette()[static_cast<size_t>(Index)];
            Glowing += NearestPaletteIndex(Color, Lit ? FirstFullBright : Rules.Holes ? 255 : 256) >= FirstFullBright;
        }
        EXPECT_EQ(CountFullBrights(Written.data(), Written.size()), Glowing);
        EXPECT_EQ(Written[100], 100);
        EXPECT_EQ(std::count(Written.begin(), Written.end(), uint8_t{255}), Rules.Holes || Lit ? 0 : 1);

        TNoProgress Quietly;
        const TPictureImport Import =
            WritePictureIndices(Veiled, 16, 16, Target.Entry.SubMipAddress(1), 16, TheGamePalette(), Rules, Quietly);
        Written = Target.SubMip(1);
        for (int X = 0; X < 16; ++X)
            EXPECT_EQ(Written[static_cast<size_t>(48 + X)] == 255, Rules.Holes && X < 8) << X;
        EXPECT_EQ(Import.DroppedAlpha, Rules.Holes ? 0 : 8);

        writeSubMip(WithTable, Target.Entry, 1, Rules);
        EXPECT_EQ(Target.SubMip(1)[5], Rules.Holes ? 255 : 5) << "a transparent entry of the colour table";
    }
}

// The colours remembered from one palette's searches never answer for another made after it on the
// same thread.
TEST(PictureIndices, ATableMadeLaterGetsItsOwnAnswers) {
    QImage Picture(16, 1, QImage::Format_RGB32);
    for (int X = 0; X < 16; ++X)
        Picture.setPixel(X, 0, qRgb(X * 16, X * 16, X * 16));
    // Rounds alternate between rising and falling greys, so the right answer flips: pixel 3 has
    // grey 48, which is entry 3 in even rounds and entry 12 in odd ones. Each palette is destroyed
    // at the end of its round, so the next may land at the same address, where answers remembered
    // by address alone would be wrong.
    for (int Round = 0; Round < 4; ++Round) {
        QVector<QRgb> Colors;
        for (int Entry = 0; Entry < 16; ++Entry) {
            const int Grey = Round % 2 == 0 ? Entry * 16 : 240 - Entry * 16;
            Colors.append(qRgb(Grey, Grey, Grey));
        }
        const auto Palette = std::make_unique<TPalette>(Colors);
        Bytes Indices(16);
        TPictureIndices(Picture, 16, 1, *Palette).WriteRow(0, Indices.data());
        for (int X = 0; X < 16; ++X)
            EXPECT_EQ(Indices[static_cast<size_t>(X)], Round % 2 == 0 ? X : 15 - X) << Round;
    }
}

// Sub-mips made again follow the rules too: nothing glows with lit entries only, and the holes of
// a "{" texture stay holes where most of the texels they come from are.
TEST(SubMipRemaking, MakesTheSmallerSubMipsByTheRules) {
    Texture Target(16, 16);
    std::copy_n(everyIndex().begin(), 256, Target.Entry.SubMipAddress(1));
    TNoProgress Quietly;
    RemakeSubMips(Target.Entry, SmallerSubMips(), TheGamePalette(), {TPaletteEntries::LitOnly, false}, Quietly);
    for (int Level = 2; Level <= 4; ++Level) {
        const Bytes Written = Target.SubMip(Level);
        EXPECT_EQ(CountFullBrights(Written.data(), Written.size()), 0u) << Level;
    }

    uint8_t* First = Target.Entry.SubMipAddress(1);
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X)
            First[Y * 16 + X] = static_cast<uint8_t>(X < 2 || (X == 4 && Y < 2) || (X == 6 && Y == 0) ? 255 : 20);
    const Bytes Fourth = Target.SubMip(4);
    RemakeSubMips(Target.Entry, {2, 3}, TheGamePalette(), {TPaletteEntries::LitOnly, true}, Quietly);
    const Bytes Second = Target.SubMip(2);
    EXPECT_EQ(Second[0], 255);
    EXPECT_EQ(Second[1], 20);
    EXPECT_EQ(Second[2], 255) << "two of its four texels are holes";
    EXPECT_EQ(Second[3], 20) << "one of four: the mean of the other three";
    EXPECT_EQ(Target.SubMip(3)[0], 255);
    EXPECT_EQ(Target.SubMip(4), Fourth) << "a sub-mip not asked for is left alone";
}

TEST(SubMipRemaking, NeedsSixtyFourTexelsAndRowsInEverySubMipItWrites) {
    const struct {
        int32_t Width;
        int32_t Height;
        std::vector<int> SubMips;
        bool Remade;
    } Cases[] = {{16, 16, {2, 3, 4}, true},
                 {16, 4, {2, 3, 4}, false},
                 {16, 4, {2, 3}, true},
                 {4, 64, {2, 3, 4}, true},
                 {4, 4, {2}, false}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Width << "x" << Case.Height << " " << Case.SubMips.size());
        Texture Target(Case.Width, Case.Height);
        const Bytes Before = Target.Block;
        EXPECT_EQ(CanRemakeSubMips(Target.Entry, Case.SubMips), Case.Remade);
        TNoProgress Quietly;
        if (Case.Remade) {
            RemakeSubMips(Target.Entry, Case.SubMips, TheGamePalette(), {}, Quietly);
        } else {
            EXPECT_THROW(RemakeSubMips(Target.Entry, Case.SubMips, TheGamePalette(), {}, Quietly), ERangeError);
            EXPECT_EQ(Target.Block, Before);
        }
    }
}

// Sub-mips made by the window's resampling are what the staleness figure calls fresh; a sub-mip 1
// taken from another texture, the rest kept, lies far above the limit.
TEST(SubMipStaleness, IsLowForResampledSubMipsAndHighAfterAnEditOfSubMip1Alone) {
    std::mt19937 Random(11);
    Texture Smooth(64, 32);
    uint8_t* SubMip1 = Smooth.Entry.SubMipAddress(1);
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 64; ++X)
            SubMip1[Y * 64 + X] =
                static_cast<uint8_t>(16 + static_cast<uint32_t>((X / 8 + Y / 8) % 4 * 16) + Random() % 3);
    TNoProgress Quietly;
    RemakeSubMips(Smooth.Entry, SmallerSubMips(), TheGamePalette(), {}, Quietly);
    EXPECT_LT(SubMipStaleness(Smooth.Entry), 10.0);

    for (int Texel = 0; Texel < 64 * 32; ++Texel)
        SubMip1[Texel] = static_cast<uint8_t>(Random() % 224);
    EXPECT_GT(SubMipStaleness(Smooth.Entry), StaleSubMipLimit);

    Texture Flat(16, 16);
    std::fill_n(Flat.Entry.SubMipAddress(1), 256, 254);
    std::fill_n(Flat.Entry.SubMipAddress(2), 64, 254);
    EXPECT_EQ(SubMipStaleness(Flat.Entry), 0.0);
    std::fill_n(Flat.Entry.SubMipAddress(2), 64, 0); // white against black
    EXPECT_NEAR(SubMipStaleness(Flat.Entry), std::sqrt(3.0 * 255 * 255) - 0.8, 1.0);
    EXPECT_EQ(SubMipStaleness(Texture(1, 1).Entry), 0.0);
}

TEST(PictureFile, AnIndexedPngKeepsIndicesAndPaletteAndFormatsGoByExtension) {
    Bytes Indices(48);
    // Gives 48 different indices from 3 to 238, so a swapped or shifted pixel cannot go unnoticed.
    for (size_t Index = 0; Index < Indices.size(); ++Index)
        Indices[Index] = static_cast<uint8_t>(Index * 5 + 3);
    const QImage Picture = gamePicture(Indices, 8, 6);
    for (const TPictureFormat Format : {TPictureFormat::Png, TPictureFormat::Bmp, TPictureFormat::Tga}) {
        SCOPED_TRACE(TPictureFile::Extension(Format));
        const QImage Read = TPictureFile::Decode(TPictureFile::Encode(Picture, Format), Format);
        ASSERT_EQ(Read.format(), QImage::Format_Indexed8);
        // Just the first PaletteSize entries are compared; a reader may return a longer table.
        EXPECT_EQ(Read.colorTable().mid(0, PaletteSize), TheGamePalette().Colors());
        for (int Y = 0; Y < 6; ++Y)
            for (int X = 0; X < 8; ++X)
                EXPECT_EQ(Read.pixelIndex(X, Y), Indices[static_cast<size_t>(Y * 8 + X)]);
    }
    // The extension is matched without regard to case and needs a dot before it: "png" alone is a
    // name without a format.
    EXPECT_EQ(TPictureFile::FormatOfFileName("a.PNG"), TPictureFormat::Png);
    EXPECT_EQ(TPictureFile::FormatOfFileName("#lava.Tga"), TPictureFormat::Tga);
    EXPECT_EQ(TPictureFile::FormatOfFileName("wall.bmp"), TPictureFormat::Bmp);
    EXPECT_EQ(TPictureFile::FormatOfFileName("wall.mip"), std::nullopt);
    EXPECT_EQ(TPictureFile::FormatOfFileName("png"), std::nullopt);
    EXPECT_THROW((void)TPictureFile::Decode(QByteArray("not a png"), TPictureFormat::Png), Exception);
}

// libpng's own line about a broken PNG becomes the reason the decode gives, on no line of its own.
TEST(PictureFile, ABrokenPngSaysWhatLibpngFoundAndNothingElse) {
    KeepPictureLibraryMessages();
    const QByteArray Good = TPictureFile::Encode(gamePicture(Bytes(64, 7), 8, 8), TPictureFormat::Png);
    QByteArray BadCrc = Good;
    BadCrc[20] = static_cast<char>(BadCrc[20] ^ 0xFF); // inside IHDR, whose checksum then fails
    QByteArray BadData = Good;
    const qsizetype Data = BadData.indexOf("IDAT");
    BadData[Data + 6] = static_cast<char>(BadData[Data + 6] ^ 0x55);
    const struct {
        const char* Label;
        QByteArray File;
        const char* Reason;
    } Cases[] = {
        {"checksum", BadCrc, "IHDR: CRC error"},
        {"pixel data", BadData, "IDAT: invalid block type"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Label);
        testing::internal::CaptureStderr();
        EXPECT_ERROR((void)TPictureFile::Decode(Case.File, TPictureFormat::Png), Exception,
                     std::string("Not a valid PNG file: ") + Case.Reason);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    EXPECT_EQ(TPictureFile::Decode(Good, TPictureFormat::Png).width(), 8);
    EXPECT_EQ(TakePictureLibraryMessage(), "");
}

} // namespace

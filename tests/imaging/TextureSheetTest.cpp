#include "imaging/TextureSheet.h"

#include "bsp/MapTextures.h"
#include "core/Exception.h"
#include "imaging/Palette.h"
#include "imaging/PngStrips.h"
#include "imaging/TexelMarks.h"
#include "tests/support/MapBuilder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drawing text needs Qt Gui's application object: one while the tests run, on the offscreen
// platform, made once they start (not while they are only listed) and gone before the program ends,
// with what the font libraries hold.
class TGuiApplication : public testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        Application = std::make_unique<QGuiApplication>(Count, Arguments);
    }
    void TearDown() override { Application.reset(); }

private:
    int Count = 1;
    char Name[32] = "gralith_imaging_tests";
    char* Arguments[2] = {Name, nullptr};
    std::unique_ptr<QGuiApplication> Application;
};

[[maybe_unused]] const testing::Environment* const Gui = testing::AddGlobalTestEnvironment(new TGuiApplication);

// Each texel of sub-mip Level says where it lies: its level, column and row, below the full-brights.
uint8_t place(int Level, int32_t X, int32_t Y) { return static_cast<uint8_t>(Level * 56 + (X * 3 + Y * 5) % 56); }

TestTexture placed(const std::string& Name, int32_t Width, int32_t Height) {
    return {Name, Width, Height, [Width](int SubMip, size_t Index) {
                const int32_t Stride = std::max(1, Width >> (SubMip - 1));
                return place(SubMip - 1, static_cast<int32_t>(Index % static_cast<size_t>(Stride)),
                             static_cast<int32_t>(Index / static_cast<size_t>(Stride)));
            }};
}

// A built map, read as the command line reads it, with its sheet's textures.
struct TSheetMap {
    explicit TSheetMap(const std::vector<TestTexture>& Textures, MapKind Kind = MapKind::Version29)
        : Map(BuildMapOf(Kind, Textures)) {}

    std::vector<TSheetTexture> Read() {
        Read_ = std::make_unique<TMapTextures>(TBspMemLocation{Map.Image.data(), Map.Size()});
        const TFaceCounts Faces({Map.Image.data(), Map.Size()}, *Read_);
        return SheetTexturesOf(Read_->Lump(), &Faces);
    }

    BuiltMap Map;
    std::unique_ptr<TMapTextures> Read_;
};

QRgb colourOf(uint8_t Index) { return TheGamePalette().Entry(Index) | 0xFF000000; }

struct TScaleCase {
    int32_t Width;
    int32_t Height;
    int32_t Cell;
    TSheetScale Scale;
    int32_t PictureWidth;
    int32_t PictureHeight;
};

// Up by the largest whole factor that fits; down by a power of two, which is a stored sub-mip up to
// sub-mip 4 and every other texel of it beyond; never a level without a texel across or down.
TEST(SheetScale, FitsEachTextureByAWholeFactor) {
    const TScaleCase Cases[] = {
        {16, 16, 128, {0, 1, 8}, 128, 128},     {64, 64, 128, {0, 1, 2}, 128, 128},
        {128, 128, 128, {0, 1, 1}, 128, 128},   {24, 40, 128, {0, 1, 3}, 72, 120},
        {48, 80, 128, {0, 1, 1}, 48, 80},       {256, 128, 128, {1, 1, 1}, 128, 64},
        {200, 40, 128, {1, 1, 1}, 100, 20},     {130, 16, 128, {1, 1, 1}, 65, 8},
        {1024, 1024, 128, {3, 1, 1}, 128, 128}, {2048, 512, 128, {3, 2, 1}, 128, 32},
        {1024, 4, 128, {2, 2, 1}, 128, 1},      {256, 256, 32, {3, 1, 1}, 32, 32},
        {16, 48, 1024, {0, 1, 21}, 336, 1008},
    };
    for (const TScaleCase& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Width) + " x " + std::to_string(Case.Height) + " in " +
                     std::to_string(Case.Cell));
        EXPECT_EQ(SheetScaleOf(Case.Width, Case.Height, Case.Cell), Case.Scale);
        EXPECT_EQ(SheetPictureSide(Case.Width, Case.Scale), Case.PictureWidth);
        EXPECT_EQ(SheetPictureSide(Case.Height, Case.Scale), Case.PictureHeight);
    }
}

class SheetCellTest : public testing::Test {
protected:
    // Every pixel of Texture's picture at Cell is the colour of the texel of sub-mip Level + 1 the
    // scale puts under it, or transparent for a hole.
    static void ExpectPictureOf(const TSheetTexture& Texture, int32_t Cell, int Level, int32_t Step, int32_t Zoom) {
        const QImage Picture = SheetCellPicture(Texture, Cell);
        const int32_t Width = Texture.Entry.Width >> Level;
        ASSERT_EQ(Picture.width(), std::max(1, Width / Step) * Zoom);
        ASSERT_EQ(Picture.height(), std::max(1, (Texture.Entry.Height >> Level) / Step) * Zoom);
        const uint8_t* Texels = Texture.Entry.SubMipAddress(Level + 1);
        for (int Y = 0; Y < Picture.height(); ++Y)
            for (int X = 0; X < Picture.width(); ++X) {
                const uint8_t Index = Texels[(Y / Zoom * Step) * Width + X / Zoom * Step];
                const bool Hole = Texture.Kind == TTextureKind::Transparent && Index == 255;
                ASSERT_EQ(Picture.pixel(X, Y), Hole ? 0u : colourOf(Index)) << X << ", " << Y;
            }
    }
};

TEST_F(SheetCellTest, EnlargesSmallTexturesAndTakesTheStoredSubMipOfLargeOnes) {
    TSheetMap Map({placed("small", 16, 16), placed("wide", 256, 128), placed("odd", 24, 40), placed("huge", 2048, 512),
                   placed("notsixteen", 200, 40)});
    const std::vector<TSheetTexture> Textures = Map.Read();
    ExpectPictureOf(Textures[0], 128, 0, 1, 8);
    ExpectPictureOf(Textures[1], 128, 1, 1, 1); // sub-mip 2 as the map holds it, not a blur of sub-mip 1
    ExpectPictureOf(Textures[2], 128, 0, 1, 3);
    ExpectPictureOf(Textures[3], 128, 3, 2, 1);
    ExpectPictureOf(Textures[4], 128, 1, 1, 1);
    ExpectPictureOf(Textures[1], 32, 3, 1, 1);
}

TEST_F(SheetCellTest, AFencesHolesAreTransparentOverTheCheckerboard) {
    TestTexture Fence = {"{grate", 16, 16, [](int, size_t Index) { return uint8_t(Index % 2 == 0 ? 255 : 40); }};
    TestTexture Plain = {"plate", 16, 16, [](int, size_t) { return uint8_t{255}; }};
    TSheetMap Map({Fence, Plain});
    const std::vector<TSheetTexture> Textures = Map.Read();
    ExpectPictureOf(Textures[0], 128, 0, 1, 8);
    ExpectPictureOf(Textures[1], 128, 0, 1, 8); // 255 of a texture without holes is a colour
    const TSheetStyle Style{128, SheetFont(), false};
    QImage Cell(SheetCellSize(Style), QImage::Format_RGB32);
    QPainter Painter(&Cell);
    DrawSheetCell(Painter, QPoint(0, 0), Textures[0], Style);
    Painter.end();
    const QRgb UnderHole = Cell.pixel(Cell.width() / 2 - 64 + 2, 4 + 2); // texel 0 of row 0 is a hole
    EXPECT_EQ(qRed(UnderHole), qGreen(UnderHole));
    EXPECT_EQ(qGreen(UnderHole), qBlue(UnderHole));
    EXPECT_NE(UnderHole & RGB_MASK, colourOf(255) & RGB_MASK);
    EXPECT_EQ(Cell.pixel(Cell.width() / 2 - 64 + 8 + 2, 4 + 2), colourOf(40)); // texel 1
}

// The outlines go round the texels that glow, as the window's option draws them: full-brights, not
// a fence's holes.
TEST_F(SheetCellTest, FullBrightsAreOutlinedOnlyWhenAskedAndNotAFencesHoles) {
    const auto Texel = [](int, size_t Index) { return uint8_t(Index == 0 ? 240 : Index == 1 ? 255 : 10); };
    TSheetMap Map({{"glow", 16, 16, Texel}, {"{glow", 16, 16, Texel}});
    const std::vector<TSheetTexture> Textures = Map.Read();
    const auto OutlinedAt = [&](const TSheetTexture& Texture, bool FullBrights, int TexelX) {
        const TSheetStyle Style{128, SheetFont(), FullBrights};
        QImage Cell(SheetCellSize(Style), QImage::Format_RGB32);
        QPainter Painter(&Cell);
        DrawSheetCell(Painter, QPoint(0, 0), Texture, Style);
        Painter.end();
        const int Left = Cell.width() / 2 - 64 + TexelX * 8;
        return Cell.pixel(Left + 3, 4) == TTexelMarks::OutlineColor; // the top side of the texel's block
    };
    EXPECT_TRUE(OutlinedAt(Textures[0], true, 0));
    EXPECT_TRUE(OutlinedAt(Textures[0], true, 1));
    EXPECT_FALSE(OutlinedAt(Textures[0], false, 0));
    EXPECT_TRUE(OutlinedAt(Textures[1], true, 0));
    EXPECT_FALSE(OutlinedAt(Textures[1], true, 1));
}

TEST(SheetCellText, NamesSizesKindsAndFacesOfEverySlot) {
    TSheetMap Map({{std::string("a\x01\x80\\b", 5), 16, 16}, {"*water", 64, 64}, {"skip", 16, 16}});
    LeaveSlotOut(Map.Map, 2);
    AddFaceLumps(Map.Map, MapKind::Version29, {0, 1, 2}, {0, 1, 1, 2, 2, 2});
    const std::vector<TSheetTexture> Textures = Map.Read();
    const TSheetCellText Named = SheetCellTextOf(Textures[0]);
    EXPECT_EQ(Named.Name, "a\\x01\\x80\\x5Cb");
    EXPECT_EQ(Named.Size, "16 x 16 plain");
    EXPECT_EQ(Named.Faces, "slot 0, 1 face");
    const TSheetCellText Liquid = SheetCellTextOf(Textures[1]);
    EXPECT_EQ(Liquid.Size, "64 x 64 liquid");
    EXPECT_EQ(Liquid.Faces, "slot 1, 2 faces");
    const TSheetCellText Left = SheetCellTextOf(Textures[2]);
    EXPECT_EQ(Left.Name, "(not embedded)");
    EXPECT_EQ(Left.Size, "");
    EXPECT_EQ(Left.Faces, "slot 2, 3 faces");
    EXPECT_EQ(SheetCellProblem(Textures[2]), "");
    EXPECT_FALSE(Textures[2].Drawable);

    TSheetMap Old({{"wall", 16, 16}}, MapKind::Version23); // no faces known
    EXPECT_EQ(SheetCellTextOf(Old.Read()[0]).Faces, "slot 0");
}

TEST_F(SheetCellTest, ASlotOfMinusOneIsAnEmptyFrameAndABrokenTextureSaysSo) {
    const auto Green = [](int, size_t) { return uint8_t{180}; }; // more green than red, as nothing of a cell is
    TSheetMap Map({{"wall", 16, 16, Green}, {"gone", 16, 16, Green}, {"broken", 16, 16, Green}});
    LeaveSlotOut(Map.Map, 1);
    PutInt32(Map.Map.Image, Map.Map.TextureHeaderAt(2) + 16, 4096); // a width that runs past the lump
    std::vector<TSheetTexture> Textures = Map.Read();
    EXPECT_EQ(SheetCellProblem(Textures[2]), "(cannot be drawn)");
    const TSheetStyle Style{128, SheetFont(), false};
    for (const size_t Slot : {size_t{1}, size_t{2}}) {
        SCOPED_TRACE(Slot);
        ASSERT_FALSE(Textures[Slot].Drawable);
        QImage Cell(SheetCellSize(Style), QImage::Format_RGB32);
        QPainter Painter(&Cell);
        DrawSheetCell(Painter, QPoint(0, 0), Textures[Slot], Style);
        Painter.end();
        for (int Y = 4; Y < 4 + 128; ++Y) // nothing of a texture: the area's greys, its frame, the text
            for (int X = Cell.width() / 2 - 64; X < Cell.width() / 2 + 64; ++X)
                ASSERT_LE(qGreen(Cell.pixel(X, Y)), qRed(Cell.pixel(X, Y))) << X << ", " << Y;
    }
}

TEST(SheetOrder, SortsByEachKeyKeepingTheDirectoryOrderOnTies) {
    TSheetMap Map({{"Beta", 64, 64}, {"alpha", 16, 16}, {"gamma", 128, 64}, {"gone", 16, 16}, {"alpha", 64, 128}});
    LeaveSlotOut(Map.Map, 3);
    AddFaceLumps(Map.Map, MapKind::Version29, {0, 1, 2, 3, 4}, {1, 3, 3, 3, 2, 2, 0, 2});
    const std::vector<TSheetTexture> Textures = Map.Read();
    EXPECT_EQ(SheetOrder(Textures, TSheetSort::Order), (std::vector<size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(SheetOrder(Textures, TSheetSort::Name), (std::vector<size_t>{1, 4, 0, 2, 3}));
    EXPECT_EQ(SheetOrder(Textures, TSheetSort::Size), (std::vector<size_t>{2, 4, 0, 1, 3}));
    EXPECT_EQ(SheetOrder(Textures, TSheetSort::Faces), (std::vector<size_t>{2, 3, 0, 1, 4}));
    for (const TSheetSort Sort : {TSheetSort::Order, TSheetSort::Name, TSheetSort::Size, TSheetSort::Faces})
        EXPECT_EQ(SheetSortNamed(SheetSortName(Sort)), Sort);
    EXPECT_EQ(SheetSortNamed("colour"), std::nullopt);
}

TEST_F(SheetCellTest, AMissingFontIsToldByItsFile) {
    try {
        LoadSheetFont(QStringLiteral("/nonexistent/DejaVuSans.ttf"));
        FAIL() << "no error";
    } catch (const Exception& Error) {
        EXPECT_EQ(Error.Message(), "The texture sheet's font /nonexistent/DejaVuSans.ttf is missing (Debian's "
                                   "package fonts-dejavu-core installs it)");
    }
    EXPECT_EQ(SheetFont().family(), QStringLiteral("DejaVu Sans"));
}

// The strips, each compressed on its own and joined, give back every pixel, whatever their number.
TEST(PngStrips, ThePictureComesBackWhateverTheStrips) {
    for (const QSize Size : {QSize(1, 1), QSize(3, 2), QSize(301, 97)}) {
        QImage Picture(Size, QImage::Format_RGB32);
        for (int Y = 0; Y < Size.height(); ++Y)
            for (int X = 0; X < Size.width(); ++X)
                Picture.setPixel(X, Y, qRgb((X * 7) & 255, (Y * 13) & 255, (X * Y) & 255));
        for (const size_t Strips : {size_t{1}, size_t{2}, size_t{7}, size_t{500}}) {
            SCOPED_TRACE(std::to_string(Size.width()) + " x " + std::to_string(Size.height()) + ", " +
                         std::to_string(Strips) + " strips");
            TPngStrips File(Picture, Strips);
            for (size_t Strip = 0; Strip < File.Count(); ++Strip)
                File.Compress(Strip);
            QByteArray Bytes = File.File();
            QBuffer Buffer(&Bytes);
            QImageReader Reader(&Buffer, "png");
            const QImage Read = Reader.read();
            ASSERT_FALSE(Read.isNull()) << Reader.errorString().toStdString();
            EXPECT_EQ(Read.convertToFormat(QImage::Format_RGB32), Picture);
        }
    }
}

} // namespace

namespace {

// A version-30 map's cells: each texture in its own palette, none of its entries outlined as
// full-bright, a header alone told as in a WAD.
TEST(TextureSheetOfHalfLife, DrawsEachTextureInItsOwnPalette) {
    TSheetMap Map({placed("wall", 16, 16), {"from_wad", 32, 32, {}, {}, true}}, MapKind::Version30);
    const std::vector<TSheetTexture> Textures = Map.Read();
    ASSERT_EQ(Textures.size(), 2u);
    EXPECT_TRUE(Textures[0].Palette.Own);
    EXPECT_FALSE(Textures[0].Palette.AnyFullBright());
    const Bytes Own = OwnPaletteFor("wall");
    const uint8_t Index = Textures[0].Entry.SubMipAddress(1)[0];
    const QImage Picture = SheetCellPicture(Textures[0], 16);
    EXPECT_EQ(Picture.pixel(0, 0), qRgb(Own[3 * Index], Own[3 * Index + 1], Own[3 * Index + 2]));
    EXPECT_TRUE(Textures[1].InWad);
    EXPECT_FALSE(Textures[1].Drawable);
    EXPECT_EQ(SheetCellProblem(Textures[1]), "(in a WAD)");
}

} // namespace

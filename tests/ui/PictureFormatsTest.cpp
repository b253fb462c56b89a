/*
 * Checks that pictures go out to PNG, TGA and the clipboard and come back without losing a palette
 * index. The fixture opens one texture of 16 x 16 whose first sub-mip holds each of the 256
 * indices once, so a single comparison covers the whole palette. Export and Import go through the
 * window's menu commands with a queued dialog answer, while TPictureFile reads the written files
 * independently of the window. Two tests feed in pictures that cannot be loaded and check that the
 * texture's bytes stay as they were.
 */
#include "imaging/Palette.h"
#include "imaging/PictureFile.h"
#include "tests/ui/EditingFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImageReader>
#include <QMimeData>

namespace {

// Positions in the dialog's filter list. The filter, not the typed ending, decides the format of
// an export: "every.tex" saved with PngFilter becomes "every.PNG".
constexpr int PngFilter = 3;
constexpr int TgaFilter = 4;
constexpr int AnyPictureFilter = 5;

class PictureFormatsTest : public EditingTest {
protected:
    void SetUp() override {
        // The clipboard is shared by the whole process, so it is emptied before and after each
        // test to keep one test's picture out of the next.
        QApplication::clipboard()->clear();
        OpenTextures({{"every", 16, 16}});
        SetSubMipBytes(0, 1, [](int X, int Y) { return static_cast<uint8_t>(16 * Y + X); }); // 224 to 255 too
        Window->btRefreshClick(Window.get());
        // The reference copy for later comparisons. Byte 16 * Y + X holds its own position, so the
        // pixel at (3, 3) has index 51.
        Every = SubMipBytes(0, 1);
    }
    void TearDown() override { QApplication::clipboard()->clear(); }
    // The press makes sub-mip 1 the one the command works on, and the dialog's answer must be
    // queued before the command is chosen.
    void Export(int FilterIndex, const std::string& Name) {
        PressOn(1);
        ExpectExportDialog(Folder.PathOf(Name), FilterIndex);
        Choose("SaveBMP1");
    }
    void Import(int FilterIndex, const std::string& Path) {
        PressOn(1);
        ExpectImportDialog(Path, FilterIndex);
        Choose("Load1");
    }
    void ExpectTheGamePalettesIndices(const QImage& Picture) {
        // The format is checked first, as pixelIndex needs an indexed picture. A failed assertion
        // leaves this helper but not the test that called it.
        ASSERT_EQ(Picture.format(), QImage::Format_Indexed8);
        for (int Index = 0; Index < 256; ++Index)
            ASSERT_EQ(Picture.color(Index) | 0xFF000000, GameColor(Index)) << Index;
        for (int Y = 0; Y < 16; ++Y)
            for (int X = 0; X < 16; ++X)
                ASSERT_EQ(Picture.pixelIndex(X, Y), 16 * Y + X);
    }

    Bytes Every;
};

// The CRC that PNG chunks carry, computed bit by bit. 0 - (Crc & 1) is all ones when the lowest
// bit is set and zero otherwise, so the polynomial is applied without a branch. No bytes at all
// give 0.
uint32_t Crc32(const char* Bytes, size_t Count) {
    uint32_t Crc = 0xFFFFFFFFu;
    for (size_t Index = 0; Index < Count; ++Index) {
        // Without the cast a char above 127 could be negative and would flip the upper 24 bits
        // too.
        Crc ^= static_cast<uint8_t>(Bytes[Index]);
        for (int Bit = 0; Bit < 8; ++Bit)
            Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1u)));
    }
    return ~Crc;
}

// Overwrites four bytes that must already exist, highest first: 20000 is 0x4E20 and is written as
// 00 00 4E 20.
void PutBigEndian(QByteArray& Bytes, qsizetype At, uint32_t Value) {
    for (int Shift = 0; Shift < 4; ++Shift)
        Bytes[At + Shift] = static_cast<char>((Value >> (24 - 8 * Shift)) & 0xFFu);
}

// A small PNG file whose header says W x H: a picture of one pixel with its IHDR chunk's sides (and
// CRC) changed, so a reader learns the size without a pixel to decode.
QByteArray PngStatingSize(uint32_t W, uint32_t H) {
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    QImage One(1, 1, QImage::Format_RGB32);
    One.fill(qRgb(1, 2, 3));
    One.save(&Buffer, "PNG");
    constexpr qsizetype Type = 12; // after the signature and the chunk's length
    PutBigEndian(Png, Type + 4, W);
    PutBigEndian(Png, Type + 8, H);
    // The CRC covers the type and the 13 bytes of data, 17 in all, and sits right behind them at
    // byte 29. It has to be computed after both sides are changed, or a reader would reject the
    // header.
    PutBigEndian(Png, Type + 17, Crc32(Png.constData() + Type, 17));
    return Png;
}

} // namespace

// Qt's readers decode nothing that would take more than their allocation limit: the header's size
// is told, as for a paste, and the texture is left as it was.
TEST_F(PictureFormatsTest, APictureFileTooLargeToDecodeIsReportedWithItsSize) {
    const QByteArray Png = PngStatingSize(20000, 20000);
    ASSERT_LT(Png.size(), 100);
    // Confirms that Qt takes the size from the header. Otherwise the import below could fail for
    // some other reason than the size.
    ASSERT_EQ(QImageReader(QString::fromStdString(Folder.Write("huge.png", Bytes(Png.begin(), Png.end())))).size(),
              QSize(20000, 20000));
    const Bytes Before = TextureBlock(0);
    for (const int FilterIndex : {PngFilter, AnyPictureFilter}) {
        SCOPED_TRACE(FilterIndex);
        PressOn(1);
        ExpectImportDialog(Folder.PathOf("huge.png"), FilterIndex);
        User.ExpectErrorBox(QStringLiteral("The picture is too large to load (20000 x 20000 pixels)."));
        Choose("Load1");
        EXPECT_EQ(TextureBlock(0), Before);
        EXPECT_FALSE(TfVornicProbe::Modified(*Window));
    }
}

// Entries that share a colour with another (247 and 76) and the full-bright ones come back as the
// same indices, because the files are indexed in the game palette.
TEST_F(PictureFormatsTest, PngAndTgaExportThenImportKeepEveryIndex) {
    const struct {
        const char* Name;
        int Filter;
        TPictureFormat Format;
    } Cases[] = {{"PNG", PngFilter, TPictureFormat::Png}, {"TGA", TgaFilter, TPictureFormat::Tga}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Export(Case.Filter, "every.tex");
        const std::string File = Folder.PathOf(std::string("every.") + Case.Name);
        ExpectTheGamePalettesIndices(TPictureFile::Load(File, Case.Format));
        // Overwrites the texture with a single index, so an import that did nothing could not
        // pass.
        SetSubMipBytes(0, 1, [](int, int) { return uint8_t{7}; });
        Import(Case.Filter, File);
        EXPECT_EQ(SubMipBytes(0, 1), Every);
    }
}

TEST_F(PictureFormatsTest, APngExportWritesTheTexturesIndicesWhateverTheImageShows) {
    QImage Red(16, 16, QImage::Format_RGB32);
    Red.fill(qRgb(250, 2, 2));
    QApplication::clipboard()->setImage(Red);
    PressOn(1);
    Choose("Paste1"); // the image shows the pasted colours now
    Export(PngFilter, "pasted");
    const QImage Written = TPictureFile::Load(Folder.PathOf("pasted.PNG"), TPictureFormat::Png);
    ASSERT_EQ(Written.format(), QImage::Format_Indexed8);
    // Compares with the texture's own byte, at position 51, since the exact red need not exist in
    // the palette.
    EXPECT_EQ(Written.pixelIndex(3, 3), SubMipBytes(0, 1)[3 * 16 + 3]);
}

TEST_F(PictureFormatsTest, AnyPictureQtReadsComesInByNearestColourAndABrokenOneSaysWhy) {
    QImage Grey(16, 16, QImage::Format_RGB32);
    Grey.fill(qRgb(100, 100, 100));
    ASSERT_TRUE(Grey.save(QString::fromStdString(Folder.PathOf("grey.ppm")), "PPM"));
    Import(AnyPictureFilter, Folder.PathOf("grey.ppm"));
    // All 256 pixels have one grey, so one search of the palette gives the whole expected sub-mip.
    EXPECT_EQ(SubMipBytes(0, 1), Bytes(256, NearestByScan(qRgb(100, 100, 100))));

    // The first four bytes are those of a PNG signature and the rest is wrong, so the name and the
    // start of the file promise a PNG that cannot be read.
    WriteFileBytes(Folder.PathOf("broken.png"), {0x89, 'P', 'N', 'G', 1, 2, 3});
    const Bytes Before = TextureBlock(0);
    PressOn(1);
    ExpectImportDialog(Folder.PathOf("broken.png"), AnyPictureFilter);
    User.ExpectErrorBox(QStringLiteral("Not a picture this program reads: Unsupported image format."));
    Choose("Load1");
    EXPECT_EQ(TextureBlock(0), Before);
}

TEST_F(PictureFormatsTest, CopyOffersAnIndexedPngInTheGamePalette) {
    PressOn(1);
    Choose("Copy1");
    const QMimeData* Data = QApplication::clipboard()->mimeData();
    ASSERT_NE(Data, nullptr);
    ASSERT_TRUE(Data->hasFormat(QStringLiteral("image/png")));
    ExpectTheGamePalettesIndices(TPictureFile::Decode(Data->data(QStringLiteral("image/png")), TPictureFormat::Png));
    // Programs that do not ask for PNG data still get an ordinary image.
    EXPECT_TRUE(Data->hasImage());
}

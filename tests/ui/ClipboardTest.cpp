/*
 * Drives the window's Copy, Paste, Load and Save commands and compares the clipboard, the image
 * shown and the saved file with the bytes the map holds. A test presses on a sub-mip's image to
 * choose it and then picks the menu command. Questions, error boxes and file dialogs are scripted
 * beforehand through User, because they are answered while the command runs, and one that was not
 * expected fails the test.
 */
#include "imaging/PictureFile.h"
#include "platform/SubMipImage.h"
#include "platform/UpDown.h"
#include "tests/ui/EditingFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImageReader>
#include <QMimeData>

class ClipboardTest : public EditingTest {
protected:
    void SetUp() override {
        // The clipboard belongs to the application and outlives a test, so without this a picture
        // from an earlier one could still be on it.
        QApplication::clipboard()->clear();
        // The four sub-mips are 64, 32, 16 and 8 texels a side.
        OpenTextures({{"brick", 64, 64}});
        // 247 shares its colour with 76, 48 with 0: the way back through the clipboard keeps them.
        SetSubMipBytes(0, 1, [](int X, int Y) { return static_cast<uint8_t>((X + Y) % 3 == 0 ? 247 : X * 4 + Y); });
        SetSubMipBytes(0, 4, [](int X, int Y) { return static_cast<uint8_t>(X == Y ? 48 : 8 * Y + X); });
        Window->btRefreshClick(Window.get());
    }
    static QImage OnClipboard() { return QApplication::clipboard()->image(); }
};

TEST_F(ClipboardTest, CopyPutsTheSubMipAtItsOwnSizeWhateverTheZoom) {
    Find<TUpDown>("ZoomLevel")->SetPosition(3);
    Window->ZoomLevelClick(Window.get(), TUpDown::TButton::Up);
    PressOn(4);
    Choose("Copy1");
    const QImage Copied = OnClipboard();
    // Sub-mip 4 is 64 >> 3 = 8 texels a side; a copy of the image as zoomed would have another
    // size.
    ASSERT_EQ(Copied.size(), QSize(8, 8));
    const Bytes Indices = SubMipBytes(0, 4);
    // pixel() gives colours, so 48 and 0 cannot be told apart here; the next test compares the
    // indices themselves.
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            ASSERT_EQ(Copied.pixel(X, Y), GameColor(Indices[static_cast<size_t>(8 * Y + X)])) << X << "," << Y;
    EXPECT_FALSE(TfVornicProbe::Modified(*Window));
}

TEST_F(ClipboardTest, CopyThenPasteGivesBackTheSameIndices) {
    for (const int Number : {1, 4}) {
        SCOPED_TRACE(Number);
        const Bytes Original = SubMipBytes(0, Number);
        PressOn(Number);
        Choose("Copy1");
        // Overwritten between copy and paste, so a paste that did nothing would leave 5
        // everywhere. Matching by colour would fail too, turning 247 into 76 and 48 into 0.
        SetSubMipBytes(0, Number, [](int, int) { return uint8_t{5}; });
        Choose("Paste1");
        EXPECT_EQ(SubMipBytes(0, Number), Original);
        EXPECT_TRUE(TfVornicProbe::Modified(*Window));
    }
}

TEST_F(ClipboardTest, PastingSubMipOneIntoSubMipTwoAsksAndWritesItsTopLeftQuarter) {
    const Bytes First = SubMipBytes(0, 1);
    PressOn(1);
    Choose("Copy1");
    PressOn(2);
    User.ExpectMessage(SizeQuestion(), TModalResult::Yes);
    Choose("Paste1");
    const Bytes Second = SubMipBytes(0, 2);
    // The picture is cropped, not scaled, and each side has its own row length: texel (3, 2) is
    // byte 32 * 2 + 3 = 67 of sub-mip 2 and byte 64 * 2 + 3 = 131 of sub-mip 1.
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X)
            ASSERT_EQ(Second[static_cast<size_t>(32 * Y + X)], First[static_cast<size_t>(64 * Y + X)]) << X << "," << Y;
}

TEST_F(ClipboardTest, APictureOfTheSubMipsSizeFromElsewhereIsShownAsTheSubMipNowIs) {
    QImage Foreign(8, 8, QImage::Format_ARGB32);
    // Close to the colour of entry 76, (0x67, 0, 0), but not equal to it, so the shown colour
    // tells whether the image was redrawn from the texture.
    Foreign.fill(qRgb(0x66, 1, 1));
    QApplication::clipboard()->setImage(Foreign);
    PressOn(4);
    Choose("Paste1");
    EXPECT_EQ(SubMipBytes(0, 4), Bytes(64, 76));
    const QImage Shown = SubMip(4)->Picture();
    ASSERT_EQ(Shown.format(), QImage::Format_Indexed8);
    EXPECT_EQ(Shown.pixelIndex(5, 5), 76);
    EXPECT_EQ(Shown.pixel(5, 5), GameColor(76)) << "the palette's colour, not the picture's";
    EXPECT_EQ(SubMip(4)->Tag, 0);
}

// After a paste or a load of the sub-mip's own size, what the image shows, what Copy puts on the
// clipboard and what Save writes are the texels the map now holds.
TEST_F(ClipboardTest, WhatIsShownAfterAnImportIsWhatCopyAndSaveGive) {
    // Red follows from X and green from Y, so no two pixels share a colour. At 63 the channels
    // reach 253 and 254, and blue reaches at most 255, so none overflows its byte.
    const auto Gradient = [](int X, int Y) { return qRgb(4 * X + 1, 4 * Y + 2, (X ^ Y) * 4 + 3); };
    const QImage Foreign = ColorPicture(64, 64, Gradient);
    TPictureFile::Save(Folder.PathOf("foreign.bmp"), Foreign, TPictureFormat::Bmp);
    for (const bool Pasted : {true, false}) {
        SCOPED_TRACE(Pasted ? "paste" : "load");
        PressOn(1);
        if (Pasted) {
            QApplication::clipboard()->setImage(Foreign);
            Choose("Paste1");
        } else {
            ExpectImportDialog(Folder.PathOf("foreign.bmp"), 1);
            Choose("Load1");
        }
        const Bytes Stored = SubMipBytes(0, 1);
        // Ties the stored bytes to the picture; the checks below then compare the image, the
        // clipboard and the file with these bytes.
        ASSERT_EQ(Stored[0], NearestByScan(Gradient(0, 0)));
        // Counted, not asserted one by one, so that a failure tells how many texels are wrong.
        int Differing = 0;
        const QImage Shown = SubMip(1)->Picture();
        for (int Y = 0; Y < 64; ++Y)
            for (int X = 0; X < 64; ++X)
                Differing += Shown.pixel(X, Y) != GameColor(Stored[static_cast<size_t>(64 * Y + X)]) ? 1 : 0;
        EXPECT_EQ(Differing, 0) << "texels shown in colours other than the palette's";

        Choose("Copy1");
        const QImage Copied = OnClipboard();
        ASSERT_EQ(Copied.size(), QSize(64, 64));
        EXPECT_EQ(Copied.pixel(9, 7), GameColor(Stored[64 * 7 + 9]));

        ExpectExportDialog(Folder.PathOf("saved"), 1);
        // The dialog answers "saved" and the file becomes saved.BMP. The paste round has already
        // written it, so the load round is asked whether to replace it.
        if (!Pasted)
            User.ExpectMessage(ReplaceQuestion(QStringLiteral("saved.BMP")), TModalResult::Yes);
        Choose("SaveBMP1");
        const QImage Saved = TPictureFile::Load(Folder.PathOf("saved.BMP"), TPictureFormat::Bmp);
        ASSERT_EQ(Saved.format(), QImage::Format_Indexed8) << "an 8-bit file in the game palette";
        for (int Y = 0; Y < 64; ++Y)
            for (int X = 0; X < 64; ++X)
                ASSERT_EQ(Saved.pixelIndex(X, Y), Stored[static_cast<size_t>(64 * Y + X)]) << X << "," << Y;
    }
}

TEST_F(ClipboardTest, PasteWithoutAPictureOnTheClipboardIsAnErrorAndChangesNothing) {
    QApplication::clipboard()->setText(QStringLiteral("just words"));
    // The whole block is compared, so a write into another sub-mip than the pressed one would show
    // as well.
    const Bytes Before = TextureBlock(0);
    PressOn(1);
    User.ExpectErrorBox(QStringLiteral("The clipboard holds no picture."));
    Choose("Paste1");
    EXPECT_EQ(TextureBlock(0), Before);
    EXPECT_FALSE(TfVornicProbe::Modified(*Window));
}

// With Qt's decoding limit lowered to 1 MB, a 1024 x 1024 picture is one it will not decode.
TEST_F(ClipboardTest, APictureTooLargeToDecodeIsReportedWithItsSize) {
    // At 4 bytes a pixel this needs 4 MB once decoded, well over the limit of 1 MB set below.
    QImage Large(1024, 1024, QImage::Format_RGB32);
    Large.fill(qRgb(10, 20, 30));
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Large.save(&Buffer, "PNG"));
    // Put on the clipboard as encoded PNG, so the paste has to decode it; setImage would hand over
    // a picture already decoded. The clipboard takes ownership of Data, so it is not deleted here.
    auto* Data = new QMimeData;
    Data->setData(QStringLiteral("image/png"), Png);
    QApplication::clipboard()->setMimeData(Data);
    const int Limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    const Bytes Before = TextureBlock(0);
    PressOn(1);
    User.ExpectErrorBox(QStringLiteral("The clipboard's picture is too large to paste (1024 x 1024 pixels)."));
    Choose("Paste1");
    // The limit holds for the whole process, so it is put back before the checks and later tests
    // decode as before.
    QImageReader::setAllocationLimit(Limit);
    EXPECT_EQ(TextureBlock(0), Before);
    EXPECT_FALSE(TfVornicProbe::Modified(*Window));
}

TEST_F(ClipboardTest, CopyBeforeAnyImageWasPressedLeavesTheClipboardAlone) {
    // No image is pressed in this test, so Copy has nothing to work on; the text shows that it
    // neither replaces nor empties the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    Choose("Copy1");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

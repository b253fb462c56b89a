/*
 * Sends drag and drop events to the window and checks what it does with maps, pictures, mip files
 * and anything else. SetUp opens a map of two textures and keeps its image in Opened, which the
 * tests compare with the window's current image to show that a drop changed nothing or was undone.
 * Drop plays the whole gesture, so a question the window asks comes up inside that call; its
 * answer has to be queued in User beforehand. Files are written to the test's folder first and
 * passed as URLs.
 */
#include "imaging/PictureFile.h"
#include "platform/ListBox.h"
#include "tests/ui/EditingFixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <memory>

namespace {

class DropTest : public EditingTest {
protected:
    // Sub-mip and list positions are read from the laid-out window, so it is shown and its events
    // are handled before a test maps a point.
    void SetUp() override {
        OpenTextures({{"wall", 32, 32}, {"other", 16, 16}});
        Window->show();
        QApplication::processEvents();
        Opened = TfVornicProbe::MapImage(*Window);
    }
    // The files need not exist. Called inside the argument of Drop, the result lives until that
    // whole expression ends, which is as long as the events point to it.
    static std::unique_ptr<QMimeData> FilesOf(const std::vector<std::string>& Paths) {
        auto Data = std::make_unique<QMimeData>();
        QList<QUrl> Urls;
        for (const std::string& Path : Paths)
            Urls.append(QUrl::fromLocalFile(QString::fromStdString(Path)));
        Data->setUrls(Urls);
        return Data;
    }
    // In window coordinates, since the events go to the window itself and not to the image under
    // the point.
    QPoint OnSubMip(int Number) const { return SubMip(Number)->mapTo(Window.get(), QPoint(3, 3)); }
    QPoint OnTheList() const {
        const TListBox* List = Find<TListBox>("MipNames");
        return List->mapTo(Window.get(), QPoint(5, 5));
    }
    // Drags Data in at Where and drops it there, as a user does; true when the window took it.
    bool Drop(const QMimeData& Data, QPoint Where) {
        QDragEnterEvent Enter(Where, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Window.get(), &Enter);
        // A refused entry ends the gesture without a drop event, so false means refused at either
        // stage.
        if (!Enter.isAccepted())
            return false;
        QDropEvent Dropped(QPointF(Where), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Window.get(), &Dropped);
        return Dropped.isAccepted();
    }
    static QImage Red(int W, int H) {
        QImage Picture(W, H, QImage::Format_RGB32);
        Picture.fill(qRgb(255, 0, 0));
        return Picture;
    }

    Bytes Opened;
};

} // namespace

TEST_F(DropTest, AMapDroppedOnTheWindowOpensIt) {
    const std::string Other = Folder.Write("other.bsp", BuildMap({{"a", 16, 16}, {"b", 16, 16}, {"c", 8, 8}}).Image);
    EXPECT_TRUE(Drop(*FilesOf({Other}), OnTheList()));
    // Three entries, against the two SetUp opened, show that the list was filled anew.
    EXPECT_EQ(Find<TListBox>("MipNames")->count(), 3);
    EXPECT_EQ(Window->windowTitle().toStdString(), "Vornic - version 1.01 - other.bsp[*]");
}

// A dropped map is opened as one of any kind: its slots of -1 are textures left out, and where
// their sub-mips would be there is nothing to drop a picture on.
TEST_F(DropTest, AMapDroppedWithSlotsLeftOutListsThemAndTakesNoPictureForThem) {
    BuiltMap LeftOut = BuildMapOf(MapKind::Version29, {{"a", 32, 32}, {"b", 32, 32}, {"c", 32, 32}});
    LeaveSlotOut(LeftOut, 1);
    // Taken while texture 0 is shown; once the slider stands on the empty slot the image is
    // hidden, and the drop aims at where it was.
    const QPoint OnFirstSubMip = OnSubMip(1);
    EXPECT_TRUE(Drop(*FilesOf({Folder.Write("leftout.bsp", LeftOut.Image)}), OnTheList()));
    EXPECT_EQ(Find<TListBox>("MipNames")->item(1)->text().toStdString(), "(not embedded)");
    Slider()->setSliderPosition(1);
    EXPECT_TRUE(SubMip(1)->isHidden());
    // At 32 x 32 the picture would fit the slot's neighbours, so its size is no reason to refuse
    // it.
    TPictureFile::Save(Folder.PathOf("red.bmp"), Red(32, 32), TPictureFormat::Bmp);
    EXPECT_FALSE(Drop(*FilesOf({Folder.PathOf("red.bmp")}), OnFirstSubMip));
    EXPECT_EQ(TfVornicProbe::MapImage(*Window), LeftOut.Image);
    EXPECT_FALSE(TfVornicProbe::Modified(*Window));
}

TEST_F(DropTest, AMapDroppedOverUnsavedChangesAsksFirst) {
    const std::string Other = Folder.Write("other.bsp", BuildMap({{"a", 16, 16}}).Image);
    // The flag is set without an edit. Cancel leaves it set, so the second drop asks again.
    TfVornicProbe::SetModified(*Window, true);
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::Cancel);
    Drop(*FilesOf({Other}), OnSubMip(1));
    EXPECT_EQ(Find<TListBox>("MipNames")->count(), 2) << "Cancel keeps the map";
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::No);
    Drop(*FilesOf({Other}), OnSubMip(1));
    EXPECT_EQ(Find<TListBox>("MipNames")->count(), 1);
}

TEST_F(DropTest, APictureDroppedOnASubMipIsImportedIntoItAsLoadDoes) {
    // Sub-mip 2 of a 32 x 32 texture is 16 x 16, so no size question comes up and 256 bytes are
    // expected.
    TPictureFile::Save(Folder.PathOf("red.bmp"), Red(16, 16), TPictureFormat::Bmp);
    EXPECT_TRUE(Drop(*FilesOf({Folder.PathOf("red.bmp")}), OnSubMip(2)));
    EXPECT_EQ(SubMipBytes(0, 2), Bytes(256, NearestByScan(qRgb(255, 0, 0))));
    // Sub-mip 1 starts 40 bytes after the texture's header offset and holds 32 * 32 = 1024 bytes.
    EXPECT_EQ(SubMipBytes(0, 1),
              Bytes(Opened.begin() + static_cast<std::ptrdiff_t>(Map.TextureHeaderAt(0)) + 40,
                    Opened.begin() + static_cast<std::ptrdiff_t>(Map.TextureHeaderAt(0)) + 40 + 1024))
        << "only the sub-mip it was dropped on";
    EXPECT_TRUE(TfVornicProbe::Modified(*Window));
    Press(Qt::Key_Z);
    EXPECT_EQ(TfVornicProbe::MapImage(*Window), Opened) << "one step to undo, as for Load";
}

TEST_F(DropTest, PngTgaAndOtherPicturesAreTakenByTheirNames) {
    for (const char* Name : {"red.png", "red.TGA", "red.ppm"}) {
        SCOPED_TRACE(Name);
        const QString Path = QString::fromStdString(Folder.PathOf(Name));
        const QByteArray Format = QFileInfo(Path).suffix().toLower().toLatin1();
        if (Format == "tga")
            TPictureFile::Save(Folder.PathOf(Name), Red(16, 16), TPictureFormat::Tga);
        else
            ASSERT_TRUE(Red(16, 16).save(Path, Format.constData()));
        // Overwritten on each pass, so the red left by the previous file cannot satisfy the check
        // for this one.
        SetSubMipBytes(0, 2, [](int, int) { return uint8_t{9}; });
        EXPECT_TRUE(Drop(*FilesOf({Folder.PathOf(Name)}), OnSubMip(2)));
        EXPECT_EQ(SubMipBytes(0, 2), Bytes(256, NearestByScan(qRgb(255, 0, 0))));
    }
}

TEST_F(DropTest, APictureOfAnotherSizeAsksTheSizeQuestion) {
    TPictureFile::Save(Folder.PathOf("small.bmp"), Red(8, 8), TPictureFormat::Bmp);
    User.ExpectMessage(SizeQuestion(), TModalResult::No);
    // The drop counts as taken even though the answer No leaves the image as it was.
    EXPECT_TRUE(Drop(*FilesOf({Folder.PathOf("small.bmp")}), OnSubMip(1)));
    EXPECT_EQ(TfVornicProbe::MapImage(*Window), Opened);
}

TEST_F(DropTest, AMipFileDroppedOnAnySubMipReplacesTheWholeTexture) {
    Bytes Mip = BuildMipTex({"dropped", 32, 32});
    // The upper-case extension shows that the kind of file is told without regard to case.
    WriteFileBytes(Folder.PathOf("in.MIP"), Mip);
    EXPECT_TRUE(Drop(*FilesOf({Folder.PathOf("in.MIP")}), OnSubMip(4)));
    EXPECT_EQ(TextureBlock(0), Mip);
    EXPECT_EQ(Find<TListBox>("MipNames")->item(0)->text().toStdString(), "dropped");
}

TEST_F(DropTest, AnythingElseIsRefusedAndChangesNothing) {
    // The picture is valid and has the size of sub-mip 1, so the first two cases fail only by the
    // place and by the number of files.
    TPictureFile::Save(Folder.PathOf("red.bmp"), Red(32, 32), TPictureFormat::Bmp);
    const std::string Text = Folder.Write("notes.txt", {'h', 'i'});
    auto Words = std::make_unique<QMimeData>();
    Words->setText(QStringLiteral("wall"));
    const struct {
        const char* Name;
        std::unique_ptr<QMimeData> Data;
        QPoint Where;
    } Cases[] = {
        {"a picture beside the sub-mips", FilesOf({Folder.PathOf("red.bmp")}), OnTheList()},
        {"two files", FilesOf({Folder.PathOf("red.bmp"), Folder.PathOf("red.bmp")}), OnSubMip(1)},
        {"a file that is no texture", FilesOf({Text}), OnSubMip(1)},
        {"a file that is not there", FilesOf({Folder.PathOf("gone.bsp")}), OnSubMip(1)},
        {"text", std::move(Words), OnSubMip(1)},
    };
    // The cases share one window with no reset between them, so a drop that changed the map would
    // fail the later cases too.
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_FALSE(Drop(*Case.Data, Case.Where));
        EXPECT_EQ(TfVornicProbe::MapImage(*Window), Opened);
        EXPECT_FALSE(TfVornicProbe::Modified(*Window));
    }
}

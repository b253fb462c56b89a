/*
 * Checks which folder the map and picture dialogs start in, and that this outlasts the window. The
 * tests open and save through scripted dialogs, then bring up one more, cancel it, and read the
 * folder from the request the window made. StartAgain replaces the window, so whatever the new one
 * knows has come through the stored settings.
 */
#include "platform/Settings.h"
#include "tests/ui/EditingFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <filesystem>

namespace {

// Asks QSettings where the file is instead of building the path. The format, scope and names must
// be those the program uses, or the broken contents written below would never be read.
QString SettingsFile() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Gralith"), QStringLiteral("gralith"))
        .fileName();
}

class SettingsTest : public EditingTest {
protected:
    std::string MakeFolder(const std::string& Name) {
        std::filesystem::create_directory(Folder.PathOf(Name));
        return Folder.PathOf(Name);
    }
    // A window made now, as at the next start of the program.
    void StartAgain() {
        // The old window has to be gone before the new one is made. Assigning alone would build
        // the new window first, and two would be alive at once.
        Window.reset();
        Window = std::make_unique<TfVornic>();
    }
    // Looks at the latest request, cancelled ones included, so a dialog must have been asked for
    // before this is called.
    QString AskedDirectory() const { return User.FileRequestsAsked().back().Directory; }
};

} // namespace

TEST_F(SettingsTest, TheMapAndPictureDialogsStartWhereTheyWereLastUsed) {
    const std::string Maps = MakeFolder("maps");
    const std::string Pictures = MakeFolder("pictures");
    OpenBuiltMap(BuildMap({{"wall", 16, 16}}).Image, "maps/one.bsp");
    ShowTexture(0);
    PressOn(1);
    ExpectExportDialog(Pictures + "/wall", 1);
    Choose("SaveBMP1");

    StartAgain();
    // nullopt cancels the dialog; it is opened only to see the folder it asks for.
    User.ExpectFileDialog(OpenMapRequest(), std::nullopt);
    Window->btLoadClick(nullptr);
    EXPECT_EQ(AskedDirectory().toStdString(), Maps);
    ExpectSaveDialogCancelled();
    Window->btSaveClick(nullptr);
    EXPECT_EQ(AskedDirectory().toStdString(), Maps) << "the save dialog for maps too";
    // Opening a map in yet another folder moves the map dialogs, while the picture dialog below
    // must still start in Pictures.
    OpenBuiltMap(BuildMap({{"wall", 16, 16}}).Image, "elsewhere.bsp");
    PressOn(1);
    User.ExpectFileDialog(LoadTextureRequest(), std::nullopt);
    Choose("Load1");
    EXPECT_EQ(AskedDirectory().toStdString(), Pictures);
}

// A map named at start or dropped opens no dialog, yet the map dialogs start in its folder, after
// the picture dialogs and map dialogs were used elsewhere, and at the next start too.
TEST_F(SettingsTest, TheMapDialogsStartInTheFolderOfTheOpenMapElseOfTheLastMap) {
    const std::string Maps = MakeFolder("maps");
    const std::string Pictures = MakeFolder("pictures");
    const std::string Old = MakeFolder("old");
    const std::string AtStart = Folder.Write("maps/one.bsp", BuildMap({{"wall", 16, 16}}).Image);
    // The second pass first opens a map from "old" by dialog, so a remembered folder is there to
    // compete with that of the map named at start.
    for (const bool MapDialogUsedBefore : {false, true}) {
        SCOPED_TRACE(MapDialogUsedBefore ? "after a map dialog elsewhere" : "the first map dialog");
        if (MapDialogUsedBefore)
            OpenBuiltMap(BuildMap({{"wall", 16, 16}}).Image, "old/before.bsp");
        StartAgain();
        Window->OpenMapAtStart(QString::fromStdString(AtStart));
        ShowTexture(0);
        // Exporting makes Pictures the folder used last, which the map dialogs asked for next must
        // not take up.
        PressOn(1);
        ExpectExportDialog(Pictures + (MapDialogUsedBefore ? "/again" : "/wall"), 1);
        Choose("SaveBMP1");
        ExpectSaveDialogCancelled();
        Window->btSaveClick(nullptr);
        EXPECT_EQ(AskedDirectory().toStdString(), Maps) << "the first Save";
        User.ExpectFileDialog(OpenMapRequest(), std::nullopt);
        Window->btLoadClick(nullptr);
        EXPECT_EQ(AskedDirectory().toStdString(), Maps) << "Load";
        // The new window has no map open, so Maps can only come from what was remembered.
        StartAgain();
        User.ExpectFileDialog(OpenMapRequest(), std::nullopt);
        Window->btLoadClick(nullptr);
        EXPECT_EQ(AskedDirectory().toStdString(), Maps) << "Load at the next start, with no map open";
    }
}

// The name the save dialog proposes is still the one last chosen in it, and that name's folder is
// where the dialog opens; a map saved elsewhere is the open map, and the last one, from then on.
TEST_F(SettingsTest, AMapSavedElsewhereMovesTheMapDialogsWithIt) {
    MakeFolder("maps");
    const std::string Saved = MakeFolder("saved");
    OpenBuiltMap(BuildMap({{"wall", 16, 16}}).Image, "maps/one.bsp");
    ExpectSaveDialog(Saved + "/two.bsp");
    Window->btSaveClick(nullptr);
    User.ExpectFileDialog(OpenMapRequest(), std::nullopt);
    Window->btLoadClick(nullptr);
    EXPECT_EQ(AskedDirectory().toStdString(), Saved);
    StartAgain();
    ExpectSaveDialogCancelled();
    Window->btSaveClick(nullptr);
    EXPECT_EQ(AskedDirectory().toStdString(), Saved);
    // The folder is remembered across starts but the proposed file name is not.
    EXPECT_EQ(User.FileRequestsAsked().back().FileName.toStdString(), "") << "nothing proposed at a new start";
}

TEST_F(SettingsTest, TheOpenDialogsHistoryLeadsToTheLastEightMaps) {
    // Maps m0 to m9 are opened in turn. The list is newest first and stops at eight, so it runs
    // from m9 to m2, and m0 and m1 have dropped out.
    for (int Index = 0; Index < 10; ++Index) {
        const std::string Name = "m" + std::to_string(Index);
        MakeFolder(Name);
        OpenBuiltMap(BuildMap({{"wall", 16, 16}}).Image, Name + "/map.bsp");
    }
    const QStringList Recent = TSettings::RecentMaps();
    ASSERT_EQ(Recent.size(), 8);
    EXPECT_EQ(Recent.first().toStdString(), Folder.PathOf("m9/map.bsp"));
    EXPECT_EQ(Recent.last().toStdString(), Folder.PathOf("m2/map.bsp"));
    User.ExpectFileDialog(OpenMapRequest(), std::nullopt);
    Window->btLoadClick(nullptr);
    // The dialog's history holds the folders of the maps, where RecentMaps holds the files
    // themselves.
    const QStringList History = User.FileRequestsAsked().back().History;
    ASSERT_EQ(History.size(), 8);
    EXPECT_EQ(History.first().toStdString(), Folder.PathOf("m9"));
}

// Neither garbage nor values of another kind are believed; what is remembered next replaces them.
TEST_F(SettingsTest, ABrokenSettingsFileChangesNothing) {
    // A rectangle and a size are well-formed values in Qt's notation, but they stand where a
    // folder and a list of maps belong.
    const struct {
        const char* Name;
        QByteArray Contents;
    } Cases[] = {
        {"garbage", QByteArrayLiteral("[folders]\nmaps=@Rect(1 2 3 4)\n\x01\x02[[[\nmaps/recent=@ByteArray(\xff)\n")},
        {"values of another kind", QByteArrayLiteral("[folders]\nmaps=@Rect(1 2 3 4)\n[maps]\nrecent=@Size(3 4)\n")},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Opening a file for writing does not create its folder, which may not exist yet.
        QDir().mkpath(QFileInfo(SettingsFile()).absolutePath());
        QFile File(SettingsFile());
        // Truncating also drops what the program stored during the case before, so the second case
        // starts from its broken values alone.
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(Case.Contents);
        File.close();
        StartAgain();
        EXPECT_EQ(TSettings::Folder(TSettings::TFolder::Maps), QString());
        EXPECT_TRUE(TSettings::RecentMaps().isEmpty());
        OpenBuiltMap(BuildMap({{"wall", 16, 16}}).Image);
        EXPECT_TRUE(TfVornicProbe::BspLoaded(*Window));
        // This is the request of the dialog that has just opened the map: with nothing usable
        // remembered, it names no folder.
        EXPECT_TRUE(AskedDirectory().isEmpty());
        EXPECT_EQ(TSettings::RecentMaps(), QStringList{QString::fromStdString(Folder.PathOf("built.bsp"))});
    }
}

// The ways in that open maps of any kind the model reads: a map named at start, a map dropped on
// the window, and the Load dialog's filter for maps of any version. Load with its own filter
// keeps to version 23.

#include "platform/ListBox.h"
#include "tests/ui/WindowFixture.h"

#include <QPushButton>

namespace {

constexpr int OwnFilter = 1;
constexpr int AnyVersionFilter = 2;

class MapKindsTest : public WindowTest {
protected:
    std::string Write(MapKind Kind, const std::vector<TestTexture>& Textures, const std::string& Name = "map.bsp") {
        return Folder.Write(Name, BuildMapOf(Kind, Textures).Image);
    }
    // Load, then Error in the error box when it is given.
    void Load(const std::string& Path, int FilterIndex, const QString& Error = {}) {
        User.ExpectFileDialog(OpenMapRequest(), TFileAnswer{QString::fromStdString(Path), FilterIndex});
        if (!Error.isEmpty())
            User.ExpectErrorBox(Error);
        Find<QPushButton>("btLoad")->click();
    }
    int Listed() const { return Find<TListBox>("MipNames")->count(); }
};

const std::vector<TestTexture> Two = {{"{grate", 32, 16}, {"*water", 16, 16}};

} // namespace

TEST_F(MapKindsTest, LaterKindsOpenThroughTheAnyVersionFilterAndSaveInTheirOwnFormat) {
    for (const MapKind Kind : {MapKind::Version29, MapKind::Bsp2, MapKind::TwoPsb, MapKind::Version23}) {
        SCOPED_TRACE(static_cast<int>(Kind));
        const std::string Path = Write(Kind, Two);
        Load(Path, AnyVersionFilter);
        ASSERT_TRUE(TfVornicProbe::BspLoaded(*Window));
        EXPECT_EQ(Listed(), 2);
        EXPECT_EQ(Find<TListBox>("MipNames")->item(1)->text().toStdString(), "*water");
        EXPECT_EQ(Caption("MipEntryX").toStdString(), "32");
        ExpectSaveDialog(Folder.PathOf("saved.bsp"));
        Find<QPushButton>("btSave")->click();
        EXPECT_EQ(ReadFileBytes(Folder.PathOf("saved.bsp")), ReadFileBytes(Path)) << "written back as it came";
    }
}

TEST_F(MapKindsTest, LoadWithItsOwnFilterKeepsToVersion23) {
    Load(Write(MapKind::Version29, Two), OwnFilter, QStringLiteral("Wrong BSP file version."));
    EXPECT_FALSE(TfVornicProbe::BspLoaded(*Window));
}

TEST_F(MapKindsTest, AFileOfNoKnownKindGetsTheWindowsOwnError) {
    Load(Folder.Write("words.bsp", Bytes(200, 'x')), AnyVersionFilter, QStringLiteral("Wrong BSP file version."));
    EXPECT_FALSE(TfVornicProbe::BspLoaded(*Window));
}

TEST_F(MapKindsTest, AMapNamedAtStartOpensWhateverItsKind) {
    Window->OpenMapAtStart(QString::fromStdString(Write(MapKind::Bsp2, Two)));
    EXPECT_EQ(Listed(), 2);
}

// The window's directory holds 256 textures; a later map may hold more, and the window says once
// which it shows.
TEST_F(MapKindsTest, AMapOfMoreThan256TexturesShowsTheFirst256AndSaysSo) {
    std::vector<TestTexture> Many;
    for (int Index = 0; Index < 300; ++Index)
        Many.push_back({"t" + std::to_string(Index), 16, 16});
    User.ExpectNotice(QStringLiteral("This map holds 300 textures; the window shows the first 256."));
    Window->OpenMapAtStart(QString::fromStdString(Write(MapKind::Version29, Many)));
    EXPECT_EQ(Listed(), 256);
    EXPECT_EQ(Find<TListBox>("MipNames")->item(255)->text().toStdString(), "t255");
    EXPECT_EQ(Slider()->maximum(), 255);
}

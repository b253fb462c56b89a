// The window's Save after an import, on the real start map opened as a map named at start: the
// engine loads the saved map exactly as it loads the map it came from.

#include "imaging/PictureFile.h"
#include "tests/engine/EngineExpectations.h"
#include "tests/support/GameEngine.h"
#include "tests/support/SharedFixtures.h"
#include "tests/ui/EditingFixture.h"

#include <QCheckBox>

#include <functional>
#include <ostream>

namespace {

// One import into the open map, through the pop-up menu of a sub-mip.
struct WindowImport {
    const char* Name;
    int Texture;
    int SubMip;
    int FilterIndex; // of the import dialog: 1 BMP, 2 MIP, 3 PNG
    // Writes the file to import into Folder and gives its path.
    std::function<std::string(const TestFolder& Folder)> File;
};

void PrintTo(const WindowImport& Import, std::ostream* Out) { *Out << Import.Name; }

QImage rampPicture(int W, int H) {
    QImage Picture(W, H, QImage::Format_RGB32);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Picture.setPixel(X, Y, qRgb(X * 3 % 256, Y * 5 % 256, (X + Y) % 256));
    return Picture;
}

const std::vector<WindowImport> WindowImports = {
    {"ABmpPictureIntoTheSky", 1, 1, 1,
     [](const TestFolder& Folder) {
         const std::string Path = Folder.PathOf("sky.bmp");
         TPictureFile::Save(Path, rampPicture(256, 128), TPictureFormat::Bmp);
         return Path;
     }},
    {"APngPictureIntoAWall", 2, 1, 3,
     [](const TestFolder& Folder) {
         const std::string Path = Folder.PathOf("wall.png");
         rampPicture(128, 128).save(QString::fromStdString(Path), "PNG");
         return Path;
     }},
    {"APictureIntoSubMip2OfLava", 19, 2, 3,
     [](const TestFolder& Folder) {
         const std::string Path = Folder.PathOf("lava.png");
         rampPicture(32, 32).save(QString::fromStdString(Path), "PNG");
         return Path;
     }},
    {"AMipFileOverAWholeTexture", 8, 1, 2,
     [](const TestFolder& Folder) {
         return Folder.Write("wood.mip", BuildMipTex({"wood", 64, 64}));
     }},
};

class WindowSaveTest : public EditingTest, public testing::WithParamInterface<std::tuple<MapKind, WindowImport>> {};

} // namespace

TEST_P(WindowSaveTest, TheEngineLoadsTheSavedMapAsTheMapItCameFrom) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    SKIP_WITHOUT_GAME_ENGINE();
    const auto& [Kind, Import] = GetParam();
    const std::string Source = Folder.Write("start.bsp", StartMapOf(Kind));
    Window->OpenMapAtStart(QString::fromStdString(Source));
    Find<QCheckBox>("ShowSubMip2")->setChecked(true);
    ShowTexture(Import.Texture);
    PressOn(Import.SubMip);
    ExpectImportDialog(Import.File(Folder), Import.FilterIndex);
    Choose("Load1");
    const std::string Saved = Folder.PathOf("saved.bsp");
    ExpectSaveDialog(Saved);
    Window->btSaveClick(Window.get());
    ASSERT_NE(ReadFileBytes(Saved), ReadFileBytes(Source)) << "the import changed nothing";
    ExpectLoadsAsItsSource(Saved, Source);
}

INSTANTIATE_TEST_SUITE_P(Engine, WindowSaveTest,
                         testing::Combine(testing::Values(MapKind::Version29, MapKind::Bsp2, MapKind::TwoPsb),
                                          testing::ValuesIn(WindowImports)),
                         KindAndRowName<WindowImport>);

// Every way the tests write a map of a kind the engine loads (version 29, BSP2, 2PSB) gives a map
// that the engine loads exactly as it loads the map it came from: the same messages, word for word,
// and the world and its textures loaded.

#include "tests/engine/EngineExpectations.h"
#include "tests/engine/GralithCli.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/GameEngine.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Where one way of writing works: the folder of the test, the map it starts from and the map it
// writes.
struct Writing {
    const TestFolder& Folder;
    std::string Source;
    std::string Written;
};

struct WayOfWriting {
    const char* Name;
    std::function<void(const Writing&)> Write;
    // Whether it changes texels, so the written map differs from its source whatever replace keeps.
    bool Repaints = false;
};

void PrintTo(const WayOfWriting& Way, std::ostream* Out) { *Out << Way.Name; }

void runCli(const std::vector<std::string>& Arguments) {
    const ProgramRun Run = RunGralithCli(Arguments);
    ASSERT_EQ(Run.ExitCode, 0) << Run.Described();
}

// A picture of every colour of a ramp, not in the game palette, so each pixel is matched.
Bytes repaintedBmp(int32_t Width, int32_t Height) {
    BmpPicture Picture{Width, Height, {}, {}};
    for (int Index = 0; Index < 256; ++Index)
        Picture.Colors.push_back(
            {static_cast<uint8_t>(Index), static_cast<uint8_t>(255 - Index), static_cast<uint8_t>(Index * 7)});
    for (int32_t Y = 0; Y < Height; ++Y)
        for (int32_t X = 0; X < Width; ++X)
            Picture.Indices.push_back(static_cast<uint8_t>(X * 3 + Y * 5));
    return BuildBmp(Picture, BmpKind::Bits24);
}

using Repaint = std::function<void(const std::string& Folder)>;

// extract with ExtractOptions into a folder, Repaint what it wrote, then replace from the folder.
void throughAFolder(const Writing& At, const std::vector<std::string>& ExtractOptions, const Repaint& Change = {},
                    const std::vector<std::string>& ReplaceOptions = {}) {
    const std::string Pictures = At.Folder.PathOf("pictures");
    std::vector<std::string> Extract{"extract", At.Source, "-o", Pictures};
    Extract.insert(Extract.end(), ExtractOptions.begin(), ExtractOptions.end());
    runCli(Extract);
    if (Change)
        Change(Pictures);
    std::vector<std::string> Replace{"replace", At.Source, "--from", Pictures, "-o", At.Written};
    Replace.insert(Replace.end(), ReplaceOptions.begin(), ReplaceOptions.end());
    runCli(Replace);
}

void repaintSkyWallAndLava(const std::string& Folder) {
    WriteFileBytes(Folder + "/sky3.bmp", repaintedBmp(256, 128));
    WriteFileBytes(Folder + "/tsl_stuff2.bmp", repaintedBmp(128, 128));
    WriteFileBytes(Folder + "/#lava.bmp", repaintedBmp(64, 64));
}

void repaintMipFile(const std::string& Folder) {
    const std::string Path = Folder + "/wood.mip";
    Bytes Mip = ReadFileBytes(Path);
    for (size_t At = 40; At < Mip.size(); ++At)
        Mip[At] = static_cast<uint8_t>(At % 224);
    WriteFileBytes(Path, Mip);
}

const std::vector<WayOfWriting> WaysOfWriting = {
    {"PngPictures", [](const Writing& At) { throughAFolder(At, {}); }},
    {"BmpPictures",
     [](const Writing& At) {
         throughAFolder(At, {"--format", "bmp"});
     }},
    {"TgaPictures",
     [](const Writing& At) {
         throughAFolder(At, {"--format", "tga"});
     }},
    {"MipFiles",
     [](const Writing& At) {
         throughAFolder(At, {"--format", "mip"});
     }},
    {"AllMipsFolder", [](const Writing& At) { throughAFolder(At, {"--all-mips"}); }},
    {"Wad",
     [](const Writing& At) {
         const std::string Wad = At.Folder.PathOf("textures.wad");
         runCli({"extract", At.Source, "--wad", Wad});
         runCli({"replace", At.Source, "--from", Wad, "-o", At.Written});
     }},
    {"RepaintedPictures",
     [](const Writing& At) {
         throughAFolder(At, {"--format", "bmp"}, repaintSkyWallAndLava);
     },
     true},
    {"RepaintedWithoutFullBrights",
     [](const Writing& At) {
         throughAFolder(At, {"--format", "bmp"}, repaintSkyWallAndLava, {"--no-fullbright"});
     },
     true},
    {"RepaintedMipFile",
     [](const Writing& At) {
         throughAFolder(At, {"--format", "mip"}, repaintMipFile);
     },
     true},
    {"RepaintedSubMip2",
     [](const Writing& At) {
         throughAFolder(At, {"--format", "bmp", "--all-mips"}, [](const std::string& Folder) {
             WriteFileBytes(Folder + "/wood_mip2.bmp", repaintedBmp(32, 32));
         });
     },
     true},
    {"OverTheMapItself",
     [](const Writing& At) {
         WriteFileBytes(At.Written, ReadFileBytes(At.Source));
         const std::string Pictures = At.Folder.PathOf("pictures");
         runCli({"extract", At.Source, "-o", Pictures, "--format", "bmp"});
         repaintSkyWallAndLava(Pictures);
         runCli({"replace", At.Written, "--from", Pictures});
     },
     true},
};

class WrittenMapTest : public testing::TestWithParam<std::tuple<MapKind, WayOfWriting>> {};

} // namespace

TEST_P(WrittenMapTest, LoadsInTheEngineAsTheMapItCameFrom) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    SKIP_WITHOUT_GAME_ENGINE();
    const auto& [Kind, Way] = GetParam();
    const TestFolder Folder;
    const Writing At{Folder, Folder.Write("start.bsp", StartMapOf(Kind)), Folder.PathOf("written.bsp")};
    Way.Write(At);
    if (HasFatalFailure())
        return;
    if (Way.Repaints) {
        ASSERT_NE(ReadFileBytes(At.Written), ReadFileBytes(At.Source)) << "nothing was written";
    }
    ExpectLoadsAsItsSource(At.Written, At.Source);
}

INSTANTIATE_TEST_SUITE_P(Engine, WrittenMapTest,
                         testing::Combine(testing::Values(MapKind::Version29, MapKind::Bsp2, MapKind::TwoPsb),
                                          testing::ValuesIn(WaysOfWriting)),
                         KindAndRowName<WayOfWriting>);

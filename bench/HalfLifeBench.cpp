// What textures with palettes of their own cost: extract and replace (from the pictures extract
// wrote) of a version-30 map against a version-29 map of the same textures' sizes, per texture (one
// thread each); and a palette made for each picture (--new-palette: its colours or libimagequant's,
// then the exact search over it) against the exact nearest-colour conversion of the same pictures
// into the texture's own palette. Each pair runs in one process; only their ratios are judged.
// Replace from repainted pictures is timed too, without a goal: there every texture of a version-30
// map builds the nearest-colour table of its own palette, which a version-29 map builds once.

#include "bench/TimingReporter.h"
#include "cli/Console.h"
#include "cli/ExtractCommand.h"
#include "cli/PictureProgramSetUp.h"
#include "cli/ReplaceCommand.h"
#include "imaging/NewPalette.h"
#include "imaging/Palette.h"
#include "imaging/PictureFile.h"
#include "imaging/SubMipConversion.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/TestFolder.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int TextureCount = 48;
constexpr int Side = 128;
constexpr double SameSpeedTarget = 1.15; // version 30 against version 29, per texture
constexpr double NewPaletteTarget = 2.0; // a new palette against the exact conversion

// The lines the commands print go nowhere while they are timed.
class TQuietOutput {
public:
    TQuietOutput() : Saved(dup(STDOUT_FILENO)) {
        const int Null = open("/dev/null", O_WRONLY);
        dup2(Null, STDOUT_FILENO);
        close(Null);
    }
    ~TQuietOutput() {
        std::fflush(stdout);
        dup2(Saved, STDOUT_FILENO);
        close(Saved);
    }
    TQuietOutput(const TQuietOutput&) = delete;
    TQuietOutput& operator=(const TQuietOutput&) = delete;

private:
    int Saved;
};

// A picture of many colours, as a photo is: smooth ramps with a grain over them.
QImage PhotoOf(int Seed) {
    QImage Picture(Side, Side, QImage::Format_RGB32);
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X) {
            const int Grain = (X * 7 + Y * 13 + Seed * 31) % 17;
            Picture.setPixel(X, Y, qRgb((X * 2 + Seed * 9 + Grain) % 256, (Y * 2 + Grain) % 256, (X + Y + Seed) % 256));
        }
    return Picture;
}

std::vector<TestTexture> Textures() {
    std::vector<TestTexture> Made;
    for (int Index = 0; Index < TextureCount; ++Index)
        Made.push_back({"wall" + std::to_string(Index), Side, Side});
    return Made;
}

struct TMaps {
    std::string Map;
    std::string Extracted; // the folder extract wrote
    std::string Paint;     // a folder of pictures of other colours for every texture
};

TMaps WriteMap(const TestFolder& Folder, MapKind Kind, const std::string& Label) {
    const std::string Paint = Folder.PathOf(Label + "-paint");
    std::filesystem::create_directory(Paint);
    for (int Index = 0; Index < TextureCount; ++Index)
        TPictureFile::Save(Paint + "/wall" + std::to_string(Index) + ".png", PhotoOf(Index), TPictureFormat::Png);
    const TMaps Maps{Folder.Write(Label + ".bsp", BuildMapOf(Kind, Textures()).Image), Folder.PathOf(Label + "-out"),
                     Paint};
    TExtractCommand::TOptions Options;
    Options.Map = Maps.Map;
    Options.Folder = Maps.Extracted;
    const TQuietOutput Quiet;
    TExtractCommand(Options, TConsole(true)).Run();
    return Maps;
}

void benchExtract(benchmark::State& State, const std::string& Map, const std::string& Out) {
    const TConsole Console(true);
    TExtractCommand::TOptions Options;
    Options.Map = Map;
    Options.Folder = Out;
    const TQuietOutput Quiet;
    for ([[maybe_unused]] auto Iteration : State)
        benchmark::DoNotOptimize(TExtractCommand(Options, Console).Run());
}

void benchReplace(benchmark::State& State, const std::string& Map, const std::string& From, const std::string& Out) {
    const TConsole Console(true);
    TReplaceCommand::TOptions Options;
    Options.Map = Map;
    Options.From = From;
    Options.Out = Out;
    const TQuietOutput Quiet;
    for ([[maybe_unused]] auto Iteration : State)
        benchmark::DoNotOptimize(TReplaceCommand(Options, Console).Run());
}

const std::vector<QImage>& Photos() {
    static const std::vector<QImage> Made = [] {
        std::vector<QImage> Pictures;
        for (int Index = 0; Index < 16; ++Index)
            Pictures.push_back(PhotoOf(Index));
        return Pictures;
    }();
    return Made;
}

// Each picture into a texture of its own palette, as replace does: the palette's table built for it.
void benchExactConversion(benchmark::State& State) {
    TTexturePalette Own;
    const Bytes Colors = OwnPaletteFor("wall");
    std::copy(Colors.begin(), Colors.end(), Own.Rgb.begin());
    std::vector<uint8_t> Indices(Side * Side);
    TNoProgress Quietly;
    for ([[maybe_unused]] auto Iteration : State)
        for (const QImage& Picture : Photos()) {
            const TPalette Palette = PaletteObjectOf(Own);
            WritePictureIndices(Picture, Side, Side, Indices.data(), Side, Palette, {}, Quietly);
            benchmark::DoNotOptimize(Indices.data());
        }
}

void benchNewPalette(benchmark::State& State) {
    std::vector<uint8_t> Indices(Side * Side);
    TNoProgress Quietly;
    for ([[maybe_unused]] auto Iteration : State)
        for (const QImage& Picture : Photos()) {
            const TPalette Palette = PaletteObjectOf(NewPaletteFor(Picture, Side, Side, false));
            WritePictureIndices(Picture, Side, Side, Indices.data(), Side, Palette, {}, Quietly);
            benchmark::DoNotOptimize(Indices.data());
        }
}

void printRatio(const TTimingReporter& Timings, const char* What, const std::string& Timed, const std::string& Against,
                double Target) {
    if (!Timings.Has(Timed) || !Timings.Has(Against))
        return;
    const double Ratio = Timings.SecondsOf(Timed) / Timings.SecondsOf(Against);
    std::printf("%-44s %8.2f ms %8.2f ms %6.2f  %s (at most %.2f)\n", What, Timings.SecondsOf(Timed) * 1e3,
                Timings.SecondsOf(Against) * 1e3, Ratio, Ratio <= Target ? "yes" : "NO", Target);
}

int runAll(int ArgumentCount, char** Arguments) {
    SetUpPictureCode();
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    const TestFolder Folder;
    const TMaps Quake = WriteMap(Folder, MapKind::Version29, "v29");
    const TMaps HalfLife = WriteMap(Folder, MapKind::Version30, "v30");
    benchmark::RegisterBenchmark("Extract/v29", benchExtract, Quake.Map, Folder.PathOf("x29"))
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Extract/v30", benchExtract, HalfLife.Map, Folder.PathOf("x30"))
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    for (const auto& [Label, Maps] : {std::pair{"v29", Quake}, std::pair{"v30", HalfLife}}) {
        benchmark::RegisterBenchmark(("Replace/" + std::string(Label)).c_str(), benchReplace, Maps.Map, Maps.Extracted,
                                     Folder.PathOf(std::string(Label) + "r.bsp"))
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Repaint/" + std::string(Label)).c_str(), benchReplace, Maps.Map, Maps.Paint,
                                     Folder.PathOf(std::string(Label) + "p.bsp"))
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Convert/exact", benchExactConversion)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Convert/new-palette", benchNewPalette)->UseRealTime()->Unit(benchmark::kMillisecond);
    RunAndPrintTable([](const TTimingReporter& Timings) {
        std::printf("\nTextures with palettes of their own (real time; %d textures of %d x %d)\n", TextureCount, Side,
                    Side);
        printRatio(Timings, "extract, version 30 against version 29", "Extract/v30", "Extract/v29", SameSpeedTarget);
        printRatio(Timings, "replace, version 30 against version 29", "Replace/v30", "Replace/v29", SameSpeedTarget);
        printRatio(Timings, "a new palette against the exact conversion", "Convert/new-palette", "Convert/exact",
                   NewPaletteTarget);
        if (Timings.Has("Repaint/v30") && Timings.Has("Repaint/v29"))
            std::printf(
                "replace from repainted pictures, 30 against 29: %.2f (goal 1, not met: an exact table per palette)\n",
                Timings.SecondsOf("Repaint/v30") / Timings.SecondsOf("Repaint/v29"));
    });
    return 0;
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    try {
        return runAll(ArgumentCount, Arguments);
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "gralith_bench_half_life: %s\n", Error.what());
        return 1;
    }
}

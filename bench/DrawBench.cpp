// What drawing a sub-mip costs, for square textures of 64 to 1024 texels a side: the drawing itself
// (the indexed picture with its palette copy, the progress bar, the rows) and the window's Refresh,
// which also lays the images out and hands the picture over, against plain copies of as many bytes.
// All run in one process and only ratios are judged, since absolute times on a shared machine mean
// little. Two copies: one memcpy of the whole, and one memcpy per row as the draw copies; on some
// processors the single large memcpy takes a string-copy path whose speed depends on where the
// buffers lie, so the draw is judged against the faster of the two. A 16 x 16 texture, whose
// texels cost next to nothing, shows what every refresh pays whatever the size: the layout of the
// images, the palette, the progress bar, the hand-over of the picture. The windows are shown, but
// nothing paints while timing; gralith_bench_repaint times that.

#include "bench/BenchWindow.h"
#include "bench/TimingReporter.h"
#include "imaging/SubMipPicture.h"
#include "platform/ProgressBar.h"
#include "platform/SubMipImage.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/TestFolder.h"
#include "ui/GamePalettePicture.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double RefreshToCopyTarget = 4.0;
constexpr int32_t FixedCostSide = 16;
const std::vector<int32_t> JudgedSides = {64, 128, 256, 512, 1024};

// A window showing the one texture of a map of its own.
struct TDrawnTexture {
    int32_t Side = 0;
    std::unique_ptr<TfVornic> Window;
};

double texelCount(int32_t Side) { return static_cast<double>(Side) * Side; }
std::string refreshName(int32_t Side) { return "Refresh/" + std::to_string(Side); }
std::string copyName(int32_t Side) { return "Memcpy/" + std::to_string(Side); }
std::string rowCopyName(int32_t Side) { return "MemcpyRows/" + std::to_string(Side); }
std::string drawName(int32_t Side) { return "Draw/" + std::to_string(Side); }

// The drawing alone, with a progress bar of the window's size in a shown window, which shows and
// hides it as the window's does.
void benchDraw(benchmark::State& State, int32_t Side) {
    const std::vector<uint8_t> Pixels(static_cast<size_t>(Side) * static_cast<size_t>(Side), 7);
    const auto Palette = PaletteOfPicture(LoadGamePalettePicture());
    QWidget Window;
    auto* Progress = new TProgressBar(&Window);
    Progress->setGeometry(192, 80, 169, 12);
    Progress->hide();
    Window.show();
    QApplication::processEvents();
    for ([[maybe_unused]] auto Iteration : State)
        benchmark::DoNotOptimize(DrawSubMipPicture(Pixels.data(), Side, Side, Palette.get(), *Progress));
}

void benchRefresh(benchmark::State& State, TfVornic* Window) {
    QApplication::processEvents(); // what earlier runs left to paint is painted before timing
    for ([[maybe_unused]] auto Iteration : State)
        Window->btRefreshClick(Window);
}

struct TCopyBuffers {
    explicit TCopyBuffers(int32_t Side)
        : Width(static_cast<size_t>(Side)), Source(Width * Width, 7), Target(Width * Width) {}

    size_t Width;
    std::vector<uint8_t> Source;
    std::vector<uint8_t> Target;
};

void benchCopy(benchmark::State& State, int32_t Side) {
    TCopyBuffers Buffers(Side);
    for ([[maybe_unused]] auto Iteration : State) {
        std::memcpy(Buffers.Target.data(), Buffers.Source.data(), Buffers.Target.size());
        benchmark::DoNotOptimize(Buffers.Target.data());
        benchmark::ClobberMemory();
    }
}

void benchCopyRows(benchmark::State& State, int32_t Side) {
    TCopyBuffers Buffers(Side);
    for ([[maybe_unused]] auto Iteration : State) {
        for (size_t Row = 0; Row < Buffers.Width; ++Row)
            std::memcpy(Buffers.Target.data() + Row * Buffers.Width, Buffers.Source.data() + Row * Buffers.Width,
                        Buffers.Width);
        benchmark::DoNotOptimize(Buffers.Target.data());
        benchmark::ClobberMemory();
    }
}

// A refresh that gave sub-mip 1 no new picture of the texture's size would time nothing.
void checkRefreshDraws(TfVornic& Window, int32_t Side) {
    const TSubMipImage& Image = findControl<TSubMipImage>(Window, "SubMip1");
    const qint64 Before = Image.Picture().cacheKey();
    Window.btRefreshClick(&Window);
    if (Image.Picture().cacheKey() == Before || Image.Picture().size() != QSize(Side, Side))
        throw std::runtime_error("Refresh did not draw sub-mip 1 of a texture of side " + std::to_string(Side));
}

TDrawnTexture openTexture(const TestFolder& Folder, int32_t Side) {
    const std::string Name = "side" + std::to_string(Side);
    const std::string Path = Folder.Write(Name + ".bsp", BuildMap({{Name, Side, Side}}).Image);
    auto Window = std::make_unique<TfVornic>();
    Window->show();
    openMapInWindow(*Window, Path);
    checkRefreshDraws(*Window, Side);
    return {Side, std::move(Window)};
}

void registerCopies(int32_t Side) {
    benchmark::RegisterBenchmark(drawName(Side).c_str(), benchDraw, Side)->UseRealTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(copyName(Side).c_str(), benchCopy, Side)->UseRealTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(rowCopyName(Side).c_str(), benchCopyRows, Side)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
}

// The fixed cost's texture is timed alone: no copy is compared with it.
void registerBenchmarks(const TDrawnTexture& Texture) {
    if (Texture.Side != FixedCostSide)
        registerCopies(Texture.Side);
    benchmark::RegisterBenchmark(refreshName(Texture.Side).c_str(), benchRefresh, Texture.Window.get())
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
}

bool hasTimings(const TTimingReporter& Timings, int32_t Side) {
    return Timings.Has(copyName(Side)) && Timings.Has(rowCopyName(Side)) && Timings.Has(refreshName(Side));
}

void printRatio(const TTimingReporter& Timings, int32_t Side, double FixedCost) {
    if (!hasTimings(Timings, Side))
        return;
    const double Copy = Timings.SecondsOf(copyName(Side));
    const double RowCopy = Timings.SecondsOf(rowCopyName(Side));
    const double Refresh = Timings.SecondsOf(refreshName(Side));
    const double FasterCopy = std::min(Copy, RowCopy);
    const double Ratio = Refresh / FasterCopy;
    const double Texels = texelCount(Side);
    std::printf("%6d %15.3f %15.3f %16.3f %12.2f %10.2f %6.0f%%  %s\n", Side, Copy * 1e9 / Texels,
                RowCopy * 1e9 / Texels, Refresh * 1e9 / Texels, Ratio, (Refresh - FixedCost) / FasterCopy,
                FixedCost / Refresh * 100, Ratio <= RefreshToCopyTarget ? "yes" : "NO");
}

void printDrawRatio(const TTimingReporter& Timings, int32_t Side) {
    if (!hasTimings(Timings, Side) || !Timings.Has(drawName(Side)))
        return;
    const double FasterCopy = std::min(Timings.SecondsOf(copyName(Side)), Timings.SecondsOf(rowCopyName(Side)));
    const double Draw = Timings.SecondsOf(drawName(Side));
    const double Ratio = Draw / FasterCopy;
    std::printf("%6d %14.3f %10.2f  %s\n", Side, Draw * 1e9 / texelCount(Side), Ratio,
                Ratio <= RefreshToCopyTarget ? "yes" : "NO");
}

void printRatios(const TTimingReporter& Timings) {
    if (!Timings.Has(refreshName(FixedCostSide)))
        return;
    const double FixedCost = Timings.SecondsOf(refreshName(FixedCostSide));
    std::printf("\nRefreshing sub-mip 1 against copying its bytes (real time)\n");
    std::printf("A refresh of a %d x %d texture takes %.1f us: the table counts it as every refresh's fixed cost.\n",
                FixedCostSide, FixedCostSide, FixedCost * 1e6);
    std::printf("refresh/copy is against the faster copy; less fixed is (refresh - fixed cost) / faster copy.\n");
    std::printf("%6s %15s %15s %16s %12s %10s %7s  %s %.1f\n", "side", "memcpy ns/texel", "rows ns/texel",
                "refresh ns/texel", "refresh/copy", "less fixed", "fixed", "ratio at most", RefreshToCopyTarget);
    for (const int32_t Side : JudgedSides)
        printRatio(Timings, Side, FixedCost);
    std::printf("\nDrawing alone against the faster copy (real time)\n%6s %14s %10s  %s %.1f\n", "side",
                "draw ns/texel", "draw/copy", "ratio at most", RefreshToCopyTarget);
    for (const int32_t Side : JudgedSides)
        printDrawRatio(Timings, Side);
}

int runAll(int ArgumentCount, char** Arguments) {
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    const TestFolder Folder;
    std::vector<TDrawnTexture> Textures;
    Textures.push_back(openTexture(Folder, FixedCostSide));
    for (const int32_t Side : JudgedSides)
        Textures.push_back(openTexture(Folder, Side));
    for (const TDrawnTexture& Texture : Textures)
        registerBenchmarks(Texture);
    RunAndPrintTable(printRatios);
    return 0;
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    return runWindowBench(ArgumentCount, Arguments, "gralith_bench_draw", runAll);
}

// What the window's texture sheet costs on a map of 20,000 textures: opening it (reading every slot
// and face, laying out the view, drawing the first screen of cells) against the main window's own
// open of that map, at most 1.2 times; and scrolling, a page of cells never drawn before each
// step, against the 1/60 s a screen has to keep up. Both in one process, so only ratios are judged.

#include "bench/BenchWindow.h"
#include "bench/TimingReporter.h"
#include "imaging/TextureSheet.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/TestFolder.h"
#include "ui/TextureSheetWindow.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int TextureCount = 20000;
constexpr double OpenToOpenTarget = 1.2;
constexpr double FrameInterval = 1.0 / 60;
const QSize SheetSize(1140, 760);

// Real maps' sizes, some 12 KB a texture on average: a map of some 250 MB.
std::string writeLargeMap(const TestFolder& Folder) {
    constexpr std::array<std::array<int32_t, 2>, 8> Sides = {
        {{64, 64}, {64, 64}, {128, 128}, {32, 32}, {16, 16}, {128, 64}, {64, 128}, {256, 128}}};
    std::vector<TestTexture> Textures;
    for (int Index = 0; Index < TextureCount; ++Index) {
        const auto& Side = Sides[static_cast<size_t>(Index) % Sides.size()];
        Textures.push_back({"wall" + std::to_string(Index), Side[0], Side[1]});
    }
    return Folder.Write("large20000.bsp", BuildMapOf(MapKind::Version29, Textures).Image);
}

// Opens Path as a map named at start does; the notice of a map of more than 256 is answered.
void openLargeMap(TfVornic& Window, const std::string& Path) {
    TPathAnsweringSeam Seam(Path);
    InstallModalSeam(&Seam);
    Window.OpenMapAtStart(QString::fromStdString(Path));
    InstallModalSeam(nullptr);
    if (Seam.MessagesAsked() != 1)
        throw std::runtime_error("the window did not open " + Path + " with its one notice");
}

void benchWindowOpen(benchmark::State& State, TfVornic* Window, const std::string& Path) {
    for ([[maybe_unused]] auto Iteration : State) {
        openLargeMap(*Window, Path);
        QApplication::processEvents();
    }
}

TTextureSheetWindow& openSheet(TfVornic& Window) {
    Window.ActionSheetExecute(&Window);
    auto* Sheet = Window.findChild<TTextureSheetWindow*>();
    if (Sheet == nullptr)
        throw std::runtime_error("F6 made no texture sheet");
    return *Sheet;
}

QListView& viewOf(TTextureSheetWindow& Sheet) { return *Sheet.findChild<QListView*>(QStringLiteral("SheetView")); }

// F6, up to the first screen of cells on it: the window shown, then its view painted.
QListView& showSheet(TfVornic& Window) {
    TTextureSheetWindow& Sheet = openSheet(Window);
    while (Sheet.windowHandle() == nullptr || !Sheet.windowHandle()->isExposed())
        QApplication::processEvents();
    QListView& View = viewOf(Sheet);
    View.viewport()->repaint();
    return View;
}

// Throws unless the first cell's picture is on the screen: a paint that drew nothing would time
// nothing.
void expectCellsDrawn(QListView& View) {
    const QRect First = View.visualRect(View.model()->index(0, 0));
    const QRgb Shown = View.viewport()->grab().toImage().pixel(First.center().x(), First.top() + 40);
    if ((Shown | 0xFF000000) == SheetBackground)
        throw std::runtime_error("the texture sheet drew no cell");
}

// Hidden, then opened again as F6 opens it: the map read anew and the first screen drawn.
void benchSheetOpen(benchmark::State& State, TfVornic* Window) {
    for ([[maybe_unused]] auto Iteration : State) {
        State.PauseTiming();
        TTextureSheetWindow& Sheet = openSheet(*Window);
        Sheet.hide();
        Sheet.FollowMap();
        QApplication::processEvents();
        State.ResumeTiming();
        showSheet(*Window);
    }
}

// A page further down each step, to the end and back to the top: every screen new to the cache.
void benchSheetScroll(benchmark::State& State, TfVornic* Window) {
    QListView& View = showSheet(*Window);
    QScrollBar& Bar = *View.verticalScrollBar();
    for ([[maybe_unused]] auto Iteration : State) {
        Bar.setValue(Bar.value() + Bar.pageStep() > Bar.maximum() ? 0 : Bar.value() + Bar.pageStep());
        View.viewport()->repaint();
    }
}

void printTable(const TTimingReporter& Timings) {
    if (!Timings.Has("WindowOpen/20000"))
        return;
    const double Open = Timings.SecondsOf("WindowOpen/20000");
    std::printf("\nThe window's texture sheet on a map of %d textures\n%-34s %10s %10s  %s\n", TextureCount, "case",
                "ms", "ratio", "goal");
    std::printf("%-34s %10.1f\n", "main window's open", Open * 1e3);
    if (Timings.Has("SheetOpen/20000")) {
        const double Sheet = Timings.SecondsOf("SheetOpen/20000");
        std::printf("%-34s %10.1f %10.3f  at most %.1f: %s\n", "sheet's open, to its first screen", Sheet * 1e3,
                    Sheet / Open, OpenToOpenTarget, Sheet / Open <= OpenToOpenTarget ? "yes" : "NO");
    }
    if (Timings.Has("SheetScroll/20000")) {
        const double Scroll = Timings.SecondsOf("SheetScroll/20000");
        std::printf("%-34s %10.1f %10.3f  at most 1 of a 60 Hz frame: %s\n", "a page scrolled, cells new", Scroll * 1e3,
                    Scroll / FrameInterval, Scroll <= FrameInterval ? "yes" : "NO");
    }
}

int runAll(int ArgumentCount, char** Arguments) {
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    const TestFolder Folder;
    const std::string Path = writeLargeMap(Folder);
    TfVornic Window;
    Window.show();
    openLargeMap(Window, Path);
    openSheet(Window).resize(SheetSize);
    expectCellsDrawn(showSheet(Window));
    benchmark::RegisterBenchmark("WindowOpen/20000", benchWindowOpen, &Window, Path)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SheetOpen/20000", benchSheetOpen, &Window)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SheetScroll/20000", benchSheetScroll, &Window)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    RunAndPrintTable(printTable);
    return 0;
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    return runWindowBench(ArgumentCount, Arguments, "gralith_bench_sheet", runAll);
}

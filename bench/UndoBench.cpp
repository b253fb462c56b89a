// What undo and redo cost, and what a map named at start costs, all in one process so that only
// ratios are judged. An undo or redo step of a 256 x 256 texture writes back the bytes its step
// kept and draws the shown sub-mips again from the texture: it should cost at most twice a
// Refresh, which draws them alone. Starting with a map should cost at most 1.2 times starting to
// the empty window plus opening that map in a window already there.

#include "bench/BenchWindow.h"
#include "bench/TimingReporter.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/TestFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int Side = 256;
constexpr double StepToRedrawTarget = 2.0;
constexpr double StartToPartsTarget = 1.2;

QImage photoLike() {
    QImage Picture(Side, Side, QImage::Format_RGB32);
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X)
            Picture.setPixel(X, Y, qRgb((X * 7) & 255, (Y * 5) & 255, (X ^ Y) & 255));
    return Picture;
}

// A shown window with the texture's four sub-mips in view and one pasted picture to undo.
std::unique_ptr<TfVornic> editedWindow(const std::string& MapPath) {
    auto Window = std::make_unique<TfVornic>();
    for (const char* Box : {"ShowSubMip2", "ShowSubMip3", "ShowSubMip4"})
        findControl<QCheckBox>(*Window, Box).setChecked(true);
    Window->show();
    openMapInWindow(*Window, MapPath);
    QApplication::clipboard()->setImage(photoLike());
    findControl<QAction>(*Window, "Paste1").trigger();
    if (!findControl<QAction>(*Window, "ActionUndo").isEnabled())
        throw std::runtime_error("the paste left no step to undo");
    QApplication::processEvents();
    return Window;
}

void benchRefresh(benchmark::State& State, TfVornic* Window) {
    for ([[maybe_unused]] auto Iteration : State)
        Window->btRefreshClick(Window);
}

// Two steps an iteration, so the table halves it.
void benchUndoRedo(benchmark::State& State, TfVornic* Window) {
    for ([[maybe_unused]] auto Iteration : State) {
        Window->ActionUndoExecute(Window);
        Window->ActionRedoExecute(Window);
    }
}

void showAndSettle(TfVornic& Window) {
    Window.show();
    QApplication::processEvents();
}

// The start up to the window in view, without the end that a start does not pay for.
void benchStart(benchmark::State& State, const std::string& MapPath) {
    for ([[maybe_unused]] auto Iteration : State) {
        auto Window = std::make_unique<TfVornic>();
        showAndSettle(*Window);
        if (!MapPath.empty()) {
            Window->OpenMapAtStart(QString::fromStdString(MapPath));
            QApplication::processEvents();
        }
        State.PauseTiming();
        Window.reset();
        State.ResumeTiming();
    }
}

void benchOpenInShownWindow(benchmark::State& State, TfVornic* Window, const std::string& MapPath) {
    for ([[maybe_unused]] auto Iteration : State) {
        Window->OpenMapAtStart(QString::fromStdString(MapPath));
        QApplication::processEvents();
    }
}

void printRatios(const TTimingReporter& Timings) {
    for (const char* Name : {"Refresh", "UndoRedo", "StartEmpty", "StartWithMap", "OpenInShownWindow"})
        if (!Timings.Has(Name))
            return;
    const double Redraw = Timings.SecondsOf("Refresh");
    const double Step = Timings.SecondsOf("UndoRedo") / 2;
    const double Parts = Timings.SecondsOf("StartEmpty") + Timings.SecondsOf("OpenInShownWindow");
    const double Start = Timings.SecondsOf("StartWithMap");
    std::printf("\nUndo and start-up (real time)\n");
    std::printf("%-44s %10s %10s %8s  %s\n", "", "ms", "against ms", "ratio", "at most");
    std::printf("%-44s %10.3f %10.3f %8.2f  %.1f %s\n", "an undo or redo step of 256 x 256 / a redraw", Step * 1e3,
                Redraw * 1e3, Step / Redraw, StepToRedrawTarget, Step / Redraw <= StepToRedrawTarget ? "yes" : "NO");
    std::printf("%-44s %10.3f %10.3f %8.2f  %.1f %s\n", "start with a map / empty start + open", Start * 1e3,
                Parts * 1e3, Start / Parts, StartToPartsTarget, Start / Parts <= StartToPartsTarget ? "yes" : "NO");
}

int runAll(int ArgumentCount, char** Arguments) {
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    const TestFolder Folder;
    const std::string MapPath = Folder.Write("one.bsp", BuildMap({{"wall", Side, Side}}).Image);
    TPathAnsweringSeam Seam(MapPath);
    InstallModalSeam(&Seam);
    const std::unique_ptr<TfVornic> Edited = editedWindow(MapPath);
    TfVornic Opener;
    showAndSettle(Opener);
    benchmark::RegisterBenchmark("Refresh", benchRefresh, Edited.get())->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("UndoRedo", benchUndoRedo, Edited.get())->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StartEmpty", benchStart, std::string())->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StartWithMap", benchStart, MapPath)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenInShownWindow", benchOpenInShownWindow, &Opener, MapPath)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    RunAndPrintTable(printRatios);
    if (Seam.MessagesAsked() != 0)
        throw std::runtime_error("the window asked something while it was timed");
    InstallModalSeam(nullptr);
    return 0;
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    return runWindowBench(ArgumentCount, Arguments, "gralith_bench_undo", runAll);
}

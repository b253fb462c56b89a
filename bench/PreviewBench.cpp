// What the preview costs: a frame drawn (the renderer, the picture made of its indices, and the
// painting of what the preview window shows of it) of a 64 x 64 liquid and a 256 x 128 sky at
// tile 3 and zoom 8, as the preview's 50 ms clock draws them; the goal is a tenth of that interval.
// Also the renderer alone over tile counts 1 to 8, per texel of the frame: a cost linear in the
// frame's area keeps that figure flat, whatever the tile count.

#include "bench/BenchWindow.h"
#include "bench/TimingReporter.h"
#include "imaging/TextureRenderer.h"
#include "ui/PreviewPicture.h"
#include "ui/TexturePreview.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double FrameInterval = TTexturePreview::TickMilliseconds / 1000.0;
constexpr double PreviewGoal = 0.1; // of the frame interval
constexpr double LinearGoal = 1.5;  // the largest frame's cost per texel against the smallest's
const std::vector<int> Tiles = {1, 2, 4, 8};

TRenderSubject subjectOf(const std::string& Name, TTextureKind Kind, int32_t Width, int32_t Height) {
    TRenderSubject Subject;
    Subject.Kind = Kind;
    Subject.Texture = {Name, Width, Height, {}};
    for (int Level = 0; Level < 4; ++Level)
        for (int32_t Texel = 0; Texel < (Width >> Level) * (Height >> Level); ++Texel)
            Subject.Texture.SubMips[static_cast<size_t>(Level)].push_back(
                static_cast<uint8_t>(Texel % 5 == 0 ? 0 : (Texel * 37) % 224));
    return Subject;
}

struct TPreviewCase {
    std::string Name;
    TRenderSubject Subject;
};

// A preview window shown at its own size, paused, its time stepped 50 ms a frame as the clock
// steps it, each frame painted at once.
void benchPreview(benchmark::State& State, const TPreviewCase* Case) {
    QWidget Owner;
    TTexturePreview Preview(&Owner, [Case] { return TPreviewTexture{QString(), Case->Subject, QString()}; });
    Preview.findChild<QPushButton*>(QStringLiteral("PreviewPlay"))->setChecked(false);
    Preview.findChild<QSpinBox*>(QStringLiteral("PreviewZoom"))->setValue(8);
    Preview.findChild<QSpinBox*>(QStringLiteral("PreviewTile"))->setValue(3);
    Preview.FollowSelection();
    Preview.show();
    QApplication::processEvents();
    auto* Time = Preview.findChild<QDoubleSpinBox*>(QStringLiteral("PreviewTime"));
    auto* Picture = Preview.findChild<TPreviewPicture*>();
    double Seconds = 0;
    for ([[maybe_unused]] auto Iteration : State) {
        Seconds += FrameInterval;
        Time->setValue(Seconds);
        Picture->repaint();
    }
}

void benchRenderer(benchmark::State& State, const TPreviewCase* Case, int Tile) {
    const TTextureRenderer Renderer(Case->Subject);
    TRenderOptions Options;
    Options.Tile = Tile;
    for ([[maybe_unused]] auto Iteration : State) {
        Options.Time += FrameInterval;
        const TRenderedFrame Frame = Renderer.Frame(Options);
        benchmark::DoNotOptimize(Frame.Indices.data());
    }
}

std::string rendererName(const std::string& Case, int Tile) {
    return "Render/" + Case + "/tile" + std::to_string(Tile);
}

void printTables(const TTimingReporter& Timings, const std::vector<TPreviewCase>& Cases) {
    std::printf("\nA frame of the preview at tile 3, zoom 8 (render, picture, painting), against its %.0f ms "
                "interval\n%-28s %12s %12s  %s %.2f\n",
                FrameInterval * 1000, "case", "frame us", "of interval", "at most", PreviewGoal);
    for (const TPreviewCase& Case : Cases)
        if (Timings.Has("Preview/" + Case.Name)) {
            const double Frame = Timings.SecondsOf("Preview/" + Case.Name);
            std::printf("%-28s %12.1f %12.3f  %s\n", Case.Name.c_str(), Frame * 1e6, Frame / FrameInterval,
                        Frame / FrameInterval <= PreviewGoal ? "yes" : "NO");
        }
    std::printf("\nThe renderer alone, per texel of the frame, by tile count\n%-28s %6s %12s %14s  %s %.1f\n", "case",
                "tile", "frame us", "ns per texel", "to tile 1, at most", LinearGoal);
    for (const TPreviewCase& Case : Cases) {
        if (!Timings.Has(rendererName(Case.Name, 1)))
            continue;
        const int32_t Across =
            Case.Subject.Kind == TTextureKind::Sky ? Case.Subject.Texture.Width / 2 : Case.Subject.Texture.Width;
        const double Area = static_cast<double>(Across) * Case.Subject.Texture.Height;
        const double First = Timings.SecondsOf(rendererName(Case.Name, 1)) / Area;
        for (const int Tile : Tiles) {
            if (!Timings.Has(rendererName(Case.Name, Tile)))
                continue;
            const double Frame = Timings.SecondsOf(rendererName(Case.Name, Tile));
            const double PerTexel = Frame / (Area * Tile * Tile);
            std::printf("%-28s %6d %12.1f %14.2f %10.2f  %s\n", Case.Name.c_str(), Tile, Frame * 1e6, PerTexel * 1e9,
                        PerTexel / First, PerTexel / First <= LinearGoal ? "yes" : "NO");
        }
    }
}

int runAll(int ArgumentCount, char** Arguments) {
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    const std::vector<TPreviewCase> Cases = {{"liquid64", subjectOf("*water", TTextureKind::Liquid, 64, 64)},
                                             {"sky256x128", subjectOf("sky1", TTextureKind::Sky, 256, 128)},
                                             {"wall128", subjectOf("wall", TTextureKind::Plain, 128, 128)}};
    for (const TPreviewCase& Case : Cases) {
        if (Case.Subject.Kind != TTextureKind::Plain)
            benchmark::RegisterBenchmark(("Preview/" + Case.Name).c_str(), benchPreview, &Case)
                ->UseRealTime()
                ->Unit(benchmark::kMicrosecond);
        for (const int Tile : Tiles)
            benchmark::RegisterBenchmark(rendererName(Case.Name, Tile).c_str(), benchRenderer, &Case, Tile)
                ->UseRealTime()
                ->Unit(benchmark::kMicrosecond);
    }
    RunAndPrintTable([&](const TTimingReporter& Timings) { printTables(Timings, Cases); });
    return 0;
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    return runWindowBench(ArgumentCount, Arguments, "gralith_bench_preview", runAll);
}

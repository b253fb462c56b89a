// What repainting a zoomed sub-mip costs: a 1024 x 1024 picture in an image control sized at zoom
// 1, 2, 4 and 8, repainted for one region the size of the window's scroll box, as the window
// repaints what its scroll box shows. The control scales only the texels under the region, so the
// cost should follow the area on screen and not the zoom; only ratios within one run are judged.
// Zoom 1 copies rows unscaled while every other zoom scales, so zoom 2 shows what scaling itself
// costs. A control without a picture, repainted for the same region, shows what the painting
// machinery and the background cost alone.

#include "bench/BenchWindow.h"
#include "bench/TimingReporter.h"
#include "platform/SubMipImage.h"

#include <QImage>
#include <QRegion>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int PictureSide = 1024;
constexpr QSize ViewportSize(431, 226);
// "About 1": a zoomed repaint may cost this much more than one at the natural size.
constexpr double ZoomedToNaturalTarget = 1.5;
const std::vector<int> Zooms = {1, 2, 4, 8};
const std::string NoPictureName = "Repaint/nopicture";

struct TZoomedImage {
    std::string Name;
    int Zoom = 1;
    std::unique_ptr<TSubMipImage> Image;
    QRect Viewport; // in the control's coordinates
};

std::string zoomName(int Zoom) { return "Repaint/zoom" + std::to_string(Zoom); }

// An indexed picture whose every texel differs from its neighbours, so a misplaced one shows.
QImage makePicture() {
    QImage Picture(PictureSide, PictureSide, QImage::Format_Indexed8);
    QList<QRgb> Colors;
    for (int Index = 0; Index < 256; ++Index)
        Colors.append(qRgb(Index, 255 - Index, (Index * 3) & 255));
    Picture.setColorTable(Colors);
    for (int Row = 0; Row < PictureSide; ++Row) {
        uchar* Line = Picture.scanLine(Row);
        for (int Column = 0; Column < PictureSide; ++Column)
            Line[Column] = static_cast<uchar>(Column * 7 + Row * 13);
    }
    return Picture;
}

// The region in the middle of the control, where the scroll box would show it after scrolling.
QRect centredViewport(QSize ControlSize) {
    const QSize Margin = ControlSize - ViewportSize;
    return {QPoint(Margin.width() / 2, Margin.height() / 2), ViewportSize};
}

QImage newTarget() { return QImage(ViewportSize, QImage::Format_RGB32); }

void repaintInto(TZoomedImage& Zoomed, QImage& Target) {
    Zoomed.Image->render(&Target, QPoint(), QRegion(Zoomed.Viewport));
}

void benchRepaint(benchmark::State& State, TZoomedImage* Zoomed) {
    QImage Target = newTarget();
    for ([[maybe_unused]] auto Iteration : State) {
        repaintInto(*Zoomed, Target);
        benchmark::DoNotOptimize(Target.constBits());
    }
}

// Whether the target's pixel at Offset shows the texel under it.
bool showsTexelAt(const TZoomedImage& Zoomed, const QImage& Target, QPoint Offset) {
    const QPoint Pixel = Zoomed.Viewport.topLeft() + Offset;
    const QPoint Texel(Pixel.x() / Zoomed.Zoom, Pixel.y() / Zoomed.Zoom); // QPoint's own division rounds
    return Target.pixel(Offset) == Zoomed.Image->Picture().pixel(Texel);
}

// The first repaint converts the picture for display once, so it runs here, before any timing,
// and its corners show whether the right texels landed in the target.
void checkFirstRepaint(TZoomedImage& Zoomed) {
    QImage Target = newTarget();
    repaintInto(Zoomed, Target);
    const QPoint Last(ViewportSize.width() - 1, ViewportSize.height() - 1);
    if (!Zoomed.Image->Picture().isNull() &&
        (!showsTexelAt(Zoomed, Target, QPoint()) || !showsTexelAt(Zoomed, Target, Last)))
        throw std::runtime_error(Zoomed.Name + " painted other texels than those under its region");
}

TZoomedImage makeZoomedImage(const std::string& Name, int Zoom, const QImage& Picture) {
    TZoomedImage Zoomed{Name, Zoom, std::make_unique<TSubMipImage>(), {}};
    if (!Picture.isNull())
        Zoomed.Image->SetPicture(Picture);
    Zoomed.Image->resize(PictureSide * Zoom, PictureSide * Zoom);
    Zoomed.Viewport = centredViewport(Zoomed.Image->size());
    checkFirstRepaint(Zoomed);
    return Zoomed;
}

void registerBenchmark(TZoomedImage& Zoomed) {
    benchmark::RegisterBenchmark(Zoomed.Name.c_str(), benchRepaint, &Zoomed)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
}

void printRatio(const TTimingReporter& Timings, int Zoom, double Machinery) {
    if (!Timings.Has(zoomName(Zoom)))
        return;
    const double Natural = Timings.SecondsOf(zoomName(1));
    const double Zoomed = Timings.SecondsOf(zoomName(Zoom));
    const double Ratio = Zoomed / Natural;
    std::printf("%4d %12d %12.1f %15.2f %15.2f  %s\n", Zoom, PictureSide * Zoom, Zoomed * 1e6, Ratio,
                (Zoomed - Machinery) / (Natural - Machinery), Ratio <= ZoomedToNaturalTarget ? "yes" : "NO");
}

void printRatios(const TTimingReporter& Timings) {
    if (!Timings.Has(zoomName(1)) || !Timings.Has(NoPictureName))
        return;
    const double Machinery = Timings.SecondsOf(NoPictureName);
    std::printf("\nRepainting a %d x %d region of a %d x %d picture at each zoom (real time)\n", ViewportSize.width(),
                ViewportSize.height(), PictureSide, PictureSide);
    std::printf("Without a picture the region repaints in %.1f us: the machinery and background, in every row.\n",
                Machinery * 1e6);
    std::printf("%4s %12s %12s %15s %15s  %s %.1f\n", "zoom", "control side", "repaint us", "ratio to zoom 1",
                "less machinery", "ratio at most", ZoomedToNaturalTarget);
    for (const int Zoom : Zooms)
        printRatio(Timings, Zoom, Machinery);
}

int runAll(int ArgumentCount, char** Arguments) {
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    const QImage Picture = makePicture();
    std::vector<TZoomedImage> Images;
    for (const int Zoom : Zooms)
        Images.push_back(makeZoomedImage(zoomName(Zoom), Zoom, Picture));
    Images.push_back(makeZoomedImage(NoPictureName, 1, QImage()));
    for (TZoomedImage& Zoomed : Images)
        registerBenchmark(Zoomed);
    RunAndPrintTable(printRatios);
    return 0;
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    return runWindowBench(ArgumentCount, Arguments, "gralith_bench_repaint", runAll);
}

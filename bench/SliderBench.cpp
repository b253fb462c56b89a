// What moving the slider costs with AutoShow on: each step selects the next texture of a map of
// 256 textures of the sizes real maps have, draws its shown sub-mips and lets the shown window repaint, as a user
// dragging the slider sees it. One iteration steps through all 256 textures; the table gives the time per step against
// one frame at 60 Hz. Sub-mip 1 at the window's first zoom (2), all four sub-mips, and all four at
// zoom 8, where the images reach far beyond the scroll box; with AutoShow off the step only
// updates the captions, the list and the slider, which every other row pays too.

#include "bench/BenchWindow.h"
#include "bench/TimingReporter.h"
#include "platform/SubMipImage.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"
#include "tests/support/TestFolder.h"
#include "tests/support/VariedMap.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double FrameMs = 1000.0 / 60;

struct TDisplaySetup {
    std::string Name;
    bool AutoShow = true;
    bool AllSubMips = false;
    int Zoom = 2;
};

const std::vector<TDisplaySetup> Setups = {{"Slider/submip1", true, false, 2},
                                           {"Slider/allsubmips", true, true, 2},
                                           {"Slider/allsubmipszoom8", true, true, 8},
                                           {"Slider/noautoshow", false, false, 2}};

struct TSliderWindow {
    TDisplaySetup Setup;
    std::unique_ptr<TfVornic> Window;
};

// Counts the paint events a control receives.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget& Control) { Control.installEventFilter(this); }
    int Paints() const { return Count; }

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint)
            ++Count;
        return false;
    }

private:
    int Count = 0;
};

TTrackBar& sliderOf(const TfVornic& Window) { return findControl<TTrackBar>(Window, "TrackBar1"); }
int positionCount(const TTrackBar& Slider) { return Slider.maximum() + 1; }

// Moves as the user would, letting the window repaint after the move.
void moveSlider(TTrackBar& Slider, int Position) {
    Slider.setSliderPosition(Position);
    QApplication::processEvents();
}

// From the first texture round to it again, so that every step changes the selection.
void stepThroughAll(TTrackBar& Slider) {
    const int Count = positionCount(Slider);
    for (int Step = 1; Step <= Count; ++Step)
        moveSlider(Slider, Step % Count);
}

void benchSlider(benchmark::State& State, TfVornic* Window) {
    TTrackBar& Slider = sliderOf(*Window);
    for ([[maybe_unused]] auto Iteration : State)
        stepThroughAll(Slider);
}

void zoomTo(TUpDown& ZoomLevel, int Zoom) {
    for (int Steps = Zoom - ZoomLevel.Position(); Steps > 0; --Steps)
        ZoomLevel.Step(TUpDown::TButton::Up);
    if (ZoomLevel.Position() != Zoom)
        throw std::runtime_error("the zoom does not reach " + std::to_string(Zoom));
}

void applySetup(TfVornic& Window, const TDisplaySetup& Setup) {
    for (const char* Box : {"ShowSubMip2", "ShowSubMip3", "ShowSubMip4"})
        findControl<QCheckBox>(Window, Box).setChecked(Setup.AllSubMips);
    zoomTo(findControl<TUpDown>(Window, "ZoomLevel"), Setup.Zoom);
    findControl<QCheckBox>(Window, "AutoShow").setChecked(Setup.AutoShow);
    for (const char* Box : {"ShowSubMip2", "ShowSubMip3", "ShowSubMip4"})
        if (findControl<QCheckBox>(Window, Box).isChecked() != Setup.AllSubMips)
            throw std::runtime_error(Setup.Name + ": the window does not show the sub-mips asked for");
}

// A step whose repaint waited for a later event would time only half of what the user waits for.
void checkStepRepaints(TfVornic& Window, const TDisplaySetup& Setup) {
    TTrackBar& Slider = sliderOf(Window);
    const TPaintCounter SliderPaints(Slider);
    const TPaintCounter ImagePaints(findControl<TSubMipImage>(Window, "SubMip1"));
    moveSlider(Slider, 1);
    moveSlider(Slider, 0);
    if (SliderPaints.Paints() < 2 || (Setup.AutoShow && ImagePaints.Paints() < 2))
        throw std::runtime_error(Setup.Name + ": a step does not repaint the window at once");
}

TSliderWindow openWindow(const TDisplaySetup& Setup, const std::string& MapPath) {
    auto Window = std::make_unique<TfVornic>();
    Window->show();
    openMapInWindow(*Window, MapPath);
    applySetup(*Window, Setup);
    QApplication::processEvents();
    checkStepRepaints(*Window, Setup);
    return {Setup, std::move(Window)};
}

void printStep(const TTimingReporter& Timings, const TSliderWindow& Slider) {
    if (!Timings.Has(Slider.Setup.Name))
        return;
    const double StepMs = Timings.SecondsOf(Slider.Setup.Name) * 1e3 / positionCount(sliderOf(*Slider.Window));
    std::printf("%-24s %8.3f %15.1f%%  %s\n", Slider.Setup.Name.c_str(), StepMs, StepMs / FrameMs * 100,
                StepMs < FrameMs ? "yes" : "NO");
}

void printSteps(const TTimingReporter& Timings, const std::vector<TSliderWindow>& Sliders) {
    std::printf("\nA slider step through 256 textures with its repaint (real time)\n");
    std::printf("%-24s %8s %16s  %s\n", "display", "ms/step", "of a 60 Hz frame", "under a frame");
    for (const TSliderWindow& Slider : Sliders)
        printStep(Timings, Slider);
}

int runAll(int ArgumentCount, char** Arguments) {
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    const TestFolder Folder;
    const std::string MapPath = Folder.Write("varied256.bsp", BuildVariedMap(256, false).Map.Image);
    std::vector<TSliderWindow> Sliders;
    for (const TDisplaySetup& Setup : Setups)
        Sliders.push_back(openWindow(Setup, MapPath));
    for (const TSliderWindow& Slider : Sliders)
        benchmark::RegisterBenchmark(Slider.Setup.Name.c_str(), benchSlider, Slider.Window.get())
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    RunAndPrintTable([&](const TTimingReporter& Timings) { printSteps(Timings, Sliders); });
    return 0;
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    return runWindowBench(ArgumentCount, Arguments, "gralith_bench_slider", runAll);
}

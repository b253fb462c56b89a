/*
 * Counts finished items in an atomic and redraws one terminal line from whichever thread gets the
 * drawing lock. A thread that finds the lock held skips the drawing, so workers do not wait for
 * the terminal.
 */
#include "cli/ProgressLine.h"

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {

constexpr auto RedrawEvery = std::chrono::milliseconds(100);

} // namespace

TProgressLine::TProgressLine(const TConsole& Console, std::string Label, size_t Total)
    : Shown(!Console.Quiet() && isatty(STDERR_FILENO) != 0 && Total > 0), What(std::move(Label)), Count(Total) {}

TProgressLine::~TProgressLine() {
    // A LastDrawn still at its initial value means nothing was drawn and there is nothing to
    // clear.
    if (Shown && LastDrawn != TClock::time_point{})
        std::fputs("\r\033[K", stderr);
}

void TProgressLine::Advance() {
    const size_t Done = ++Finished;
    if (!Shown)
        return;
    const std::unique_lock Lock(Drawing, std::try_to_lock);
    if (!Lock.owns_lock())
        return;
    const auto Now = TClock::now();
    // The last item passes even within the interval, so the line can reach 100%.
    if (Now - LastDrawn < RedrawEvery && Done != Count)
        return;
    LastDrawn = Now;
    Draw(Done);
}

void TProgressLine::Draw(size_t Done) {
    const double Seconds = std::chrono::duration<double>(TClock::now() - Start).count();
    const double Rate = Seconds > 0 ? static_cast<double>(Done) / Seconds : 0;
    std::fprintf(stderr, "\r\033[K%s %zu/%zu  %3.0f%%  %.0f/s", What.c_str(), Done, Count,
                 100.0 * static_cast<double>(Done) / static_cast<double>(Count), Rate);
    std::fflush(stderr);
}

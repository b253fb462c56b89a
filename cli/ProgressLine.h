#pragma once

#include "cli/Console.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>

// One line on standard error that counts the items of a long run: how many, the percentage and
// the rate, redrawn at most ten times a second and cleared at the end. Shown only when standard
// error is a terminal and the console is not quiet. Any thread may advance it.
class TProgressLine {
public:
    TProgressLine(const TConsole& Console, std::string Label, size_t Total);
    ~TProgressLine();
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

    void Advance();

private:
    using TClock = std::chrono::steady_clock;

    void Draw(size_t Done);

    const bool Shown;
    const std::string What;
    const size_t Count;
    const TClock::time_point Start = TClock::now();
    std::atomic<size_t> Finished{0};
    std::mutex Drawing;
    TClock::time_point LastDrawn{};
};

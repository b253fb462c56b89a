#pragma once

#include "bsp/CheckedMath.h"
#include "platform/ProgressBar.h"

#include <cstdint>

// One loop on a progress bar, of Steps steps at positions 0 to Steps - 1: started with its
// maximum, finished on every way out of the scope, failures included, so the bar never stays in
// view after an error.
class TProgressLoop {
public:
    // The bar's positions are 0 to 65535: "Range check error" for Steps outside 1 to 65536.
    static void CheckSteps(int32_t Steps) { (void)rangeCheck(checkedSub(Steps, 1), 0, 65535); }

    TProgressLoop(TProgressBar& Bar, int32_t Steps) : Progress(Bar) {
        CheckSteps(Steps);
        Progress.Start(Steps - 1);
    }
    ~TProgressLoop() { Progress.Finish(); }
    TProgressLoop(const TProgressLoop&) = delete;
    TProgressLoop& operator=(const TProgressLoop&) = delete;

    void SetPosition(int Value) { Progress.SetPosition(Value); }

private:
    TProgressBar& Progress;
};

#pragma once

#include "core/CheckedMath.h"
#include "imaging/ProgressMeter.h"

#include <cstdint>

// One loop on a progress meter, of Steps steps at positions 0 to Steps - 1: started with its
// maximum, finished on every way out of the scope, failures included, so the meter never stays in
// view after an error. "Range check error" for Steps outside 1 to 65536, before it starts.
class TProgressLoop {
public:
    TProgressLoop(TProgressMeter& Meter, int32_t Steps) : Progress(Meter) {
        checkLoopCount(Steps);
        Progress.Start(Steps - 1);
    }
    ~TProgressLoop() { Progress.Finish(); }
    TProgressLoop(const TProgressLoop&) = delete;
    TProgressLoop& operator=(const TProgressLoop&) = delete;

    void SetPosition(int Value) { Progress.SetPosition(Value); }

private:
    TProgressMeter& Progress;
};

#pragma once

#include "platform/ProgressBar.h"

// One loop on a progress bar: started with its maximum, finished on every way out of the scope,
// failures included, so the bar never stays in view after an error.
class TProgressLoop {
public:
    TProgressLoop(TProgressBar& Bar, int Max) : Progress(Bar) { Progress.Start(Max); }
    ~TProgressLoop() { Progress.Finish(); }
    TProgressLoop(const TProgressLoop&) = delete;
    TProgressLoop& operator=(const TProgressLoop&) = delete;

    void SetPosition(int Value) { Progress.SetPosition(Value); }

private:
    TProgressBar& Progress;
};

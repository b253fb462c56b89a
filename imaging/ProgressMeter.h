#pragma once

// Where a long loop of the picture code shows how far it has come: the window's progress bar, or
// nothing at all in a program without a window.
class TProgressMeter {
public:
    virtual ~TProgressMeter() = default;

    // A loop over the positions 0 to Max begins at 0.
    virtual void Start(int Max) = 0;
    virtual void SetPosition(int Value) = 0;
    virtual void Finish() = 0;
};

// Shows nothing.
class TNoProgress : public TProgressMeter {
public:
    void Start(int) override {}
    void SetPosition(int) override {}
    void Finish() override {}
};

#pragma once

#include "imaging/TextureRenderer.h"

#include <cstdint>
#include <vector>

// One whole cycle of a texture as an animated GIF that loops forever, in the texture's palette.
class TAnimatedGif {
public:
    static constexpr double FrameStep = 0.05; // seconds between the frames drawn
    static constexpr int32_t StepDelay = 5;   // the same in the GIF's hundredths of a second

    // A frame of the cycle and how long it shows, in hundredths of a second.
    struct TShownFrame {
        TRenderedFrame Frame;
        int32_t Delay = StepDelay;
    };

    // The frames at Options' time and every FrameStep after it over one cycle (one frame for a
    // texture drawn still), consecutive equal frames merged into one with their delays added.
    static std::vector<TShownFrame> CycleOf(const TTextureRenderer& Renderer, const TRenderOptions& Options);

    // The GIF file of Frames: the first frame's palette as its global colour table (a frame in
    // another palette has its own as a local one), a screen as large as
    // the largest frame, each frame at its top left and its own delay, each cleared before the
    // next. A frame's transparent texels are transparent (index 255), and so is what a smaller
    // frame leaves uncovered (through an index the frame does not use, where one is free).
    static std::vector<uint8_t> Encode(const std::vector<TShownFrame>& Frames);
};

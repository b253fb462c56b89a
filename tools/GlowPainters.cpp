#include "tools/GlowPainters.h"

#include "tools/CellNoise.h"
#include "tools/PaletteRamp.h"
#include "tools/PixelHash.h"
#include "tools/TileNoise.h"

#include <algorithm>
#include <cstdlib>

// Each use of the hash takes a seed of its own, so that no two patterns line up.
namespace {

constexpr int32_t PanelWidth = 32;
constexpr int32_t PanelHeight = 64;
constexpr int32_t FrameWidth = 3;
constexpr int32_t TubeTop = 8;
constexpr int32_t TubeBottom = PanelHeight - 1 - TubeTop;
constexpr int32_t TubeHalfWidth = 7; // wide enough to still glow in the smallest sub-mip

// Full-bright pale blues, from the tube's rim to its core.
constexpr uint8_t TubeRim = 244;
constexpr uint8_t TubeBody = 245;
constexpr uint8_t TubeCore = 246;

uint8_t frameTexel(int32_t X, int32_t Y) {
    if (X == 0 || Y == 0)
        return BlueGreys.Shade(10);
    if (X == PanelWidth - 1 || Y == PanelHeight - 1)
        return BlueGreys.Shade(3);
    return BlueGreys.Shade(7 + (PickAt(X, Y, 51, 4) == 0 ? -1 : 0));
}

// Texels from the panel's middle line, which runs between two columns.
int32_t offCentre(int32_t X) { return std::abs(2 * X + 1 - PanelWidth) / 2; }

uint8_t tubeTexel(int32_t X, int32_t Y) {
    const int32_t Across = offCentre(X);
    if (Y == TubeTop || Y == TubeBottom || Across == TubeHalfWidth - 1)
        return TubeRim;
    return Across > 2 ? TubeBody : TubeCore;
}

// The recess around the tube, lit blue by it (lit entries: the recess itself does not glow).
uint8_t recessTexel(int32_t X, int32_t Y) {
    const int32_t Across = std::max(0, offCentre(X) - (TubeHalfWidth - 1));
    const int32_t Down = std::max({0, TubeTop - Y, Y - TubeBottom});
    const int32_t Gap = std::max(Across, Down);
    if (Gap <= 2)
        return Blues.Shade(10 - 2 * Gap);
    const bool Shaded = X == FrameWidth || Y == FrameWidth;
    return BlueGreys.Shade(Shaded ? 1 : 2);
}

uint8_t lightPanelTexel(int32_t X, int32_t Y) {
    const bool InFrame =
        X < FrameWidth || Y < FrameWidth || X >= PanelWidth - FrameWidth || Y >= PanelHeight - FrameWidth;
    if (InFrame)
        return frameTexel(X, Y);
    const bool InTube = offCentre(X) < TubeHalfWidth && Y >= TubeTop && Y <= TubeBottom;
    return InTube ? tubeTexel(X, Y) : recessTexel(X, Y);
}

// Full-bright reds that make the crust smoulder, darkest first.
constexpr uint8_t EmberReds[] = {247, 248, 249};
constexpr uint8_t CrackRim = 250;
constexpr int32_t LavaSide = 64;

struct TLavaNoise {
    TCellNoise Crust{LavaSide, 4, 61};
    TTileNoise Heat{LavaSide, LavaSide, 16, 16, 62};
    TTileNoise Flicker{LavaSide, LavaSide, 4, 4, 63};
};

uint8_t crustTexel(int32_t X, int32_t Y, int32_t Cell, const TLavaNoise& Noise) {
    const int32_t Heat = (Noise.Heat.At(X, Y) * 2 + Noise.Flicker.At(X, Y)) / 96 + PickAt(Cell, 0, 64, 2);
    if (Heat <= 4)
        return FireRamp.Shade(Heat);
    return EmberReds[std::min(Heat - 5, 2)];
}

uint8_t lavaTexel(int32_t X, int32_t Y, const TLavaNoise& Noise) {
    const TCellNoise::TSample Sample = Noise.Crust.At(X, Y);
    const int32_t Wobble = Noise.Flicker.At(X, Y) / 32; // 0 .. 7: cracks of uneven width
    const int32_t Border = Sample.Border - Wobble;
    if (Border < 20)
        return FireRamp.Shade(15 - std::max(Border, 0) / 3);
    if (Border < 28)
        return CrackRim;
    return crustTexel(X, Y, Sample.Cell, Noise);
}

} // namespace

TMipImage PaintLightPanel() { return TMipImage::Painted(PanelWidth, PanelHeight, lightPanelTexel); }

TMipImage PaintLava() {
    const TLavaNoise Noise;
    return TMipImage::Painted(LavaSide, LavaSide, [&Noise](int32_t X, int32_t Y) { return lavaTexel(X, Y, Noise); });
}

#include "tools/WallPainters.h"

#include "tools/PaletteRamp.h"
#include "tools/PixelHash.h"
#include "tools/TileNoise.h"

#include <algorithm>
#include <array>

// Each use of the hash takes a seed of its own, so that no two patterns line up.
namespace {

// A level step of -1 .. +1 from noise of 0 .. 255.
int32_t noiseStep(int32_t Noise) { return Noise < 80 ? -1 : (Noise < 176 ? 0 : 1); }

// Lit on the top and left edges, shaded on the bottom and right ones.
int32_t bevel(int32_t U, int32_t V, int32_t Side, int32_t Depth) {
    if (U == 0 || V == 0)
        return Depth;
    if (U == Side - 1 || V == Side - 1)
        return -Depth;
    return 0;
}

constexpr int32_t CheckerSide = 16;

uint8_t checkerTexel(int32_t X, int32_t Y) {
    constexpr int32_t TileSide = CheckerSide / 2;
    const bool White = (X / TileSide + Y / TileSide) % 2 == 0;
    const int32_t Speckle = PickAt(X, Y, 11, 4) == 0 ? -1 : 0;
    const int32_t Level = (White ? 12 : 4) + bevel(X % TileSide, Y % TileSide, TileSide, 2) + Speckle;
    return White ? Greys.Shade(Level) : BlueGreys.Shade(Level);
}

constexpr int32_t WallSide = 64;
constexpr int32_t BrickWidth = 16;
constexpr int32_t BrickHeight = 8;

uint8_t brickTexel(int32_t X, int32_t Y, const TTileNoise& Grit) {
    const int32_t Course = Y / BrickHeight;
    const int32_t Shifted = X + (Course % 2) * BrickWidth / 2;
    const int32_t U = Shifted % BrickWidth;
    const int32_t V = Y % BrickHeight;
    if (U == BrickWidth - 1 || V == BrickHeight - 1)
        return Greys.Shade(7 + noiseStep(Grit.At(X, Y)) - (PickAt(X, Y, 21, 5) == 0 ? 1 : 0));
    const int32_t Brick = Shifted / BrickWidth % (WallSide / BrickWidth);
    int32_t Level = 4 + PickAt(Brick, Course, 22, 3) + noiseStep(Grit.At(X, Y));
    if (V == 0)
        ++Level;
    else if (V == BrickHeight - 2 || U == BrickWidth - 2)
        --Level;
    if (PickAt(X, Y, 23, 7) == 0)
        --Level;
    return Rusts.Shade(Level);
}

constexpr int32_t MetalSide = 128;
constexpr int32_t PlateSide = 64;
constexpr std::array<int32_t, 5> RivetRow = {6, 19, 32, 45, 58};

// Rivets stand only on the outer rows and columns of the grid of places: a ring round the plate.
bool isRivet(int32_t Across, int32_t Down) {
    const auto Outer = [](int32_t Place) { return Place == RivetRow.front() || Place == RivetRow.back(); };
    return Outer(Across) || Outer(Down);
}

// The rivet's shading at (U, V) of a plate; 0 when no rivet is near.
int32_t rivetShade(int32_t U, int32_t V) {
    for (int32_t Across : RivetRow)
        for (int32_t Down : RivetRow) {
            if (!isRivet(Across, Down))
                continue;
            const int32_t Dx = U - Across, Dy = V - Down;
            const int32_t Distance = Dx * Dx + Dy * Dy;
            if (Distance <= 5)
                return Dx + Dy < 0 ? 13 : (Dx + Dy == 0 ? 10 : 5);
            if (Distance <= 10 && Dx + Dy > 0)
                return 3; // the shadow it casts down and to the right
        }
    return 0;
}

struct TPlateNoise {
    TTileNoise Brushing{MetalSide, MetalSide, 32, 2, 31};
    TTileNoise Stains{MetalSide, MetalSide, 32, 32, 32};
    TTileNoise Pits{MetalSide, MetalSide, 4, 4, 34};
};

uint8_t plateTexel(int32_t X, int32_t Y, const TPlateNoise& Noise) {
    const int32_t U = X % PlateSide, V = Y % PlateSide;
    if (U == 0 || V == 0)
        return BlueGreys.Shade(1);
    if (const int32_t Rivet = rivetShade(U, V); Rivet != 0)
        return BlueGreys.Shade(Rivet);
    const int32_t Plate = X / PlateSide + MetalSide / PlateSide * (Y / PlateSide);
    int32_t Level = 7 + PickAt(Plate, 0, 33, 2) + noiseStep(Noise.Brushing.At(X, Y));
    if (Noise.Stains.At(X, Y) + Noise.Pits.At(X, Y) / 2 < 110)
        --Level;
    return BlueGreys.Shade(Level + bevel(U - 1, V - 1, PlateSide - 1, 2));
}

constexpr int32_t WoodWidth = 256;
constexpr int32_t WoodHeight = 128;
constexpr int32_t PlankHeight = 16;
constexpr int32_t PlankLength = 128;
constexpr int32_t PlanksPerRow = WoodWidth / PlankLength;
constexpr int32_t GrainSpacing = 192; // in 64ths of a texel

struct TWoodNoise {
    TTileNoise Waves{WoodWidth, WoodHeight, 64, 16, 41};
    TTileNoise Fibres{WoodWidth, WoodHeight, 16, 1, 42};
};

struct TPlankPlace {
    int32_t Plank; // which plank, row by row
    int32_t U;     // along the plank
    int32_t V;     // across it, from the top
};

TPlankPlace plankAt(int32_t X, int32_t Y) {
    const int32_t Row = Y / PlankHeight;
    const int32_t Along = (X + PickAt(Row, 0, 43, 8) * PlankHeight) % WoodWidth;
    return {PlanksPerRow * Row + Along / PlankLength, Along % PlankLength, Y % PlankHeight};
}

struct TKnot {
    int32_t Shade; // a dark level inside the knot, 0 outside it
    int32_t Bend;  // how far the grain swerves around it, in 64ths of a texel
};

// One plank in three has a knot; its grain swerves around it.
TKnot knotAt(const TPlankPlace& Place) {
    if (PickAt(Place.Plank, 0, 45, 3) != 0)
        return {0, 0};
    const int32_t Dx = (Place.U - (16 + PickAt(Place.Plank, 0, 44, 96))) * 2;
    const int32_t Dy = (Place.V - 7) * 5;
    const int32_t Distance = Dx * Dx + Dy * Dy;
    if (Distance <= 40)
        return {3, 0};
    if (Distance <= 120)
        return {5, 0};
    const int32_t Bend = std::max(0, 1200 - Distance) / 8;
    return {0, Dy < 0 ? -Bend : Bend};
}

bool isNail(const TPlankPlace& Place) {
    const bool NearJoint = Place.U == 2 || Place.U == PlankLength - 3;
    return NearJoint && (Place.V == 4 || Place.V == 11);
}

uint8_t plankTexel(int32_t X, int32_t Y, const TWoodNoise& Noise) {
    const TPlankPlace Place = plankAt(X, Y);
    if (Place.V == PlankHeight - 1 || Place.U == 0)
        return Browns.Shade(1);
    if (isNail(Place))
        return Greys.Shade(8);
    const TKnot Knot = knotAt(Place);
    if (Knot.Shade != 0)
        return Browns.Shade(Knot.Shade);
    const int32_t Grain =
        Place.V * 64 + (Noise.Waves.At(X, Y) - 128) * 3 + Knot.Bend + PickAt(Place.Plank, 0, 46, GrainSpacing);
    const int32_t Phase = (Grain % GrainSpacing + GrainSpacing) % GrainSpacing;
    int32_t Level = 9 + PickAt(Place.Plank, 0, 47, 3) + noiseStep(Noise.Fibres.At(X, Y));
    if (Phase < 48)
        Level -= 3;
    else if (Phase < 80)
        Level -= 1;
    return Browns.Shade(Level + (Place.V == 0 ? 1 : 0));
}

} // namespace

TMipImage PaintCheckerTiles() { return TMipImage::Painted(CheckerSide, CheckerSide, checkerTexel); }

TMipImage PaintBricks() {
    const TTileNoise Grit(WallSide, WallSide, 4, 4, 24);
    return TMipImage::Painted(WallSide, WallSide, [&Grit](int32_t X, int32_t Y) { return brickTexel(X, Y, Grit); });
}

TMipImage PaintRivetedPlates() {
    const TPlateNoise Noise;
    return TMipImage::Painted(MetalSide, MetalSide, [&Noise](int32_t X, int32_t Y) { return plateTexel(X, Y, Noise); });
}

TMipImage PaintPlanks() {
    const TWoodNoise Noise;
    return TMipImage::Painted(WoodWidth, WoodHeight,
                              [&Noise](int32_t X, int32_t Y) { return plankTexel(X, Y, Noise); });
}

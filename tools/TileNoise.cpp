#include "tools/TileNoise.h"

#include "tools/PixelHash.h"

namespace {

constexpr int32_t One = 256; // fixed point: 256 stands for 1

// The smooth step 3t² - 2t³ that hides the grid's lines.
int32_t smoothStep(int32_t Fraction) { return Fraction * Fraction * (3 * One - 2 * Fraction) / (One * One); }

int32_t blend(int32_t From, int32_t To, int32_t Weight) { return From + (To - From) * Weight / One; }

// Where a texel's centre lies between two lattice points, as a fraction of a cell.
int32_t fractionInCell(int32_t Texel, int32_t CellSide) {
    return ((2 * Texel + 1) * One / 2 % (CellSide * One)) / CellSide;
}

} // namespace

TTileNoise::TTileNoise(int32_t TileWidth, int32_t TileHeight, int32_t NoiseCellWidth, int32_t NoiseCellHeight,
                       uint32_t NoiseSeed)
    : Columns(TileWidth / NoiseCellWidth), Rows(TileHeight / NoiseCellHeight), CellWidth(NoiseCellWidth),
      CellHeight(NoiseCellHeight), Seed(NoiseSeed) {}

int32_t TTileNoise::LatticeValue(int32_t Column, int32_t Row) const {
    return PickAt(Column % Columns, Row % Rows, Seed, 256);
}

int32_t TTileNoise::At(int32_t X, int32_t Y) const {
    const int32_t Column = X / CellWidth;
    const int32_t Row = Y / CellHeight;
    const int32_t Across = smoothStep(fractionInCell(X, CellWidth));
    const int32_t Down = smoothStep(fractionInCell(Y, CellHeight));
    const int32_t Top = blend(LatticeValue(Column, Row), LatticeValue(Column + 1, Row), Across);
    const int32_t Bottom = blend(LatticeValue(Column, Row + 1), LatticeValue(Column + 1, Row + 1), Across);
    return blend(Top, Bottom, Down);
}

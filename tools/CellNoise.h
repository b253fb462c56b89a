#pragma once

#include <cstdint>

// A texture cut into irregular cells, one jittered seed point per square of a grid that wraps
// around the texture's edges: cracked crusts, stones, scales.
class TCellNoise {
public:
    struct TSample {
        int32_t Cell;   // the square of the nearest seed point, row by row
        int32_t Border; // how far the texel lies from its cell's border, in sixteenths of a texel
    };

    // The texture is TileSide x TileSide texels, cut into Squares x Squares grid squares.
    TCellNoise(int32_t TileSide, int32_t Squares, uint32_t Seed);

    TSample At(int32_t X, int32_t Y) const;

private:
    struct TPoint {
        int32_t X;
        int32_t Y;
    };

    // In half-texel units, for grid square (Column, Row) even outside the grid.
    TPoint SeedPoint(int32_t Column, int32_t Row) const;
    int32_t Wrapped(int32_t Square) const;

    int32_t Squares;
    int32_t SquareSide;
    uint32_t Seed;
};

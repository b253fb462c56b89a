#pragma once

#include <cstdint>

// Smooth value noise on a grid of cells that wraps around the texture's edges, so the texture
// tiles without a seam. Integers only: the committed sample map must come out byte for byte the
// same from any compiler and maths library.
class TTileNoise {
public:
    // The texture is TileWidth x TileHeight texels; each must be a multiple of the cell's side.
    TTileNoise(int32_t TileWidth, int32_t TileHeight, int32_t CellWidth, int32_t CellHeight, uint32_t Seed);

    // 0 to 255 at texel (X, Y).
    int32_t At(int32_t X, int32_t Y) const;

private:
    int32_t LatticeValue(int32_t Column, int32_t Row) const;

    int32_t Columns;
    int32_t Rows;
    int32_t CellWidth;
    int32_t CellHeight;
    uint32_t Seed;
};

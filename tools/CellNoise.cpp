#include "tools/CellNoise.h"

#include "tools/PixelHash.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

int64_t squaredLength(int64_t X, int64_t Y) { return X * X + Y * Y; }

} // namespace

TCellNoise::TCellNoise(int32_t TileSide, int32_t GridSquares, uint32_t NoiseSeed)
    : Squares(GridSquares), SquareSide(TileSide / GridSquares), Seed(NoiseSeed) {}

int32_t TCellNoise::Wrapped(int32_t Square) const { return (Square % Squares + Squares) % Squares; }

TCellNoise::TPoint TCellNoise::SeedPoint(int32_t Column, int32_t Row) const {
    // Kept away from the square's edges, so no cell comes out a sliver.
    const int32_t Margin = SquareSide / 8;
    const int32_t Span = SquareSide - 2 * Margin;
    const int32_t Across = PickAt(Wrapped(Column), Wrapped(Row), Seed, Span);
    const int32_t Down = PickAt(Wrapped(Column), Wrapped(Row), Seed + 1, Span);
    return {2 * (Column * SquareSide + Margin + Across), 2 * (Row * SquareSide + Margin + Down)};
}

TCellNoise::TSample TCellNoise::At(int32_t X, int32_t Y) const {
    const TPoint Texel{2 * X + 1, 2 * Y + 1};
    int64_t Nearest = std::numeric_limits<int64_t>::max();
    int64_t Second = Nearest;
    TPoint NearestPoint{}, SecondPoint{};
    int32_t NearestCell = 0;
    for (int32_t Row = Y / SquareSide - 1; Row <= Y / SquareSide + 1; ++Row)
        for (int32_t Column = X / SquareSide - 1; Column <= X / SquareSide + 1; ++Column) {
            const TPoint Point = SeedPoint(Column, Row);
            const int64_t Distance = squaredLength(Point.X - Texel.X, Point.Y - Texel.Y);
            if (Distance < Nearest) {
                Second = Nearest;
                SecondPoint = NearestPoint;
                Nearest = Distance;
                NearestPoint = Point;
                NearestCell = Wrapped(Row) * Squares + Wrapped(Column);
            } else if (Distance < Second) {
                Second = Distance;
                SecondPoint = Point;
            }
        }
    // The distance to the line halfway between the two nearest seed points, which is the border.
    // The square root is correctly rounded by IEEE arithmetic, so it is the same everywhere.
    const auto Apart = static_cast<int64_t>(
        std::sqrt(static_cast<double>(squaredLength(SecondPoint.X - NearestPoint.X, SecondPoint.Y - NearestPoint.Y))));
    return {NearestCell, static_cast<int32_t>(8 * (Second - Nearest) / (2 * Apart))};
}

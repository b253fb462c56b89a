/*
 * Computes the 64 light rows of a palette by dimming or brightening each colour and searching for
 * its nearest entry, full-bright entries aside. The game's own map is the same computation on the
 * built-in palette, kept after the first call.
 */
#include "imaging/GameColorMap.h"

#include "bsp/TextureKind.h"
#include "imaging/TexturePalettes.h"

#include <type_traits>

static_assert(std::is_same_v<std::array<TColorMapRow, LightRows>, TTexturePalette::TColorMap>);

namespace {

// The entry among all but the last nearest to Colour, the lowest index on ties.
uint8_t NearestBelowHole(const TTexturePalette& Palette, TRgb Colour) {
    // Entry 0 is the starting best, and the strict comparison below lets a later entry win only by
    // being nearer.
    int32_t Best = 0;
    int32_t BestDistance = SquaredDistance(Colour, ColorOf(Palette, 0));
    for (int32_t Index = 1; Index < HoleIndex; ++Index) {
        const int32_t Distance = SquaredDistance(Colour, ColorOf(Palette, Index));
        if (Distance < BestDistance) {
            Best = Index;
            BestDistance = Distance;
        }
    }
    return static_cast<uint8_t>(Best);
}

} // namespace

TTexturePalette::TColorMap ComputeLightRows(const TTexturePalette& Palette) {
    TTexturePalette::TColorMap Map{};
    for (int32_t Row = 0; Row < LightRows; ++Row) {
        TColorMapRow& Indices = Map[static_cast<size_t>(Row)];
        for (int32_t Index = 0; Index < PaletteSize; ++Index) {
            const TRgb Colour = ColorOf(Palette, Index);
            // In row 31 a channel keeps its value, (v x 32 + 16) >> 5 = v; in row 0 a channel of
            // 200 gives 394, capped at 255; in row 63 every channel is 0.
            Indices[static_cast<size_t>(Index)] =
                Palette.FullBright[static_cast<size_t>(Index)]
                    ? static_cast<uint8_t>(Index)
                    : NearestBelowHole(Palette, {LitChannel(Colour.Red, Row), LitChannel(Colour.Green, Row),
                                                 LitChannel(Colour.Blue, Row)});
        }
    }
    return Map;
}

const std::array<TColorMapRow, LightRows>& GameColorMap() {
    static const std::array<TColorMapRow, LightRows> Map = ComputeLightRows(GameTexturePalette());
    return Map;
}

#include "imaging/GameColorMap.h"

namespace {

std::array<TColorMapRow, LightRows> ComputeColorMap() {
    std::array<TColorMapRow, LightRows> Map{};
    const std::array<TRgb, PaletteSize>& Palette = GamePalette();
    for (int32_t Row = 0; Row < LightRows; ++Row) {
        TColorMapRow& Indices = Map[static_cast<size_t>(Row)];
        for (int32_t Index = 0; Index < PaletteSize; ++Index) {
            const TRgb Colour = Palette[static_cast<size_t>(Index)];
            Indices[static_cast<size_t>(Index)] =
                Index >= FirstFullBright
                    ? static_cast<uint8_t>(Index)
                    : NearestPaletteIndex(
                          {LitChannel(Colour.Red, Row), LitChannel(Colour.Green, Row), LitChannel(Colour.Blue, Row)},
                          PaletteSize);
        }
    }
    return Map;
}

} // namespace

const std::array<TColorMapRow, LightRows>& GameColorMap() {
    static const std::array<TColorMapRow, LightRows> Map = ComputeColorMap();
    return Map;
}

/*
 * Provides the built-in palette as a TTexturePalette and finds the light rows for a palette.
 * LightRowsOf takes the palette's own rows first, then the built-in ones when colours and
 * full-brights both match, and otherwise asks a shared cache that computes rows on first request.
 * Results are shared pointers, so rows stay valid for their holder after the cache lets go of
 * them.
 */
#include "imaging/TexturePalettes.h"

#include "imaging/GameColorMap.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace {

// Computed light rows by the palette they were computed for: a map's textures share a few.
class TComputedRows {
public:
    std::shared_ptr<const TTexturePalette::TColorMap> Of(const TTexturePalette& Palette) {
        // The full-brights are part of the key, since equal colours can come with different ones;
        // they go in as text because a bitset has no order for std::map.
        const TKey Key{Palette.Rgb, Palette.FullBright.to_string()};
        {
            const std::lock_guard Lock(Guard);
            if (const auto Found = Kept.find(Key); Found != Kept.end())
                return Found->second;
        }
        // Computed without the lock, so a long computation does not hold up other threads. Two
        // threads may compute the same rows at once; emplace then returns the ones already stored.
        auto Rows = std::make_shared<const TTexturePalette::TColorMap>(ComputeLightRows(Palette));
        const std::lock_guard Lock(Guard);
        if (Kept.size() >= MostKept)
            Kept.clear();
        return Kept.emplace(Key, std::move(Rows)).first->second;
    }

private:
    static constexpr size_t MostKept = 256;
    using TKey = std::pair<std::array<uint8_t, 3 * TTexturePalette::Colors>, std::string>;

    std::mutex Guard;
    std::map<TKey, std::shared_ptr<const TTexturePalette::TColorMap>> Kept;
};

} // namespace

const TTexturePalette& GameTexturePalette() {
    static const TTexturePalette Game = [] {
        TTexturePalette Made;
        for (size_t Index = 0; Index < GamePalette().size(); ++Index) {
            Made.Rgb[3 * Index] = static_cast<uint8_t>(GamePalette()[Index].Red);
            Made.Rgb[3 * Index + 1] = static_cast<uint8_t>(GamePalette()[Index].Green);
            Made.Rgb[3 * Index + 2] = static_cast<uint8_t>(GamePalette()[Index].Blue);
        }
        Made.FullBright = LastEntries(PaletteSize - FirstFullBright);
        Made.Name = "game palette";
        return Made;
    }();
    return Game;
}

TRgb ColorOf(const TTexturePalette& Palette, int Index) {
    return {Palette.Red(Index), Palette.Green(Index), Palette.Blue(Index)};
}

std::bitset<TTexturePalette::Colors> LastEntries(int Count) {
    std::bitset<TTexturePalette::Colors> Entries;
    // A Count of 32 sets 224 to 255; clamping keeps the start within 0 to 256, where 256 sets
    // nothing.
    for (int Index = TTexturePalette::Colors - std::clamp(Count, 0, TTexturePalette::Colors);
         Index < TTexturePalette::Colors; ++Index)
        Entries.set(static_cast<size_t>(Index));
    return Entries;
}

std::shared_ptr<const TTexturePalette::TColorMap> LightRowsOf(const TTexturePalette& Palette) {
    if (Palette.LightMap)
        return Palette.LightMap;
    if (Palette.Rgb == GameTexturePalette().Rgb && Palette.FullBright == GameTexturePalette().FullBright) {
        static const auto Game = std::make_shared<const TTexturePalette::TColorMap>(GameColorMap());
        return Game;
    }
    static TComputedRows Computed;
    return Computed.Of(Palette);
}

#pragma once

#include "bsp/TexturePalette.h"
#include "imaging/PaletteFile.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

// Another Quake-engine game's palette, from the user's own files: the palette every texture of a
// map of version 23, 29, BSP2 or 2PSB is drawn in instead of the built-in one (a version-30 map's
// textures keep their own).
struct TGamePaletteFiles {
    std::string Palette;  // a palette file (TPaletteFile) or a picture with 256 colours; empty: the built-in one
    std::string ColorMap; // the game's gfx/colormap.lmp; empty: none
    // The last N entries are full-bright, for a palette without a colour map; none: 224 to 255 for
    // the built-in palette, none for another.
    std::optional<int32_t> FullBrights;

    bool Given() const { return !Palette.empty() || !ColorMap.empty() || FullBrights.has_value(); }
};

// The colours of a picture's 256-colour table, for a palette file of no palette kind: the picture
// code's (ReadPalettePicture), which the programs without Qt do not have.
using TPicturePaletteReader = std::function<TPaletteFile::TColors(const std::string& Path)>;

// A game's colour map: 64 light rows of 256 indices (16,384 bytes), one more byte by a source
// port's convention, the count of full-brights at the palette's end (16,385). Raises an error
// naming its size for any other.
TTexturePalette::TColorMap ReadColorMap(std::span<const uint8_t> Bytes);
// The entries the game draws full-bright by Map: those every light row maps to themselves, black
// aside (which every light leaves black); Quake's give 224 to 255, Hexen II's 255 alone.
std::bitset<TTexturePalette::Colors> FullBrightsOf(const TTexturePalette::TColorMap& Map,
                                                   const std::array<uint8_t, 768>& Rgb);

// The palette Files give, named after the palette file (or "game palette"): its colours, the light
// rows and full-brights of the colour map, else the last FullBrights entries full-bright and the
// light rows computed. Every error names the file it is about; a palette file of no palette kind is
// read by Picture, and without one is refused as no palette file.
TTexturePalette LoadGamePalette(const TGamePaletteFiles& Files, const TPicturePaletteReader& Picture = {});
// Whether Files name a palette file of no palette kind (a picture), which only Picture can read.
bool NeedsPictureReader(const TGamePaletteFiles& Files);

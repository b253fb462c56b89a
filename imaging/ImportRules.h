#pragma once

#include "imaging/Palette.h"

#include <cstdint>
#include <string>
#include <string_view>

// How a picture's pixels become the indices of one texture: the one set of rules the window's
// imports and Sample and gralith-cli's replace all follow. A picture whose colour table is the
// game palette keeps its indices whatever they are; the rules are about colours.

// Which palette entries a foreign picture's colours may become.
enum class TPaletteEntries {
    All,
    // Only those the game lights, none of the palette's full-brights: a photo cannot glow in the
    // dark.
    LitOnly,
};

struct TImportRules {
    TPaletteEntries Entries = TPaletteEntries::All;
    // A "{" texture, whose index 255 the game draws as a hole: a pixel of alpha below OpaqueAlpha
    // becomes 255, and no colour is matched to 255, so an opaque pixel never becomes a hole.
    bool Holes = false;
};

// Alpha below this is transparent.
constexpr int OpaqueAlpha = 128;

// The rules for the texture of Name.
TImportRules ImportRulesFor(std::string_view Name, TPaletteEntries Entries);

class TNearestColorTable;

// What colours are matched against under Rules: every entry of Palette (the texture's), or all but
// its full-brights (lit only) and all but the hole, 255 (a texture with holes). Any thread may ask.
const TNearestColorTable& MatchedColors(const TImportRules& Rules, const TPalette& Palette);

// Said of a picture with Count transparent pixels imported into a texture without holes: "has 3
// transparent pixels; their alpha is dropped, ...".
std::string DroppedAlphaText(int64_t Count);

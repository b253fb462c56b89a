#pragma once

#include "bsp/TextureLump.h"
#include "cli/ReplaceSources.h"
#include "imaging/ImportRules.h"
#include "imaging/Palette.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What replace did with one texture that has a source, and what it has to say of it.
struct TTextureReplacement {
    enum class TKind { Kept, Replaced, Skipped };
    TKind Kind = TKind::Kept;
    // Replaced: where the texels came from and which sub-mips were given or made again; otherwise
    // why not.
    std::string Text;
    std::vector<std::string> Warnings;
    // Replaced: what the texture's bytes (Extent, as ReplaceTexture was given them) are to become.
    std::vector<uint8_t> Bytes;
};

// How replace gives the textures of a map their texels.
struct TReplaceRules {
    TPaletteEntries Entries = TPaletteEntries::All;
    // A texture with a palette of its own gets one made for its picture (NewPaletteFor).
    bool NewPalette = false;
    // The palette of the map's textures that carry none.
    const TPalette* MapPalette = &TheGamePalette();
};

// The texels of Source for the texture of Slot (whose texels lie inside its lump), unless they are
// the ones it has; Extent holds its bytes as the map does, from the first of its header and
// sub-mips to the end of the last or of its palette (TTextureLump::ExtentOf), and stays as it is: a
// replaced texture's new bytes come back instead. Pictures go through the import's rules
// (ImportRulesFor the texture's name and Rules' entries) in the texture's palette, its own or the
// map's, and are compared, as indices, with the texture's own: a texture whose sub-mip 1 stays as
// it is keeps its sub-mips 2 to 4 too, but for a sub-mip picture that changed; one whose sub-mip 1
// changes gets those of its sub-mip pictures that changed, and the rest made again from the new
// sub-mip 1, also where a picture still holds the map's own sub-mip. With NewPalette, a texture
// with a palette of its own gets one made for its sub-mip 1 picture, written over its palette in
// place; when that palette differs from the one it has, every sub-mip picture is taken as given
// and the rest made again. A MIP file or lump gives all four sub-mips as they are, and its palette
// to a texture that carries one. Raises what reading a file raises, led by its name.
TTextureReplacement ReplaceTexture(const TTextureSlot& Slot, std::span<const uint8_t> Extent,
                                   const TTextureSource& Source, const TReplaceRules& Rules);

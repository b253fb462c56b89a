#pragma once

#include "bsp/BspMipEntry.h"
#include "cli/ReplaceSources.h"
#include "imaging/ImportRules.h"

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
};

// Gives Entry the texels of Source, unless they are the ones it has. Pictures go through the
// import's rules (ImportRulesFor the texture's name and Entries) and are compared, as indices,
// with the texture's own: a texture whose sub-mip 1 stays as it is keeps its sub-mips 2 to 4
// too, but for a sub-mip picture that changed; one whose sub-mip 1 changes gets those of its
// sub-mip pictures that changed, and the rest made again from the new sub-mip 1, also where a
// picture still holds the map's own sub-mip. A MIP file or lump gives all four sub-mips as they
// are. Nothing is written for a texture that is skipped. Raises what reading a file raises, led by
// its name.
TTextureReplacement ReplaceTexture(const TBspMipEntry& Entry, const TTextureSource& Source, TPaletteEntries Entries);

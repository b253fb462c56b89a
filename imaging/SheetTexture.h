#pragma once

#include "bsp/BspMipEntry.h"
#include "bsp/FaceCounts.h"
#include "bsp/TextureKind.h"
#include "bsp/TextureLump.h"
#include "bsp/TexturePalette.h"
#include "imaging/TexturePalettes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One slot of a map's texture directory as a cell of the texture sheet shows it: what the command
// line's sheet and the window's sheet both draw, plain C++ so that its rules are tested alone.
struct TSheetTexture {
    size_t Slot = 0;
    bool Embedded = true;    // false for a slot of -1
    bool HeaderKnown = true; // its 40-byte header lies inside the lump
    bool Drawable = true;    // and every texel of its sub-mips too
    // Its header, pointing into the map, which must outlive it; the texels are read from there.
    TBspMipEntry Entry;
    std::string Name; // as the map holds it, up to its terminating zero
    TTextureKind Kind = TTextureKind::Plain;
    std::optional<size_t> Faces;                    // none where the map's kind does not tell (version 23)
    bool InWad = false;                             // a version-30 header alone, its texels to be found in a WAD
    TTexturePalette Palette = GameTexturePalette(); // its own, or its map's
};

// Every slot of Lump, in directory order, with the faces Faces counts for it where it knows them,
// each in its own palette or else MapPalette.
std::vector<TSheetTexture> SheetTexturesOf(const TTextureLump& Lump, const TFaceCounts* Faces,
                                           const TTexturePalette& MapPalette = GameTexturePalette());

// The orders the sheet's cells may come in: the directory's; names without regard to case; the
// largest first (by texels, then width); the most used first (by faces, which slots of -1 have
// too). Ties keep directory order; by name and by size, slots without a header come last.
enum class TSheetSort { Order, Name, Size, Faces };

// "order", "name", "size", "faces", as --sort takes them.
std::string SheetSortName(TSheetSort Sort);
std::optional<TSheetSort> SheetSortNamed(std::string_view Name);

// The indices into Textures in the order Sort gives.
std::vector<size_t> SheetOrder(const std::vector<TSheetTexture>& Textures, TSheetSort Sort);

// How a texture's picture fits a cell of Cell x Cell pixels by a whole factor: sub-mip 1 enlarged by
// Zoom when it fits; otherwise a power of two down, taken as the sub-mip of that level (so a
// 256 x 128 texture in a 128-pixel cell is its sub-mip 2, exactly as the map holds it) and, beyond
// sub-mip 4, every Step-th texel of sub-mip 4. Level is 0 for sub-mip 1 ... 3 for sub-mip 4, never a
// level at which a side has no texel left.
struct TSheetScale {
    int32_t Level = 0;
    int32_t Step = 1;
    int32_t Zoom = 1;

    bool operator==(const TSheetScale&) const = default;
};
TSheetScale SheetScaleOf(int32_t Width, int32_t Height, int32_t Cell);
// The side of the picture a side of Side texels gives at Scale.
int32_t SheetPictureSide(int32_t Side, const TSheetScale& Scale);

// The three lines under a cell's picture: its name (printable, every other byte as \xNN), its size
// and kind ("64 x 64 liquid"), and its slot with the faces that use it ("slot 3, 120 faces").
struct TSheetCellText {
    std::string Name;
    std::string Size;
    std::string Faces;
};
TSheetCellText SheetCellTextOf(const TSheetTexture& Texture);
// What a cell shows in place of the picture of a texture the map embeds but whose texels cannot be
// read ("(cannot be drawn)"); empty for any other. A slot of -1 shows an empty frame.
std::string SheetCellProblem(const TSheetTexture& Texture);

#pragma once

#include "bsp/TexturePalette.h"

#include <QImage>

#include <cstdint>

// A palette made for a picture, for a texture that carries a palette of its own (replace
// --new-palette, the window's "New palette from picture"): the picture's own colours when it has
// few enough, else the palette libimagequant (pngquant's library) makes for it. Its colours then
// become indices by the exact nearest-colour search over it, as every import's do.
//
// A picture of at most 256 colours (255 with Holes) gets exactly them: an indexed one its colour
// table of up to 256 entries, in its order, so that its indices are kept (with Holes, its index
// 255 the hole as ever); any other its colours in the order they first appear, row by row. With Holes (a "{" texture),
// entry 255 is kept for the hole, a pixel of alpha below 128 goes there, and its colour is blue (0, 0, 255) as
// Half-Life's convention has it, or an indexed picture's own entry 255, transparent (so that a picture in the texture's
// palette keeps it). Entries no colour needs are black. None is full-bright. The top left Width x Height pixels count;
// the picture must be at least that large.
TTexturePalette NewPaletteFor(const QImage& Picture, int32_t Width, int32_t Height, bool Holes);

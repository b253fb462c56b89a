#pragma once

#include "bsp/BspMemLocation.h"
#include "bsp/BspMipEntry.h"
#include "bsp/MipTexPalette.h"

#include <string>

// Why Block, one miptex on its own (a MIP file, a WAD lump), cannot give a texture its texels, in
// words; empty when it can: it holds a header, a width and a height above 0 whose texels 32 bits
// can count, and every sub-mip inside it. Sub-mips in another order than the size rule's, and bytes
// after the last one, are no fault. MipTex holds the header when Block has one. With Palette, the
// miptex must also carry a palette of its own after its sub-mips (Half-Life's: a WAD3 lump, the
// MIP file of a version-30 map's texture), which Palette then holds.
std::string MipTexProblem(TBspMemLocation Block, TBspMipEntry& MipTex, TMipTexPalette* Palette = nullptr);

// The MIP file held whole in File, read into MipTex for the command line; "Not a valid MIP file: "
// and its problem (MipTexProblem) when it cannot give a texture its texels. With Palette, for a
// texture that carries a palette of its own, the file must carry one too (Palette then holds it);
// without, it must not, since its indices would be of another palette than the map's. The window's
// import keeps LoadFromMemory, which takes only a file of the size rule's length.
void ReadMipFile(TBspMemLocation File, TBspMipEntry& MipTex, TMipTexPalette* Palette = nullptr);

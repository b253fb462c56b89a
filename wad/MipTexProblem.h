#pragma once

#include "bsp/BspMemLocation.h"
#include "bsp/BspMipEntry.h"

#include <string>

// Why Block, one miptex on its own (a MIP file, a WAD lump), cannot give a texture its texels, in
// words; empty when it can: it holds a header, a width and a height above 0 whose texels 32 bits
// can count, and every sub-mip inside it. Sub-mips in another order than the size rule's, and bytes
// after the last one, are no fault. MipTex holds the header when Block has one.
std::string MipTexProblem(TBspMemLocation Block, TBspMipEntry& MipTex);

// The MIP file held whole in File, read into MipTex for the command line; "Not a valid MIP file: "
// and its problem (MipTexProblem) when it cannot give a texture its texels. The window's import
// keeps LoadFromMemory, which takes only a file of the size rule's length.
void ReadMipFile(TBspMemLocation File, TBspMipEntry& MipTex);

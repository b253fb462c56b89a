#pragma once

#include "bsp/BspMipEntry.h"
#include "imaging/ImportRules.h"
#include "imaging/Palette.h"
#include "imaging/ProgressMeter.h"

#include <vector>

// Sub-mips 2 to 4 made again from sub-mip 1: what the window's Sample does, and what replace does
// for a texture whose sub-mip 1 changed. Both call this, so they cannot differ.

// Sub-mips 2, 3 and 4.
const std::vector<int>& SmallerSubMips();

// Whether SubMips (some of 2 to 4) of Entry can be made: sub-mip 1 counts 1 to 65536 blocks of
// 8 x 8 texels (CanSampleSubMips) and each of them has 1 to 65536 rows.
bool CanRemakeSubMips(const TBspMipEntry& Entry, const std::vector<int>& SubMips);

// Writes SubMips of Entry from sub-mip 1's colours in Palette (a "{" texture's holes
// transparent): each texel of a level the mean of the 2 x 2 above it, as computed before any
// matching (SampleSubMipColors, with Progress over its blocks), then each level's colours to
// indices as Rules say (WritePictureIndices, with Progress over its rows). "Range check error",
// before any sub-mip is written, when CanRemakeSubMips fails.
void RemakeSubMips(const TBspMipEntry& Entry, const std::vector<int>& SubMips, const TPalette& Palette,
                   const TImportRules& Rules, TProgressMeter& Progress);

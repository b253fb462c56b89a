#pragma once

#include "bsp/BspFile.h"
#include "bsp/BspMipHeader.h"

#include <string>

// The one way into a map's textures, which the window, the tests, the fuzzers and the benchmarks
// all take.

// Finds the "MipTexs" lump of the map File holds, gives Directory the image's bounds and reads the
// texture directory there, as How says (the window's own reading by default). False, with
// Directory empty, when the map has no texture lump. The model's errors pass unchanged, with
// Directory empty.
bool ReadTextureDirectory(const TBspFile& File, TBspMipHeader& Directory, TBspMipHeader::TReading How = {});

// Opens FileName as a map: reads the whole file into File and parses its header, then reads the
// texture directory as above. FileOpened becomes true once the file has been opened: from then on
// File's previous image is gone, whatever fails later. When the file cannot be opened, its error
// passes and nothing has changed.
bool OpenMap(TBspFile& File, const std::string& FileName, TBspMipHeader& Directory, bool& FileOpened);
// The same for a caller that need not know whether the file was opened.
bool OpenMap(TBspFile& File, const std::string& FileName, TBspMipHeader& Directory);

// Opens FileName as a map of any kind the model reads. A version-23 map, and a file of no kind it
// knows, take OpenMap's way, with its refusals ("Wrong BSP file version"); a version-29, version-30,
// BSP2 or 2PSB map is held whole and its texture lump found by the reader of its kind, and its
// directory read as the window's is, the first 256 textures of a map with more (Directory's
// StoredCount then tells how many it has); a version-30 map's textures carry their own palettes,
// and may be headers alone (Directory's OwnPalette and HeaderOnly). In maps of every kind a slot of
// -1 is a texture the map does not embed (Directory's Embedded). The rest as OpenMap.
bool OpenMapOfAnyKind(TBspFile& File, const std::string& FileName, TBspMipHeader& Directory, bool& FileOpened);

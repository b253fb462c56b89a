#pragma once

#include "tests/support/MapBuilder.h"

// A version-29 map rewritten as a large map ("BSP2" or "2PSB"), as the engines that read those
// headers lay them out: the same fifteen lumps, those whose records hold 16-bit numbers widened.
//
// BSP2 widens the nodes' and leafs' 16-bit bounds to floats and every 16-bit index and count to 32
// bits: node and clipnode children, the faces' plane, side, edge count and texinfo, the nodes' and
// leafs' face and mark-surface ranges, the mark surfaces and the edges. 2PSB widens the same but
// keeps the bounds 16-bit. A 16-bit child at or past its lump's count points below it (a leaf or a
// content), as the engine reads it, and stays that when widened. Every other lump is copied byte
// for byte, the texture lump included; the lumps follow the header in their table's order, each on
// a multiple of 4.
//
// std::runtime_error for a map that is not version 29 or whose lumps are not whole records.
Bytes ConvertVersion29Map(const Bytes& Map, MapKind Kind);

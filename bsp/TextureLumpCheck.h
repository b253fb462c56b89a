#pragma once

#include "bsp/TextureFinding.h"
#include "bsp/TextureLump.h"

#include <cstddef>
#include <string>
#include <vector>

// What can be told of a texture lump from its directory and headers alone, without its texels.
//
// Errors: a slot (other than -1) whose offset lies outside the lump; a header or sub-mip that
// reaches outside it; a width or height of 0 or below, of a texture that is a header alone too; a
// name with no terminating zero; two textures whose bytes overlap, a header that lies inside
// another texture's bytes included; in a map whose textures carry palettes, a palette that counts
// other than 256 colours (engines refuse it) or reaches outside the lump.
// Warnings: a slot that holds an earlier one's offset ("the same texture as slot 0", which real
// maps do on purpose); a side that is not a multiple of 16; sub-mip offsets other than the size
// rule's; two textures of one name, whatever the case of its letters, since engines look names up
// that way; a name with bytes outside printable ASCII; an empty name; more than 256 textures. Slots of -1 are no
// finding.
//
// Of a texture that several slots share, what is found is told once, of the first. Findings come
// slot by slot, those of the whole map last. An overlap is found of the later of the two
// textures, naming the other as Other.
std::vector<TTextureFinding> CheckTextureLump(const TTextureLump& Lump);

// The text of an overlap finding: "its bytes overlap those of texture Other".
std::string OverlapText(size_t Other);

#pragma once

#include "bsp/BspMipEntry.h"
#include "bsp/TextureKind.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Renaming a texture, by the rules the command line and the window share.

// A texture a new name is measured against: its slot and its name.
struct TNamedTexture {
    size_t Slot = 0;
    std::string Name;
};

// What naming a texture NewName would do. Each text is a sentence without its full stop.
struct TRenameVerdict {
    // Why NewName can be no texture's name (it must be 1 to 15 bytes of printable ASCII, so that
    // the 16-byte field keeps its terminating zero); empty when it can.
    std::string BadName;
    // Another texture has the name already, in any case of its letters, as the game looks names up;
    // empty when none has. The caller asks before it renames all the same.
    std::string Clash;
    // What the game does differently with the new name ("*slime: the game will draw it as a
    // liquid"); empty when the name leaves the texture's kind as it was.
    std::string KindChange;
};

// Textures holds every texture of the map once (slots that share a miptex are one texture);
// Target is the place in it of the texture renamed; Rules are the map's names'.
TRenameVerdict JudgeRename(const std::vector<TNamedTexture>& Textures, size_t Target, std::string_view NewName,
                           TNameRules Rules = TNameRules::Quake);

// Writes NewName into the name field of the miptex whose header begins at Header: its bytes, the
// rest of the 16 zero. Only for a name JudgeRename found no fault in.
void WriteTextureName(uint8_t* Header, std::string_view NewName);

#pragma once

#include "bsp/BspMemLocation.h"

#include <cstdint>
#include <string>

// The header of one kind of map, as far as its textures go: every kind this program reads begins
// with a four-byte version or magic and a table of lumps, offset and size each, and keeps its
// textures in lump 2 of that table; the kinds differ in their names and in how many lumps the
// table holds. A reader works on a map held in memory, read whole or mapped.
class TMapReader {
public:
    TMapReader(std::string KindName, int32_t LumpCount);

    // How the map's kind is named to the user: "version 23", "version 29", "BSP2", "2PSB".
    const std::string& FormatName() const { return Name; }
    // Bytes the header takes.
    int32_t HeaderSize() const;

    // The texture lump of the map in Image: Size 0 when the map has none. EBspBoundsException, with
    // the lump's offset and size, when it would lie outside the map; "The file is too short ..."
    // when Image cannot hold this kind's header.
    TBspMemLocation TextureLump(TBspMemLocation Image) const;

private:
    std::string Name;
    int32_t Lumps;
};

// The reader of the window's own maps: version 23, fourteen lumps.
const TMapReader& Version23Reader();

// The reader of the map in Image, told by its first four bytes. Refuses, naming what it found, a
// file too short for any header, a version-30 map ("not supported yet": its textures carry palettes
// of their own) and anything that is no map of a known kind.
const TMapReader& MapReaderFor(TBspMemLocation Image);

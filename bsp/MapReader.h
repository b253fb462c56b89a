#pragma once

#include "bsp/BspMemLocation.h"

#include <cstdint>
#include <string>

// The header of one kind of map, as far as its textures go: every kind this program reads keeps
// its textures in the same miptex lump, and differs only in how its header says where that lump
// lies. A reader holds no state; it works on a map held in memory, read whole or mapped.
class TMapReader {
public:
    virtual ~TMapReader() = default;

    // How the map's kind is named to the user: "version 23", "version 29", "BSP2", "2PSB".
    virtual std::string FormatName() const = 0;
    // Bytes the header takes.
    virtual int32_t HeaderSize() const = 0;

    // The texture lump of the map in Image: Size 0 when the map has none. EBspBoundsException, with
    // the lump's offset and size, when it would lie outside the map; "The file is too short ..."
    // when Image cannot hold this kind's header.
    TBspMemLocation TextureLump(TBspMemLocation Image) const;

protected:
    TMapReader() = default;
    TMapReader(const TMapReader&) = default;
    TMapReader& operator=(const TMapReader&) = default;

    struct TLumpEntry {
        int32_t Offset = 0;
        int32_t Size = 0;
    };
    // The texture lump's entry as the header stores it; Image holds the whole header.
    virtual TLumpEntry TextureLumpEntry(const uint8_t* Image) const = 0;
};

// The reader of the map in Image, told by its first four bytes. Refuses, naming what it found, a
// file too short for any header, a version-30 map ("not supported yet": its textures carry palettes
// of their own) and anything that is no map of a known kind.
const TMapReader& MapReaderFor(TBspMemLocation Image);

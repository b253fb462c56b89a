#pragma once

#include "bsp/BspMemLocation.h"
#include "bsp/MapReader.h"
#include "bsp/TextureLump.h"

// The way into the textures of a map of any kind this program reads, held in memory (read whole or
// mapped): its kind's reader, the texture lump it locates and the lump's directory, every address
// checked against the map. The map must outlive this object.
class TMapTextures {
public:
    // The refusals of MapReaderFor, TMapReader::TextureLump and TTextureLump pass unchanged.
    explicit TMapTextures(TBspMemLocation Image);

    const TMapReader& Reader() const { return *Kind; }
    const TTextureLump& Lump() const { return Directory; }

private:
    const TMapReader* Kind;
    TTextureLump Directory;
};

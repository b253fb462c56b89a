/*
 * Chooses the map's reader, then builds the texture directory from its lump.
 */
#include "bsp/MapTextures.h"

// Kind must stay declared before Directory, whose arguments use it.
TMapTextures::TMapTextures(TBspMemLocation Image)
    : Kind(&MapReaderFor(Image)), Directory(Kind->TextureLump(Image), Kind->TexturesCarryPalettes()) {}

#include "bsp/MapTextures.h"

TMapTextures::TMapTextures(TBspMemLocation Image)
    : Map(Image), Kind(&MapReaderFor(Image)), Directory(Kind->TextureLump(Image)) {}

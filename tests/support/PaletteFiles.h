#pragma once

#include "tests/support/MapBuilder.h"

#include <string>
#include <vector>

// Palette files of every format artists use, written byte by byte from 768 bytes of colours, and
// the broken ones of each format with the reason reading them must give: what the palette reader's
// tests check, and what its fuzz target starts from.

// Colours: 768 bytes, red, green and blue per entry.
Bytes JascPalette(const Bytes& Colors, size_t Count = 256);
Bytes GimpPalette(const Bytes& Colors);
Bytes RiffPalette(const Bytes& Colors, uint16_t Count = 256);
Bytes AdobeColorTable(const Bytes& Colors, int32_t Count = 256);

struct HostilePalette {
    std::string Name;
    Bytes File;
    std::string Refusal; // empty: it reads, giving Colors
};

// The colours every case of HostilePalettes reads as when it reads: OwnPaletteFor("palette").
std::vector<HostilePalette> HostilePalettes();

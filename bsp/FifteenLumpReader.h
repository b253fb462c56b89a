#pragma once

#include "bsp/MapReader.h"

#include <string>

// The later maps of the game: a four-byte version or magic, then fifteen lumps of offset and size
// (124 bytes), the textures in lump 2. Version 29 and the large-map headers "BSP2" and "2PSB"
// share this header and differ only in lumps the textures do not use.
class TFifteenLumpReader : public TMapReader {
public:
    explicit TFifteenLumpReader(std::string KindName);

    std::string FormatName() const override;
    int32_t HeaderSize() const override;

protected:
    TLumpEntry TextureLumpEntry(const uint8_t* Image) const override;

private:
    std::string Name;
};

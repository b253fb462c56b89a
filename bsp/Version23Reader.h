#pragma once

#include "bsp/MapReader.h"

// The window's maps: version 23, a 116-byte header of fourteen lumps read as the window reads it.
class TVersion23Reader : public TMapReader {
public:
    std::string FormatName() const override;
    int32_t HeaderSize() const override;

protected:
    TLumpEntry TextureLumpEntry(const uint8_t* Image) const override;
};

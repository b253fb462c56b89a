#pragma once

#include "bsp/BspEntry.h"

#include <cstdint>
#include <string>

// One lump of the map header's directory: where the lump lies, as stored, and its fixed name.
class TBspDirEntry : public TBspEntry {
public:
    TBspDirEntry() = default;
    TBspDirEntry(std::string LumpName, uint8_t LumpKind, int32_t RecordSize);

    // Reads the lump's offset and length (8 bytes).
    void ReadFromMemory(uint8_t*& Cursor) override;
    // "Name\t\tOffset : 00000074\t\tSize : 0000001C", then "\t\tNumber : n" for lumps of
    // fixed-size records (ElementSize above 0), then CR LF.
    void WriteToString(std::string& Text) const override;

    int32_t Offset = 0;
    int32_t Size = 0;
    int32_t ElementSize = 0; // bytes per record; -1, or 0 as made by the base constructor, for a lump without records
    std::string Name;
    uint8_t Kind = 0;
};

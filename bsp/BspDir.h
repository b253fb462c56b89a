#pragma once

#include "bsp/BspDirEntry.h"
#include "bsp/BspEntry.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The 116-byte map header: the version and the directory of fourteen lumps.
class TBspDir : public TBspEntry {
public:
    static constexpr int32_t HeaderSize = 116;
    static constexpr int32_t RequiredVersion = 23;

    TBspDir();

    // Reads the version and, when it is 23, the fourteen lump entries; Cursor ends 116 bytes on.
    // Another version raises "Wrong BSP file version" with Version holding it, the cursor not
    // moved and the entries as the last successful read left them.
    void ReadFromMemory(uint8_t*& Cursor) override;
    // The version line, then one line per lump.
    void WriteToString(std::string& Text) const override;

    // The offset of the lump named exactly Name (case counts), 0 when there is none.
    int32_t GiveOffset(std::string_view Name) const;

    int32_t Version = 0;
    std::array<TBspDirEntry, 14> Entries;
};

#pragma once

#include <cstdint>

// One memory block: its first byte (null when there is none) and its length in bytes.
struct TBspMemLocation {
    uint8_t* Address = nullptr;
    int32_t Size = 0;
};

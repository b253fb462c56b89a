#pragma once

#include "tests/support/MapBuilder.h"

#include <string>
#include <vector>

// Tiny BMP files that the program does not take, one per way a file can be wrong and per kind it
// does not read, each with the exact message decoding it must raise. The picture tests run them
// all; the fuzzers start from them.
struct HostileBitmap {
    std::string Name;
    Bytes File;
    std::string Message;
};

std::vector<HostileBitmap> HostileBitmaps();

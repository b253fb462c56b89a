#pragma once

#include "core/MemoryBlock.h"

#include <string>

// The whole file in a new block of its own, read by Jobs threads side by side, a piece each at a
// time: a large map is copied from the page cache by all of them, not by one, and is held once.
// Raises what TInputFile raises.
TMemoryBlock ReadWholeInParallel(const std::string& FileName, unsigned Jobs);

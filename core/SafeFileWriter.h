#pragma once

#include <cstdint>
#include <span>
#include <string>

// Replaces FileName with exactly Bytes, so that a failure at any point leaves the old file byte
// for byte as it was. The bytes go to a temporary file beside the target, which is flushed to disk
// and then renamed over it. A symbolic link is followed to the file it names; an existing file
// keeps its permissions, owner and group.
//
// Raises the input/output error of whatever failed: "File access denied" when the file or its
// folder cannot be written, "Disk full" when the bytes do not fit. The temporary file never
// outlives a failure.
void WriteFileSafely(const std::string& FileName, std::span<const uint8_t> Bytes);

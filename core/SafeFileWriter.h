#pragma once

#include <cstdint>
#include <span>
#include <string>

// Replaces FileName with exactly Bytes. A symbolic link is followed to the file it names; an
// existing file keeps its permissions, owner and group.
//
// The bytes go to a temporary file beside the target, with no name until it is complete where the
// system allows, which is flushed to disk and then renamed over the target, so that a failure at
// any point leaves the old file byte for byte as it was and the temporary file never outlives it.
//
// An existing file whose folder takes no new file, or that has further hard links, is written in
// place instead, as a plain write would: the old bytes are overwritten, the space of a longer
// file claimed first, and the file cut to its new length only once every byte is on the disk.
// A full disk found while claiming leaves the old file as it was; a failure while writing leaves
// it partly rewritten.
//
// Raises the input/output error of whatever failed: "File access denied" when the file or its
// folder cannot be written, "Disk full" when the bytes do not fit, "The file is a named pipe, not
// a regular file" and the like for a target that is no regular file.
void WriteFileSafely(const std::string& FileName, std::span<const uint8_t> Bytes);

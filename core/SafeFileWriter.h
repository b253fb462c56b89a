#pragma once

#include "core/TemporaryFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>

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

// WriteFileSafely in its steps, for bytes written piece by piece as they are made. Made for a file
// name, it has followed the links, refused what WriteFileSafely refuses, and chosen the way the
// target is written: through a temporary file, made already beside it with its permissions, owner
// and group, or in place. Gone before Replace, it leaves the target as it was and no temporary
// file behind.
class TSafeFileWriter {
public:
    // Raises what WriteFileSafely raises before it writes anything.
    explicit TSafeFileWriter(const std::string& FileName);

    bool WritesInPlace() const { return !Temporary; }
    // Through the temporary file: Bytes at Offset of it. Several threads may write parts that do
    // not overlap at once.
    void WriteAt(off_t Offset, std::span<const uint8_t> Bytes);
    // Through the temporary file: starts Count bytes from Offset on their way to the disk, so that
    // Replace has less left to wait for.
    void StartFlushing(off_t Offset, off_t Count);
    // Through the temporary file, once all of it is written: flushed to disk, named, renamed over
    // the target, the folder flushed.
    void Replace();
    // In place: the target overwritten with exactly Bytes.
    void WriteInPlace(std::span<const uint8_t> Bytes);

private:
    std::string Target; // the file the name finally names
    std::optional<TTemporaryFile> Temporary;
};

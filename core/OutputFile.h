#pragma once

#include <cstdint>
#include <span>
#include <sys/types.h>

// A file open for writing. Every operation is checked and raises the input/output error of what
// failed; the file is closed when this object goes, unless Close did it and reported how it went.
class TOutputFile {
public:
    explicit TOutputFile(int OpenHandle) : Handle(OpenHandle) {}
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    int SystemHandle() const { return Handle; }

    // Claims the disk space for the file to grow from OldLength to NewLength before anything is
    // written, so that a full disk shows while the old bytes are untouched; the file keeps
    // OldLength then. A file system that cannot claim space ahead leaves it to the writes.
    void Reserve(off_t OldLength, off_t NewLength);
    // Writes all of Bytes at the current position.
    void Write(std::span<const uint8_t> Bytes);
    // Writes all of Bytes at Offset, leaving the current position; several threads may write
    // parts that do not overlap at once.
    void WriteAt(off_t Offset, std::span<const uint8_t> Bytes);
    // Starts Count bytes from Offset on their way to the disk without waiting for them, so that a
    // later Flush has less left to do; Flush reports what fails.
    void StartFlushing(off_t Offset, off_t Count);
    // Waits until everything written is on the disk.
    void Flush();
    void CutTo(off_t Length);
    void Close();

private:
    int Handle;
};

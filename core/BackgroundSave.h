#pragma once

#include "core/SafeFileWriter.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

// The safe replace of a file (WriteFileSafely) by an image of its new bytes that is still being
// changed, so that the file is written while the changes are made, not after. Once started, the
// image goes to the temporary file on a thread of its own, a piece at a time from its start, each
// piece sent on to the disk; a change lands in the image, and the part it changed is written again
// where its piece was written already. That thread alone writes the file, as one writer at a time
// is what the system's file lock lets through. Finish then waits for the last piece and the disk,
// and renames the file over its target.
//
// Where the target is written in place, where no temporary file can be made, and where anything
// fails in the background, the save is left to Finish, which makes it as WriteFileSafely does and
// raises what fails. Gone before Finish, it leaves the target as it was and no temporary file.
class TBackgroundSave {
public:
    // Image holds the file's new bytes as they are so far; it must outlive this object, and change
    // only through Change. Starts nothing.
    TBackgroundSave(std::string FileName, std::span<uint8_t> Image, size_t Piece = size_t{1} << 20);
    ~TBackgroundSave();
    TBackgroundSave(const TBackgroundSave&) = delete;
    TBackgroundSave& operator=(const TBackgroundSave&) = delete;

    // Starts writing the image, unless it started already; any thread may call it.
    void Start();
    // Puts Bytes at Offset of the image. Several threads may change parts that do not overlap at
    // once.
    void Change(size_t Offset, std::span<const uint8_t> Bytes);
    // The file made exactly the image as it now is, once every change is made; raises what
    // WriteFileSafely raises.
    void Finish();

private:
    struct TPart {
        size_t Offset;
        size_t Size;
    };

    void WritePieces();
    void Fail();
    // Writes Parts of the image again; false when that fails.
    bool WriteAgain(const std::vector<TPart>& Parts);

    std::string FileName;
    std::span<uint8_t> Image;
    size_t Piece;
    std::unique_ptr<TSafeFileWriter> Writer; // while the image goes to a temporary file
    std::thread Background;
    std::mutex Guard;
    std::condition_variable PieceWritten;
    bool Started = false;
    bool Failed = false; // in the background: the temporary file is not to be used
    bool Stopping = false;
    size_t Claimed = 0;         // the background writes the image up to here, or has written it
    size_t Written = 0;         // the background has written it up to here
    std::vector<TPart> Changed; // parts changed where written already, to be written again
};

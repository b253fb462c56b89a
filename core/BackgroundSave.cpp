#include "core/BackgroundSave.h"

#include "core/Exception.h"

#include <algorithm>
#include <cstring>
#include <utility>

TBackgroundSave::TBackgroundSave(std::string Name, std::span<uint8_t> Bytes, size_t PieceSize)
    : FileName(std::move(Name)), Image(Bytes), Piece(PieceSize) {}

TBackgroundSave::~TBackgroundSave() {
    {
        const std::lock_guard Lock(Guard);
        Stopping = true;
    }
    if (Background.joinable())
        Background.join();
}

void TBackgroundSave::Start() {
    const std::lock_guard Lock(Guard);
    if (Started)
        return;
    Started = true;
    try {
        auto Made = std::make_unique<TSafeFileWriter>(FileName);
        if (Made->WritesInPlace())
            return; // in place only once everything is known, by Finish
        Writer = std::move(Made);
    } catch (const Exception&) {
        return; // Finish meets the same failure and raises it, where it raised it before
    }
    Background = std::thread([this] { WritePieces(); });
}

// A piece is claimed under the lock and written outside it, so that a change of a part not yet
// claimed goes into the image alone and is written with its piece. After each piece, the parts
// changed since where they were written already are written again.
void TBackgroundSave::WritePieces() {
    for (size_t Offset = 0; Offset < Image.size();) {
        size_t End = 0;
        {
            const std::lock_guard Lock(Guard);
            if (Stopping)
                return;
            End = Claimed = std::min(Image.size(), Offset + Piece);
        }
        bool Done = true;
        try {
            Writer->WriteAt(static_cast<off_t>(Offset), Image.subspan(Offset, End - Offset));
            Writer->StartFlushing(static_cast<off_t>(Offset), static_cast<off_t>(End - Offset));
        } catch (const Exception&) {
            Done = false;
        }
        std::vector<TPart> Again;
        {
            const std::lock_guard Lock(Guard);
            Written = End;
            Again.swap(Changed);
        }
        PieceWritten.notify_all();
        if (!Done || !WriteAgain(Again))
            return Fail();
        Offset = End;
    }
}

// A change waiting for a piece that will never be written goes on too.
void TBackgroundSave::Fail() {
    {
        const std::lock_guard Lock(Guard);
        Failed = true;
    }
    PieceWritten.notify_all();
}

bool TBackgroundSave::WriteAgain(const std::vector<TPart>& Parts) {
    try {
        for (const TPart& Part : Parts)
            Writer->WriteAt(static_cast<off_t>(Part.Offset), Image.subspan(Part.Offset, Part.Size));
    } catch (const Exception&) {
        return false;
    }
    return true;
}

void TBackgroundSave::Change(size_t Offset, std::span<const uint8_t> Bytes) {
    std::unique_lock Lock(Guard);
    const bool WrittenThere = Writer && !Failed && Offset < Claimed;
    if (WrittenThere) // wait until the background reads that part no more
        PieceWritten.wait(Lock, [&] { return Written >= Offset + Bytes.size() || Failed; });
    std::memcpy(Image.data() + Offset, Bytes.data(), Bytes.size()); // a piece not yet claimed takes it
    if (WrittenThere && !Failed)
        Changed.push_back({Offset, Bytes.size()});
}

void TBackgroundSave::Finish() {
    if (Background.joinable())
        Background.join();
    if (Writer && !Failed && WriteAgain(Changed)) {
        Writer->Replace();
        Writer.reset();
        return;
    }
    Writer.reset(); // what the background wrote goes before the save starts afresh
    WriteFileSafely(FileName, Image);
}

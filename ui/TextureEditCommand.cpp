/*
 * Finds the byte runs an edit changed, then copies their old bytes back on undo and their new ones
 * on redo. Both write through the kept block pointer, each run at its own offset.
 */
#include "ui/TextureEditCommand.h"

#include <cstring>
#include <utility>

namespace {

// Unchanged bytes between two changed ones that cost less to keep than a run of their own.
constexpr size_t JoinedGap = 16;

} // namespace

std::vector<TTextureEditCommand::TRun> TTextureEditCommand::RunsOfChange(const uint8_t* Before, const uint8_t* After,
                                                                         size_t Size) {
    std::vector<TRun> Runs;
    size_t At = 0;
    while (At < Size) {
        if (Before[At] == After[At]) {
            ++At;
            continue;
        }
        size_t End = At + 1;
        // A changed byte resets the count, so 15 equal bytes between two changes stay inside the
        // run, while 16 end it.
        for (size_t Same = 0; End < Size && Same < JoinedGap; ++End)
            Same = Before[End] == After[End] ? Same + 1 : 0;
        // Drops the equal bytes the scan took in at the tail; it stops at the latest after the
        // byte at At, which is known to differ.
        while (Before[End - 1] == After[End - 1])
            --End;
        Runs.push_back({At, {Before + At, Before + End}, {After + At, After + End}});
        At = End;
    }
    return Runs;
}

TTextureEditCommand::TTextureEditCommand(const QString& Text, int Texture, uint8_t* TextureBlock,
                                         std::vector<TRun> Changed)
    : QUndoCommand(Text), TextureIndex(Texture), Block(TextureBlock), Runs(std::move(Changed)) {}

void TTextureEditCommand::undo() {
    for (const TRun& Run : Runs)
        std::memcpy(Block + Run.Offset, Run.Before.data(), Run.Before.size());
}

void TTextureEditCommand::redo() {
    if (std::exchange(Made, false))
        return;
    for (const TRun& Run : Runs)
        std::memcpy(Block + Run.Offset, Run.After.data(), Run.After.size());
}

size_t TTextureEditCommand::KeptBytes() const {
    size_t Kept = 0;
    for (const TRun& Run : Runs)
        Kept += Run.Before.size() + Run.After.size();
    return Kept;
}

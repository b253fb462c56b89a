#include "core/BackgroundSave.h"
#include "core/RunErrors.h"
#include "tests/support/ExpectError.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

Bytes pattern(size_t Size, uint32_t Seed) {
    std::mt19937 Random(Seed);
    Bytes Made(Size);
    for (uint8_t& Byte : Made)
        Byte = static_cast<uint8_t>(Random());
    return Made;
}

struct TChange {
    size_t Offset;
    Bytes New;
};

// Count changes of parts that do not overlap, of 1 to 3000 bytes, scattered over an image of Size
// bytes, in a random order.
std::vector<TChange> changesOf(size_t Size, size_t Count) {
    std::mt19937 Random(5);
    std::vector<TChange> Changes;
    const size_t Span = Size / Count;
    for (size_t Index = 0; Index < Count; ++Index) {
        const size_t Length = 1 + Random() % std::min<size_t>(3000, Span - 1);
        const size_t Offset = Index * Span + Random() % (Span - Length);
        Changes.push_back({Offset, pattern(Length, static_cast<uint32_t>(Index))});
    }
    std::shuffle(Changes.begin(), Changes.end(), Random);
    return Changes;
}

Bytes changed(Bytes Image, const std::vector<TChange>& Changes) {
    for (const TChange& Change : Changes)
        std::copy(Change.New.begin(), Change.New.end(), Image.begin() + static_cast<long>(Change.Offset));
    return Image;
}

// A third of the changes made before the save starts (where it starts), the rest on Threads
// threads while it writes.
void saveWhileChanging(TBackgroundSave& Save, bool Start, const std::vector<TChange>& Changes, size_t Threads) {
    const size_t Early = Changes.size() / 3;
    for (size_t Index = 0; Index < Early; ++Index)
        Save.Change(Changes[Index].Offset, Changes[Index].New);
    if (Start)
        Save.Start();
    std::vector<std::thread> Changing;
    for (size_t Thread = 0; Thread < Threads; ++Thread)
        Changing.emplace_back([&, Thread] {
            for (size_t Index = Early + Thread; Index < Changes.size(); Index += Threads)
                Save.Change(Changes[Index].Offset, Changes[Index].New);
        });
    for (std::thread& Running : Changing)
        Running.join();
}

ino_t inodeOf(const std::string& Path) {
    struct stat Status {};
    EXPECT_EQ(stat(Path.c_str(), &Status), 0);
    return Status.st_ino;
}

// However the changes fall against the pieces already written (before any, in the piece being
// written, long after), the file holds the image as it is at the end, and nothing else is left.
TEST(BackgroundSave, TheFileIsTheImageAsItIsAtTheEndWhereverTheChangesFell) {
    const struct {
        const char* Case;
        size_t Piece;
        bool Start;
        size_t Threads;
        bool NewFile;
    } Cases[] = {
        {"small pieces, four threads", 64, true, 4, false},
        {"pieces of 4 KiB, one thread", 4096, true, 1, false},
        {"one piece", size_t{1} << 20, true, 4, false},
        {"not started", 64, false, 4, false},
        {"a new file", 512, true, 4, true},
    };
    const Bytes Old = pattern(200000, 1);
    const std::vector<TChange> Changes = changesOf(Old.size(), 120);
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Case);
        const TestFolder Folder;
        const std::string Target = Case.NewFile ? Folder.PathOf("new.bsp") : Folder.Write("map.bsp", Bytes(10, 7));
        Bytes Image = Old;
        {
            TBackgroundSave Save(Target, Image, Case.Piece);
            saveWhileChanging(Save, Case.Start, Changes, Case.Threads);
            Save.Finish();
        }
        EXPECT_EQ(Image, changed(Old, Changes));
        EXPECT_EQ(ReadFileBytes(Target), Image);
        EXPECT_EQ(NamesIn(Folder.Path()), std::vector<std::string>{fs::path(Target).filename().string()});
    }
}

// A run that fails (a picture that cannot be read, late) drops the save: the old file stays, and
// no new one, named or not.
TEST(BackgroundSave, ASaveNotFinishedLeavesTheOldFileAndNoOther) {
    for (const bool NewFile : {false, true}) {
        SCOPED_TRACE(NewFile ? "a new file" : "over the map");
        const TestFolder Folder;
        const Bytes Old(300000, 9);
        const std::string Target = NewFile ? Folder.PathOf("new.bsp") : Folder.Write("map.bsp", Old);
        Bytes Image = pattern(Old.size(), 2);
        {
            TBackgroundSave Save(Target, Image, 4096);
            saveWhileChanging(Save, true, changesOf(Image.size(), 30), 3);
        }
        EXPECT_EQ(NamesIn(Folder.Path()), NewFile ? std::vector<std::string>{} : std::vector<std::string>{"map.bsp"});
        if (!NewFile) {
            EXPECT_EQ(ReadFileBytes(Target), Old);
        }
    }
}

// The temporary file meets the full disk in the background; Finish then tries the save afresh,
// which meets it too and says so, as a save always has: the old file whole, nothing else left.
TEST(BackgroundSave, AFullDiskLeavesTheOldFileAsItWasAndNoTemporaryFile) {
    const TestFolder Folder;
    const Bytes Old(3000, 9);
    const std::string Target = Folder.Write("map.bsp", Old);
    Bytes Image = pattern(100000, 3);
    {
        const FileSizeLimit Limit(8192);
        TBackgroundSave Save(Target, Image, 1024);
        saveWhileChanging(Save, true, changesOf(Image.size(), 20), 2);
        EXPECT_ERROR(Save.Finish(), EInOutError, "Disk full");
    }
    EXPECT_EQ(ReadFileBytes(Target), Old);
    EXPECT_EQ(NamesIn(Folder.Path()), std::vector<std::string>{"map.bsp"});
}

// A change that waits for its part to be written, when the disk fills before it is, goes on: the
// save fails as the disk does, and nothing waits for ever.
TEST(BackgroundSave, AChangeWaitingForAPieceTheFullDiskStopsGoesOn) {
    const TestFolder Folder;
    const Bytes Old(3000, 9);
    const std::string Target = Folder.Write("map.bsp", Old);
    const Bytes New = pattern(8 << 20, 7);
    for (int Attempt = 0; Attempt < 5; ++Attempt) {
        Bytes Image = pattern(New.size(), 8);
        const FileSizeLimit Limit(4 << 20);
        TBackgroundSave Save(Target, Image, 64 << 10);
        Save.Start();
        std::this_thread::sleep_for(std::chrono::microseconds(300)); // some pieces on their way
        Save.Change(0, New);                                         // all of it, half beyond what the disk takes
        EXPECT_EQ(Image, New);
        EXPECT_ERROR(Save.Finish(), EInOutError, "Disk full");
    }
    EXPECT_EQ(ReadFileBytes(Target), Old);
    EXPECT_EQ(NamesIn(Folder.Path()), std::vector<std::string>{"map.bsp"});
}

// A file of several names is written in place, once everything is known, so that every name sees
// the new bytes.
TEST(BackgroundSave, AFileWithSeveralLinksIsWrittenInPlaceAtTheEnd) {
    const TestFolder Folder;
    const std::string Target = Folder.Write("map.bsp", Bytes(5000, 9));
    fs::create_hard_link(Target, Folder.PathOf("other.bsp"));
    const ino_t Inode = inodeOf(Target);
    Bytes Image = pattern(70000, 4);
    const std::vector<TChange> Changes = changesOf(Image.size(), 20);
    {
        TBackgroundSave Save(Target, Image, 4096);
        saveWhileChanging(Save, true, Changes, 2);
        EXPECT_EQ(ReadFileBytes(Target), Bytes(5000, 9)) << "nothing is written before Finish";
        Save.Finish();
    }
    EXPECT_EQ(inodeOf(Target), Inode);
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("other.bsp")), Image);
    EXPECT_EQ(NamesIn(Folder.Path()), (std::vector<std::string>{"map.bsp", "other.bsp"}));
}

TEST(BackgroundSaveDeathTest, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
    const TestFolder Folder;
    const std::string Target = WritableFileInLockedFolder(Folder, Bytes(3000, 9));
    ExpectAsUnprivilegedUser([&] {
        Bytes Image = pattern(50000, 6);
        TBackgroundSave Save(Target, Image, 4096);
        saveWhileChanging(Save, true, changesOf(Image.size(), 10), 2);
        Save.Finish();
        return ReadFileBytes(Target) == Image &&
               NamesIn(Folder.PathOf("locked")) == std::vector<std::string>{"map.bsp"};
    });
}

} // namespace

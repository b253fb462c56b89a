#include "core/OutputFolder.h"
#include "tests/support/ExpectError.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What already sits in the folder under a texture's name is refused without waiting on it or
// following it, with the file's path and its kind, and stays as it was.
TEST(OutputFolder, RefusesWhatIsNotARegularFileWithoutWaitingForIt) {
    TestFolder Folder;
    const TNamedPipe Pipe(Folder.PathOf("pipe.png"));
    fs::create_directory(Folder.PathOf("folder.png"));
    const std::string Victim = Folder.Write("victim", {'k', 'e', 'e', 'p'});
    fs::create_symlink(Victim, Folder.PathOf("link.png"));
    fs::create_symlink(Pipe.Path(), Folder.PathOf("pipelink.png"));
    fs::create_symlink(Folder.PathOf("nowhere"), Folder.PathOf("dangling.png"));
    const TOutputFolder Output(Folder.Path());
    const Bytes Contents(10, 1);
    const struct {
        std::string Name;
        const char* Message;
    } Cases[] = {
        {"pipe.png", ": The file is a named pipe, not a regular file"},
        {"folder.png", ": The file is a folder, not a regular file"},
        {"link.png", ": The file is a symbolic link; not followed"},
        {"pipelink.png", ": The file is a symbolic link; not followed"},
        {"dangling.png", ": The file is a symbolic link; not followed"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_ERROR(Output.Write(Case.Name, Contents), Exception, Folder.PathOf(Case.Name) + Case.Message);
    }
    EXPECT_TRUE(fs::is_fifo(Pipe.Path()));
    EXPECT_TRUE(fs::is_empty(Folder.PathOf("folder.png")));
    EXPECT_EQ(ReadFileBytes(Victim), (Bytes{'k', 'e', 'e', 'p'}));
    EXPECT_FALSE(fs::exists(Folder.PathOf("nowhere")));
}

// A file the disk has no room for is named, and not left behind half-written, whether it is new or
// was there before.
TEST(OutputFolder, AFullDiskNamesTheFileAndLeavesNoneOfItBehind) {
    TestFolder Folder;
    const TOutputFolder Output(Folder.Path());
    const std::string Old = Folder.Write("old.png", Bytes(100, 7));
    const FileSizeLimit Limit(1024);
    for (const std::string Name : {"wall.png", "old.png"}) {
        SCOPED_TRACE(Name);
        EXPECT_ERROR(Output.Write(Name, Bytes(4096, 1)), Exception, Folder.PathOf(Name) + ": Disk full");
        EXPECT_FALSE(fs::exists(Folder.PathOf(Name)));
    }
    Output.Write("small.png", Bytes(1000, 1));
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("small.png")), Bytes(1000, 1));
}

// The folder is made with every missing parent, as mkdir -p makes it; what stands in the way is
// named.
TEST(OutputFolder, MakesTheFolderWithItsParentsOrNamesWhatStandsInTheWay) {
    TestFolder Folder;
    {
        const TOutputFolder Deep(Folder.PathOf("a/b/c"));
        Deep.Write("wall.png", Bytes(3, 1));
    }
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("a/b/c/wall.png")), Bytes(3, 1));
    EXPECT_NO_THROW(TOutputFolder(Folder.PathOf("a/b/c/")));
    const std::string File = Folder.Write("file", {'x'});
    const struct {
        std::string Path;
        std::string Message;
    } Cases[] = {
        {File, File + " is not a folder"},
        {File + "/out", File + " is not a folder"},
        {File + "/deeper/out", File + " is not a folder"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Path);
        EXPECT_ERROR(TOutputFolder{Case.Path}, Exception, Case.Message);
    }
    EXPECT_EQ(ReadFileBytes(File), Bytes{'x'});
}

} // namespace

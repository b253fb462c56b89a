/*
 * Writing into an output folder must refuse a name held by a pipe or a folder, and must report a
 * lack of space as a full disk. Both tests write through a TOutputFolder set on a temporary folder
 * and compare the message of the error.
 */
#include "core/OutputFolder.h"
#include "tests/support/ExpectError.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What already sits in the folder under a texture's name is refused without waiting on it, and
// stays as it was.
TEST(OutputFolder, RefusesWhatIsNotARegularFileWithoutWaitingForIt) {
    TestFolder Folder;
    const TNamedPipe Pipe(Folder.PathOf("pipe.png"));
    fs::create_directory(Folder.PathOf("folder.png"));
    const TOutputFolder Output(Folder.Path());
    const Bytes Contents(10, 1);
    const struct {
        std::string Name;
        const char* Message;
    } Cases[] = {
        {"pipe.png", "The file is a named pipe, not a regular file"},
        {"folder.png", "File access denied"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_ERROR(Output.Write(Case.Name, Contents), EInOutError, Case.Message);
    }
    // Looking again after the refusals catches a Write that reports the error but has already
    // removed or replaced what was there.
    EXPECT_TRUE(fs::is_fifo(Pipe.Path()));
    EXPECT_TRUE(fs::is_empty(Folder.PathOf("folder.png")));
}

TEST(OutputFolder, AFullDiskIsReported) {
    TestFolder Folder;
    const TOutputFolder Output(Folder.Path());
    // The limit lets a file grow to 1024 bytes, so the 4096 bytes below cannot all be written.
    const FileSizeLimit Limit(1024);
    EXPECT_ERROR(Output.Write("wall.png", Bytes(4096, 1)), EInOutError, "Disk full");
}

} // namespace

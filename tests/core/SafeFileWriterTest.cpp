/*
 * Runs WriteFileSafely on real files in temporary folders and checks the target's bytes,
 * permissions and links, and which names the folder holds afterwards. A plain target is replaced,
 * while one with several links, or one in a folder that cannot be written, is written in place.
 * The failure tests cap the file size, kill the process or act as an unprivileged user, then check
 * that the old file is unharmed. Two tests reach the writer through SaveToFile of a map and of a
 * mip entry.
 */
#include "core/SafeFileWriter.h"
#include "bsp/BspFile.h"
#include "bsp/BspMipEntry.h"
#include "tests/support/ExpectError.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The mask drops the file type bits, so a regular file's 0100640 comes back as 0640. If stat
// fails, the failure is recorded and the zeroed Status gives 0.
mode_t modeOf(const std::string& Path) {
    struct stat Status {};
    EXPECT_EQ(stat(Path.c_str(), &Status), 0);
    return Status.st_mode & 07777;
}

// An equal inode before and after a save proves a write in place, since a file renamed over the
// target brings its own.
ino_t inodeOf(const std::string& Path) {
    struct stat Status {};
    EXPECT_EQ(stat(Path.c_str(), &Status), 0);
    return Status.st_ino;
}

nlink_t linksOf(const std::string& Path) {
    struct stat Status {};
    EXPECT_EQ(stat(Path.c_str(), &Status), 0);
    return Status.st_nlink;
}

TEST(SafeFileWriter, ReplacesALongerFileWithExactlyTheBlock) {
    TestFolder Folder;
    // The old file is far longer than the new block, so a save that failed to drop the old tail
    // would show as extra bytes.
    const std::string Target = Folder.Write("map.bsp", Bytes(5000, 7));
    Bytes Contents{1, 2, 3};
    WriteFileSafely(Target, Contents);
    EXPECT_EQ(ReadFileBytes(Target), Contents);
    EXPECT_EQ(NamesIn(Folder.Path()), std::vector<std::string>{"map.bsp"}) << "no temporary file stays";
}

TEST(SafeFileWriter, ANewFileGetsTheUsualPermissions) {
    TestFolder Folder;
    // The mask belongs to the whole process, so it is set for a known result (0666 without 022 is
    // 0644) and put back before the check, whatever that finds.
    const mode_t Mask = umask(022);
    Bytes Contents(10, 1);
    WriteFileSafely(Folder.PathOf("new.bsp"), Contents);
    umask(Mask);
    EXPECT_EQ(modeOf(Folder.PathOf("new.bsp")), 0644U);
}

TEST(SafeFileWriter, AnExistingFileKeepsItsPermissions) {
    TestFolder Folder;
    const std::string Target = Folder.Write("map.bsp", Bytes(10, 1));
    // 0640 differs from the 0644 a new file gets under the common mask 022, so a replacement that
    // took default permissions would be noticed.
    ASSERT_EQ(chmod(Target.c_str(), 0640), 0);
    Bytes Contents(20, 2);
    WriteFileSafely(Target, Contents);
    EXPECT_EQ(modeOf(Target), 0640U);
    EXPECT_EQ(ReadFileBytes(Target), Contents);
}

TEST(SafeFileWriter, SavesThroughASymbolicLinkToTheFileItNames) {
    TestFolder Folder;
    fs::create_directory(Folder.PathOf("real"));
    const std::string Real = Folder.Write("real/map.bsp", Bytes(10, 1));
    // Both links hold relative paths, which count from the link's folder and not from the working
    // directory. The second names a file that does not exist yet, so the save has to create it
    // where the link points. Renaming over the link's own path would turn the link into a regular
    // file.
    fs::create_symlink("real/map.bsp", Folder.PathOf("link.bsp"));
    fs::create_symlink("real/new.bsp", Folder.PathOf("dangling.bsp"));
    Bytes Contents(30, 3);
    WriteFileSafely(Folder.PathOf("link.bsp"), Contents);
    WriteFileSafely(Folder.PathOf("dangling.bsp"), Contents);
    EXPECT_TRUE(fs::is_symlink(Folder.PathOf("link.bsp")));
    EXPECT_EQ(ReadFileBytes(Real), Contents);
    EXPECT_TRUE(fs::is_symlink(Folder.PathOf("dangling.bsp")));
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("real/new.bsp")), Contents);
    EXPECT_EQ(NamesIn(Folder.PathOf("real")), (std::vector<std::string>{"map.bsp", "new.bsp"}));
}

// A disk that fills up while the new bytes are written leaves the old file as it was and nothing
// beside it: a replacing write, a map's save (through the same writer) and a write in place.
TEST(SafeFileWriter, AFullDiskLeavesTheOldFileAsItWasAndNothingBesideIt) {
    // The map is loaded from a folder of its own, so its source file never appears among the names
    // checked below.
    const TestFolder Source;
    TBspFile Map;
    (void)Map.LoadFromFile(Source.Write("map.bsp", BuildMap({{"wall", 64, 64}}).Image)); // over 4096 bytes
    const struct {
        const char* Case;
        bool SecondLink; // a file of two names is written in place
        std::function<void(const std::string& Target)> Write;
    } Cases[] = {
        {"a replacing write", false, [](const std::string& Target) { WriteFileSafely(Target, Bytes(10000, 5)); }},
        {"a map's save", false, [&Map](const std::string& Target) { Map.SaveToFile(Target); }},
        {"a write in place", true, [](const std::string& Target) { WriteFileSafely(Target, Bytes(10000, 5)); }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Case);
        TestFolder Folder;
        // The old 3000 bytes lie under the limit of 4096 and the new contents go past it, so the
        // write fails partway with EFBIG, reported as "Disk full". For the write in place this
        // means the old bytes must survive in the very file being written.
        const Bytes Old(3000, 9);
        const std::string Target = Folder.Write("map.bsp", Old);
        std::vector<std::string> Names = {"map.bsp"};
        if (Case.SecondLink) {
            fs::create_hard_link(Target, Folder.PathOf("other.bsp"));
            Names.push_back("other.bsp");
        }
        {
            // The inner block ends Limit's life before the files are read and compared.
            const FileSizeLimit Limit(4096);
            EXPECT_ERROR(Case.Write(Target), EInOutError, "Disk full");
        }
        EXPECT_EQ(ReadFileBytes(Target), Old);
        EXPECT_EQ(NamesIn(Folder.Path()), Names);
    }
}

TEST(SafeFileWriter, SavesUnderNamesAsLongAsTheSystemTakes) {
    // Linux takes names of up to 255 bytes. A temporary name shaped like ".map.bsp.Ab12Cd" is 8
    // longer than its target's: 247 + 8 = 255 still fits, 248 + 8 = 256 does not, and 255 leaves
    // no room at all.
    for (const size_t Length : {247U, 248U, 255U}) {
        SCOPED_TRACE(Length);
        TestFolder Folder;
        const std::string Name = std::string(Length - 4, 'm') + ".bsp";
        const Bytes First(100, 1);
        const Bytes Second(50, 2);
        WriteFileSafely(Folder.PathOf(Name), First);
        EXPECT_EQ(ReadFileBytes(Folder.PathOf(Name)), First);
        // The first save created the file; this one replaces it, so both ways are tried at each
        // length.
        WriteFileSafely(Folder.PathOf(Name), Second);
        EXPECT_EQ(ReadFileBytes(Folder.PathOf(Name)), Second);
        EXPECT_EQ(NamesIn(Folder.Path()), std::vector<std::string>{Name});
    }
}

TEST(SafeFileWriter, AFileWithSeveralLinksIsWrittenInPlaceSoThatEveryNameSeesTheNewBytes) {
    const struct {
        const char* Case;
        // Against the old 3000 bytes, the shorter block needs the file cut and the longer one
        // needs it to grow.
        size_t Length;
    } Cases[] = {{"shorter", 1000}, {"as long", 3000}, {"longer", 70000}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Case);
        TestFolder Folder;
        const std::string Target = Folder.Write("map.bsp", Bytes(3000, 9));
        ASSERT_EQ(chmod(Target.c_str(), 0640), 0);
        fs::create_hard_link(Target, Folder.PathOf("other.bsp"));
        const ino_t Inode = inodeOf(Target);
        Bytes Contents(Case.Length);
        // The pattern repeats every 251 bytes, out of step with blocks of a power of two: byte
        // 4096 is 80, not 0. A block written at the wrong offset would therefore show.
        for (size_t Index = 0; Index < Contents.size(); ++Index)
            Contents[Index] = static_cast<uint8_t>(Index % 251);
        WriteFileSafely(Target, Contents);
        // The same inode, still with two links, means that no new file took the name and left
        // other.bsp with the old bytes.
        EXPECT_EQ(inodeOf(Target), Inode);
        EXPECT_EQ(linksOf(Target), 2U);
        EXPECT_EQ(modeOf(Target), 0640U);
        EXPECT_EQ(ReadFileBytes(Folder.PathOf("other.bsp")), Contents);
        EXPECT_EQ(NamesIn(Folder.Path()), (std::vector<std::string>{"map.bsp", "other.bsp"}));
    }
}

TEST(SafeFileWriter, AnOldTemporaryFileLeftBesideTheTargetDoesNotDisturbTheSave) {
    TestFolder Folder;
    const std::string Target = Folder.Write("map.bsp", Bytes(10, 1));
    const Bytes Leftover(20, 7);
    Folder.Write(".map.bsp.Ab12Cd", Leftover);
    Bytes Contents(30, 3);
    WriteFileSafely(Target, Contents);
    WriteFileSafely(Target, Contents);
    EXPECT_EQ(ReadFileBytes(Target), Contents);
    EXPECT_EQ(ReadFileBytes(Folder.PathOf(".map.bsp.Ab12Cd")), Leftover) << "it may not be ours to remove";
    EXPECT_EQ(NamesIn(Folder.Path()), (std::vector<std::string>{".map.bsp.Ab12Cd", "map.bsp"}));
}

TEST(SafeFileWriter, AFolderThatDoesNotExistIsReportedAsTheCreationsFailure) {
    TestFolder Folder;
    Bytes Contents(10, 1);
    EXPECT_ERROR(WriteFileSafely(Folder.PathOf("missing/map.bsp"), Contents), EInOutError, "File not found");
}

TEST(SafeFileWriter, AFolderAsTargetIsRefused) {
    TestFolder Folder;
    Bytes Contents(10, 1);
    EXPECT_ERROR(WriteFileSafely(Folder.Path(), Contents), EInOutError, "The file is a folder, not a regular file");
}

TEST(SafeFileWriter, ANamedPipeAsTargetIsRefusedAndStays) {
    TestFolder Folder;
    // Opening a pipe for writing can wait for a reader, so the writer has to learn the target's
    // kind without blocking.
    const TNamedPipe Pipe(Folder.PathOf("pipe.bsp"));
    Bytes Contents(10, 1);
    EXPECT_ERROR(WriteFileSafely(Pipe.Path(), Contents), EInOutError, "The file is a named pipe, not a regular file");
    EXPECT_TRUE(fs::is_fifo(Pipe.Path()));
    EXPECT_EQ(NamesIn(Folder.Path()), std::vector<std::string>{"pipe.bsp"});
}

TEST(SafeFileWriter, ABlockOfNegativeSizeIsARangeErrorAndCreatesNothing) {
    TestFolder Folder;
    TBspMipEntry Entry; // its size rule gives -40 bytes
    Entry.Width = -8;
    Entry.Height = 8;
    EXPECT_ERROR(Entry.SaveToFile(Folder.PathOf("map.bsp")), ERangeError, "Range check error");
    // The size has to be refused before any file is made, or an empty one would remain here.
    EXPECT_TRUE(NamesIn(Folder.Path()).empty());
}

TEST(SafeFileWriterDeathTest, AFolderThatCannotBeWrittenRefusesTheSave) {
    TestFolder Folder;
    const std::string Locked = Folder.PathOf("locked");
    fs::create_directory(Locked);
    // The outer folder must let the other user pass through, so that the refusal comes from the
    // locked folder alone. Root ignores these permission bits, hence the unprivileged user.
    ASSERT_EQ(chmod(Folder.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(Locked.c_str(), 0555), 0);
    ExpectAsUnprivilegedUser([&] {
        Bytes Contents(10, 1);
        try {
            WriteFileSafely(Locked + "/map.bsp", Contents);
        } catch (const EInOutError& Error) {
            return std::string(Error.what()) == "File access denied" && NamesIn(Locked).empty();
        }
        // Reached only if the save raised no error, which counts as a failure.
        return false;
    });
}

TEST(SafeFileWriterDeathTest, AWritableFileInAFolderThatCannotBeWrittenIsWrittenInPlace) {
    TestFolder Folder;
    // No new file can be made beside the target, but the target itself is writable. The block is
    // shorter than the old 3000 bytes, so the file must also be cut.
    const std::string Target = WritableFileInLockedFolder(Folder, Bytes(3000, 9));
    ExpectAsUnprivilegedUser([&] {
        Bytes Contents(2000, 2);
        WriteFileSafely(Target, Contents);
        return ReadFileBytes(Target) == Contents &&
               NamesIn(Folder.PathOf("locked")) == std::vector<std::string>{"map.bsp"};
    });
}

// Saves a large file with a limit on file sizes whose signal ends the process at the write past it.
void saveUntilTheFileSizeLimitEndsTheProcess(const std::string& Target) {
    const rlimit NoCoreFile{0, 0};
    setrlimit(RLIMIT_CORE, &NoCoreFile);
    std::signal(SIGXFSZ, SIG_DFL);
    // The present limits are read first so that only the soft limit changes and the hard one stays
    // as it was.
    rlimit Limit{};
    getrlimit(RLIMIT_FSIZE, &Limit);
    Limit.rlim_cur = 65536;
    setrlimit(RLIMIT_FSIZE, &Limit);
    // 1 << 20 is 1048576 bytes, 16 times the limit, so the signal comes while the save is still
    // writing.
    Bytes Contents(1 << 20, 5);
    WriteFileSafely(Target, Contents);
    // Reached only if the save outlives the limit; the normal exit then fails the caller's check
    // for a death by SIGXFSZ.
    _exit(0);
}

// A save killed while it writes leaves the old file whole and nothing else: the new bytes have no
// name until they are complete.
TEST(SafeFileWriterDeathTest, ASaveKilledWhileWritingLeavesNothingBehind) {
    TestFolder Folder;
    // Where unnamed files cannot be made, the promise tested here does not hold, so the test is
    // skipped.
    if (!FolderTakesUnnamedFiles(Folder.Path()))
        GTEST_SKIP() << "the file system of " << Folder.Path() << " makes no unnamed files";
    const Bytes Old(3000, 9);
    const std::string Target = Folder.Write("map.bsp", Old);
    // The statement runs in a child process, so the lowered limit and the signal do not touch the
    // test run itself.
    EXPECT_EXIT(saveUntilTheFileSizeLimitEndsTheProcess(Target), testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(ReadFileBytes(Target), Old);
    EXPECT_EQ(NamesIn(Folder.Path()), std::vector<std::string>{"map.bsp"});
}

TEST(SafeFileWriterDeathTest, AFileThatCannotBeWrittenIsNotReplaced) {
    TestFolder Folder;
    const std::string Target = Folder.Write("read-only.bsp", Bytes(10, 1));
    // Renaming over a file needs write permission on its folder, not on the file. With the folder
    // open to everyone, only a check of the target's own permissions can stop the replacement.
    ASSERT_EQ(chmod(Folder.Path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(Target.c_str(), 0444), 0);
    ExpectAsUnprivilegedUser([&] {
        Bytes Contents(20, 2);
        try {
            WriteFileSafely(Target, Contents);
        } catch (const EInOutError& Error) {
            return std::string(Error.what()) == "File access denied" && ReadFileBytes(Target) == Bytes(10, 1);
        }
        return false;
    });
}

} // namespace

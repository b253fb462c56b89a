/*
 * Checks the behaviour that several map classes share when they load from and save to files,
 * mostly through TBspMipEntry. LoadFromFile hands the file's bytes back as a block and leaves the
 * entry pointing into it, so each test keeps the block alive while it uses the entry. SaveToFile
 * goes the other way: it asks the object for its address and size, then writes that range. The
 * remaining tests pin down which failure is reported and what state it leaves behind.
 */
#include "bsp/BspDir.h"
#include "bsp/BspDirEntry.h"
#include "bsp/BspExceptions.h"
#include "bsp/BspFile.h"
#include "bsp/BspMipEntry.h"
#include "bsp/BspMipHeader.h"
#include "tests/support/ExpectError.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Operations a class does not provide stop the program.
TEST(BspEntryDeathTest, OperationsAClassDoesNotProvideStopTheProgram) {
    TBspDir Dir;
    TBspMemLocation Location;
    EXPECT_DEATH(Dir.GiveMemLocation(Location), "Abstract operation TBspEntry::GiveMemLocation");
    EXPECT_DEATH(Dir.LoadFromMemory(Location), "Abstract operation TBspEntry::LoadFromMemory");
    TBspFile File;
    uint8_t* Cursor = nullptr;
    EXPECT_DEATH(File.ReadFromMemory(Cursor), "Abstract operation TBspEntry::ReadFromMemory");
    TBspMipHeader Header;
    // SaveToFile asks for the memory location before it touches the path, so the program stops
    // with GiveMemLocation's text and not with a file error.
    EXPECT_DEATH(Header.SaveToFile("/nonexistent/never-written"), "Abstract operation TBspEntry::GiveMemLocation");
}

TEST(BspEntry, LoadFromFileHandsTheCallerABlockThatHoldsTheWholeFile) {
    TestFolder Folder;
    const Bytes Mip = BuildMipTex({"wall", 16, 16});
    TBspMipEntry Entry;
    const TMemoryBlock Block = Entry.LoadFromFile(Folder.Write("wall.mip", Mip));
    ASSERT_EQ(Block.Size(), static_cast<int32_t>(Mip.size()));
    EXPECT_EQ(Bytes(Block.Address(), Block.Address() + Block.Size()), Mip);
    TBspMemLocation Location;
    Entry.GiveMemLocation(Location);
    EXPECT_EQ(Location.Address, Block.Address());
    EXPECT_EQ(Location.Size, Block.Size());
}

// An empty file is no file error: it reaches the same validation as any other bad MIP file.
TEST(BspEntry, LoadFromFileOfAnEmptyFileValidatesANullBlock) {
    TestFolder Folder;
    TBspMipEntry Entry;
    EXPECT_ERROR((void)Entry.LoadFromFile(Folder.Write("empty.mip", {})), EBspMipEntryException,
                 "Not a valid MIP file.");
    EXPECT_EQ(Entry.Address, nullptr) << "nothing may be read from a file shorter than a header";
}

TEST(BspEntry, ARejectedFileLeavesTheEntryReadyForTheNextLoad) {
    TestFolder Folder;
    Bytes Broken = BuildMipTex({"wall", 16, 16});
    // A 16 x 16 texture needs 40 + 256 + 64 + 16 + 4 = 380 bytes, so 379 are one too few.
    Broken.pop_back();
    TBspMipEntry Entry;
    EXPECT_ERROR((void)Entry.LoadFromFile(Folder.Write("broken.mip", Broken)), EBspMipEntryException,
                 "Not a valid MIP file.");
    const TMemoryBlock Block = Entry.LoadFromFile(Folder.Write("good.mip", BuildMipTex({"good", 8, 8})));
    EXPECT_EQ(Entry.NameText(), "good");
    EXPECT_EQ(Block.Size(), 128);
}

TEST(BspEntry, LoadFromFileReportsTheFileSystemsErrors) {
    TestFolder Folder;
    TBspMipEntry Entry;
    EXPECT_ERROR((void)Entry.LoadFromFile(Folder.PathOf("missing.mip")), EInOutError, "File not found");
    EXPECT_ERROR((void)Entry.LoadFromFile(Folder.Path()), EInOutError, "The file is a folder, not a regular file");
    // A blocking open of a pipe can wait for its other end, so the kind of file must be found out
    // without waiting.
    const TNamedPipe Pipe(Folder.PathOf("pipe.mip"));
    EXPECT_ERROR((void)Entry.LoadFromFile(Pipe.Path()), EInOutError, "The file is a named pipe, not a regular file");
}

TEST(BspEntry, SaveToFileOntoALongerFileLeavesExactlyTheBlock) {
    TestFolder Folder;
    const std::string Target = Folder.Write("long.mip", Bytes(10000, 0xAB));
    TBspMipEntry Entry;
    // The block must outlive the save, which reads the texels from it. The file is 40 + 4096 +
    // 1024 + 256 + 64 = 5480 bytes, so the old 10000 must be cut off.
    const TMemoryBlock Block = Entry.LoadFromFile(Folder.Write("wall.mip", BuildMipTex({"wall", 64, 64})));
    Entry.SaveToFile(Target);
    const Bytes Saved = ReadFileBytes(Target);
    EXPECT_EQ(Saved.size(), 5480U);
    EXPECT_EQ(Saved, Bytes(Block.Address(), Block.Address() + Block.Size()));
}

TEST(BspEntry, SaveToFileOfANegativeSizeCreatesNothing) {
    TestFolder Folder;
    Bytes Mip = BuildMipTex({"wall", 16, 16});
    PutInt32(Mip, 16, -100); // the size rule of -100 x 16 is negative
    uint8_t* Cursor = Mip.data();
    TBspMipEntry Entry;
    // ReadFromMemory takes the header without validating it, which lets the negative width reach
    // SaveToFile. The size has to be checked before the target is created.
    Entry.ReadFromMemory(Cursor);
    EXPECT_ERROR(Entry.SaveToFile(Folder.PathOf("negative.mip")), ERangeError, "Range check error");
    EXPECT_FALSE(std::filesystem::exists(Folder.PathOf("negative.mip")));
}

} // namespace

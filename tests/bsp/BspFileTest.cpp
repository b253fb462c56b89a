/*
 * Follows a whole map through TBspFile: load, look up lumps by name, edit the image in place,
 * save. The file object owns the image, and lump addresses and texture entries are pointers into
 * it, so they hold only until a load replaces or drops that image. Failed loads fall into two
 * groups. A file that cannot be opened leaves the old image untouched, while one that opens but is
 * refused for its length or version leaves no image. Expected values come from the map builder's
 * own record of the bytes and offsets it laid out.
 */
#include "bsp/BspFile.h"
#include "bsp/BspExceptions.h"
#include "bsp/MapOpening.h"
#include "tests/support/ExpectError.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

// Copies the image, so the result can be compared without depending on the file's memory. A file
// without an image gives empty bytes.
Bytes imageOf(const TBspFile& File) {
    TBspMemLocation Location;
    File.GiveMemLocation(Location);
    return Location.Address == nullptr ? Bytes() : Bytes(Location.Address, Location.Address + Location.Size);
}

// The members are initialised in this order before the constructor body runs, so the folder and
// the built bytes exist when the file is loaded. Map keeps the unedited bytes to compare with;
// texture 0 is "wall" and texture 1 is "floor".
struct LoadedMap {
    TestFolder Folder;
    BuiltMap Map = BuildMap({{"wall", 16, 16}, {"floor", 8, 8}});
    TBspFile File;

    LoadedMap() { (void)File.LoadFromFile(Folder.Write("map.bsp", Map.Image)); }
};

TEST(BspFile, AFreshFileHoldsNoImage) {
    const TBspFile File;
    // The location starts with a non-null address and a size of 99, so the test passes only if
    // GiveMemLocation overwrites both fields.
    TBspMemLocation Location{reinterpret_cast<uint8_t*>(&Location), 99};
    File.GiveMemLocation(Location);
    EXPECT_EQ(Location.Address, nullptr);
    EXPECT_EQ(Location.Size, 0);
    EXPECT_EQ(File.GiveMemAdress("MipTexs"), nullptr);
    EXPECT_EQ(File.GiveMemAdress("Entities"), nullptr);
    std::string Text;
    File.WriteToString(Text);
    EXPECT_EQ(Text.substr(0, 13), "Version\t\t00\r\n");
    EXPECT_EQ(std::count(Text.begin(), Text.end(), '\n'), 15);
    EXPECT_NE(Text.find("Hulls\t\tOffset : 00000000\t\tSize : 00000000\t\tNumber : 0\r\n"), std::string::npos);
}

TEST(BspFile, LoadReadsTheWholeFileAndFindsLumpsByName) {
    LoadedMap Loaded;
    EXPECT_EQ(imageOf(Loaded.File), Loaded.Map.Image);
    TBspMemLocation Location;
    Loaded.File.GiveMemLocation(Location);
    // The offset is read straight from the image's header at byte 20, and the next check compares
    // it with the builder's record, so the lookup is confirmed from two sides.
    EXPECT_EQ(Loaded.File.GiveMemAdress("MipTexs"), Location.Address + GetInt32(Loaded.Map.Image, 20));
    EXPECT_EQ(Loaded.File.GiveOffset("MipTexs"), Loaded.Map.MipLumpOffset);
    // The header takes 116 bytes, so this lump starts directly behind it.
    EXPECT_EQ(Loaded.File.GiveMemAdress("Entities"), Location.Address + 116);
    EXPECT_EQ(Loaded.File.GiveMemAdress("Planes"), nullptr) << "a lump at offset 0 is no lump";
    // An unknown name gives null and raises no error, and so does a known name in the wrong case.
    EXPECT_EQ(Loaded.File.GiveMemAdress("Textures"), nullptr);
    EXPECT_EQ(Loaded.File.GiveMemAdress("miptexs"), nullptr);
    std::string Text;
    Loaded.File.WriteToString(Text);
    // The version is shown in hexadecimal: 17 stands for 23.
    EXPECT_EQ(Text.substr(0, 13), "Version\t\t17\r\n");
}

TEST(BspFile, LoadReturnsNoBlockBecauseTheImageStaysWithTheFile) {
    TestFolder Folder;
    TBspFile File;
    const TMemoryBlock Block = File.LoadFromFile(Folder.Write("map.bsp", BuildMap({{"wall", 8, 8}}).Image));
    EXPECT_EQ(Block.Address(), nullptr);
    EXPECT_NE(File.GiveMemAdress("MipTexs"), nullptr);
}

TEST(BspFile, SavingWithoutEditsWritesAByteForByteCopy) {
    LoadedMap Loaded;
    const std::string Copy = Loaded.Folder.PathOf("copy.bsp");
    Loaded.File.SaveToFile(Copy);
    EXPECT_EQ(ReadFileBytes(Copy), Loaded.Map.Image);
}

TEST(BspFile, SavingWritesTheEditsMadeInTheImage) {
    LoadedMap Loaded;
    uint8_t* Lump = Loaded.File.GiveMemAdress("MipTexs");
    // The texture's offset counts from the start of the lump, and 40 more bytes skip its header to
    // the first texel. TextureHeaderAt below counts from the start of the image, so both
    // expressions reach the same byte.
    Lump[Loaded.Map.TextureOffsets[0] + 40] = 0xFF;
    // The target is the file the map was loaded from, so the save must work from the image in
    // memory alone.
    Loaded.File.SaveToFile(Loaded.Folder.PathOf("map.bsp"));
    Bytes Expected = Loaded.Map.Image;
    Expected[Loaded.Map.TextureHeaderAt(0) + 40] = 0xFF;
    EXPECT_EQ(ReadFileBytes(Loaded.Folder.PathOf("map.bsp")), Expected);
}

TEST(BspFile, AFileThatCannotBeOpenedLeavesTheMapUsable) {
    LoadedMap Loaded;
    TBspMipHeader Directory;
    // The directory's entries now point into the loaded image, which is what a failed load could
    // invalidate.
    ASSERT_TRUE(ReadTextureDirectory(Loaded.File, Directory));
    TBspMemLocation Image;
    // The address is noted to show later that the image was neither moved nor reloaded.
    Loaded.File.GiveMemLocation(Image);

    EXPECT_ERROR((void)Loaded.File.LoadFromFile(Loaded.Folder.PathOf("missing.bsp")), EInOutError, "File not found");
    EXPECT_ERROR((void)Loaded.File.LoadFromFile(Loaded.Folder.Path()), EInOutError,
                 "The file is a folder, not a regular file");
    const TNamedPipe Pipe(Loaded.Folder.PathOf("pipe.bsp"));
    EXPECT_ERROR((void)Loaded.File.LoadFromFile(Pipe.Path()), EInOutError,
                 "The file is a named pipe, not a regular file");

    EXPECT_EQ(imageOf(Loaded.File), Loaded.Map.Image);
    EXPECT_EQ(Loaded.File.GiveMemAdress("MipTexs"), Image.Address + Loaded.Map.MipLumpOffset);
    EXPECT_EQ(Directory.GetEntry(1).NameText(), "floor");
    // Reads a texel through the old entry. Had a failed load released the image before opening the
    // new file, this pointer would dangle.
    EXPECT_EQ(*Directory.GetEntry(1).SubMipAddress(1), PatternPixel(1, 0));
}

TEST(BspFile, AWrongVersionAfterASuccessfulLoadLeavesNoImage) {
    LoadedMap Loaded;
    Bytes Wrong = Loaded.Map.Image;
    PutInt32(Wrong, 0, 29);
    // A different lump offset in the refused file shows which header survives: 4444 would mean
    // that the new one was taken over.
    PutInt32(Wrong, LumpOffsetField(MipTexsLump), 4444);
    EXPECT_ERROR((void)Loaded.File.LoadFromFile(Loaded.Folder.Write("v29.bsp", Wrong)), EBspDirException,
                 "Wrong BSP file version");
    EXPECT_EQ(Loaded.File.GiveMemAdress("MipTexs"), nullptr);
    TBspMemLocation Location;
    Loaded.File.GiveMemLocation(Location);
    EXPECT_EQ(Location.Size, 0);
    EXPECT_EQ(Location.Address, nullptr);
    // The version field already holds the refused file's number while the lump offsets are still
    // the old ones, so the header is a mixture after this error.
    EXPECT_EQ(Loaded.File.Header.Version, 29);
    EXPECT_EQ(Loaded.File.GiveOffset("MipTexs"), Loaded.Map.MipLumpOffset) << "the last good header stays";
}

TEST(BspFile, AFileShorterThanItsHeaderIsRefusedAndLeavesNoImage) {
    LoadedMap Loaded;
    Bytes Short = Loaded.Map.Image;
    // The length is checked before the version is read. That is why the header still says 23 here,
    // unlike after a wrong version, although the old image is gone in both cases.
    Short.resize(60);
    EXPECT_ERROR((void)Loaded.File.LoadFromFile(Loaded.Folder.Write("short.bsp", Short)), EBspBoundsException,
                 "The file is too short for a BSP map (60 bytes, its header alone needs 116)");
    EXPECT_EQ(imageOf(Loaded.File), Bytes());
    EXPECT_EQ(Loaded.File.Header.Version, 23) << "the header was not read";
}

TEST(BspFile, AFailedLoadIsFollowedByANormalOne) {
    LoadedMap Loaded;
    EXPECT_THROW((void)Loaded.File.LoadFromFile(Loaded.Folder.Write("empty.bsp", {})), EBspBoundsException);
    // The second map has other dimensions than the first, so leftovers of the old image would show
    // in the comparison.
    const BuiltMap Other = BuildMap({{"other", 32, 32}});
    (void)Loaded.File.LoadFromFile(Loaded.Folder.Write("other.bsp", Other.Image));
    EXPECT_EQ(imageOf(Loaded.File), Other.Image);
}

TEST(BspFile, ALumpOffsetOutsideTheImageIsReportedByName) {
    LoadedMap Loaded;
    Bytes Hostile = Loaded.Map.Image;
    // One byte past the end is the first offset refused. Loading still succeeds, because a lump's
    // offset is checked when its address is asked for.
    PutInt32(Hostile, LumpOffsetField(0), static_cast<int32_t>(Hostile.size()) + 1);
    (void)Loaded.File.LoadFromFile(Loaded.Folder.Write("hostile.bsp", Hostile));
    EXPECT_ERROR(Loaded.File.GiveMemAdress("Entities"), EBspBoundsException,
                 "The lump \"Entities\" lies outside the map file (at offset " + std::to_string(Hostile.size() + 1) +
                     ", map is " + std::to_string(Hostile.size()) + " bytes)");
    PutInt32(Hostile, LumpOffsetField(0), static_cast<int32_t>(Hostile.size()));
    (void)Loaded.File.LoadFromFile(Loaded.Folder.Write("hostile.bsp", Hostile));
    EXPECT_NE(Loaded.File.GiveMemAdress("Entities"), nullptr) << "an empty lump may end the file";
}

// Saving without an image is no error: zero bytes are written, and the 300 bytes already in the
// target are cut off.
TEST(BspFile, SavingWithoutAnImageWritesAnEmptyFile) {
    TestFolder Folder;
    const TBspFile File;
    const std::string Target = Folder.Write("was-full.bsp", Bytes(300, 1));
    File.SaveToFile(Target);
    EXPECT_EQ(ReadFileBytes(Target), Bytes());
}

TEST(BspFile, LoadFromImageTakesTheStepAfterReading) {
    const BuiltMap Map = BuildMap({{"wall", 8, 8}});
    TMemoryBlock Image = TMemoryBlock::Allocate(Map.Size());
    std::copy(Map.Image.begin(), Map.Image.end(), Image.Address());
    // The address must be taken before the block is moved from.
    const uint8_t* Address = Image.Address();
    TBspFile File;
    File.LoadFromImage(std::move(Image));
    // An address inside the original block shows that the file took the block over and did not
    // copy it.
    EXPECT_EQ(File.GiveMemAdress("MipTexs"), Address + Map.MipLumpOffset);
}

} // namespace

#include "bsp/MapOpening.h"

#include "bsp/BspExceptions.h"
#include "bsp/MapReader.h"
#include "core/InputFile.h"

namespace {

// Reads the texture directory of the lump at Cursor, in the image File holds, as How says. False
// when there is no lump.
bool ReadDirectoryAt(const TBspFile& File, TBspMipHeader& Directory, uint8_t*& Cursor, TBspMipHeader::TReading How) {
    if (Cursor == nullptr)
        return false;
    TBspMemLocation Image;
    File.GiveMemLocation(Image);
    Directory.SetImageBounds(Image);
    Directory.Read(Cursor, How);
    return true;
}

// The reader of a map of a later kind than the window's own, or none for a version-23 map and
// anything the readers refuse, which the window's own way then refuses as it always has.
const TMapReader* LaterKindOf(const TMemoryBlock& Image) {
    try {
        const TMapReader& Reader = MapReaderFor(LocationOf(Image));
        return &Reader == &Version23Reader() ? nullptr : &Reader;
    } catch (const EBspException&) {
        return nullptr;
    }
}

} // namespace

bool ReadTextureDirectory(const TBspFile& File, TBspMipHeader& Directory, uint8_t*& Cursor,
                          TBspMipHeader::TReading How) {
    Directory = TBspMipHeader(); // no entry may outlive the image it pointed into
    Cursor = File.GiveMemAdress("MipTexs");
    return ReadDirectoryAt(File, Directory, Cursor, How);
}

bool ReadTextureDirectory(const TBspFile& File, TBspMipHeader& Directory) {
    uint8_t* Cursor = nullptr;
    return ReadTextureDirectory(File, Directory, Cursor);
}

bool OpenMap(TBspFile& File, const std::string& FileName, TBspMipHeader& Directory, uint8_t*& Cursor,
             bool& FileOpened) {
    TInputFile Input(FileName);
    FileOpened = true;
    Directory = TBspMipHeader();
    File.LoadFromOpenedFile(Input);
    return ReadTextureDirectory(File, Directory, Cursor);
}

bool OpenMap(TBspFile& File, const std::string& FileName, TBspMipHeader& Directory) {
    uint8_t* Cursor = nullptr;
    bool FileOpened = false;
    return OpenMap(File, FileName, Directory, Cursor, FileOpened);
}

bool OpenMapOfAnyKind(TBspFile& File, const std::string& FileName, TBspMipHeader& Directory, uint8_t*& Cursor,
                      bool& FileOpened) {
    TInputFile Input(FileName);
    FileOpened = true;
    Directory = TBspMipHeader();
    File.HoldImageOfOtherKind({}); // the old image goes before the new one is read
    TMemoryBlock Image = Input.ReadWhole();
    const TMapReader* Reader = LaterKindOf(Image);
    if (Reader == nullptr) {
        File.LoadFromImage(std::move(Image));
        return ReadTextureDirectory(File, Directory, Cursor, {.KnowsNotEmbedded = true});
    }
    const TBspMemLocation Lump = Reader->TextureLump(LocationOf(Image));
    File.HoldImageOfOtherKind(std::move(Image));
    Cursor = Lump.Address;
    return ReadDirectoryAt(
        File, Directory, Cursor,
        {.FirstTexturesOnly = true, .KnowsNotEmbedded = true, .OwnPalettes = Reader->TexturesCarryPalettes()});
}

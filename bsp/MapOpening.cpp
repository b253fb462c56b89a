#include "bsp/MapOpening.h"

#include "bsp/BspExceptions.h"
#include "bsp/MapReader.h"
#include "core/InputFile.h"

namespace {

// Reads the texture directory of the lump at Lump, in the image File holds, as How says. False
// when there is no lump.
bool ReadDirectoryAt(const TBspFile& File, TBspMipHeader& Directory, uint8_t* Lump, TBspMipHeader::TReading How) {
    if (Lump == nullptr)
        return false;
    TBspMemLocation Image;
    File.GiveMemLocation(Image);
    Directory.SetImageBounds(Image);
    Directory.Read(Lump, How);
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

bool ReadTextureDirectory(const TBspFile& File, TBspMipHeader& Directory, TBspMipHeader::TReading How) {
    Directory = TBspMipHeader(); // no entry may outlive the image it pointed into
    return ReadDirectoryAt(File, Directory, File.GiveMemAdress("MipTexs"), How);
}

bool OpenMap(TBspFile& File, const std::string& FileName, TBspMipHeader& Directory, bool& FileOpened) {
    TInputFile Input(FileName);
    FileOpened = true;
    Directory = TBspMipHeader();
    File.LoadFromOpenedFile(Input);
    return ReadTextureDirectory(File, Directory);
}

bool OpenMap(TBspFile& File, const std::string& FileName, TBspMipHeader& Directory) {
    bool FileOpened = false;
    return OpenMap(File, FileName, Directory, FileOpened);
}

bool OpenMapOfAnyKind(TBspFile& File, const std::string& FileName, TBspMipHeader& Directory, bool& FileOpened) {
    TInputFile Input(FileName);
    FileOpened = true;
    Directory = TBspMipHeader();
    File.HoldImageOfOtherKind({}); // the old image goes before the new one is read
    TMemoryBlock Image = Input.ReadWhole();
    const TMapReader* Reader = LaterKindOf(Image);
    if (Reader == nullptr) {
        File.LoadFromImage(std::move(Image));
        return ReadTextureDirectory(File, Directory, {.KnowsNotEmbedded = true});
    }
    const TBspMemLocation Lump = Reader->TextureLump(LocationOf(Image));
    File.HoldImageOfOtherKind(std::move(Image));
    return ReadDirectoryAt(
        File, Directory, Lump.Address,
        {.FirstTexturesOnly = true, .KnowsNotEmbedded = true, .OwnPalettes = Reader->TexturesCarryPalettes()});
}

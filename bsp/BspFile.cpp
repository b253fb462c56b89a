/*
 * Owns the map image together with the header parsed from it. The loading methods form a chain,
 * from file name to opened file to image, and a caller can enter at any stage. Address lookups
 * combine a header offset with the image.
 */
#include "bsp/BspFile.h"

#include "bsp/BspExceptions.h"
#include "core/InputFile.h"

#include <utility>

void TBspFile::WriteToString(std::string& Text) const { Header.WriteToString(Text); }

void TBspFile::GiveMemLocation(TBspMemLocation& Location) const { Location = LocationOf(Data); }

TMemoryBlock TBspFile::LoadFromFile(const std::string& FileName) {
    TInputFile File(FileName);
    LoadFromOpenedFile(File);
    return {};
}

void TBspFile::LoadFromOpenedFile(TInputFile& Input) {
    // Releasing first means the old and the new image never fill memory together.
    Data.Release();
    LoadFromImage(Input.ReadWhole());
}

void TBspFile::LoadFromImage(TMemoryBlock Image) {
    Data = std::move(Image);
    try {
        // The header parser reads its 116 bytes without knowing the image's length, so the length
        // must be checked before it runs.
        if (Data.Size() < TBspDir::HeaderSize)
            throw EBspBoundsException("The file is too short for a BSP map (" + std::to_string(Data.Size()) +
                                      " bytes, its header alone needs " + std::to_string(TBspDir::HeaderSize) + ")");
        uint8_t* Cursor = Data.Address();
        Header.ReadFromMemory(Cursor);
    } catch (...) {
        Data.Release();
        throw;
    }
}

void TBspFile::HoldImageOfOtherKind(TMemoryBlock Image) {
    Header = TBspDir(); // no lump of the last version-23 map may be looked up in this one
    Data = std::move(Image);
}

int32_t TBspFile::GiveOffset(std::string_view Name) const { return Header.GiveOffset(Name); }

uint8_t* TBspFile::GiveMemAdress(std::string_view Name) const {
    // After a failed load Header can still hold an earlier map's offsets, so the image is tested
    // before they are used.
    if (Data.Address() == nullptr)
        return nullptr;
    const int32_t Offset = GiveOffset(Name);
    if (Offset == 0)
        return nullptr;
    // Only the lump's start is checked, and an offset equal to the image size passes; readers must
    // bound their own reads.
    if (Offset < 0 || Offset > Data.Size())
        throw EBspBoundsException("The lump \"" + std::string(Name) + "\" lies outside the map file (at offset " +
                                  std::to_string(Offset) + ", map is " + std::to_string(Data.Size()) + " bytes)");
    return Data.Address() + Offset;
}

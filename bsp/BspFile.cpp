#include "bsp/BspFile.h"

#include "bsp/BspExceptions.h"
#include "bsp/InputFile.h"

#include <utility>

void TBspFile::WriteToString(std::string& Text) const { Header.WriteToString(Text); }

void TBspFile::GiveMemLocation(TBspMemLocation& Reported) const { Reported = Location; }

TBspMemBlock TBspFile::LoadFromFile(const std::string& FileName) {
    TInputFile File(FileName);
    ReleaseImage();
    LoadFromImage(File.ReadWhole());
    return {};
}

void TBspFile::LoadFromImage(TBspMemBlock Image) {
    ReleaseImage();
    Data = std::move(Image);
    Location = Data.Location();
    try {
        if (Location.Size < TBspDir::HeaderSize)
            throw EBspBoundsException("The file is too short for a BSP map (" + std::to_string(Location.Size) +
                                      " bytes, its header alone needs " + std::to_string(TBspDir::HeaderSize) + ")");
        uint8_t* Cursor = Location.Address;
        Header.ReadFromMemory(Cursor);
    } catch (...) {
        ReleaseImage();
        throw;
    }
}

int32_t TBspFile::GiveOffset(std::string_view Name) const { return Header.GiveOffset(Name); }

uint8_t* TBspFile::GiveMemAdress(std::string_view Name) const {
    if (Location.Address == nullptr)
        return nullptr;
    const int32_t Offset = GiveOffset(Name);
    if (Offset == 0)
        return nullptr;
    if (Offset < 0 || Offset > Location.Size)
        throw EBspBoundsException("The lump \"" + std::string(Name) + "\" lies outside the map file (at offset " +
                                  std::to_string(Offset) + ", map is " + std::to_string(Location.Size) + " bytes)");
    return Location.Address + Offset;
}

void TBspFile::ReleaseImage() {
    Data.Release();
    Location = {};
}

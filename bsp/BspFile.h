#pragma once

#include "bsp/BspDir.h"
#include "bsp/BspEntry.h"
#include "bsp/BspMemBlock.h"
#include "bsp/BspMipHeader.h"

#include <cstdint>
#include <string>
#include <string_view>

// A whole map file held in memory as one image. Lump and texture addresses point into the image;
// edits write into it and saving writes it back whole.
class TBspFile : public TBspEntry {
public:
    // The header's dump: the version line and one line per lump.
    void WriteToString(std::string& Text) const override;
    // The whole image; null and 0 while none is held.
    void GiveMemLocation(TBspMemLocation& Location) const override;
    // Reads the map whole and parses its header. When the file cannot be opened nothing changes;
    // any later failure (a read error, "Out of memory", a file shorter than the header, "Wrong
    // BSP file version") leaves no image. The image stays with this object: no block is returned.
    TBspMemBlock LoadFromFile(const std::string& FileName) override;

    // The step after the file was read: takes Image over and parses its header, with the
    // failures and the state afterwards of LoadFromFile.
    void LoadFromImage(TBspMemBlock Image);

    // The offset of the lump named exactly Name, 0 when there is none.
    int32_t GiveOffset(std::string_view Name) const;
    // The address of the named lump in the image; null while no image is held or when the lump's
    // offset is 0 (no such lump). EBspBoundsException when the offset lies outside the image.
    uint8_t* GiveMemAdress(std::string_view Name) const;

    TBspDir Header;
    TBspMipHeader Mips; // never filled here: the window keeps a directory of its own

private:
    TBspMemBlock Data; // the image; what GiveMemLocation reports
};

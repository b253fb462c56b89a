#pragma once

#include "bsp/BspDir.h"
#include "bsp/BspEntry.h"
#include "core/MemoryBlock.h"

#include <cstdint>
#include <string>
#include <string_view>

class TInputFile;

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
    TMemoryBlock LoadFromFile(const std::string& FileName) override;

    // The steps after the file was opened: releases the image held, reads Input whole and parses
    // its header, with the failures and the state afterwards of LoadFromFile.
    void LoadFromOpenedFile(TInputFile& Input);
    // The step after the file was read: takes Image over and parses its header, with the
    // failures and the state afterwards of LoadFromFile.
    void LoadFromImage(TMemoryBlock Image);
    // Takes over Image, a map whose header is of another kind than version 23: its lumps are
    // found by that kind's reader, none by name here, and saving writes the image back whole.
    void HoldImageOfOtherKind(TMemoryBlock Image);

    // The offset of the lump named exactly Name, 0 when there is none.
    int32_t GiveOffset(std::string_view Name) const;
    // The address of the named lump in the image; null while no image is held or when the lump's
    // offset is 0 (no such lump). EBspBoundsException when the offset lies outside the image.
    uint8_t* GiveMemAdress(std::string_view Name) const;

    TBspDir Header;

private:
    TMemoryBlock Data; // the image; what GiveMemLocation reports
};

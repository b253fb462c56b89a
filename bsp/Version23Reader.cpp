/*
 * Takes the texture lump's offset and size from a version 23 header by letting TBspDir parse it.
 */
#include "bsp/Version23Reader.h"

#include "bsp/BspDir.h"

std::string TVersion23Reader::FormatName() const { return "version 23"; }

int32_t TVersion23Reader::HeaderSize() const { return TBspDir::HeaderSize; }

TMapReader::TLumpEntry TVersion23Reader::TextureLumpEntry(const uint8_t* Image) const {
    TBspDir Header;
    auto* Cursor = const_cast<uint8_t*>(Image); // the header's read only reads
    // Reads the header from Image, whose length is not known here; the offset and size are
    // returned unchecked.
    Header.ReadFromMemory(Cursor);
    const TBspDirEntry& Textures = Header.Entries[2];
    return {Textures.Offset, Textures.Size};
}

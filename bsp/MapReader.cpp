#include "bsp/MapReader.h"

#include "bsp/BspDir.h"
#include "bsp/BspExceptions.h"
#include "bsp/FifteenLumpReader.h"
#include "bsp/Version23Reader.h"
#include "core/LittleEndian.h"

#include <cstring>

namespace {

constexpr int32_t HalfLifeVersion = 30;

std::string Bytes(int64_t Count) { return std::to_string(Count) + " bytes"; }

} // namespace

TBspMemLocation TMapReader::TextureLump(TBspMemLocation Image) const {
    if (Image.Size < HeaderSize())
        throw EBspBoundsException("The file is too short for a " + FormatName() + " map (" + Bytes(Image.Size) +
                                  ", its header alone needs " + std::to_string(HeaderSize()) + ")");
    const TLumpEntry Entry = TextureLumpEntry(Image.Address);
    if (Entry.Size == 0)
        return {};
    const int64_t End = int64_t{Entry.Offset} + Entry.Size;
    if (Entry.Offset < 0 || Entry.Size < 0 || End > Image.Size)
        throw EBspBoundsException("The texture lump lies outside the map file (" + Bytes(Entry.Size) + " at offset " +
                                  std::to_string(Entry.Offset) + ", map is " + Bytes(Image.Size) + ")");
    return {Image.Address + Entry.Offset, Entry.Size};
}

const TMapReader& MapReaderFor(TBspMemLocation Image) {
    static const TVersion23Reader Version23;
    static const TFifteenLumpReader Version29("version 29");
    static const TFifteenLumpReader Bsp2("BSP2");
    static const TFifteenLumpReader TwoPsb("2PSB");
    if (Image.Size < 4)
        throw EBspBoundsException("The file is too short for a map (" + Bytes(Image.Size) +
                                  ", its version alone needs 4)");
    if (std::memcmp(Image.Address, "BSP2", 4) == 0)
        return Bsp2;
    if (std::memcmp(Image.Address, "2PSB", 4) == 0)
        return TwoPsb;
    const int32_t Version = readInt32LE(Image.Address);
    if (Version == TBspDir::RequiredVersion)
        return Version23;
    if (Version == 29)
        return Version29;
    if (Version == HalfLifeVersion)
        throw EBspException("Version-30 maps, whose textures carry palettes of their own, are not supported yet");
    throw EBspException("Not a map of a known kind (its header begins with version " + std::to_string(Version) +
                        "; version 23, version 29, BSP2 and 2PSB maps are read)");
}

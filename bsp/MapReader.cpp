/*
 * Picks a reader by a map's first four bytes and finds lumps through the header's table of offsets
 * and sizes. The readers are shared static objects of one class that differ only in their data:
 * name, lump count, face layout and palette flag. TextureLump has to come first for an image,
 * because it checks that the header fits, which LumpPlace and EntitiesLump take for granted. The
 * lumps handed out point into the caller's image, which must therefore outlive them.
 */
#include "bsp/MapReader.h"

#include "bsp/BspDir.h"
#include "bsp/BspExceptions.h"
#include "bsp/NumberText.h"
#include "core/LittleEndian.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

constexpr int32_t HalfLifeVersion = 30;
constexpr int32_t VersionBytes = 4;
constexpr int32_t LumpEntryBytes = 8;
constexpr int32_t TexturesLump = 2;

bool IsTextByte(uint8_t Byte) { return Byte == '\t' || Byte == '\n' || Byte == '\r' || (Byte >= 0x20 && Byte < 0x7F); }

// Entity text: its first byte past white space is "{", and every byte up to a closing zero (or its
// end) is printable text or white space. Planes, records of floats, hardly ever pass.
bool LooksLikeEntities(TBspMemLocation Lump) {
    // This also catches the empty location EntitiesLump passes for a lump outside the map, which
    // has no bytes to read.
    if (Lump.Size <= 0)
        return false;
    const uint8_t* First = Lump.Address;
    const uint8_t* End = std::find(First, First + Lump.Size, uint8_t{0});
    // Byte is unsigned, so std::isspace is not handed a negative value, for which its behaviour is
    // undefined.
    const uint8_t* Start = std::find_if(First, End, [](uint8_t Byte) { return !std::isspace(Byte); });
    return Start != End && *Start == '{' && std::all_of(Start, End, IsTextByte);
}

} // namespace

TMapReader::TMapReader(std::string KindName, int32_t LumpCount, std::optional<TFaceLayout> FaceLayout, bool OwnPalettes)
    : Name(std::move(KindName)), Lumps(LumpCount), Faces(FaceLayout), Palettes(OwnPalettes) {}

// Fifteen lumps give 4 + 8 * 15 = 124 bytes.
int32_t TMapReader::HeaderSize() const { return VersionBytes + LumpEntryBytes * Lumps; }

TBspMemLocation TMapReader::TextureLump(TBspMemLocation Image) const {
    // This must precede LumpPlace, which reads the table without checking that the image holds it.
    if (Image.Size < HeaderSize())
        throw EBspBoundsException("The file is too short for a " + FormatName() + " map (" + BytesText(Image.Size) +
                                  ", its header alone needs " + std::to_string(HeaderSize()) + ")");
    const auto [Offset, Size] = LumpPlace(Image, TexturesLump);
    // Size 0 is tested before the bounds, so an empty lump with a meaningless offset counts as no
    // lump and not as an error.
    if (Size == 0)
        return {};
    if (!LiesInside(Offset, Size, Image.Size))
        throw EBspBoundsException("The texture lump lies outside the map file (" + BytesText(Size) + " at offset " +
                                  std::to_string(Offset) + ", map is " + BytesText(Image.Size) + ")");
    return {Image.Address + Offset, Size};
}

TMapReader::TLumpPlace TMapReader::LumpPlace(TBspMemLocation Image, int32_t Index) const {
    // Lump 2's entry starts at byte 4 + 8 * 2 = 20, with its offset there and its size at byte 24.
    const uint8_t* Entry = Image.Address + VersionBytes + LumpEntryBytes * Index;
    return {readInt32LE(Entry), readInt32LE(Entry + 4)};
}

TBspMemLocation TMapReader::EntitiesLump(TBspMemLocation Image) const {
    // Unlike TextureLump, a lump that lies outside the map is treated here as empty and raises no
    // error.
    const auto Inside = [&](int32_t Index) -> TBspMemLocation {
        const auto [Offset, Size] = LumpPlace(Image, Index);
        if (Size == 0 || !LiesInside(Offset, Size, Image.Size))
            return {};
        return {Image.Address + Offset, Size};
    };
    const TBspMemLocation First = Inside(0);
    const TBspMemLocation Second = Inside(1);
    // Lump 1 is taken only when it alone looks like entity text; when both or neither do, lump 0
    // stands, even if it is empty.
    return !LooksLikeEntities(First) && LooksLikeEntities(Second) ? Second : First;
}

const TMapReader& Version23Reader() {
    // There must be just one such object, because LaterKindOf in MapOpening.cpp recognises a
    // version-23 map by comparing reader addresses. The lump count follows the size of TBspDir's
    // table.
    static const TMapReader Version23("version 23",
                                      static_cast<int32_t>(std::tuple_size_v<decltype(TBspDir::Entries)>));
    return Version23;
}

const TMapReader& MapReaderFor(TBspMemLocation Image) {
    // Version 29 and the large-map headers share fifteen lumps and differ in lumps the textures
    // do not use, the faces among them.
    static const TMapReader Version29("version 29", 15, SmallFaces);
    // Static, as callers such as TMapTextures keep a pointer to the reader after this call
    // returns.
    static const TMapReader Bsp2("BSP2", 15, LargeFaces);
    static const TMapReader TwoPsb("2PSB", 15, LargeFaces);
    // Half-Life's: version 29's lumps and records, each texture with a palette of its own.
    static const TMapReader Version30("version 30", 15, SmallFaces, true);
    // Both the magic comparisons and the version read need these four bytes.
    if (Image.Size < VersionBytes)
        throw EBspBoundsException("The file is too short for a map (" + BytesText(Image.Size) +
                                  ", its version alone needs 4)");
    if (std::memcmp(Image.Address, "BSP2", 4) == 0)
        return Bsp2;
    if (std::memcmp(Image.Address, "2PSB", 4) == 0)
        return TwoPsb;
    const int32_t Version = readInt32LE(Image.Address);
    if (Version == TBspDir::RequiredVersion)
        return Version23Reader();
    if (Version == 29)
        return Version29;
    if (Version == HalfLifeVersion)
        return Version30;
    // Any other file has its first four bytes shown as a little-endian number: one that begins
    // with "abcd" is reported as version 1684234849.
    throw EBspException("Not a map of a known kind (its header begins with version " + std::to_string(Version) +
                        "; version 23, version 29, version 30, BSP2 and 2PSB maps are read)");
}

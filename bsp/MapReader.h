#pragma once

#include "bsp/BspMemLocation.h"

#include <cstdint>
#include <optional>
#include <string>

// Where a kind's faces lump keeps each face's texinfo index: the records' size, the field's place
// in a record and its width (2: an unsigned 16-bit integer; 4: a signed 32-bit one).
struct TFaceLayout {
    int32_t RecordBytes = 0;
    int32_t TexinfoField = 0;
    int32_t TexinfoBytes = 0;
};

// Version 29 (and 30): 20-byte faces, the texinfo index a 16-bit integer at byte 10.
inline constexpr TFaceLayout SmallFaces{20, 10, 2};
// BSP2 and 2PSB: 28-byte faces, the texinfo index an int32 at byte 16.
inline constexpr TFaceLayout LargeFaces{28, 16, 4};

// The header of one kind of map, as far as its textures go: every kind this program reads begins
// with a four-byte version or magic and a table of lumps, offset and size each, and keeps its
// textures in lump 2 of that table; the kinds differ in their names, in how many lumps the table
// holds and in the layout of their faces. A reader works on a map held in memory, read whole or
// mapped.
class TMapReader {
public:
    // A kind without Faces is one whose faces' layout is not known here. With OwnPalettes, each of
    // the kind's textures carries a palette of its own after its sub-mips (version 30).
    TMapReader(std::string KindName, int32_t LumpCount, std::optional<TFaceLayout> Faces = std::nullopt,
               bool OwnPalettes = false);

    // How the map's kind is named to the user: "version 23", "version 29", "version 30", "BSP2",
    // "2PSB".
    const std::string& FormatName() const { return Name; }
    // Whether the kind's textures carry palettes of their own (TMipTexPalette), and may be headers
    // alone, their texels to be found in a WAD.
    bool TexturesCarryPalettes() const { return Palettes; }
    // Bytes the header takes.
    int32_t HeaderSize() const;

    // The texture lump of the map in Image: Size 0 when the map has none. EBspBoundsException, with
    // the lump's offset and size, when it would lie outside the map; "The file is too short ..."
    // when Image cannot hold this kind's header.
    TBspMemLocation TextureLump(TBspMemLocation Image) const;

    // Lump Index's offset and size as the header of the map in Image gives them, unchecked. Only
    // for a map whose header fits Image (TextureLump has read it) and an Index below the kind's
    // lump count.
    struct TLumpPlace {
        int32_t Offset = 0;
        int32_t Size = 0;
    };
    TLumpPlace LumpPlace(TBspMemLocation Image, int32_t Index) const;
    const std::optional<TFaceLayout>& FaceLayout() const { return Faces; }

    // The entities lump of the map in Image, whose header TextureLump has read: lump 0, or lump 1
    // where a map stores its first two lumps swapped, told as engines tell it: the one of the two
    // that looks like entity text. Size 0 when neither lies inside the map.
    TBspMemLocation EntitiesLump(TBspMemLocation Image) const;

private:
    std::string Name;
    int32_t Lumps;
    std::optional<TFaceLayout> Faces;
    bool Palettes;
};

// The reader of the window's own maps: version 23, fourteen lumps.
const TMapReader& Version23Reader();

// The reader of the map in Image, told by its first four bytes. Refuses, naming what it found, a
// file too short for any header and anything that is no map of a known kind.
const TMapReader& MapReaderFor(TBspMemLocation Image);

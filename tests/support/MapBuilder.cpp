/*
 * Builds miptexes, maps and WAD files as growing byte vectors, patching counts and offsets in once
 * they are known. BuildMapOf lays down the header, the entities and the texture lump, choosing the
 * miptex builder by the kind of map. The other map functions then edit that finished image through
 * its header fields, MipLumpOffset and TextureOffsets, so they need a map built here first.
 * Padding to multiples of 4 is left out of the sizes stored for WAD entries and the entities, but
 * counts towards the texture lump's.
 */
#include "tests/support/MapBuilder.h"

#include "core/LittleEndian.h"

#include <algorithm>
#include <stdexcept>

// The cast keeps the low byte: index 40 of sub-mip 2 gives 280 + 62 = 342, stored as 86. Since 7
// is odd, the values repeat only after 256 bytes.
uint8_t PatternPixel(int SubMip, size_t Index) {
    return static_cast<uint8_t>(Index * 7 + static_cast<size_t>(SubMip) * 31);
}

void PutInt32(Bytes& Target, size_t At, int32_t Value) {
    // The raw write below checks nothing itself. In a vector of 8 bytes, At may be 4 but not 5.
    if (At + 4 > Target.size())
        throw std::out_of_range("PutInt32 past the end of the bytes");
    writeInt32LE(Target.data() + At, Value);
}

int32_t GetInt32(const Bytes& Source, size_t At) {
    if (At + 4 > Source.size())
        throw std::out_of_range("GetInt32 past the end of the bytes");
    return readInt32LE(Source.data() + At);
}

namespace {

void appendInt32(Bytes& Target, int32_t Value) {
    Target.resize(Target.size() + 4);
    PutInt32(Target, Target.size() - 4, Value);
}

void padToMultipleOf4(Bytes& Target) { Target.resize((Target.size() + 3) / 4 * 4); }

} // namespace

Bytes BuildMipTex(const TestTexture& Texture) {
    const int32_t Area = Texture.Width * Texture.Height;
    // Each sub-mip halves both sides: 16 by 16 gives 256, 64, 16 and 4 bytes.
    const int32_t Counts[4] = {Area, Area / 4, Area / 16, Area / 64};
    Bytes Mip(16, 0);
    // A name of 16 or more characters fills the field and leaves no closing zero.
    std::copy_n(Texture.Name.begin(), std::min<size_t>(Texture.Name.size(), 16), Mip.begin());
    appendInt32(Mip, Texture.Width);
    appendInt32(Mip, Texture.Height);
    // The texels start after 16 bytes of name, two sizes and four offsets. Offsets count from the
    // miptex's own start: for 16 by 16 they are 40, 296, 360 and 376.
    int32_t Offset = 40;
    for (int32_t Count : Counts) {
        appendInt32(Mip, Offset);
        Offset += Count;
    }
    for (int SubMip = 1; SubMip <= 4; ++SubMip)
        for (size_t Index = 0; Index < static_cast<size_t>(Counts[SubMip - 1]); ++Index)
            Mip.push_back(Texture.PixelAt(SubMip, Index));
    padToMultipleOf4(Mip);
    return Mip;
}

Bytes OwnPaletteFor(const std::string& Name) {
    // Unsigned arithmetic may wrap here without harm, and the cast to unsigned char gives the same
    // seed whether char is signed or not.
    size_t Seed = 17;
    for (const char Letter : Name)
        Seed = Seed * 31 + static_cast<unsigned char>(Letter);
    Bytes Palette(768);
    for (size_t Index = 0; Index < 256; ++Index) {
        Palette[3 * Index] = static_cast<uint8_t>(Index * 3 + Seed);
        Palette[3 * Index + 1] = static_cast<uint8_t>(Index * 5 + Seed / 7);
        Palette[3 * Index + 2] = static_cast<uint8_t>(255 - Index + Seed / 3);
    }
    // Entry 255 is overwritten after the loop, so it is the same for every name.
    Palette[765] = 0;
    Palette[766] = 0;
    Palette[767] = 255;
    return Palette;
}

Bytes BuildPalettedMipTex(const TestTexture& Texture) {
    if (Texture.HeaderOnly) {
        // A size of 0 by 0 yields the name and a bare header; the real size is then put back and
        // the four offsets, each 40 at this point, are cleared.
        Bytes Header = BuildMipTex({Texture.Name, 0, 0});
        Header.resize(40);
        PutInt32(Header, 16, Texture.Width);
        PutInt32(Header, 20, Texture.Height);
        for (size_t Field = 24; Field < 40; Field += 4)
            PutInt32(Header, Field, 0);
        return Header;
    }
    Bytes Mip = BuildMipTex(Texture);
    const int32_t Area = Texture.Width * Texture.Height;
    // Cuts off BuildMipTex's padding, because the palette's count must follow the last texel
    // directly. An 8 by 8 texture has 40 + 85 = 125 bytes, was padded to 128 and is cut back to
    // 125.
    Mip.resize(static_cast<size_t>(40 + Area + Area / 4 + Area / 16 + Area / 64));
    Mip.push_back(0);
    Mip.push_back(1); // 256
    // A palette given by the texture is inserted at whatever length it has; nothing here holds it
    // to 768 bytes.
    const Bytes Palette = Texture.Palette.empty() ? OwnPaletteFor(Texture.Name) : Texture.Palette;
    Mip.insert(Mip.end(), Palette.begin(), Palette.end());
    padToMultipleOf4(Mip);
    return Mip;
}

size_t BuiltMap::TextureHeaderAt(size_t Index) const {
    // Needs a slot that has a miptex: after LeaveSlotOut the stored offset is -1, which leads to
    // the byte before the lump.
    return static_cast<size_t>(MipLumpOffset + TextureOffsets.at(Index));
}

// The first 4 bytes skipped are the lump's count of textures.
size_t BuiltMap::SlotFieldAt(size_t Slot) const { return static_cast<size_t>(MipLumpOffset) + 4 + 4 * Slot; }

BuiltMap BuildMap(const std::vector<TestTexture>& Textures) { return BuildMapOf(MapKind::Version23, Textures); }

BuiltMap BuildMapOf(MapKind Kind, const std::vector<TestTexture>& Textures) {
    // Lumps that are not filled in below keep offset 0 and size 0 from this zeroed header.
    BuiltMap Map{Bytes(HeaderSizeOf(Kind), 0), 0, {}};
    switch (Kind) {
    case MapKind::Version23:
        PutInt32(Map.Image, 0, 23);
        break;
    case MapKind::Version29:
        PutInt32(Map.Image, 0, 29);
        break;
    case MapKind::Bsp2:
        std::copy_n("BSP2", 4, Map.Image.begin());
        break;
    case MapKind::TwoPsb:
        std::copy_n("2PSB", 4, Map.Image.begin());
        break;
    case MapKind::Version30:
        PutInt32(Map.Image, 0, 30);
        break;
    }

    const std::string Entities = "{\n\"classname\" \"worldspawn\"\n}\n";
    PutInt32(Map.Image, LumpOffsetField(0), static_cast<int32_t>(Map.Image.size()));
    // The extra byte is the zero that ends the text.
    PutInt32(Map.Image, LumpSizeField(0), static_cast<int32_t>(Entities.size() + 1));
    Map.Image.insert(Map.Image.end(), Entities.begin(), Entities.end());
    Map.Image.push_back(0);
    padToMultipleOf4(Map.Image);

    Map.MipLumpOffset = static_cast<int32_t>(Map.Image.size());
    Bytes Lump;
    appendInt32(Lump, static_cast<int32_t>(Textures.size()));
    // The whole directory is reserved before any miptex, so that offsets are final when taken:
    // with two textures the first miptex lies at 4 + 8 = 12.
    Lump.resize(Lump.size() + 4 * Textures.size());
    for (size_t Index = 0; Index < Textures.size(); ++Index) {
        Map.TextureOffsets.push_back(static_cast<int32_t>(Lump.size()));
        PutInt32(Lump, 4 + 4 * Index, Map.TextureOffsets.back());
        const Bytes Mip =
            Kind == MapKind::Version30 ? BuildPalettedMipTex(Textures[Index]) : BuildMipTex(Textures[Index]);
        Lump.insert(Lump.end(), Mip.begin(), Mip.end());
    }
    PutInt32(Map.Image, LumpOffsetField(MipTexsLump), Map.MipLumpOffset);
    PutInt32(Map.Image, LumpSizeField(MipTexsLump), static_cast<int32_t>(Lump.size()));
    Map.Image.insert(Map.Image.end(), Lump.begin(), Lump.end());
    return Map;
}

void SwapFirstLumps(BuiltMap& Map) {
    // Entries are 8 bytes apart, so Field + 8 is the same field of lump 1.
    for (const size_t Field : {LumpOffsetField(0), LumpSizeField(0)}) {
        const int32_t First = GetInt32(Map.Image, Field);
        PutInt32(Map.Image, Field, GetInt32(Map.Image, Field + 8));
        PutInt32(Map.Image, Field + 8, First);
    }
}

size_t PaletteAt(const BuiltMap& Map, size_t Index, const TestTexture& Texture) {
    const size_t Area = static_cast<size_t>(Texture.Width) * static_cast<size_t>(Texture.Height);
    return Map.TextureHeaderAt(Index) + 40 + Area + Area / 4 + Area / 16 + Area / 64;
}

void LeaveSlotOut(BuiltMap& Map, size_t Slot) {
    // The image and TextureOffsets both change, so they go on agreeing.
    PutInt32(Map.Image, Map.SlotFieldAt(Slot), -1);
    Map.TextureOffsets.at(Slot) = -1;
}

void ShareSlot(BuiltMap& Map, size_t Slot, size_t Texture) {
    // Only the image changes. TextureOffsets keeps the slot's former offset, so
    // TextureHeaderAt(Slot) still finds the miptex it had.
    PutInt32(Map.Image, Map.SlotFieldAt(Slot), Map.TextureOffsets.at(Texture));
}

BuiltMap BuildMapOfOneSlotLeftOut(MapKind Kind) {
    // Without textures the lump is just a count of 0 at the very end of the image, so a value
    // appended there becomes slot 0. The count and the lump's size must then be raised to match.
    BuiltMap Map = BuildMapOf(Kind, {});
    const auto Lump = static_cast<size_t>(Map.MipLumpOffset);
    PutInt32(Map.Image, Lump, 1);
    appendInt32(Map.Image, -1);
    PutInt32(Map.Image, LumpSizeField(MipTexsLump), 8);
    Map.TextureOffsets = {-1};
    return Map;
}

void AddFaceLumps(BuiltMap& Map, MapKind Kind, const std::vector<int32_t>& TexinfoSlots,
                  const std::vector<int32_t>& FaceTexinfos) {
    const bool Large = Kind == MapKind::Bsp2 || Kind == MapKind::TwoPsb;
    const size_t FaceBytes = Large ? 28 : 20;
    // Four 32-bit fields precede the texinfo in a large face, 16 bytes; in the small one they take
    // 2 + 2 + 4 + 2 = 10.
    const size_t TexinfoField = Large ? 16 : 10;
    // Appending at the end leaves all earlier offsets valid; the padding comes first so that the
    // offset stored is where the lump really starts.
    const auto appendLump = [&Map](int Index, const Bytes& Lump) {
        padToMultipleOf4(Map.Image);
        PutInt32(Map.Image, LumpOffsetField(Index), static_cast<int32_t>(Map.Image.size()));
        PutInt32(Map.Image, LumpSizeField(Index), static_cast<int32_t>(Lump.size()));
        Map.Image.insert(Map.Image.end(), Lump.begin(), Lump.end());
    };
    // The slot number follows two vectors of four floats, hence byte 32 of each record.
    Bytes Texinfos(40 * TexinfoSlots.size(), 0xEE);
    for (size_t Index = 0; Index < TexinfoSlots.size(); ++Index)
        PutInt32(Texinfos, 40 * Index + 32, TexinfoSlots[Index]);
    Bytes Faces(FaceBytes * FaceTexinfos.size(), 0xEE);
    for (size_t Index = 0; Index < FaceTexinfos.size(); ++Index) {
        const size_t At = FaceBytes * Index + TexinfoField;
        if (Large) {
            PutInt32(Faces, At, FaceTexinfos[Index]);
        } else {
            // Low byte first: texinfo 300 is stored as 0x2C, 0x01.
            Faces[At] = static_cast<uint8_t>(FaceTexinfos[Index]);
            Faces[At + 1] = static_cast<uint8_t>(FaceTexinfos[Index] >> 8);
        }
    }
    appendLump(TexinfoLump, Texinfos);
    appendLump(FacesLump, Faces);
}

Bytes BuildWad(const std::vector<WadLump>& Lumps, const std::string& Magic) {
    // The count and the directory's offset, bytes 4 to 11, stay zero until all lumps are placed.
    Bytes Wad(12, 0);
    std::copy_n(Magic.begin(), std::min<size_t>(Magic.size(), 4), Wad.begin());
    std::vector<int32_t> Offsets;
    for (const WadLump& Lump : Lumps) {
        Offsets.push_back(static_cast<int32_t>(Wad.size()));
        Wad.insert(Wad.end(), Lump.Data.begin(), Lump.Data.end());
        padToMultipleOf4(Wad);
    }
    PutInt32(Wad, 4, static_cast<int32_t>(Lumps.size()));
    PutInt32(Wad, 8, static_cast<int32_t>(Wad.size()));
    for (size_t Index = 0; Index < Lumps.size(); ++Index) {
        Bytes Entry(32, 0);
        PutInt32(Entry, 0, Offsets[Index]);
        // Both length fields get the size of Data without its padding, even when Compression is
        // set; Data is stored as given.
        PutInt32(Entry, 4, static_cast<int32_t>(Lumps[Index].Data.size()));
        PutInt32(Entry, 8, static_cast<int32_t>(Lumps[Index].Data.size()));
        Entry[12] = Lumps[Index].Type;
        Entry[13] = Lumps[Index].Compression;
        std::copy_n(Lumps[Index].Name.begin(), std::min<size_t>(Lumps[Index].Name.size(), 16), Entry.begin() + 16);
        Wad.insert(Wad.end(), Entry.begin(), Entry.end());
    }
    return Wad;
}

// WAD3 shares the header and directory layout of WAD2, so only the magic and the lumps' contents
// differ.
Bytes BuildWad3(const std::vector<TestTexture>& Textures) {
    std::vector<WadLump> Lumps;
    for (const TestTexture& Texture : Textures)
        Lumps.push_back({Texture.Name, 0x43, BuildPalettedMipTex(Texture), 0});
    return BuildWad(Lumps, "WAD3");
}

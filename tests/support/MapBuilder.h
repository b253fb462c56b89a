#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Builds maps and MIP files in memory, byte for byte as the game stores them, for tests and as
// seeds for the fuzzers.

using Bytes = std::vector<uint8_t>;

// The value the builders store at byte Index of sub-mip SubMip (1 to 4): a pattern, so a test can
// tell which bytes it read.
uint8_t PatternPixel(int SubMip, size_t Index);

struct TestTexture {
    std::string Name;
    int32_t Width;
    int32_t Height;
    // The value at byte Index of sub-mip SubMip; PatternPixel when empty.
    std::function<uint8_t(int SubMip, size_t Index)> Pixel = {};
    // In a version-30 map: its own palette, 768 bytes (OwnPaletteFor its name when empty), or a
    // header alone, its texels to be found in a WAD.
    Bytes Palette = {};
    bool HeaderOnly = false;

    uint8_t PixelAt(int SubMip, size_t Index) const {
        return Pixel ? Pixel(SubMip, Index) : PatternPixel(SubMip, Index);
    }
};

// One miptex: the 40-byte header, then the four sub-mips back to back, sub-mip 4 padded to the
// size rule. The name is cut or zero-padded to 16 bytes.
Bytes BuildMipTex(const TestTexture& Texture);
// A Half-Life miptex: the header and the four sub-mips, then a count of 256, the texture's palette
// and zeros to a multiple of 4 bytes; or, for a texture that is a header alone, 40 bytes whose four
// offsets are 0.
Bytes BuildPalettedMipTex(const TestTexture& Texture);
// A palette of 256 colours that differs from name to name and from the game's, with entry 255 blue
// (0, 0, 255) as Half-Life's convention has it.
Bytes OwnPaletteFor(const std::string& Name);

struct BuiltMap {
    Bytes Image;
    int32_t MipLumpOffset;               // where the texture lump starts in the file
    std::vector<int32_t> TextureOffsets; // as stored in the directory, from the lump's start

    size_t TextureHeaderAt(size_t Index) const;
    // Where directory slot Slot's offset lies in the file.
    size_t SlotFieldAt(size_t Slot) const;
    int32_t Size() const { return static_cast<int32_t>(Image.size()); }
};

// The headers a map may have: version 23 (116 bytes, fourteen lumps), and version 29, version 30,
// "BSP2" and "2PSB" (124 bytes, fifteen lumps). A version-30 map's textures carry their own
// palettes (BuildPalettedMipTex).
enum class MapKind { Version23, Version29, Bsp2, TwoPsb, Version30 };

constexpr size_t HeaderSizeOf(MapKind Kind) { return Kind == MapKind::Version23 ? 116 : 124; }

// A version-23 map: the 116-byte header, a small entities lump, then the texture lump with the
// count, the offsets and the miptexes in order, each starting on a multiple of 4.
BuiltMap BuildMap(const std::vector<TestTexture>& Textures);
// The same under the header of Kind.
BuiltMap BuildMapOf(MapKind Kind, const std::vector<TestTexture>& Textures);

// Lumps 0 and 1 of Map's header traded, as some version-30 maps store them (planes before
// entities); the lumps' bytes stay where they are.
void SwapFirstLumps(BuiltMap& Map);
// Where the palette of texture Index of a version-30 map lies in the image: its count's first byte.
size_t PaletteAt(const BuiltMap& Map, size_t Index, const TestTexture& Texture);

// Slot Slot of Map's directory set to -1, a texture the compiler left to be found in a WAD: its
// miptex stays in the lump, reached by no slot.
void LeaveSlotOut(BuiltMap& Map, size_t Slot);
// Slot Slot of Map's directory pointed at texture Texture's miptex, which two slots then share; the
// miptex Slot had stays in the lump, reached by no slot.
void ShareSlot(BuiltMap& Map, size_t Slot, size_t Texture);
// A map of Kind whose texture directory is one slot of -1 and nothing after it, the last bytes of
// the file, as real maps of a few brushes have.
BuiltMap BuildMapOfOneSlotLeftOut(MapKind Kind);
// Lumps 6 and 7 of Map, a map of Kind, appended to its image: one 40-byte texinfo per entry of
// TexinfoSlots, naming that directory slot, and one face per entry of FaceTexinfos, naming that
// texinfo (its low 16 bits in a version-23 or -29 map). Every other byte of the records is 0xEE,
// so that a field read from the wrong place shows.
void AddFaceLumps(BuiltMap& Map, MapKind Kind, const std::vector<int32_t>& TexinfoSlots,
                  const std::vector<int32_t>& FaceTexinfos);
constexpr int TexinfoLump = 6;
constexpr int FacesLump = 7;

// One lump of a WAD file as its directory entry gives it.
struct WadLump {
    std::string Name;
    uint8_t Type = 0x44;
    Bytes Data;
    uint8_t Compression = 0;
};

// A WAD file: the 12-byte header with Magic, the lumps in order from offset 12, each padded to a
// multiple of 4, then the directory of 32-byte entries.
Bytes BuildWad(const std::vector<WadLump>& Lumps, const std::string& Magic = "WAD2");
// A WAD3 file of Textures' miptexes with their palettes, type 0x43.
Bytes BuildWad3(const std::vector<TestTexture>& Textures);

// Where the header keeps lump Index's offset and length.
constexpr size_t LumpOffsetField(int Index) { return 4 + 8 * static_cast<size_t>(Index); }
constexpr size_t LumpSizeField(int Index) { return 8 + 8 * static_cast<size_t>(Index); }
constexpr int MipTexsLump = 2;

void PutInt32(Bytes& Target, size_t At, int32_t Value);
int32_t GetInt32(const Bytes& Source, size_t At);

/*
 * Builds a map file in memory from the inside out: painted images become four-level miptexes,
 * these are packed into a texture lump behind a directory of offsets, and the lumps are laid
 * behind the file header. Offsets are taken from the buffer's size just before the data is
 * appended, so any padding must come first. Miptex and directory offsets count from the start of
 * their own block, lump offsets from the start of the file.
 */
#include "tools/DemoMap.h"

#include "core/LittleEndian.h"

#include <algorithm>
#include <string>

namespace {

using TBytes = std::vector<uint8_t>;

constexpr int32_t MapVersion = 23;
constexpr int32_t LumpCount = 14;
constexpr int32_t HeaderSize = 4 + 8 * LumpCount;
constexpr int32_t EntitiesLump = 0;
constexpr int32_t TexturesLump = 2;
constexpr size_t MipTexHeaderSize = 40;
constexpr size_t NameSize = 16;

void putInt32(TBytes& Target, size_t At, int32_t Value) { writeInt32LE(Target.data() + At, Value); }

void appendInt32(TBytes& Target, int32_t Value) {
    Target.resize(Target.size() + 4);
    putInt32(Target, Target.size() - 4, Value);
}

// Rounds the size up with zero bytes: 5 becomes 8, while 8 stays 8.
void padToMultipleOf4(TBytes& Target) { Target.resize((Target.size() + 3) / 4 * 4, 0); }

int32_t sizeOf(const TBytes& Bytes) { return static_cast<int32_t>(Bytes.size()); }

TBytes mipTexHeader(const std::string& Name, const std::array<TMipImage, 4>& Levels) {
    TBytes Header(NameSize, 0);
    // Copies at most 15 characters, so the 16-byte name field always ends in a zero.
    std::copy_n(Name.begin(), std::min(Name.size(), NameSize - 1), Header.begin());
    appendInt32(Header, Levels[0].Width);
    appendInt32(Header, Levels[0].Height);
    int32_t Offset = static_cast<int32_t>(MipTexHeaderSize);
    for (const TMipImage& Level : Levels) {
        // Offsets count from the start of the miptex. A 64 x 64 texture gets 40, 4136, 5160 and
        // 5416.
        appendInt32(Header, Offset);
        Offset += sizeOf(Level.Texels);
    }
    return Header;
}

TBytes entitiesLump() {
    const std::string Text = "{\n\"classname\" \"worldspawn\"\n\"message\" \"Gralith demo textures\"\n}\n";
    TBytes Lump(Text.begin(), Text.end());
    Lump.push_back(0); // the game reads the entities as one zero-terminated string
    return Lump;
}

TBytes texturesLump() {
    const std::vector<TDemoTexture> Textures = DemoTextures();
    TBytes Lump;
    appendInt32(Lump, static_cast<int32_t>(Textures.size()));
    // Reserves the directory before any miptex is appended; with six textures the first one starts
    // at 4 + 4 * 6 = 28.
    Lump.resize(Lump.size() + 4 * Textures.size());
    for (size_t Index = 0; Index < Textures.size(); ++Index) {
        padToMultipleOf4(Lump);
        putInt32(Lump, 4 + 4 * Index, sizeOf(Lump));
        const TBytes MipTex = MipTexBytes(Textures[Index]);
        Lump.insert(Lump.end(), MipTex.begin(), MipTex.end());
    }
    return Lump;
}

// Lumps follow the header in order, each on a multiple of 4. An empty lump still gets an offset
// inside the file, the end of the lump before it, because an offset of 0 means "no such lump".
TBytes assembleMap(const std::array<TBytes, LumpCount>& Lumps) {
    TBytes Map(HeaderSize, 0);
    putInt32(Map, 0, MapVersion);
    for (size_t Lump = 0; Lump < Lumps.size(); ++Lump) {
        putInt32(Map, 4 + 8 * Lump, sizeOf(Map));
        // The recorded size leaves out the padding added below.
        putInt32(Map, 8 + 8 * Lump, sizeOf(Lumps[Lump]));
        Map.insert(Map.end(), Lumps[Lump].begin(), Lumps[Lump].end());
        padToMultipleOf4(Map);
    }
    return Map;
}

} // namespace

// Each halving rounds down, so sides should be multiples of 8 to keep the levels in proportion: 32
// x 64 gives 16 x 32, 8 x 16 and 4 x 8.
std::array<TMipImage, 4> MipLevels(const TMipImage& Full) {
    const TMipImage Half = Full.Halved();
    const TMipImage Quarter = Half.Halved();
    return {Full, Half, Quarter, Quarter.Halved()};
}

std::vector<uint8_t> MipTexBytes(const TDemoTexture& Texture) {
    const std::array<TMipImage, 4> Levels = MipLevels(Texture.Image);
    TBytes MipTex = mipTexHeader(Texture.Name, Levels);
    for (const TMipImage& Level : Levels)
        MipTex.insert(MipTex.end(), Level.Texels.begin(), Level.Texels.end());
    padToMultipleOf4(MipTex);
    return MipTex;
}

std::vector<uint8_t> BuildDemoMap() {
    std::array<TBytes, LumpCount> Lumps;
    Lumps[EntitiesLump] = entitiesLump();
    Lumps[TexturesLump] = texturesLump();
    return assembleMap(Lumps);
}

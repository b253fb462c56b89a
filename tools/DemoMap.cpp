#include "tools/DemoMap.h"

#include "bsp/BspMipEntry.h"
#include "core/LittleEndian.h"
#include "imaging/GamePalette.h"
#include "imaging/ImportRules.h"
#include "imaging/Palette.h"
#include "imaging/SubMipRemaking.h"

#include <algorithm>
#include <string>

namespace {

using TBytes = std::vector<uint8_t>;

constexpr int32_t MapVersion = 23;
constexpr int32_t LumpCount = 14;
constexpr int32_t HeaderSize = 4 + 8 * LumpCount;
constexpr int32_t EntitiesLump = 0;
constexpr int32_t TexturesLump = 2;

void putInt32(TBytes& Target, size_t At, int32_t Value) { writeInt32LE(Target.data() + At, Value); }

void appendInt32(TBytes& Target, int32_t Value) {
    Target.resize(Target.size() + 4);
    putInt32(Target, Target.size() - 4, Value);
}

// Rounds the size up with zero bytes: 5 becomes 8, while 8 stays 8.
void padToMultipleOf4(TBytes& Target) { Target.resize((Target.size() + 3) / 4 * 4, 0); }

int32_t sizeOf(const TBytes& Bytes) { return static_cast<int32_t>(Bytes.size()); }

// Sub-mips 2 to 4 are what the window's Sample makes of sub-mip 1, with the full-bright option on
// for a texture that glows and off for one that does not (so that a lit texture never starts to
// glow in the distance): Sample on the sample map changes nothing.
TImportRules sampleRulesOf(const TDemoTexture& Texture) {
    const bool Glows = std::any_of(Texture.Image.Texels.begin(), Texture.Image.Texels.end(),
                                   [](uint8_t Index) { return Index >= FirstFullBright; });
    return ImportRulesFor(Texture.Name, Glows ? TPaletteEntries::All : TPaletteEntries::LitOnly);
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
    Lump.resize(Lump.size() + 4 * Textures.size());
    for (size_t Index = 0; Index < Textures.size(); ++Index) {
        padToMultipleOf4(Lump);
        putInt32(Lump, 4 + 4 * Index, sizeOf(Lump));
        const TBytes MipTex = DemoMipTex(Textures[Index]);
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

std::vector<uint8_t> DemoMipTex(const TDemoTexture& Texture) {
    TBspMipEntry Header;
    Header.Width = Texture.Image.Width;
    Header.Height = Texture.Image.Height;
    TBspMemLocation Rule;
    Header.GiveMemLocation(Rule);
    TBytes MipTex(static_cast<size_t>(Rule.Size), 0);
    std::copy_n(Texture.Name.begin(), std::min<size_t>(Texture.Name.size(), TBspMipEntry::NameSize - 1),
                MipTex.begin());
    putInt32(MipTex, 16, Header.Width);
    putInt32(MipTex, 20, Header.Height);
    for (int32_t SubMip = 1; SubMip <= 4; ++SubMip)
        putInt32(MipTex, 20 + 4 * static_cast<size_t>(SubMip), static_cast<int32_t>(Header.SizeRuleOffset(SubMip)));
    std::copy(Texture.Image.Texels.begin(), Texture.Image.Texels.end(), MipTex.begin() + Header.SizeRuleOffset(1));
    TBspMipEntry Entry;
    uint8_t* Cursor = MipTex.data();
    Entry.ReadFromMemory(Cursor);
    TNoProgress Quietly;
    RemakeSubMips(Entry, SmallerSubMips(), TheGamePalette(), sampleRulesOf(Texture), Quietly);
    return MipTex;
}

std::vector<uint8_t> BuildDemoMap() {
    std::array<TBytes, LumpCount> Lumps;
    Lumps[EntitiesLump] = entitiesLump();
    Lumps[TexturesLump] = texturesLump();
    return assembleMap(Lumps);
}

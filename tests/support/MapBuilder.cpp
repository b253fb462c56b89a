#include "tests/support/MapBuilder.h"

#include "core/LittleEndian.h"

#include <algorithm>
#include <stdexcept>

uint8_t PatternPixel(int SubMip, size_t Index) {
    return static_cast<uint8_t>(Index * 7 + static_cast<size_t>(SubMip) * 31);
}

void PutInt32(Bytes& Target, size_t At, int32_t Value) {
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
    const int32_t Counts[4] = {Area, Area / 4, Area / 16, Area / 64};
    Bytes Mip(16, 0);
    std::copy_n(Texture.Name.begin(), std::min<size_t>(Texture.Name.size(), 16), Mip.begin());
    appendInt32(Mip, Texture.Width);
    appendInt32(Mip, Texture.Height);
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

size_t BuiltMap::TextureHeaderAt(size_t Index) const {
    return static_cast<size_t>(MipLumpOffset + TextureOffsets.at(Index));
}

BuiltMap BuildMap(const std::vector<TestTexture>& Textures) {
    BuiltMap Map{Bytes(116, 0), 0, {}};
    PutInt32(Map.Image, 0, 23);

    const std::string Entities = "{\n\"classname\" \"worldspawn\"\n}\n";
    PutInt32(Map.Image, LumpOffsetField(0), static_cast<int32_t>(Map.Image.size()));
    PutInt32(Map.Image, LumpSizeField(0), static_cast<int32_t>(Entities.size() + 1));
    Map.Image.insert(Map.Image.end(), Entities.begin(), Entities.end());
    Map.Image.push_back(0);
    padToMultipleOf4(Map.Image);

    Map.MipLumpOffset = static_cast<int32_t>(Map.Image.size());
    Bytes Lump;
    appendInt32(Lump, static_cast<int32_t>(Textures.size()));
    Lump.resize(Lump.size() + 4 * Textures.size());
    for (size_t Index = 0; Index < Textures.size(); ++Index) {
        Map.TextureOffsets.push_back(static_cast<int32_t>(Lump.size()));
        PutInt32(Lump, 4 + 4 * Index, Map.TextureOffsets.back());
        const Bytes Mip = BuildMipTex(Textures[Index]);
        Lump.insert(Lump.end(), Mip.begin(), Mip.end());
    }
    PutInt32(Map.Image, LumpOffsetField(MipTexsLump), Map.MipLumpOffset);
    PutInt32(Map.Image, LumpSizeField(MipTexsLump), static_cast<int32_t>(Lump.size()));
    Map.Image.insert(Map.Image.end(), Lump.begin(), Lump.end());
    return Map;
}

#include "imaging/FullBrightCount.h"

#include "bsp/TextureKind.h"
#include "imaging/GamePalette.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// 224 to 255 are exactly the bytes whose top three bits are all set.
static_assert(FirstFullBright == 0xE0);

constexpr uint64_t HighBits = 0x8080808080808080ULL;
constexpr uint64_t LowBytes = 0x00FF00FF00FF00FFULL;
// Each byte lane counts to at most 255 before the lanes are added up.
constexpr size_t WordsPerRound = 255;

// A 1 in the low bit of every byte lane that holds a full-bright index.
uint64_t FullBrightLanes(uint64_t Word) { return (Word & Word << 1 & Word << 2 & HighBits) >> 7; }

uint64_t SumOfLanes(uint64_t Lanes) {
    const uint64_t Pairs = (Lanes & LowBytes) + (Lanes >> 8 & LowBytes);
    return (Pairs * 0x0001000100010001ULL) >> 48;
}

} // namespace

uint64_t CountFullBrights(const uint8_t* Indices, size_t Count) {
    uint64_t Total = 0;
    size_t Done = 0;
    while (Count - Done >= 8) {
        const size_t Words = std::min((Count - Done) / 8, WordsPerRound);
        uint64_t Lanes = 0;
        for (size_t Word = 0; Word < Words; ++Word, Done += 8) {
            uint64_t Bytes;
            std::memcpy(&Bytes, Indices + Done, 8);
            Lanes += FullBrightLanes(Bytes);
        }
        Total += SumOfLanes(Lanes);
    }
    for (; Done < Count; ++Done)
        Total += Indices[Done] >= FirstFullBright ? 1 : 0;
    return Total;
}

uint64_t CountGlowingTexels(const TBspMipEntry& Entry, const TTexturePalette& Palette, TNameRules Rules) {
    if (!Palette.AnyFullBright())
        return 0;
    const uint8_t* Texels = Entry.SubMipAddress(1);
    const auto Count = static_cast<size_t>(Entry.SubMipByteCount(1));
    uint64_t FullBright = 0;
    if (Palette.FullBright == LastEntries(PaletteSize - FirstFullBright)) {
        FullBright = CountFullBrights(Texels, Count);
    } else {
        std::array<uint64_t, PaletteSize> Each{};
        for (size_t Texel = 0; Texel < Count; ++Texel)
            ++Each[Texels[Texel]];
        for (size_t Index = 0; Index < Each.size(); ++Index)
            FullBright += Palette.FullBright[Index] ? Each[Index] : 0;
    }
    if (TextureKindOf(Entry.NameText(), Rules) != TTextureKind::Transparent || !Palette.FullBright[HoleIndex])
        return FullBright;
    return FullBright - static_cast<uint64_t>(std::count(Texels, Texels + Count, HoleIndex));
}

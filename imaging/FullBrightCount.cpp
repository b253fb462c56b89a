/*
 * Counts bytes at or above a threshold, 32 at a time where the processor has AVX2 and one by one
 * otherwise, with the same result. The glowing texels of a sub-mip are built on that count: the
 * full-bright ones are totalled first, then the holes of a transparent texture are taken off if
 * the palette had counted them.
 */
#include "imaging/FullBrightCount.h"

#include "bsp/TextureKind.h"
#include "imaging/Avx2Support.h"
#include "imaging/GamePalette.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

uint64_t CountAtLeastPlainly(const uint8_t* Bytes, size_t Count, uint8_t Least) {
    uint64_t Total = 0;
    for (size_t Index = 0; Index < Count; ++Index)
        Total += Bytes[Index] >= Least ? 1 : 0;
    return Total;
}

#if defined(__x86_64__)
// 32 bytes at a time: each byte lane counts its own, up to 255, before the lanes are added up.
__attribute__((target("avx2"))) uint64_t CountAtLeastWithAvx2(const uint8_t* Bytes, size_t Count, uint8_t Least) {
    constexpr size_t Width = 32;
    constexpr size_t RoundsPerSum = 255;
    const __m256i Lowest = _mm256_set1_epi8(static_cast<char>(Least));
    uint64_t Total = 0;
    size_t Done = 0;
    while (Count - Done >= Width) {
        // A byte lane gains at most 1 a round, so 255 rounds fill it without wrapping to 0.
        const size_t Rounds = std::min((Count - Done) / Width, RoundsPerSum);
        __m256i Lanes = _mm256_setzero_si256();
        for (size_t Round = 0; Round < Rounds; ++Round, Done += Width) {
            const __m256i Chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Bytes + Done));
            // AVX2 has no unsigned byte comparison; the larger of a byte and Least equals the byte
            // exactly when the byte is at least Least.
            const __m256i AtLeast = _mm256_cmpeq_epi8(_mm256_max_epu8(Chunk, Lowest), Chunk); // 0xFF where it is
            // 0xFF is -1, so subtracting it adds 1 to the lane.
            Lanes = _mm256_sub_epi8(Lanes, AtLeast);
        }
        // Against zero, the sum of absolute differences adds each group of 8 lanes into a 64-bit
        // total, four in all.
        const __m256i Sums = _mm256_sad_epu8(Lanes, _mm256_setzero_si256());
        Total += static_cast<uint64_t>(_mm256_extract_epi64(Sums, 0) + _mm256_extract_epi64(Sums, 1) +
                                       _mm256_extract_epi64(Sums, 2) + _mm256_extract_epi64(Sums, 3));
    }
    // The last 0 to 31 bytes do not fill a register.
    return Total + CountAtLeastPlainly(Bytes + Done, Count - Done, Least);
}
#endif

// How many of Count bytes at Bytes are Least or more.
uint64_t CountAtLeast(const uint8_t* Bytes, size_t Count, uint8_t Least) {
#if defined(__x86_64__)
    if (Avx2Supported())
        return CountAtLeastWithAvx2(Bytes, Count, Least);
#endif
    return CountAtLeastPlainly(Bytes, Count, Least);
}

} // namespace

uint64_t CountFullBrights(const uint8_t* Indices, size_t Count) {
    return CountAtLeast(Indices, Count, FirstFullBright);
}

uint64_t CountGlowingTexels(const TBspMipEntry& Entry, const TTexturePalette& Palette, TNameRules Rules) {
    if (!Palette.AnyFullBright())
        return 0;
    const uint8_t* Texels = Entry.SubMipAddress(1);
    const auto Count = static_cast<size_t>(Entry.SubMipByteCount(1));
    uint64_t FullBright = 0;
    // With exactly the last 32 entries full-bright, one threshold decides; other sets need a count
    // per index.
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
    // HoleIndex is 255, the largest byte, so at least HoleIndex means equal to it.
    return FullBright - CountAtLeast(Texels, Count, HoleIndex);
}

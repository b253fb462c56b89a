#include "imaging/SubMipStaleness.h"

#include "imaging/Avx2Support.h"
#include "imaging/GamePalette.h"
#include "imaging/TexturePalettes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// A colour's red, green and blue in the low three of four 16-bit lanes: sums of up to four
// colours and their differences are worked out by one addition each.
uint64_t Laned(int32_t Red, int32_t Green, int32_t Blue) {
    return static_cast<uint64_t>(Red) | static_cast<uint64_t>(Green) << 16 | static_cast<uint64_t>(Blue) << 32;
}

// Added to four times a colour before four colours are taken from it, so that no lane goes below
// 0 and borrows from the next: each lane of a difference then holds 1024 more than its value,
// which lies between -1020 and 1020.
constexpr int32_t LaneBias = 1024;

struct TTables {
    // Per two neighbouring texels of a row, read as one little-endian 16-bit number, the sum of
    // their colours: a 2 x 2 block is the sum of two of these.
    std::array<uint64_t, 65536> PairSums;
    // Per palette index, four times its colour, with LaneBias.
    std::array<uint64_t, PaletteSize> FourTimes;
};

// The tables of Palette's colours.
std::unique_ptr<const TTables> TablesOf(const TTexturePalette& Palette) {
    auto Tables = std::make_unique<TTables>();
    std::array<uint64_t, PaletteSize> Colors{};
    for (size_t Index = 0; Index < Colors.size(); ++Index) {
        const TRgb Color = ColorOf(Palette, static_cast<int>(Index));
        Colors[Index] = Laned(Color.Red, Color.Green, Color.Blue);
        Tables->FourTimes[Index] = 4 * Colors[Index] + Laned(LaneBias, LaneBias, LaneBias);
    }
    for (size_t Pair = 0; Pair < Tables->PairSums.size(); ++Pair)
        Tables->PairSums[Pair] = Colors[Pair & 0xFF] + Colors[Pair >> 8];
    return Tables;
}

// The game palette's, made once; another palette's (a texture's own) are made for each texture.
const TTables& GameTables() {
    static const std::unique_ptr<const TTables> Made = TablesOf(GameTexturePalette());
    return *Made;
}

// Texels of sub-mip 2 are worked out this many at a time, their differences kept on the stack.
constexpr int32_t Run = 256;
// Distances are summed in this many sums side by side, which the AVX2 loop fills eight at a time.
constexpr size_t SumCount = 8;
using TSums = std::array<double, SumCount>;

// The differences, four times the colour of each of Count texels of sub-mip 2 at Row less the sum
// of the 2 x 2 texels of sub-mip 1 it covers (at Upper and Lower), lanes as LaneBias says.
void Differences(const TTables& Made, const uint8_t* Upper, const uint8_t* Lower, const uint8_t* Row, int32_t Count,
                 uint64_t* Words) {
    for (int32_t X = 0; X < Count; ++X) {
        uint16_t Above;
        uint16_t Below;
        std::memcpy(&Above, Upper + 2 * X, sizeof Above);
        std::memcpy(&Below, Lower + 2 * X, sizeof Below);
        Words[X] = Made.FourTimes[Row[X]] - Made.PairSums[Above] - Made.PairSums[Below];
    }
}

// The RGB distance of one difference, in quarters of a colour step: a float's square root, which
// the figures list --json gives are made of, to the last bit.
float Distance(uint64_t Word) {
    const int32_t Red = static_cast<int32_t>(Word & 0xFFFF) - LaneBias;
    const int32_t Green = static_cast<int32_t>(Word >> 16 & 0xFFFF) - LaneBias;
    const int32_t Blue = static_cast<int32_t>(Word >> 32 & 0xFFFF) - LaneBias;
    return std::sqrt(static_cast<float>(Red * Red + Green * Green + Blue * Blue));
}

void AddDistancesPlainly(const uint64_t* Words, int32_t Count, int32_t From, TSums& Sums) {
    for (int32_t X = From; X < Count; ++X)
        Sums[static_cast<size_t>(X) % SumCount] += Distance(Words[X]);
}

#if defined(__x86_64__)
// Eight texels at a time: the lanes' squares summed in pairs (madd), the pairs added (hadd), the
// square roots taken eight at once, each sum getting the distance of its place in the eight.
__attribute__((target("avx2"))) void AddDistancesWithAvx2(const uint64_t* Words, int32_t Count, TSums& Sums) {
    const __m256i Bias = _mm256_set1_epi64x(static_cast<int64_t>(Laned(LaneBias, LaneBias, LaneBias)));
    __m256d Low = _mm256_loadu_pd(Sums.data());
    __m256d High = _mm256_loadu_pd(Sums.data() + 4);
    int32_t X = 0;
    for (; X + 8 <= Count; X += 8) {
        const __m256i First = _mm256_sub_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(Words + X)), Bias);
        const __m256i Second =
            _mm256_sub_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(Words + X + 4)), Bias);
        const __m256i Squares = _mm256_hadd_epi32(_mm256_madd_epi16(First, First), _mm256_madd_epi16(Second, Second));
        const __m256 Roots = _mm256_sqrt_ps(_mm256_cvtepi32_ps(Squares));
        Low = _mm256_add_pd(Low, _mm256_cvtps_pd(_mm256_castps256_ps128(Roots)));
        High = _mm256_add_pd(High, _mm256_cvtps_pd(_mm256_extractf128_ps(Roots, 1)));
    }
    _mm256_storeu_pd(Sums.data(), Low);
    _mm256_storeu_pd(Sums.data() + 4, High);
    AddDistancesPlainly(Words, Count, X, Sums);
}
#endif

// Adds the distance of each of Count differences to one of Sums; which one does not change the
// total, as long as it stays below ExactBelow.
void AddDistances(const uint64_t* Words, int32_t Count, TSums& Sums) {
#if defined(__x86_64__)
    if (Avx2Supported())
        return AddDistancesWithAvx2(Words, Count, Sums);
#endif
    AddDistancesPlainly(Words, Count, 0, Sums);
}

// A distance is 0 or a float of at least 1, so a whole multiple of 2^-23, and below 2^11: any sum
// of them below 2^30 fits a double's 53 bits exactly, whatever the order of the additions.
constexpr double ExactBelow = double{1 << 30};

struct TSubMips {
    const TTables& Tables; // of the palette the texels are in
    const uint8_t* SubMip1;
    const uint8_t* SubMip2;
    ptrdiff_t Stride; // of sub-mip 1
    int32_t Width;    // of sub-mip 2
    int32_t Height;

    const uint8_t* Upper(int32_t Y) const { return SubMip1 + 2 * Y * Stride; }
    const uint8_t* Row(int32_t Y) const { return SubMip2 + ptrdiff_t{Y} * Width; }
};

// Every distance, summed in any order: exact unless the total reaches ExactBelow.
double SumInAnyOrder(const TSubMips& Of) {
    TSums Sums{};
    uint64_t Words[Run];
    for (int32_t Y = 0; Y < Of.Height; ++Y)
        for (int32_t X = 0; X < Of.Width; X += Run) {
            const int32_t Count = std::min(Run, Of.Width - X);
            Differences(Of.Tables, Of.Upper(Y) + 2 * X, Of.Upper(Y) + Of.Stride + 2 * X, Of.Row(Y) + X, Count, Words);
            AddDistances(Words, Count, Sums);
        }
    double Total = 0;
    for (const double Sum : Sums)
        Total += Sum;
    return Total;
}

// Every distance, summed row by row in the order the measure has always taken, which rounds as it
// always did once the sum outgrows a double's exact range (a texture of some 1,500 x 1,500 texels
// or more whose sub-mips stray far).
double SumInOrder(const TSubMips& Of) {
    double Total = 0;
    uint64_t Words[Run];
    for (int32_t Y = 0; Y < Of.Height; ++Y) {
        double RowSum = 0;
        for (int32_t X = 0; X < Of.Width; X += Run) {
            const int32_t Count = std::min(Run, Of.Width - X);
            Differences(Of.Tables, Of.Upper(Y) + 2 * X, Of.Upper(Y) + Of.Stride + 2 * X, Of.Row(Y) + X, Count, Words);
            for (int32_t Index = 0; Index < Count; ++Index)
                RowSum += Distance(Words[Index]);
        }
        Total += RowSum;
    }
    return Total;
}

} // namespace

double SubMipStaleness(const TBspMipEntry& Entry, const TTexturePalette& Palette) {
    if (Entry.SubMipWidth(2) <= 0 || Entry.SubMipHeight(2) <= 0)
        return 0;
    std::unique_ptr<const TTables> Own;
    if (Palette.Rgb != GameTexturePalette().Rgb)
        Own = TablesOf(Palette);
    const TSubMips Of{Own ? *Own : GameTables(), Entry.SubMipAddress(1), Entry.SubMipAddress(2), Entry.Width,
                      Entry.SubMipWidth(2),      Entry.SubMipHeight(2)};
    double Sum = SumInAnyOrder(Of);
    if (Sum >= ExactBelow)
        Sum = SumInOrder(Of);
    return Sum / 4 / (static_cast<double>(Of.Width) * Of.Height);
}

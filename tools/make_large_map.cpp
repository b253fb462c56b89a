// Writes a large version-29 map for the benchmarks: COUNT textures of mixed sizes (about 28 KB
// each on average, so 2,000 make some 55 MB), painted with tiling noise along the palette's
// colour ramps, some with full-bright spots, and sub-mips 2 to 4 made from sub-mip 1 by the
// window's resampling, so that a check finds them fresh.
// Usage: make_large_map OUT.bsp COUNT [SEED]

#include "bsp/MapTextures.h"
#include "core/SafeFileWriter.h"
#include "imaging/GamePalette.h"
#include "imaging/Palette.h"
#include "imaging/SubMipRemaking.h"
#include "tests/support/MapBuilder.h"
#include "tools/TileNoise.h"

#include <array>
#include <exception>
#include <iostream>
#include <string>

namespace {

struct TSide {
    int32_t Width;
    int32_t Height;
};

constexpr std::array<TSide, 8> Sides = {
    {{128, 128}, {128, 128}, {128, 128}, {64, 64}, {256, 128}, {128, 64}, {256, 256}, {64, 128}}};

std::string NameOf(int32_t Index) {
    const std::string Number = std::to_string(Index);
    switch (Index % 10) {
    case 0:
        return "+0anim" + Number;
    case 1:
        return "*water" + Number;
    case 2:
        return "{grate" + Number;
    default:
        return "wall" + Number;
    }
}

// Sub-mip 1 of texture Index: two octaves of noise along one of the palette's sixteen-entry ramps.
void Paint(const TBspMipEntry& Entry, int32_t Index, uint32_t Seed) {
    const TTileNoise Coarse(Entry.Width, Entry.Height, 16, 16, Seed + static_cast<uint32_t>(Index) * 2);
    const TTileNoise Fine(Entry.Width, Entry.Height, 4, 4, Seed + static_cast<uint32_t>(Index) * 2 + 1);
    const int32_t Ramp = Index % 13;
    const bool Glows = Index % 7 == 0;
    uint8_t* Texels = Entry.SubMipAddress(1);
    for (int32_t Y = 0; Y < Entry.Height; ++Y)
        for (int32_t X = 0; X < Entry.Width; ++X) {
            const int32_t Value = (3 * Coarse.At(X, Y) + Fine.At(X, Y)) / 4;
            const bool Spot = Glows && Fine.At(X, Y) > 240;
            Texels[Y * Entry.Width + X] =
                static_cast<uint8_t>(Spot ? FirstFullBright + Value % 16 : Ramp * 16 + Value * 15 / 255);
        }
}

std::vector<uint8_t> LargeMap(int32_t Count, uint32_t Seed) {
    std::vector<TestTexture> Textures;
    for (int32_t Index = 0; Index < Count; ++Index) {
        const TSide Side = Sides[static_cast<size_t>(Index) % Sides.size()];
        Textures.push_back({NameOf(Index), Side.Width, Side.Height});
    }
    BuiltMap Map = BuildMapOf(MapKind::Version29, Textures);
    const TMapTextures Read({Map.Image.data(), Map.Size()});
    TNoProgress Quietly;
    for (size_t Index = 0; Index < Read.Lump().Slots().size(); ++Index) {
        const TBspMipEntry& Entry = Read.Lump().Slots()[Index].Entry;
        Paint(Entry, static_cast<int32_t>(Index), Seed);
        RemakeSubMips(Entry, SmallerSubMips(), TheGamePalette(), {}, Quietly);
    }
    return std::move(Map.Image);
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    if (ArgumentCount < 3 || ArgumentCount > 4) {
        std::cerr << "Usage: make_large_map OUT.bsp COUNT [SEED]\n";
        return 2;
    }
    try {
        const int32_t Count = std::stoi(Arguments[2]);
        const uint32_t Seed = ArgumentCount == 4 ? static_cast<uint32_t>(std::stoul(Arguments[3])) : 1;
        const std::vector<uint8_t> Map = LargeMap(Count, Seed);
        WriteFileSafely(Arguments[1], Map);
        std::cout << "Wrote " << Arguments[1] << " (" << Count << " textures, " << Map.size() << " bytes)\n";
    } catch (const std::exception& Error) {
        std::cerr << "make_large_map: " << Error.what() << '\n';
        return 1;
    }
    return 0;
}

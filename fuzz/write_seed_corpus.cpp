// Writes the catalogues of malformed maps, MIP files, maps of every header kind and WAD files, one
// file per case, and a few BMP and TGA files, as the fuzzers' seeds.
// Usage: write_seed_corpus MAP-FOLDER MIP-FOLDER BMP-FOLDER TEXTURE-MAP-FOLDER WAD-FOLDER TGA-FOLDER

#include "tests/support/BmpBuilder.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TestFolder.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Run-length encoded files that use every code, and uncompressed ones of each header for the
// checks that come first.
std::vector<std::pair<std::string, Bytes>> SeedBitmaps() {
    const std::vector<BmpColor> Colors = {
        {0x12, 0x9A, 0x56}, {0xFF, 0x00, 0x00}, {0x00, 0x00, 0xFF}, {0x00, 0xFF, 0x00}};
    const BmpPicture Picture{3, 2, Colors, {0, 1, 2, 3, 2, 1}};
    return {
        {"rle8", BuildRleBmp(8, 6, 4, Colors, {2, 1, 0, 0, 0, 2, 3, 1, 2, 2, 0, 3, 1, 2, 3, 0, 0, 0, 0, 1})},
        {"rle4", BuildRleBmp(4, 7, 3, Colors, {5, 0x12, 0, 0, 0, 2, 2, 0, 0, 3, 0x21, 0x20, 0, 0, 2, 0x11, 0, 1})},
        {"rle8-cut", BuildRleBmp(8, 4, 2, Colors, {4, 1, 0, 3, 1})},
        {"plain8", BuildBmp(Picture, BmpKind::Bits8)},
        {"plain4-top-down", BuildBmp(Picture, BmpKind::Bits4, {40, true})},
        {"core24", BuildBmp(Picture, BmpKind::Bits24, {12, false})},
        {"v5-fields32", BuildBmp(Picture, BmpKind::Fields32, {124, false})},
    };
}

// A colour-mapped file and a run-length true-colour one, 3 x 2 pixels.
std::vector<std::pair<std::string, Bytes>> SeedTargas() {
    Bytes Mapped = {0, 1, 1, 0, 0, 4, 0, 24, 0, 0, 0, 0, 3, 0, 2, 0, 8, 0x20};
    Mapped.insert(Mapped.end(), {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 0, 1, 2, 3, 2, 1});
    Bytes Runs = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0};
    Runs.insert(Runs.end(), {0x82, 10, 20, 30, 0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    return {{"mapped", Mapped}, {"rle24", Runs}};
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s MAP-FOLDER MIP-FOLDER BMP-FOLDER TEXTURE-MAP-FOLDER WAD-FOLDER TGA-FOLDER\n",
                     argv[0]);
        return 2;
    }
    try {
        for (const HostileMap& Case : HostileMaps())
            WriteFileBytes(std::string(argv[1]) + "/" + Case.Name + ".bsp", Case.Image);
        for (const HostileMip& Case : HostileMips())
            WriteFileBytes(std::string(argv[2]) + "/" + Case.Name + ".mip", Case.File);
        for (const auto& [Name, File] : SeedBitmaps())
            WriteFileBytes(std::string(argv[3]) + "/" + Name + ".bmp", File);
        for (const HostileTextureMap& Case : HostileTextureMaps())
            WriteFileBytes(std::string(argv[4]) + "/" + Case.Name + ".bsp", Case.Image);
        for (const HostileWad& Case : HostileWads())
            WriteFileBytes(std::string(argv[5]) + "/" + Case.Name + ".wad", Case.File);
        for (const auto& [Name, File] : SeedTargas())
            WriteFileBytes(std::string(argv[6]) + "/" + Name + ".tga", File);
    } catch (const std::runtime_error& Error) {
        std::fprintf(stderr, "%s\n", Error.what());
        return 1;
    }
    return 0;
}

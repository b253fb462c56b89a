// Writes the catalogue of malformed maps and MIP files, one file per case, and a few BMP files, as
// the fuzzers' seeds.
// Usage: write_seed_corpus MAP-FOLDER MIP-FOLDER BMP-FOLDER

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

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s MAP-FOLDER MIP-FOLDER BMP-FOLDER\n", argv[0]);
        return 2;
    }
    try {
        for (const HostileMap& Case : HostileMaps())
            WriteFileBytes(std::string(argv[1]) + "/" + Case.Name + ".bsp", Case.Image);
        for (const HostileMip& Case : HostileMips())
            WriteFileBytes(std::string(argv[2]) + "/" + Case.Name + ".mip", Case.File);
        for (const auto& [Name, File] : SeedBitmaps())
            WriteFileBytes(std::string(argv[3]) + "/" + Name + ".bmp", File);
    } catch (const std::runtime_error& Error) {
        std::fprintf(stderr, "%s\n", Error.what());
        return 1;
    }
    return 0;
}

// Writes the catalogue of malformed maps and MIP files, one file per case, as the fuzzers' seeds.
// Usage: write_seed_corpus MAP-FOLDER MIP-FOLDER

#include "tests/support/HostileFiles.h"
#include "tests/support/TestFolder.h"

#include <cstdio>
#include <stdexcept>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MAP-FOLDER MIP-FOLDER\n", argv[0]);
        return 2;
    }
    try {
        for (const HostileMap& Case : HostileMaps())
            WriteFileBytes(std::string(argv[1]) + "/" + Case.Name + ".bsp", Case.Image);
        for (const HostileMip& Case : HostileMips())
            WriteFileBytes(std::string(argv[2]) + "/" + Case.Name + ".mip", Case.File);
    } catch (const std::runtime_error& Error) {
        std::fprintf(stderr, "%s\n", Error.what());
        return 1;
    }
    return 0;
}

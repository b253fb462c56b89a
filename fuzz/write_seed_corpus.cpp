// Writes the catalogue of malformed maps and MIP files, one file per case, as the fuzzers' seeds.
// Usage: write_seed_corpus MAP-FOLDER MIP-FOLDER

#include "tests/support/HostileFiles.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool writeFile(const std::string& Path, const Bytes& Contents) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(Contents.data()), static_cast<std::streamsize>(Contents.size()));
    return static_cast<bool>(Out);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MAP-FOLDER MIP-FOLDER\n", argv[0]);
        return 2;
    }
    bool Written = true;
    for (const HostileMap& Case : HostileMaps())
        Written = writeFile(std::string(argv[1]) + "/" + Case.Name + ".bsp", Case.Image) && Written;
    for (const HostileMip& Case : HostileMips())
        Written = writeFile(std::string(argv[2]) + "/" + Case.Name + ".mip", Case.File) && Written;
    return Written ? 0 : 1;
}

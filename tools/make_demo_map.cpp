// Writes the sample map that a new user can open at once.

#include "core/SafeFileWriter.h"
#include "tools/DemoMap.h"

#include <exception>
#include <iostream>
#include <string>

// Building and writing both happen inside the try, so a failure in either ends as one line on
// stderr that names the path, with exit code 1; a surplus argument exits with 2 before anything is
// built.
int main(int ArgumentCount, char** Arguments) {
    if (ArgumentCount > 2) {
        std::cerr << "Usage: make_demo_map [output.bsp]   (default samples/demo.bsp)\n";
        return 2;
    }
    const std::string Path = ArgumentCount == 2 ? Arguments[1] : "samples/demo.bsp";
    try {
        std::vector<uint8_t> Map = BuildDemoMap();
        WriteFileSafely(Path, Map);
        std::cout << "Wrote " << Path << " (" << Map.size() << " bytes)\n";
    } catch (const std::exception& Error) {
        std::cerr << "make_demo_map: " << Path << ": " << Error.what() << '\n';
        return 1;
    }
    return 0;
}

// Writes the picture that carries the game palette into the program's resources.

#include "core/SafeFileWriter.h"
#include "tools/PaletteBitmapFile.h"

#include <exception>
#include <iostream>
#include <string>

int main(int ArgumentCount, char** Arguments) {
    if (ArgumentCount > 2) {
        std::cerr << "Usage: write_palette_bmp [output.bmp]   (default ui/resources/GamePalette.bmp)\n";
        return 2;
    }
    // The path is settled outside the try so that the catch can still name it in its message. A
    // failure while making the picture or writing it exits with 1, apart from the 2 that a wrong
    // argument count gives.
    const std::string Path = ArgumentCount == 2 ? Arguments[1] : "ui/resources/GamePalette.bmp";
    try {
        std::vector<uint8_t> File = PaletteBitmapFile(GamePalette());
        WriteFileSafely(Path, File);
        std::cout << "Wrote " << Path << " (" << File.size() << " bytes)\n";
    } catch (const std::exception& Error) {
        std::cerr << "write_palette_bmp: " << Path << ": " << Error.what() << '\n';
        return 1;
    }
    return 0;
}

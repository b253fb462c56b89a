#pragma once

#include "imaging/PaletteFile.h"

#include <string>

// The colours of the picture file Path's 256-colour table (an indexed PNG, BMP or TGA, any picture
// Qt reads): what --palette and the window's Palette... take from a picture. Raises an error that
// says why for a file that is no picture, or a picture without a table of 256 colours.
TPaletteFile::TColors ReadPalettePicture(const std::string& Path);

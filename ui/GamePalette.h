#pragma once

#include "platform/Palette.h"

#include <QImage>

#include <memory>

// The picture that carries the game palette as its colour table, from the program's resources.
QImage LoadGamePalettePicture();
// The palette of Picture's colour table; null for a picture without one.
std::unique_ptr<TPalette> PaletteOfPicture(const QImage& Picture);
// A new palette with the entries of Palette, owned by the caller; null for none or an empty one.
std::unique_ptr<TPalette> ClonePalette(const TPalette* Palette);

#pragma once

#include <QImage>

// The picture that carries the game palette as its colour table, from the program's resources.
QImage LoadGamePalettePicture();

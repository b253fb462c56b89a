#include "platform/Palette.h"

#include <utility>

TPalette::TPalette(QVector<QRgb> Colors) : Entries(std::move(Colors)) {}

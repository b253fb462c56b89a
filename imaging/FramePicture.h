#pragma once

#include "imaging/TextureRenderer.h"

#include <QImage>

// A rendered frame as an 8-bit indexed picture whose indices are the frame's, in its palette;
// where the frame has transparent texels, entry 255 is transparent (so a PNG file gets a tRNS
// chunk then, and only then).
QImage FramePicture(const TRenderedFrame& Frame);

#pragma once

#include "tools/MipImage.h"

// The textures of the sample map that glow: they use the palette's full-bright entries.

// 32 x 64: a steel frame around a recess that holds a pale blue light tube.
TMipImage PaintLightPanel();
// 64 x 64: dark, smouldering crust broken by cracks of glowing lava.
TMipImage PaintLava();

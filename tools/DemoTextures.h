#pragma once

#include "tools/MipImage.h"

#include <string>
#include <vector>

struct TDemoTexture {
    std::string Name;
    TMipImage Image; // the full-size level
};

// The textures of the sample map, in the order of its texture lump.
std::vector<TDemoTexture> DemoTextures();

/*
 * Pairs each name with the full-size image its painter returns; every call paints all six textures
 * anew.
 */
#include "tools/DemoTextures.h"

#include "tools/GlowPainters.h"
#include "tools/WallPainters.h"

std::vector<TDemoTexture> DemoTextures() {
    return {
        {"demo_tile", PaintCheckerTiles()}, {"demo_light", PaintLightPanel()},    {"demo_brick", PaintBricks()},
        {"*demo_lava", PaintLava()},        {"demo_metal", PaintRivetedPlates()}, {"demo_wood", PaintPlanks()},
    };
}

#pragma once

#include "tools/MipImage.h"

// The lit textures of the sample map, each painted at full size and tiling without a seam.

// 16 x 16: a checker of white and slate tiles, each with a bevelled edge.
TMipImage PaintCheckerTiles();
// 64 x 64: red-brown bricks in a running bond, with grey mortar.
TMipImage PaintBricks();
// 128 x 128: four brushed steel plates with seams and a ring of rivets each.
TMipImage PaintRivetedPlates();
// 256 x 128: wooden planks with wavy grain, knots, butt joints and nails.
TMipImage PaintPlanks();

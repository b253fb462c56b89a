#pragma once

#include <QBrush>

// The checkerboard shown where a picture is transparent (a fence's holes): squares of 8 pixels in
// two greys, the same in the preview and in the texture sheet. Any thread may paint with it.
const QBrush& CheckerBrush();

#pragma once

#include "tests/support/MapBuilder.h"

#include <ostream>
#include <string>

// The real start map of the shared fixtures (v29/start.bsp, which the engine loads) in each kind
// the engine and Gralith both read: as it is, and converted to BSP2 and 2PSB.
Bytes StartMapOf(MapKind Kind);
// "Version29", "Bsp2", "TwoPsb": for the names of a table's tests.
std::string KindName(MapKind Kind);
// So that a failing test names its kind.
void PrintTo(MapKind Kind, std::ostream* Out);

/*
 * Reads the version-29 start map from the shared fixtures on each call, converts it when another
 * kind is asked for, and names the kinds for test names and failure messages.
 */
#include "tests/engine/StartMap.h"

#include "tests/support/LargeMapConversion.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TestFolder.h"

#include <stdexcept>

Bytes StartMapOf(MapKind Kind) {
    const Bytes Original = ReadFileBytes(FixturePath("v29/start.bsp"));
    return Kind == MapKind::Version29 ? Original : ConvertVersion29Map(Original, Kind);
}

std::string KindName(MapKind Kind) {
    switch (Kind) {
    case MapKind::Version29:
        return "Version29";
    case MapKind::Bsp2:
        return "Bsp2";
    case MapKind::TwoPsb:
        return "TwoPsb";
    case MapKind::Version30:
        return "Version30";
    // Leaves the switch for the throw below, so PrintTo throws for this kind as well.
    case MapKind::Version23:
        break;
    }
    throw std::invalid_argument("the engine does not load version-23 maps");
}

void PrintTo(MapKind Kind, std::ostream* Out) { *Out << KindName(Kind); }

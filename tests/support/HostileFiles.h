#pragma once

#include "tests/support/MapBuilder.h"

#include <string>
#include <vector>

// Tiny malformed maps and MIP files, one per way a file can be wrong, each with what opening it
// must give: those built here, then those kept as files in tests/hostile (fuzz findings). The
// model tests run them all; the fuzzers start from them.

enum class MapOutcome {
    RefusedWhenLoaded, // TBspFile refuses the file: Message is the error
    NoTextureLump,     // GiveMemAdress("MipTexs") is null
    RefusedWhenRead,   // the file is read, then finding the texture lump or reading its directory raises Message
    Opens,             // the directory reads and every texture passes the inside-the-image check
    TextureOutside,    // the directory reads; texture OutsideTexture fails the check with Message, the rest pass
    OpensWithGarbage,  // the directory reads; each check passes or raises EBspBoundsException
    Refused,           // opening raises Message, at whichever step
};

struct HostileMap {
    std::string Name;
    Bytes Image;
    MapOutcome Outcome;
    std::string Message;
    int OutsideTexture = -1;
};

std::vector<HostileMap> HostileMaps();

struct HostileMip {
    std::string Name;
    Bytes File;
    std::string Message; // empty: a valid MIP file
};

std::vector<HostileMip> HostileMips();

// Maps of every header kind as the command line reads them (TMapTextures, then CheckTextureLump
// and TFaceCounts): each refused with Refusal, or read with exactly the errors listed, slot (-1
// for the whole map) and text.
struct HostileTextureMap {
    std::string Name;
    Bytes Image;
    std::string Refusal; // empty: the map reads
    std::vector<std::pair<int32_t, std::string>> Errors;
};

std::vector<HostileTextureMap> HostileTextureMaps();

// WAD files: each refused with Refusal, or read with one entry per lump, empty for a miptex that
// reads and otherwise the reason the lump is skipped.
struct HostileWad {
    std::string Name;
    Bytes File;
    std::string Refusal;
    std::vector<std::string> SkipReasons;
};

std::vector<HostileWad> HostileWads();

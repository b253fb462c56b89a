#pragma once

#include "bsp/BspMemLocation.h"

#include <string>
#include <vector>

// The WADs a map's textures that are headers alone are looked up in at run time: the "wad" key of
// its first entity (worldspawn) in the entities lump Entities, split at ";", empty parts dropped,
// each as given (Half-Life's compilers write paths of the machine that compiled the map). None when
// the lump holds no such key. Reads nothing outside Entities; entity text that breaks off ends the
// search.
std::vector<std::string> WorldWads(TBspMemLocation Entities);

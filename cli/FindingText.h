#pragma once

#include "bsp/PrintableName.h"
#include "bsp/TextureFinding.h"
#include "bsp/TextureLump.h"

#include <nlohmann/json.hpp>

#include <string>

// How list and check tell what they found.

// SlotSubject for a finding about one texture, "the map" for one about the whole map.
std::string FindingSubject(const TTextureFinding& Finding, const TTextureLump& Lump);
// The finding's severity, slot (null for the whole map), name and text.
nlohmann::json FindingJson(const TTextureFinding& Finding, const TTextureLump& Lump);

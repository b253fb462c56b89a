#pragma once

#include "bsp/PrintableName.h"
#include "bsp/TextureFinding.h"
#include "bsp/TextureLump.h"

#include <nlohmann/json.hpp>

#include <string>

// How the commands name textures, and how list and check tell what they found.

// The name a slot's header gives, empty for a slot whose header cannot be read.
std::string SlotName(const TTextureSlot& Slot);
// "slot 3 "name"", the name printable.
std::string SlotSubject(size_t Slot, const std::string& Name);
// SlotSubject for a finding about one texture, "the map" for one about the whole map.
std::string FindingSubject(const TTextureFinding& Finding, const TTextureLump& Lump);
// The finding's severity, slot (null for the whole map), name and text.
nlohmann::json FindingJson(const TTextureFinding& Finding, const TTextureLump& Lump);
// Bytes as UTF-8 text for JSON, each byte the character of its code (Latin-1), as the game's
// names are: any byte survives, none makes the document invalid.
std::string JsonText(const std::string& Bytes);

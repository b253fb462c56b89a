#pragma once

#include "bsp/PrintableName.h"
#include "bsp/TextureLump.h"

#include <cstddef>
#include <string>

// How the commands show the names of textures: on the terminal, in JSON and as the subject of a
// message.

// Bytes as UTF-8 text for JSON, each byte the character of its code (Latin-1), as the game's
// names are: any byte survives, none makes the document invalid.
std::string JsonText(const std::string& Bytes);
// The name a slot's header gives, empty for a slot whose header cannot be read.
std::string SlotName(const TTextureSlot& Slot);
// "slot 3 "name"", the name printable.
std::string SlotSubject(size_t Slot, const std::string& Name);

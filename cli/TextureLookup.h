#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The texture a name given on the command line means, by the one rule of names
// (MatchTextureName): among Names, the names of the textures of Slots, the one Wanted names; none
// when no name is equal to it in any case. When several of other cases are, raises "\"wall\"
// could be any of slot 0 \"Wall\", slot 1 \"WALL\"; give the name exactly as the map has it".
// Gives the place in Names.
std::optional<size_t> LookUpTexture(const std::vector<std::string>& Names, const std::vector<size_t>& Slots,
                                    const std::string& Wanted);

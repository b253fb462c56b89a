#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which of Names a name given by the user (or by a file) means: the one equal to it byte for byte;
// when none is, the one equal to it without regard to case, as engines and level editors compare
// names, provided only one is. Several of them equally near mean none: Ambiguous lists them all.
struct TNameMatch {
    std::optional<size_t> Found; // the index in Names
    std::vector<size_t> Ambiguous;
};

TNameMatch MatchTextureName(const std::vector<std::string>& Names, std::string_view Wanted);

/*
 * Finds the name a user means, letting exact matches hide those that differ in case.
 */
#include "bsp/TextureNameMatch.h"

#include "bsp/TextureNames.h"

namespace {

// No match leaves both members empty, which tells an unknown name from an ambiguous one.
TNameMatch OneOf(std::vector<size_t> Matches) {
    if (Matches.size() == 1)
        return {Matches.front(), {}};
    return {std::nullopt, std::move(Matches)};
}

} // namespace

TNameMatch MatchTextureName(const std::vector<std::string>& Names, std::string_view Wanted) {
    std::vector<size_t> Exact;
    std::vector<size_t> WithoutCase;
    const std::string Lower = LowerCase(Wanted);
    for (size_t Index = 0; Index < Names.size(); ++Index) {
        // Among "Wall" and "WALL", "WALL" finds index 1, while "wall" is ambiguous.
        if (Names[Index] == Wanted)
            Exact.push_back(Index);
        else if (LowerCase(Names[Index]) == Lower)
            WithoutCase.push_back(Index);
    }
    return OneOf(Exact.empty() ? std::move(WithoutCase) : std::move(Exact));
}

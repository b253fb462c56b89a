/*
 * Turns the matcher's result into a place in Names, nothing, or an exception that lists every
 * candidate by its slot.
 */
#include "cli/TextureLookup.h"

#include "bsp/TextureNameMatch.h"
#include "cli/ShownNames.h"
#include "core/Exception.h"

std::optional<size_t> LookUpTexture(const std::vector<std::string>& Names, const std::vector<size_t>& Slots,
                                    const std::string& Wanted) {
    const TNameMatch Match = MatchTextureName(Names, Wanted);
    if (Match.Found || Match.Ambiguous.empty())
        return Match.Found;
    std::string Candidates;
    // Index is used on both lists, so Names and Slots must run parallel, entry for entry.
    for (const size_t Index : Match.Ambiguous)
        Candidates += (Candidates.empty() ? "" : ", ") + SlotSubject(Slots[Index], Names[Index]);
    throw Exception("\"" + PrintableName(Wanted) + "\" could be any of " + Candidates +
                    "; give the name exactly as the map has it");
}

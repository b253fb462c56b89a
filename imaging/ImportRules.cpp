/*
 * Turns a texture's name into import rules, and those rules into the set of palette entries that
 * colour matching must leave out.
 */
#include "imaging/ImportRules.h"

#include "bsp/TextureKind.h"
#include "imaging/NearestColorTable.h"

TImportRules ImportRulesFor(std::string_view Name, TPaletteEntries Entries) {
    return {Entries, TextureKindOf(Name) == TTextureKind::Transparent};
}

const TNearestColorTable& MatchedColors(const TImportRules& Rules, const TPalette& Palette) {
    TPalette::TEntries Excluded;
    if (Rules.Entries == TPaletteEntries::LitOnly)
        Excluded = Palette.FullBrights();
    // Set apart from the full-brights, so the hole is left out under All too.
    if (Rules.Holes)
        Excluded.set(HoleIndex);
    return Palette.NearestColors(Excluded);
}

std::string DroppedAlphaText(int64_t Count) {
    // A count of 1 gives "1 transparent pixel; its alpha".
    return "has " + std::to_string(Count) + " transparent pixel" + (Count == 1 ? "" : "s") + "; " +
           (Count == 1 ? "its" : "their") + " alpha is dropped, since only a texture whose name starts with \"{\" " +
           "has holes";
}

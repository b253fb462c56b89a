#include "imaging/ImportRules.h"

#include "bsp/TextureKind.h"
#include "imaging/GamePalette.h"

namespace {

// The game palette's first Count entries, their nearest-colour table built.
TPalette FirstEntries(int Count) {
    const QVector<QRgb>& All = TheGamePalette().Colors();
    TPalette First(QVector<QRgb>(All.begin(), All.begin() + Count));
    (void)First.NearestColors();
    return First;
}

} // namespace

TImportRules ImportRulesFor(std::string_view Name, TPaletteEntries Entries) {
    return {Entries, TextureKindOf(Name) == TTextureKind::Transparent};
}

const TPalette& MatchedPalette(const TImportRules& Rules, const TPalette& Palette) {
    static const TPalette Lit = FirstEntries(FirstFullBright);
    static const TPalette Solid = FirstEntries(HoleIndex);
    if (Rules.Entries == TPaletteEntries::LitOnly)
        return Lit;
    return Rules.Holes ? Solid : Palette;
}

std::string DroppedAlphaText(int64_t Count) {
    return "has " + std::to_string(Count) + " transparent pixel" + (Count == 1 ? "" : "s") + "; " +
           (Count == 1 ? "its" : "their") + " alpha is dropped, since only a texture whose name starts with \"{\" " +
           "has holes";
}

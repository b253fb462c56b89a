/*
 * Puts pictures into a texture's sub-mips as palette indices, and rebuilds sub-mips 2 to 4 from
 * sub-mip 1. Colours are searched in the palette PaletteOf gives; the lit palette and the table of
 * lit replacements are built once, on first use, and shared by later calls.
 */
#include "imaging/SubMipWriting.h"

#include "imaging/GamePalette.h"
#include "imaging/NearestColorTable.h"
#include "imaging/Palette.h"
#include "imaging/SubMipConversion.h"
#include "imaging/SubMipPicture.h"
#include "imaging/SubMipSampling.h"

#include <array>

namespace {

const TPalette& LitGamePalette() {
    static const TPalette Built = [] {
        const QVector<QRgb>& All = TheGamePalette().Colors();
        // The entries keep their places, so an index found in this shorter palette names the same
        // colour in the game palette.
        TPalette Lit(QVector<QRgb>(All.begin(), All.begin() + FirstFullBright));
        (void)Lit.NearestColors();
        return Lit;
    }();
    return Built;
}

// The lit entry nearest in colour to each full-bright one.
const std::array<uint8_t, PaletteSize>& LitEntryOf() {
    static const std::array<uint8_t, PaletteSize> Table = [] {
        std::array<uint8_t, PaletteSize> Made{};
        // Lit indices map to themselves, so running the table over the same indices again changes
        // nothing.
        for (int Index = 0; Index < PaletteSize; ++Index)
            Made[static_cast<size_t>(Index)] =
                Index < FirstFullBright ? static_cast<uint8_t>(Index)
                                        : LitGamePalette().NearestColors().NearestIndex(TheGamePalette().Entry(Index));
        return Made;
    }();
    return Table;
}

void DropFullBrights(uint8_t* Indices, size_t Count) {
    const std::array<uint8_t, PaletteSize>& Lit = LitEntryOf();
    for (size_t Index = 0; Index < Count; ++Index)
        Indices[Index] = Lit[Indices[Index]];
}

} // namespace

const TPalette& PaletteOf(TPaletteEntries Entries) {
    return Entries == TPaletteEntries::LitOnly ? LitGamePalette() : TheGamePalette();
}

void WriteSubMipPicture(const QImage& Picture, const TBspMipEntry& Entry, int SubMip, TPaletteEntries Entries) {
    const int32_t Width = Entry.SubMipWidth(SubMip);
    const int32_t Height = Entry.SubMipHeight(SubMip);
    TNoProgress Quietly;
    uint8_t* Target = Entry.SubMipAddress(SubMip);
    // The whole game palette is given so that a picture already in it keeps its indices; colours
    // that need a search look in PaletteOf(Entries). The rows are packed, hence Width as the
    // stride.
    WritePictureIndices(Picture, Width, Height, Target, Width, TheGamePalette(), Quietly, &PaletteOf(Entries));
    // A picture in the game palette gave its indices as they are, full-bright ones included; the
    // searched ones are lit already, so only the given ones change.
    if (Entries == TPaletteEntries::LitOnly)
        DropFullBrights(Target, static_cast<size_t>(Width) * static_cast<size_t>(Height));
}

void ResampleSubMips(const TBspMipEntry& Entry, TPaletteEntries Entries) {
    TNoProgress Quietly;
    const QImage SubMip1 =
        DrawSubMipPicture(Entry.SubMipAddress(1), Entry.Width, Entry.Height, &TheGamePalette(), Quietly);
    // The three levels are finished as colours before any is matched, so the rounding to palette
    // colours does not build up from level to level.
    const TSampledSubMips Sampled = SampleSubMipColors(SubMip1, Quietly);
    const std::array<const QImage*, 3> Levels = {&Sampled.SubMip2, &Sampled.SubMip3, &Sampled.SubMip4};
    // A sub-mip without pixels is passed over, as WritePictureIndices raises for a CopyHeight of
    // 0.
    for (int SubMip = 2; SubMip <= 4; ++SubMip)
        if (Entry.SubMipWidth(SubMip) > 0 && Entry.SubMipHeight(SubMip) > 0)
            WritePictureIndices(*Levels[static_cast<size_t>(SubMip - 2)], Entry.SubMipWidth(SubMip),
                                Entry.SubMipHeight(SubMip), Entry.SubMipAddress(SubMip), Entry.SubMipWidth(SubMip),
                                PaletteOf(Entries), Quietly);
}

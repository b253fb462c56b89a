/*
 * Checks palettes on their own and against the raw game table: cloning gives null for a missing or
 * empty palette and an independent object otherwise, palette-relative colours convert to indices
 * and back, and the game palette finds its own colours by nearest search.
 */
#include "imaging/Palette.h"
#include "imaging/GamePalette.h"
#include "imaging/NearestColorTable.h"

#include <gtest/gtest.h>

namespace {

TEST(ClonePaletteTest, GivesNoPaletteForNoneOrAnEmptyOne) {
    EXPECT_EQ(ClonePalette(nullptr), nullptr);
    const TPalette Empty{{}};
    EXPECT_EQ(ClonePalette(&Empty), nullptr);
}

TEST(ClonePaletteTest, GivesADistinctCopyThatOutlivesNothingItCameFrom) {
    auto Original = std::make_unique<TPalette>(TheGamePalette());
    auto Copy = ClonePalette(Original.get());
    ASSERT_NE(Copy, nullptr);
    EXPECT_NE(Copy.get(), Original.get());
    EXPECT_EQ(Copy->Colors(), Original->Colors());
    // Destroying the copy first shows that the original keeps its own entries.
    Copy.reset();
    EXPECT_EQ(Original->Count(), 256);
    EXPECT_EQ(Original->Entry(255), qRgb(0x9F, 0x5B, 0x53));
}

TEST(PaletteTest, PaletteRelativeColoursNameTheirEntries) {
    EXPECT_EQ(PaletteIndexColor(0), 16777216u);
    EXPECT_EQ(PaletteIndexColor(255), 16777216u + 255);
    for (int Index = 0; Index < 256; ++Index) {
        EXPECT_TRUE(IsPaletteRelative(PaletteIndexColor(Index)));
        EXPECT_EQ(PaletteIndexOf(PaletteIndexColor(Index)), Index);
    }
    // The top byte is 0 here, while palette-relative values start at 16777216, which is 1 << 24.
    EXPECT_FALSE(IsPaletteRelative(0x00FF00FFu)) << "an RGB colour";
}

TEST(PaletteTest, TheGamePaletteIsTheTableAndFindsEachOfItsColours) {
    const TPalette& Palette = TheGamePalette();
    ASSERT_EQ(Palette.Count(), PaletteSize);
    for (int Index = 0; Index < PaletteSize; ++Index) {
        const TRgb& Entry = GamePalette()[static_cast<size_t>(Index)];
        const QRgb Color = qRgb(Entry.Red, Entry.Green, Entry.Blue);
        EXPECT_EQ(Palette.Entry(Index), Color);
        // Colours are compared, not indices, because entries can share a colour: 48 is black like
        // 0, so a search may name another entry.
        EXPECT_EQ(Palette.Entry(Palette.NearestColors().NearestIndex(Color)), Color) << "entry " << Index;
    }
}

} // namespace

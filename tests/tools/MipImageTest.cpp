/*
 * Checks how an image is halved: single 2 x 2 blocks show which palette entry is chosen, and a
 * wider image shows that each block's result lands in its own place.
 */
#include "tools/MipImage.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct HalvingCase {
    const char* Why;
    std::array<uint8_t, 4> Block; // rows top to bottom
    uint8_t Expected;
};

const HalvingCase HalvingCases[] = {
    {"a flat full-bright block keeps its entry", {246, 246, 246, 246}, 246},
    {"black and dark red average to 300000: the full-bright 2B0000 is nearer, the lit 2F0000 is taken",
     {0, 74, 74, 0},
     69},
    {"entry 48 repeats black: the first black wins", {48, 48, 48, 48}, 0},
    {"a block with one full-bright texel may stay full-bright", {251, 251, 251, 0}, 249},
};

TEST(MipImageHalving, EachBlockBecomesTheNearestAllowedEntry) {
    for (const HalvingCase& Case : HalvingCases) {
        SCOPED_TRACE(Case.Why);
        TMipImage Image(2, 2);
        // Corner 2 goes to (0, 1), so Block reads as two rows of two.
        for (int32_t Corner = 0; Corner < 4; ++Corner)
            Image.Set(Corner % 2, Corner / 2, Case.Block[static_cast<size_t>(Corner)]);
        const TMipImage Half = Image.Halved();
        ASSERT_EQ(Half.Width, 1);
        ASSERT_EQ(Half.Height, 1);
        // Compares indices and not colours, or entry 48 would pass for entry 0.
        EXPECT_EQ(Half.At(0, 0), Case.Expected);
    }
}

TEST(MipImageHalving, BlocksAreReducedWhereTheyLie) {
    // Columns 0 and 1 hold 15, columns 2 and 3 hold 0. Both blocks are flat, so a shifted or
    // swapped block would show in the result.
    TMipImage Image = TMipImage::Painted(4, 2, [](int32_t X, int32_t) { return static_cast<uint8_t>(X < 2 ? 15 : 0); });
    const TMipImage Half = Image.Halved();
    ASSERT_EQ(Half.Width, 2);
    ASSERT_EQ(Half.Height, 1);
    EXPECT_EQ(Half.At(0, 0), 15);
    EXPECT_EQ(Half.At(1, 0), 0);
}

} // namespace

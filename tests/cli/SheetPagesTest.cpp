/*
 * Checks how a sheet of equal cells is split into pages with neither side above
 * TSheetPages::MostPixels, and how the files of those pages are named. The tests share one cell
 * size, so the expected numbers follow from 91 rows to a page and at most 120 columns.
 */
#include "cli/SheetPages.h"

#include "core/Exception.h"
#include "tests/support/ExpectError.h"

#include <gtest/gtest.h>

namespace {

// Cells of 136 x 180 pixels: 91 rows fit in 16,384 pixels.
constexpr int32_t Width = 136;
constexpr int32_t Height = 180;

TEST(SheetPages, OnePictureWhileItFitsThenNumberedPages) {
    struct TCase {
        size_t Cells;
        int32_t Columns;
        size_t Pages;
        int32_t Across;
        int32_t LastRows;
    };
    // Eight columns of 91 rows make 728 cells a page, so cell 729 opens a second page. With 2000
    // cells, two full pages take 1456 and the other 544 fill 68 rows of the third.
    const TCase Cases[] = {{1, 8, 1, 1, 1},     {3, 8, 1, 3, 1},       {8, 8, 1, 8, 1},
                           {9, 8, 1, 8, 2},     {728, 8, 1, 8, 91},    {729, 8, 2, 8, 1},
                           {2000, 8, 3, 8, 68}, {20000, 8, 28, 8, 43}, {20000, 120, 2, 120, 76}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Cells) + " cells in " + std::to_string(Case.Columns) + " columns");
        const TSheetPages Pages(Case.Cells, Case.Columns, Width, Height);
        EXPECT_EQ(Pages.RowsPerPage(), 91);
        ASSERT_EQ(Pages.Count(), Case.Pages);
        EXPECT_EQ(Pages.Columns(), Case.Across);
        size_t Cells = 0;
        for (size_t Index = 0; Index < Pages.Count(); ++Index) {
            const TSheetPages::TPage Page = Pages.Page(Index);
            // A page starts where the cells of those before it end, so no cell is skipped or
            // repeated.
            EXPECT_EQ(Page.FirstCell, Cells);
            EXPECT_LE(Page.Height, TSheetPages::MostPixels);
            EXPECT_LE(Page.Width, TSheetPages::MostPixels);
            EXPECT_EQ(Page.Width, Case.Across * Width);
            Cells += Page.Cells;
        }
        EXPECT_EQ(Cells, Case.Cells);
        EXPECT_EQ(Pages.Page(Pages.Count() - 1).Rows, Case.LastRows);
    }
}

TEST(SheetPages, PagesAreNamedBesideTheFileAskedFor) {
    const TSheetPages One(10, 8, Width, Height);
    EXPECT_EQ(One.FileName("out/sheet.png", 0), "out/sheet.png");
    const TSheetPages Three(2000, 8, Width, Height);
    EXPECT_EQ(Three.FileName("out/sheet.png", 0), "out/sheet-1.png");
    EXPECT_EQ(Three.FileName("out/sheet.png", 2), "out/sheet-3.png");
    // The dot here belongs to the folder, not to an extension, so the number goes at the very end.
    EXPECT_EQ(Three.FileName("my.maps/sheet", 1), "my.maps/sheet-2");
    const TSheetPages Many(20000, 8, Width, Height);
    // With 28 pages the numbers take two digits, so the first is padded to 01.
    EXPECT_EQ(Many.FileName("sheet.png", 0), "sheet-01.png");
    EXPECT_EQ(Many.FileName("sheet.png", 27), "sheet-28.png");
}

TEST(SheetPages, TooManyColumnsAreRefusedWithTheMostThatFit) {
    EXPECT_ERROR(TSheetPages(2000, 121, Width, Height), Exception,
                 "--columns 121 makes the sheet 16456 pixels wide, more than 16384: at most 120 columns of "
                 "136-pixel cells fit");
    EXPECT_NO_THROW(TSheetPages(3, 120, Width, Height));
}

} // namespace

/*
 * Works out the layout of a sheet once, in whole rows of cells, and derives each page's cells,
 * size and file name from it by index. Page and FileName expect an index below Count().
 */
#include "cli/SheetPages.h"

#include "core/Exception.h"

#include <algorithm>
#include <filesystem>

TSheetPages::TSheetPages(size_t Cells, int32_t Columns, int32_t Width, int32_t Height)
    : Total(Cells), Across(static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(Columns), Cells))),
      Rows(std::max(1, MostPixels / Height)), CellWidth(Width), CellHeight(Height) {
    // Multiplied in 64 bits, so that a huge number of columns is refused instead of overflowing.
    if (int64_t{Columns} * Width > MostPixels)
        throw Exception("--columns " + std::to_string(Columns) + " makes the sheet " +
                        std::to_string(int64_t{Columns} * Width) + " pixels wide, more than " +
                        std::to_string(MostPixels) + ": at most " + std::to_string(MostPixels / Width) +
                        " columns of " + std::to_string(Width) + "-pixel cells fit");
    // Both divisions round up: 100 cells in 8 columns make 13 rows, and at 8 rows a page 2 pages.
    const size_t SheetRows = (Total + static_cast<size_t>(Across) - 1) / static_cast<size_t>(Across);
    Pages = (SheetRows + static_cast<size_t>(Rows) - 1) / static_cast<size_t>(Rows);
}

TSheetPages::TPage TSheetPages::Page(size_t Index) const {
    const size_t PerPage = static_cast<size_t>(Rows) * static_cast<size_t>(Across);
    TPage Page;
    Page.FirstCell = Index * PerPage;
    // The last page may be short: in that example page 1 starts at cell 64 and holds 36 cells in 5
    // rows.
    Page.Cells = std::min(PerPage, Total - Page.FirstCell);
    Page.Rows = static_cast<int32_t>((Page.Cells + static_cast<size_t>(Across) - 1) / static_cast<size_t>(Across));
    Page.Width = Across * CellWidth;
    Page.Height = Page.Rows * CellHeight;
    return Page;
}

std::string TSheetPages::FileName(const std::string& Out, size_t Index) const {
    if (Pages == 1)
        return Out;
    const std::string Last = std::to_string(Pages);
    std::string Number = std::to_string(Index + 1);
    // With 12 pages, index 0 becomes "01".
    Number.insert(0, Last.size() - Number.size(), '0');
    const std::filesystem::path Path(Out);
    const std::string Extension = Path.extension().string();
    return Out.substr(0, Out.size() - Extension.size()) + "-" + Number + Extension;
}

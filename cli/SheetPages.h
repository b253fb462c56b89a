#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// How a texture sheet's cells fill pictures of at most MostPixels a side: Columns cells a row (no
// more than there are cells), as many rows as fit, and a picture more, a page, for the rows that do
// not; a single picture is the file asked for, pages are numbered files beside it.
class TSheetPages {
public:
    static constexpr int32_t MostPixels = 16384;

    // Raises an error that says how many columns fit when Columns cells of CellWidth would be wider
    // than MostPixels. Cells is at least 1.
    TSheetPages(size_t Cells, int32_t Columns, int32_t CellWidth, int32_t CellHeight);

    size_t Count() const { return Pages; }
    int32_t Columns() const { return Across; }
    // Rows of cells a full page holds.
    int32_t RowsPerPage() const { return Rows; }

    struct TPage {
        size_t FirstCell = 0; // in the sheet's order
        size_t Cells = 0;
        int32_t Rows = 0;
        int32_t Width = 0; // pixels
        int32_t Height = 0;
    };
    TPage Page(size_t Index) const;

    // The file of page Index for a sheet asked for as Out: Out itself when there is one page,
    // otherwise its name with "-" and the page's number, from 1, before its extension
    // ("sheet-1.png"), the numbers padded with zeros to the width of the last one ("sheet-01.png").
    std::string FileName(const std::string& Out, size_t Index) const;

private:
    size_t Total;
    int32_t Across;
    int32_t Rows;
    size_t Pages;
    int32_t CellWidth;
    int32_t CellHeight;
};

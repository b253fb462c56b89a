/*
 * Fills a sub-mip row by row with a picture's palette indices, which one TPictureIndices works out
 * for the whole copy, with or without a table of nearest colours.
 */
#include "imaging/SubMipConversion.h"

#include "imaging/NearestColorTable.h"
#include "imaging/PictureIndices.h"
#include "imaging/ProgressLoop.h"

TPictureImport WritePictureIndices(const QImage& Picture, int32_t CopyWidth, int32_t CopyHeight, uint8_t* SubMip,
                                   int32_t Stride, const TPalette& Palette, const TImportRules& Rules,
                                   TProgressMeter& Progress) {
    TProgressLoop Rows(Progress, CopyHeight);
    // A picture in the palette gives its indices: no table needs building for it.
    const TNearestColorTable* Matched =
        HoldsPaletteIndices(Picture, Palette) ? nullptr : &MatchedColors(Rules, Palette);
    const TPictureIndices Indices(Picture, CopyWidth, CopyHeight, Palette, Matched, Rules.Holes);
    for (int32_t Row = 0; Row < CopyHeight; ++Row) {
        Rows.SetPosition(Row);
        Indices.WriteRow(Row, SubMip + static_cast<ptrdiff_t>(Row) * Stride);
    }
    // With holes, the transparent pixels became the hole and lost no alpha, so none are reported
    // as dropped.
    return {Rules.Holes ? 0 : Indices.TransparentPixels()};
}

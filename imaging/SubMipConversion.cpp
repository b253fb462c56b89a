/*
 * Turns the top left part of a picture into palette indices one row at a time, with progress,
 * leaving the choice of each index to TPictureIndices.
 */
#include "imaging/SubMipConversion.h"

#include "imaging/PictureIndices.h"
#include "imaging/ProgressLoop.h"

void WritePictureIndices(const QImage& Picture, int32_t CopyWidth, int32_t CopyHeight, uint8_t* SubMip, int32_t Stride,
                         const TPalette& Palette, TProgressMeter& Progress, const TPalette* Searched) {
    // Built before Indices, so a bad CopyHeight raises before the picture is prepared.
    TProgressLoop Rows(Progress, CopyHeight);
    const TPictureIndices Indices(Picture, CopyWidth, CopyHeight, Palette, Searched);
    for (int32_t Row = 0; Row < CopyHeight; ++Row) {
        Rows.SetPosition(Row);
        Indices.WriteRow(Row, SubMip + static_cast<ptrdiff_t>(Row) * Stride);
    }
}

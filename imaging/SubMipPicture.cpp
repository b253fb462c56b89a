/*
 * Copies a sub-mip's tightly packed indices into a palette bitmap, with progress by row, and
 * returns the bitmap's image.
 */
#include "imaging/SubMipPicture.h"

#include "core/CheckedMath.h"
#include "imaging/PaletteBitmap.h"
#include "imaging/ProgressLoop.h"

#include <cstring>

QImage DrawSubMipPicture(const uint8_t* Pixels, int32_t Width, int32_t Height, const TPalette* Palette,
                         TProgressMeter& Progress) {
    TPaletteBitmap Bitmap;
    Bitmap.SetWidth(Width);
    Bitmap.SetHeight(Height);
    Bitmap.SetPalette(ClonePalette(Palette));
    TProgressLoop Rows(Progress, Height);
    for (int32_t Row = 0; Row < Height; ++Row) {
        Rows.SetPosition(Row);
        if (Row == 0)
            checkLoopCount(Width);
        // Copied by row because the source rows lie exactly Width bytes apart, whatever spacing
        // the bitmap gives its own.
        std::memcpy(Bitmap.IndexRow(Row), Pixels + static_cast<ptrdiff_t>(Row) * Width, static_cast<size_t>(Width));
    }
    return Bitmap.Image();
}

/*
 * Turns a sub-mip's palette indices into an indexed picture, copying them row by row into a bitmap
 * that holds its own clone of the palette.
 */
#include "ui/SubMipPicture.h"

#include "bsp/CheckedMath.h"
#include "platform/PaletteBitmap.h"
#include "platform/ProgressLoop.h"
#include "ui/GamePalette.h"

#include <cstring>

QImage DrawSubMipPicture(const uint8_t* Pixels, int32_t Width, int32_t Height, const TPalette* Palette,
                         TProgressBar& Progress) {
    TPaletteBitmap Bitmap;
    Bitmap.SetWidth(Width);
    Bitmap.SetHeight(Height);
    Bitmap.SetPalette(ClonePalette(Palette));
    TProgressLoop Rows(Progress, Height);
    for (int32_t Row = 0; Row < Height; ++Row) {
        Rows.SetPosition(Row);
        // A width of 0 gives -1 and fails here, before the first copy.
        if (Row == 0)
            rangeCheck(checkedSub(Width, 1), 0, 65535);
        std::memcpy(Bitmap.IndexRow(Row), Pixels + static_cast<ptrdiff_t>(Row) * Width, static_cast<size_t>(Width));
    }
    return Bitmap.Image();
}

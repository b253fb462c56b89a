/*
 * Copies a sub-mip's indices into a picture of its own and, for a PNG file of a texture with
 * holes, clears the alpha of the hole's colour. The indices stay as they were, since only the
 * colour table changes.
 */
#include "imaging/SubMipPicture.h"

#include "bsp/TextureKind.h"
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
        std::memcpy(Bitmap.IndexRow(Row), Pixels + static_cast<ptrdiff_t>(Row) * Width, static_cast<size_t>(Width));
    }
    return Bitmap.Image();
}

void ShowHoles(QImage& Indexed) {
    // A shorter table has no entry for the hole, and setColor would grow it; the mask clears the
    // alpha and keeps red, green and blue.
    if (Indexed.colorCount() > HoleIndex)
        Indexed.setColor(HoleIndex, Indexed.color(HoleIndex) & RGB_MASK);
}

QImage SubMipFilePicture(const TBspMipEntry& Entry, int SubMip, const TPalette* Palette, TPictureFormat Format) {
    TNoProgress Quietly;
    QImage Picture = DrawSubMipPicture(Entry.SubMipAddress(SubMip), Entry.SubMipWidth(SubMip),
                                       Entry.SubMipHeight(SubMip), Palette, Quietly);
    if (Format == TPictureFormat::Png && TextureKindOf(Entry.NameText()) == TTextureKind::Transparent)
        ShowHoles(Picture);
    return Picture;
}

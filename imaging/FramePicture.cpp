/*
 * Copies a frame's indices unchanged into an indexed picture and gives it the palette's colours,
 * so transparency lives in the colour table alone.
 */
#include "imaging/FramePicture.h"

#include "imaging/Palette.h"

#include <cstring>

QImage FramePicture(const TRenderedFrame& Frame) {
    QImage Picture(Frame.Width, Frame.Height, QImage::Format_Indexed8);
    QVector<QRgb> Colors = PaletteObjectOf(Frame.Palette).Colors();
    if (Frame.HasTransparency())
        Colors[255] = Colors[255] & RGB_MASK; // alpha 0
    Picture.setColorTable(Colors);
    // QImage pads scan lines to 4 bytes while Indices is packed: a width of 5 takes 8 bytes there.
    for (int32_t Row = 0; Row < Frame.Height; ++Row)
        std::memcpy(Picture.scanLine(Row),
                    Frame.Indices.data() + static_cast<size_t>(Row) * static_cast<size_t>(Frame.Width),
                    static_cast<size_t>(Frame.Width));
    return Picture;
}

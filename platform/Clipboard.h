#pragma once

#include <QImage>

// The system clipboard as the window sees it.
class TClipboard {
public:
    // True when the clipboard holds a picture that can be pasted (any image format).
    static bool HasBitmap();
    // Replaces the clipboard's content by Picture; other programs get it as PNG (with an indexed
    // picture's own colour table) or BMP.
    static void SetPicture(const QImage& Picture);
    // The clipboard's picture; "The clipboard holds no picture" when it has none, and a message
    // with its size when it is too large to decode.
    static QImage Picture();
};

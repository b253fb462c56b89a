// Arbitrary bytes the whole way a picture takes into a sub-mip: decoded as a BMP file through
// TBitmapFile::Decode, as the window's import does, and apart from that as a PNG file through Qt's
// reader, as a picture pasted from another program comes; then whatever decoded turned into
// palette indices against the game palette for sub-mips of a few sizes, as the window does, with
// and without the holes of a "{" texture. Only our own errors may come out, and an indexed
// picture's colour table covers every index.

#include "core/Exception.h"
#include "imaging/BitmapFile.h"
#include "imaging/Palette.h"
#include "imaging/PictureIndices.h"

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

struct TSide {
    int32_t Width;
    int32_t Height;
};

// From a sub-mip smaller than any picture to one larger than most.
constexpr TSide SubMipSides[] = {{1, 1}, {16, 16}, {40, 24}, {128, 128}};

void RequireEveryIndexCovered(const QImage& Picture) {
    if (Picture.format() != QImage::Format_Indexed8)
        return;
    for (int Row = 0; Row < Picture.height(); ++Row) {
        const uchar* Line = Picture.constScanLine(Row);
        if (*std::max_element(Line, Line + Picture.width()) >= Picture.colorCount())
            std::abort();
    }
}

// The top left corner a sub-mip takes when the picture is of another size.
void ConvertIntoSubMips(const QImage& Picture) {
    RequireEveryIndexCovered(Picture);
    for (const TSide& Side : SubMipSides) {
        const int32_t CopyWidth = std::min(Picture.width(), Side.Width);
        const int32_t CopyHeight = std::min(Picture.height(), Side.Height);
        std::vector<uint8_t> SubMip(static_cast<size_t>(Side.Width) * static_cast<size_t>(Side.Height));
        for (const bool Holes : {false, true}) { // as a "{" texture takes it too
            const TPictureIndices Indices(Picture, CopyWidth, CopyHeight, TheGamePalette(), nullptr, Holes);
            for (int32_t Row = 0; Row < CopyHeight; ++Row)
                Indices.WriteRow(Row, SubMip.data() + static_cast<size_t>(Row) * static_cast<size_t>(Side.Width));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size > INT_MAX)
        return 0;
    const QByteArray Bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    try {
        ConvertIntoSubMips(TBitmapFile::Decode(Bytes));
    } catch (const Exception&) {
        // a refused picture is the expected answer to most inputs
    }
    QImage Pasted;
    if (Pasted.loadFromData(Bytes, "png"))
        ConvertIntoSubMips(Pasted);
    return 0;
}

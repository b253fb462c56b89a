// Arbitrary bytes as a BMP file: the header checks that come before any decoding, then the
// run-length decoding of every file they pass as RLE4 or RLE8. Only "Not a valid BMP file." may
// come out, and a decoded picture has exactly one index per pixel.

#include "core/Exception.h"
#include "imaging/RleBitmap.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    try {
        if (!TRleBitmap::IsRunLengthEncoded(Data, Size))
            return 0;
        const TRleBitmap Bitmap(Data, Size);
        const auto Pixels = static_cast<size_t>(Bitmap.Width()) * static_cast<size_t>(Bitmap.Height());
        if (Bitmap.Indices().size() != Pixels || Bitmap.Colors().empty() || Bitmap.Colors().size() > 256)
            std::abort();
    } catch (const Exception& Error) {
        if (Error.Message() != NotABitmapFileMessage)
            std::abort();
    }
    return 0;
}

// Arbitrary bytes as a TGA picture: every header check, the colour map, run-length decoding and
// every orientation. Only "Not a valid TGA file" and "Out of memory" may come out.

#include "core/Exception.h"
#include "imaging/TargaFile.h"

#include <climits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size > INT32_MAX)
        return 0;
    // A copy of exactly the input's size, so that the sanitizer sees any read past its end.
    const QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    try {
        const QImage Picture = TTargaFile::Decode(Bytes);
        volatile int Width = Picture.width();
        (void)Width;
    } catch (const Exception&) {
        // a refused picture is the expected answer to most inputs
    }
    return 0;
}

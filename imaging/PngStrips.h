#pragma once

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

// A large picture as a PNG file (24-bit RGB) compressed by strips of rows on as many threads as
// the caller runs: each strip's rows are filtered and deflated on their own, the streams joined
// into the one zlib stream the file holds, as parallel compressors join them. A texture sheet is
// tens of millions of pixels; one compressor for all of them would take most of its time.
class TPngStrips {
public:
    // Picture must be opaque, in Format_RGB32, and outlive this object. Strips: how many pieces
    // the rows are cut into, at least 1 (fewer when the picture has fewer rows).
    TPngStrips(const QImage& Picture, size_t Strips);

    size_t Count() const { return Compressed.size(); }
    // Filters and compresses strip Index. Each index once; any thread, one strip each at a time.
    void Compress(size_t Index);
    // The whole file, once every strip is compressed.
    QByteArray File() const;

private:
    struct TStrip {
        std::vector<uint8_t> Bytes; // raw deflate blocks, ending on a byte boundary
        uint32_t Adler = 1;         // of the strip's filtered rows
        size_t Length = 0;          // of those rows
    };

    int RowOf(size_t Strip) const;

    const QImage& Source;
    std::vector<TStrip> Compressed;
};

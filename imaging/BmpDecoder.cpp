/*
 * Turns a BMP file in memory into rows of palette indices or 32-bit colours in the caller's
 * buffer. The constructor reads the headers into Layout and keeps a pointer to the bytes, which
 * must outlive the decoder. DecodeInto hands a run-length file to TRleDecoder whole and takes any
 * other row by row, unpacking indices or assembling colours.
 */
#include "imaging/BmpDecoder.h"

#include "core/LittleEndian.h"
#include "imaging/RleDecoder.h"

#include <cstring>

namespace {

constexpr uint32_t Opaque = 0xFF000000u;

// Indices packed from the high bits of each byte down.
void UnpackIndices(const uint8_t* Source, uint32_t BitCount, size_t Width, uint8_t* Row) {
    if (BitCount == 8) {
        std::memcpy(Row, Source, Width);
        return;
    }
    const uint32_t PerByte = 8 / BitCount;
    const auto Low = static_cast<uint8_t>((1u << BitCount) - 1);
    for (size_t Column = 0; Column < Width; ++Column) {
        // With 4 bits, column 0 shifts by 4 and column 1 by 0, so 0x12 gives 1, then 2.
        const auto Shift = 8 - BitCount * (1 + static_cast<uint32_t>(Column % PerByte));
        Row[Column] = static_cast<uint8_t>(Source[Column / PerByte] >> Shift & Low);
    }
}

} // namespace

TBmpDecoder::TBmpDecoder(const uint8_t* File, size_t FileSize) : Bytes(File), Size(FileSize), Layout(File, FileSize) {}

// Colour rows are written as uint32_t, so for them Rows must be aligned to 4 bytes and Stride a
// multiple of 4.
void TBmpDecoder::DecodeInto(uint8_t* Rows, size_t Stride) const {
    if (Layout.RunLength()) {
        TRleDecoder Codes(Layout.BitCount() == 4, Layout.Width(), Layout.Height(), Rows, Stride);
        Codes.Decode(Bytes + Layout.PixelsAt(), Bytes + Size);
        return;
    }
    const auto Height = static_cast<size_t>(Layout.Height());
    for (size_t FileRow = 0; FileRow < Height; ++FileRow) {
        // A bottom-up file stores its lowest row first: of four rows, file row 0 goes to row 3.
        const size_t Row = Layout.TopDown() ? FileRow : Height - 1 - FileRow;
        DecodeRow(Bytes + Layout.PixelsAt() + FileRow * Layout.RowBytes(), Rows + Row * Stride);
    }
}

void TBmpDecoder::DecodeRow(const uint8_t* Source, uint8_t* Row) const {
    if (Layout.Indexed())
        UnpackIndices(Source, Layout.BitCount(), static_cast<size_t>(Layout.Width()), Row);
    else
        DecodeColorRow(Source, reinterpret_cast<uint32_t*>(Row));
}

void TBmpDecoder::DecodeColorRow(const uint8_t* Source, uint32_t* Row) const {
    const auto Width = static_cast<size_t>(Layout.Width());
    if (Layout.BitCount() == 24) {
        // The file holds blue, green, red: bytes 1, 2, 3 become 0xFF030201.
        for (size_t Column = 0; Column < Width; ++Column, Source += 3)
            Row[Column] = Opaque | uint32_t{Source[2]} << 16 | uint32_t{Source[1]} << 8 | Source[0];
        return;
    }
    const TBmpChannel& Red = Layout.Red();
    const TBmpChannel& Green = Layout.Green();
    const TBmpChannel& Blue = Layout.Blue();
    const TBmpChannel& Alpha = Layout.Alpha();
    const bool WithAlpha = HasAlpha();
    const size_t Step = Layout.BitCount() / 8;
    for (size_t Column = 0; Column < Width; ++Column, Source += Step) {
        const uint32_t Word = Step == 2 ? readUInt16LE(Source) : readUInt32LE(Source);
        // A channel without bits reads 0, which as alpha would be fully transparent, hence Opaque
        // for pictures without alpha.
        const uint32_t Alphas = WithAlpha ? uint32_t{Alpha.Of(Word)} << 24 : Opaque;
        Row[Column] = Alphas | uint32_t{Red.Of(Word)} << 16 | uint32_t{Green.Of(Word)} << 8 | Blue.Of(Word);
    }
}

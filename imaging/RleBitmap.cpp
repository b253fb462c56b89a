#include "imaging/RleBitmap.h"

#include "core/Exception.h"

#include <algorithm>

namespace {

constexpr uint64_t FileHeaderSize = 14;
constexpr uint64_t CoreHeaderSize = 12;
constexpr uint64_t InfoHeaderSize = 40;
constexpr uint64_t MasksSize = 12; // after a 40-byte header with bit fields
constexpr uint32_t Uncompressed = 0;
constexpr uint32_t RunLength8 = 1;
constexpr uint32_t RunLength4 = 2;
constexpr uint32_t BitFields = 3;
constexpr uint32_t MaxColors = 256;

// The codes' escapes, each after a zero count.
constexpr uint8_t EndOfLine = 0;
constexpr uint8_t EndOfBitmap = 1;
constexpr uint8_t Delta = 2;

[[noreturn]] void Refuse() { throw Exception(NotABitmapFileMessage); }

uint32_t Read16(const uint8_t* At) { return uint32_t{At[0]} | uint32_t{At[1]} << 8; }

uint32_t Read32(const uint8_t* At) { return Read16(At) | Read16(At + 2) << 16; }

// What the headers say, and where they put the colour table and the pixel data.
struct THeaders {
    uint64_t HeaderSize = 0; // of the info header
    int64_t Width = 0;
    int64_t Height = 0; // negative for a top-down file
    uint32_t Planes = 0;
    uint32_t BitCount = 0;
    uint32_t Compression = Uncompressed;
    uint32_t ColorsUsed = 0; // 0: as many as the bits can index
    uint32_t Offset = 0;     // of the pixel data, as the file header gives it
    uint64_t ColorsAt = 0;
    uint64_t ColorCount = 0;
    uint64_t EntrySize = 4;
    uint64_t PixelsAt = 0;

    bool RunLength() const { return Compression == RunLength8 || Compression == RunLength4; }
    int64_t Rows() const { return Height < 0 ? -Height : Height; }
};

// The old 12-byte header has 16-bit sides (read signed, as Qt reads them), three-byte colours, no
// compression and no count of colours.
void ReadCoreHeader(const uint8_t* File, THeaders& Headers) {
    Headers.Width = static_cast<int16_t>(Read16(File + 18));
    Headers.Height = static_cast<int16_t>(Read16(File + 20));
    Headers.Planes = Read16(File + 22);
    Headers.BitCount = Read16(File + 24);
    Headers.EntrySize = 3;
}

void ReadInfoHeader(const uint8_t* File, THeaders& Headers) {
    Headers.Width = static_cast<int32_t>(Read32(File + 18));
    Headers.Height = static_cast<int32_t>(Read32(File + 22));
    Headers.Planes = Read16(File + 26);
    Headers.BitCount = Read16(File + 28);
    Headers.Compression = Read32(File + 30);
    Headers.ColorsUsed = Read32(File + 46);
}

bool KnownHeaderSize(uint64_t Size) {
    return Size == CoreHeaderSize || Size == InfoHeaderSize || Size == 64 || Size == 108 || Size == 124;
}

bool CompressionFits(uint32_t BitCount, uint32_t Compression) {
    switch (Compression) {
    case Uncompressed:
        return BitCount == 1 || BitCount == 4 || BitCount == 8 || BitCount == 16 || BitCount == 24 || BitCount == 32;
    case RunLength8:
        return BitCount == 8;
    case RunLength4:
        return BitCount == 4;
    case BitFields:
        return BitCount == 16 || BitCount == 32;
    default:
        return false;
    }
}

bool SizeAllowed(const THeaders& Headers) {
    const int64_t Rows = Headers.Rows();
    return Headers.Width >= 1 && Headers.Width <= TRleBitmap::MaxSide && Rows >= 1 && Rows <= TRleBitmap::MaxSide &&
           Headers.Width * Rows <= TRleBitmap::MaxPixels;
}

bool KindKnown(const THeaders& Headers) {
    return Headers.Planes == 1 && CompressionFits(Headers.BitCount, Headers.Compression) && SizeAllowed(Headers) &&
           !(Headers.RunLength() && Headers.Height < 0) && !(Headers.BitCount <= 8 && Headers.ColorsUsed > MaxColors);
}

// Only pictures of 8 bits or fewer have a colour table. An offset inside the headers or the table
// means the pixel data follows them, as Qt takes it.
void Locate(THeaders& Headers) {
    Headers.ColorsAt = FileHeaderSize + Headers.HeaderSize;
    if (Headers.HeaderSize == InfoHeaderSize && Headers.Compression == BitFields)
        Headers.ColorsAt += MasksSize;
    if (Headers.BitCount <= 8)
        Headers.ColorCount = Headers.ColorsUsed != 0 ? Headers.ColorsUsed : uint64_t{1} << Headers.BitCount;
    Headers.PixelsAt = std::max<uint64_t>(Headers.Offset, Headers.ColorsAt + Headers.EntrySize * Headers.ColorCount);
}

// Run-length codes end where the file ends; uncompressed rows must all be there.
uint64_t PixelDataSize(const THeaders& Headers) {
    if (Headers.RunLength())
        return 0;
    const auto RowBytes = (static_cast<uint64_t>(Headers.Width) * Headers.BitCount + 31) / 32 * 4;
    return RowBytes * static_cast<uint64_t>(Headers.Rows());
}

// Everything the headers locate lies inside the file, so that the decoding after (ours or Qt's)
// never reads past its end nor leaves a row unread.
THeaders ReadHeaders(const uint8_t* File, size_t Size) {
    if (Size < FileHeaderSize + 4 || File[0] != 'B' || File[1] != 'M')
        Refuse();
    THeaders Headers;
    Headers.HeaderSize = Read32(File + FileHeaderSize);
    if (!KnownHeaderSize(Headers.HeaderSize) || Size < FileHeaderSize + Headers.HeaderSize)
        Refuse();
    if (Headers.HeaderSize == CoreHeaderSize)
        ReadCoreHeader(File, Headers);
    else
        ReadInfoHeader(File, Headers);
    Headers.Offset = Read32(File + 10);
    if (!KindKnown(Headers))
        Refuse();
    Locate(Headers);
    if (Headers.Offset > Size || Headers.PixelsAt + PixelDataSize(Headers) > Size)
        Refuse();
    return Headers;
}

std::vector<uint32_t> ReadColors(const uint8_t* File, const THeaders& Headers) {
    std::vector<uint32_t> Colors(Headers.ColorCount);
    const uint8_t* Entry = File + Headers.ColorsAt;
    for (uint32_t& Color : Colors) {
        Color = 0xFF000000u | uint32_t{Entry[2]} << 16 | uint32_t{Entry[1]} << 8 | Entry[0];
        Entry += Headers.EntrySize;
    }
    return Colors;
}

} // namespace

// The pixel data's bytes, up to the end of the file; a read past it tells that the codes stopped.
struct TRleBitmap::TCodes {
    const uint8_t* Next;
    const uint8_t* End;

    bool Read(uint8_t& Byte) {
        if (Next == End)
            return false;
        Byte = *Next++;
        return true;
    }
};

bool TRleBitmap::IsRunLengthEncoded(const uint8_t* File, size_t Size) { return ReadHeaders(File, Size).RunLength(); }

TRleBitmap::TRleBitmap(const uint8_t* File, size_t Size) {
    const THeaders Headers = ReadHeaders(File, Size);
    if (!Headers.RunLength())
        Refuse();
    SizeX = static_cast<int32_t>(Headers.Width);
    SizeY = static_cast<int32_t>(Headers.Height);
    FourBits = Headers.Compression == RunLength4;
    Table = ReadColors(File, Headers);
    Pixels.assign(static_cast<size_t>(SizeX) * static_cast<size_t>(SizeY), 0);
    TCodes Codes{File + Headers.PixelsAt, File + Size};
    Decode(Codes);
}

void TRleBitmap::Decode(TCodes& Codes) {
    uint8_t Count = 0;
    uint8_t Value = 0;
    while (PenRow < SizeY && Codes.Read(Count) && Codes.Read(Value)) {
        if (Count > 0)
            PutRun(Count, Value);
        else if (!Escape(Codes, Value))
            return;
    }
}

// What the code after a zero count does; false when it ends the picture.
bool TRleBitmap::Escape(TCodes& Codes, uint8_t Code) {
    switch (Code) {
    case EndOfLine:
        PenX = 0;
        ++PenRow;
        return true;
    case EndOfBitmap:
        return false;
    case Delta:
        return Skip(Codes);
    default:
        return PutAbsolute(Codes, Code);
    }
}

// A delta code's move right and up; false when its bytes are missing.
bool TRleBitmap::Skip(TCodes& Codes) {
    uint8_t Right = 0;
    uint8_t Up = 0;
    if (!Codes.Read(Right) || !Codes.Read(Up))
        return false;
    PenX += Right;
    PenRow += Up;
    return true;
}

// Count pixels of Value, or in a 4-bit file of its two halves by turns.
void TRleBitmap::PutRun(uint8_t Count, uint8_t Value) {
    const uint8_t First = FourBits ? static_cast<uint8_t>(Value >> 4) : Value;
    const uint8_t Second = FourBits ? static_cast<uint8_t>(Value & 0x0F) : Value;
    const int64_t Start = PenX;
    const int64_t Shown = std::min<int64_t>(Start + Count, SizeX);
    while (PenX < Shown)
        Put((PenX - Start) % 2 == 0 ? First : Second);
    PenX = Start + Count;
}

// Count pixels given one by one, in bytes padded to an even number; false when the codes stop
// inside them.
bool TRleBitmap::PutAbsolute(TCodes& Codes, uint8_t Count) {
    const int ByteCount = FourBits ? (Count + 1) / 2 : Count;
    uint8_t Byte = 0;
    for (int Index = 0; Index < ByteCount; ++Index) {
        if (!Codes.Read(Byte))
            return false;
        if (!FourBits) {
            Put(Byte);
            continue;
        }
        Put(static_cast<uint8_t>(Byte >> 4));
        if (2 * Index + 1 < Count)
            Put(static_cast<uint8_t>(Byte & 0x0F));
    }
    return ByteCount % 2 == 0 || Codes.Read(Byte);
}

void TRleBitmap::Put(uint8_t Index) {
    if (PenX < SizeX)
        Pixels[static_cast<size_t>(SizeY - 1 - PenRow) * static_cast<size_t>(SizeX) + static_cast<size_t>(PenX)] =
            Index;
    ++PenX;
}

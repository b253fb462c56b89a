#include "imaging/RleDecoder.h"

#include <algorithm>
#include <cstring>

namespace {

// The codes' escapes, each after a zero count.
constexpr uint8_t EndOfLine = 0;
constexpr uint8_t EndOfBitmap = 1;
constexpr uint8_t Delta = 2;

} // namespace

// The pixel data's bytes, up to the end of the file; a read past it tells that the codes stopped.
struct TRleDecoder::TCodes {
    const uint8_t* Next;
    const uint8_t* End;

    bool Read(uint8_t& Byte) {
        if (Next == End)
            return false;
        Byte = *Next++;
        return true;
    }
};

TRleDecoder::TRleDecoder(bool FourBitCodes, int32_t Width, int32_t Height, uint8_t* Rows, size_t RowStride)
    : FourBits(FourBitCodes), SizeX(Width), SizeY(Height), Target(Rows), Stride(RowStride) {}

void TRleDecoder::Decode(const uint8_t* Next, const uint8_t* End) {
    for (int32_t Row = 0; Row < SizeY; ++Row)
        std::memset(Target + static_cast<size_t>(Row) * Stride, 0, static_cast<size_t>(SizeX));
    TCodes Codes{Next, End};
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
bool TRleDecoder::Escape(TCodes& Codes, uint8_t Code) {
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
bool TRleDecoder::Skip(TCodes& Codes) {
    uint8_t Right = 0;
    uint8_t Up = 0;
    if (!Codes.Read(Right) || !Codes.Read(Up))
        return false;
    PenX += Right;
    PenRow += Up;
    return true;
}

// Count pixels of Value, or in a 4-bit file of its two halves by turns.
void TRleDecoder::PutRun(uint8_t Count, uint8_t Value) {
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
bool TRleDecoder::PutAbsolute(TCodes& Codes, uint8_t Count) {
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

void TRleDecoder::Put(uint8_t Index) {
    if (PenX < SizeX)
        Target[static_cast<size_t>(SizeY - 1 - PenRow) * Stride + static_cast<size_t>(PenX)] = Index;
    ++PenX;
}

/*
 * Lays out a complete BMP file in a zero-filled buffer: the headers first, then the colour table
 * made from the palette, then a fixed four-byte run for the single pixel. The sizes and offsets
 * are compile-time constants, so the headers can be written before the data they describe.
 */
#include "tools/PaletteBitmapFile.h"

#include "core/LittleEndian.h"

namespace {

constexpr int32_t FileHeaderSize = 14;
constexpr int32_t InfoHeaderSize = 40;
constexpr int32_t ColorTableSize = 4 * PaletteSize;
// With 256 colours this is 14 + 40 + 1024 = 1078, which makes the whole file 1082 bytes.
constexpr int32_t PixelsOffset = FileHeaderSize + InfoHeaderSize + ColorTableSize;
// One pixel of index 0, then the end-of-bitmap code.
constexpr uint8_t Pixels[] = {1, 0, 0, 1};
constexpr int32_t FileSize = PixelsOffset + static_cast<int32_t>(sizeof Pixels);
constexpr int32_t RunLengthEncoded8Bit = 1;

// Low byte first, as BMP stores its integers.
void PutInt16(std::vector<uint8_t>& File, size_t At, int32_t Value) {
    File[At] = static_cast<uint8_t>(Value);
    File[At + 1] = static_cast<uint8_t>(Value >> 8);
}

// Fields not set here keep the zeros the buffer was created with, so File must arrive zero-filled
// and at full size.
void PutHeaders(std::vector<uint8_t>& File) {
    File[0] = 'B';
    File[1] = 'M';
    writeInt32LE(&File[2], FileSize);
    writeInt32LE(&File[10], PixelsOffset);
    writeInt32LE(&File[14], InfoHeaderSize);
    writeInt32LE(&File[18], 1);                    // width
    writeInt32LE(&File[22], 1);                    // height
    PutInt16(File, 26, 1);                         // planes
    PutInt16(File, 28, 8);                         // bits per pixel
    writeInt32LE(&File[30], RunLengthEncoded8Bit); // compression
    writeInt32LE(&File[34], sizeof Pixels);        // size of the pixel data
    writeInt32LE(&File[46], PaletteSize);          // colours used
}

} // namespace

std::vector<uint8_t> PaletteBitmapFile(const std::array<TRgb, PaletteSize>& Palette) {
    std::vector<uint8_t> File(FileSize, 0);
    PutHeaders(File);
    for (size_t Index = 0; Index < Palette.size(); ++Index) {
        // Entries are four bytes each and the fourth stays 0; entry 1 starts at 54 + 4 = 58.
        uint8_t* Entry = &File[static_cast<size_t>(FileHeaderSize + InfoHeaderSize) + 4 * Index];
        Entry[0] = static_cast<uint8_t>(Palette[Index].Blue);
        Entry[1] = static_cast<uint8_t>(Palette[Index].Green);
        Entry[2] = static_cast<uint8_t>(Palette[Index].Red);
    }
    std::copy(std::begin(Pixels), std::end(Pixels), File.begin() + PixelsOffset);
    return File;
}

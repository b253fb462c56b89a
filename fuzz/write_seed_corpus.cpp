// Writes the fuzzers' seeds, one file per case: the catalogue of malformed maps and MIP files; BMP
// files of every kind the program reads and the catalogue of those it refuses; PNG pictures of
// each kind Qt's reader gives; the catalogues of maps of every header kind and of WAD files; a few
// TGA files. The folders are made if they are missing.
// Usage: write_seed_corpus MAP MIP BMP PNG TEXTURE-MAP WAD TGA (a folder each)

#include "tests/support/BmpBuilder.h"
#include "tests/support/HostileBitmaps.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/PaletteFiles.h"
#include "tests/support/TestFolder.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Four entries cover the indices 0 to 3 of the pictures below; the cases with a short table take
// only the first two.
const std::vector<BmpColor> Colors = {
    {0x12, 0x9A, 0x56, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0x00, 0xFF, 0x00}, {0x00, 0xFF, 0x00}};

// Each kind of pixel with each header that can hold it, and run-length encoded files that use
// every code.
std::vector<std::pair<std::string, Bytes>> SeedBitmaps() {
    // For the 1-bit kind, whose pixels can hold only the indices 0 and 1.
    const BmpPicture Two{3, 2, {Colors.begin(), Colors.begin() + 2}, {0, 1, 1, 0, 1, 0}};
    const BmpPicture Four{3, 2, Colors, {0, 1, 2, 3, 2, 1}};
    // The streams are BMP run-length codes. In "rle8", 2 1 is a run of two pixels of index 1, 0 0
    // ends the line, 0 2 3 1 moves three columns and one row on, 0 3 1 2 3 0 gives three literal
    // indices and a byte that pads them to an even length, and 0 1 ends the picture. In "rle4", 5
    // 0x12 alternates the two halves of its byte: 1 2 1 2 1. "rle8-cut" announces three literals
    // and stops after the first.
    std::vector<std::pair<std::string, Bytes>> Seeds = {
        {"rle8", BuildRleBmp(8, 6, 4, Colors, {2, 1, 0, 0, 0, 2, 3, 1, 2, 2, 0, 3, 1, 2, 3, 0, 0, 0, 0, 1})},
        {"rle4", BuildRleBmp(4, 7, 3, Colors, {5, 0x12, 0, 0, 0, 2, 2, 0, 0, 3, 0x21, 0x20, 0, 0, 2, 0x11, 0, 1})},
        {"rle8-cut", BuildRleBmp(8, 4, 2, Colors, {4, 1, 0, 3, 1})},
        {"plain4-top-down", BuildBmp(Four, BmpKind::Bits4, {40, true})},
        {"indices-past-the-table", BuildBmp({3, 1, {Colors.begin(), Colors.begin() + 2}, {1, 0, 5}}, BmpKind::Bits8)},
        {"core-short-table",
         BuildBmp({3, 1, {Colors.begin(), Colors.begin() + 2}, {1, 0, 5}}, BmpKind::Bits8, {12, false, true})},
        {"fields-4444-v5", BuildWordBmp({16, 2, 1, BmpMasks{0x0F00, 0x00F0, 0x000F, 0xF000}, {0x1234, 0xF0F0}}, {124})},
        {"fields-332", BuildWordBmp({32, 2, 1, BmpMasks{0xE0, 0x1C, 0x03}, {0x5A, 0xFF}})},
    };
    const std::pair<const char*, BmpKind> Kinds[] = {
        {"bits1", BmpKind::Bits1},   {"bits4", BmpKind::Bits4},         {"bits8", BmpKind::Bits8},
        {"rgb555", BmpKind::Rgb555}, {"fields555", BmpKind::Fields555}, {"fields565", BmpKind::Fields565},
        {"bits24", BmpKind::Bits24}, {"bits32", BmpKind::Bits32},       {"fields32", BmpKind::Fields32}};
    // Nine kinds by seven header sizes make 63 seeds, with names such as "bits1-12" and
    // "rgb555-124".
    for (const auto& [Name, Kind] : Kinds)
        for (const uint32_t HeaderSize : {12u, 40u, 52u, 56u, 64u, 108u, 124u})
            Seeds.emplace_back(std::string(Name) + "-" + std::to_string(HeaderSize),
                               BuildBmp(Kind == BmpKind::Bits1 ? Two : Four, Kind, {HeaderSize}));
    // The prefix keeps these names apart from those above, since WriteSeeds makes the file name
    // from the name alone.
    for (HostileBitmap& Case : HostileBitmaps())
        Seeds.emplace_back("refused-" + Case.Name, std::move(Case.File));
    return Seeds;
}

// Gives a picture with a colour table its colours and then its pixels. The order matters:
// QImage::setPixel rejects an index that the table does not hold yet.
QImage Filled(QImage Picture) {
    Picture.setColorCount(Picture.format() == QImage::Format_Mono ? 2 : 4);
    // Alpha falls with the index, so the table holds translucent entries too: entry 0 is (0, 255,
    // 100) with alpha 255, entry 3 is (180, 75, 100) with alpha 15. Four entries keep the channels
    // within 0 to 255.
    for (int Index = 0; Index < Picture.colorCount(); ++Index)
        Picture.setColor(Index, qRgba(60 * Index, 255 - 60 * Index, 100, 255 - 80 * Index));
    // Rows start two indices apart: with four colours, row 0 is 0 1 2 3 0 and row 1 is 2 3 0 1 2.
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Picture.setPixel(X, Y, static_cast<uint>((X + 2 * Y) % Picture.colorCount()));
    return Picture;
}

// Paints through QColor, so one formula serves every format and Qt drops what a format cannot
// hold, such as alpha in RGB32. The 5 x 3 size keeps the channels in range: red ends at 200, green
// at 240, alpha at 95.
QImage Painted(QImage::Format Format) {
    QImage Picture(5, 3, Format);
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Picture.setPixelColor(X, Y, QColor(50 * X, 120 * Y, 200, 255 - 40 * X));
    return Picture;
}

void WritePngSeeds(const std::string& Folder) {
    // The mono picture is 9 pixels wide, so its rows end in a byte that is only partly used.
    const std::pair<const char*, QImage> Pictures[] = {
        {"indexed", Filled(QImage(5, 3, QImage::Format_Indexed8))},
        {"mono", Filled(QImage(9, 2, QImage::Format_Mono))},
        {"grey8", Painted(QImage::Format_Grayscale8)},
        {"grey16", Painted(QImage::Format_Grayscale16)},
        {"rgb", Painted(QImage::Format_RGB32)},
        {"rgba", Painted(QImage::Format_ARGB32)},
        {"rgba64", Painted(QImage::Format_RGBA64)},
    };
    // QImage::save reports failure by its result alone; the throw lets main end with an error.
    for (const auto& [Name, Picture] : Pictures)
        if (!Picture.save(QString::fromStdString(Folder + "/" + Name + ".png"), "png"))
            throw std::runtime_error("cannot write the PNG seed " + std::string(Name));
}

// A colour-mapped file and a run-length true-colour one, 3 x 2 pixels.
std::vector<std::pair<std::string, Bytes>> SeedTargas() {
    // The 18-byte header: a colour map of 4 entries of 24 bits, image type 1 (colour-mapped), 3 x
    // 2 pixels of 8 bits, and 0x20 for rows stored from the top.
    Bytes Mapped = {0, 1, 1, 0, 0, 4, 0, 24, 0, 0, 0, 0, 3, 0, 2, 0, 8, 0x20};
    // Four entries in blue, green, red order (red, green, blue, white), then six indices.
    Mapped.insert(Mapped.end(), {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 0, 1, 2, 3, 2, 1});
    // Image type 10 is run-length true colour; the last byte, 0, stores the rows from the bottom.
    Bytes Runs = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0};
    // 0x82 repeats the next pixel three times (its low seven bits plus one), and 0x02 announces
    // three literal pixels: six in all, as 3 x 2 needs.
    Runs.insert(Runs.end(), {0x82, 10, 20, 30, 0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    return {{"mapped", Mapped}, {"rle24", Runs}};
}

// Inputs of the renderer's target: kind, width, height, tile, light row (255: none), flags, time in
// twentieths of a second, distance, frame count, then the texels of every sub-mip. Hostile sizes
// among them: zero, odd, a sky of width 1, sub-mips cut short.
std::vector<std::pair<std::string, Bytes>> SeedRenders() {
    // The order and widths must match what the renderer's target reads: 13 bytes, 16-bit values
    // low byte first, so a width of -16 becomes 0xF0 0xFF. Fixed here are the flags (1, Alternate
    // alone), the time (7, or 0.35 seconds) and the distance (200).
    const auto Seed = [](uint8_t Kind, int16_t Width, int16_t Height, uint8_t Tile, uint8_t Light, uint8_t Frames,
                         size_t Texels) {
        Bytes Input = {Kind,
                       static_cast<uint8_t>(Width & 0xFF),
                       static_cast<uint8_t>(Width >> 8 & 0xFF),
                       static_cast<uint8_t>(Height & 0xFF),
                       static_cast<uint8_t>(Height >> 8 & 0xFF),
                       Tile,
                       Light,
                       1,
                       7,
                       0,
                       200,
                       0,
                       Frames};
        // As 37 is odd, the texels go through all 256 values before they repeat.
        for (size_t Index = 0; Index < Texels; ++Index)
            Input.push_back(static_cast<uint8_t>(Index * 37 % 256));
        return Input;
    };
    // The last number is the count of texels over four sub-mips: 64 x 64 needs 4096 + 1024 + 256 +
    // 64 = 5440. "cut-short" gives 1000, so its first sub-mip is incomplete and the others are
    // empty. "animation" needs 708 for its texture and three frames, which are 16, 17 and 18 wide.
    return {{"liquid", Seed(2, 64, 64, 2, 255, 0, 5440)},   {"sky", Seed(3, 32, 16, 3, 255, 0, 680)},
            {"sky-width-1", Seed(3, 1, 16, 1, 255, 0, 16)}, {"fence-lit", Seed(4, 16, 16, 2, 10, 0, 340)},
            {"animation", Seed(1, 16, 8, 1, 40, 3, 800)},   {"zero-width", Seed(0, 0, 16, 1, 255, 0, 0)},
            {"odd-size", Seed(0, 20, 12, 8, 31, 0, 320)},   {"cut-short", Seed(2, 64, 64, 1, 255, 0, 1000)},
            {"negative", Seed(0, -16, 16, 1, 255, 0, 0)},   {"tile-0", Seed(0, 16, 16, 0, 64, 0, 340)}};
}

// Folders must hold nine paths in the order of main's usage text, since the folders are picked by
// position.
void WriteSeeds(char* Folders[]) {
    for (int Index = 0; Index < 9; ++Index)
        std::filesystem::create_directories(Folders[Index]);
    for (const HostileMap& Case : HostileMaps())
        WriteFileBytes(std::string(Folders[0]) + "/" + Case.Name + ".bsp", Case.Image);
    for (const HostileMip& Case : HostileMips())
        WriteFileBytes(std::string(Folders[1]) + "/" + Case.Name + ".mip", Case.File);
    for (const auto& [Name, File] : SeedBitmaps())
        WriteFileBytes(std::string(Folders[2]) + "/" + Name + ".bmp", File);
    WritePngSeeds(Folders[3]);
    for (const HostileTextureMap& Case : HostileTextureMaps())
        WriteFileBytes(std::string(Folders[4]) + "/" + Case.Name + ".bsp", Case.Image);
    for (const HostileWad& Case : HostileWads())
        WriteFileBytes(std::string(Folders[5]) + "/" + Case.Name + ".wad", Case.File);
    for (const auto& [Name, File] : SeedTargas())
        WriteFileBytes(std::string(Folders[6]) + "/" + Name + ".tga", File);
    for (const auto& [Name, File] : SeedRenders())
        WriteFileBytes(std::string(Folders[7]) + "/" + Name + ".render", File);
    for (const HostilePalette& Case : HostilePalettes())
        WriteFileBytes(std::string(Folders[8]) + "/" + Case.Name + ".pal", Case.File);
    // 16385 bytes are 64 x 256 and one more, all of value 7.
    WriteFileBytes(std::string(Folders[8]) + "/colormap.lmp", Bytes(16385, 7));
}

} // namespace

// Returns 2 for a wrong number of arguments, 1 when a seed cannot be made or written, and 0
// otherwise. Seeds written before a failure stay on disk.
int main(int argc, char* argv[]) {
    // The program's name and nine folders.
    if (argc != 10) {
        std::fprintf(stderr, "usage: %s MAP MIP BMP PNG TEXTURE-MAP WAD TGA RENDER PALETTE (a folder each)\n", argv[0]);
        return 2;
    }
    try {
        WriteSeeds(argv + 1);
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "%s\n", Error.what());
        return 1;
    }
    return 0;
}

/*
 * Builds a texture palette from the user's files, starting from the built-in one and replacing
 * what the files give. Colours come first, from a palette file or through the picture reader, then
 * the full-brights, and last the colour map, whose light rows decide the full-brights anew. Errors
 * raised while reading a file get its path put in front.
 */
#include "imaging/GamePaletteFiles.h"

#include "core/Exception.h"
#include "core/InputFile.h"
#include "imaging/TexturePalettes.h"

#include <filesystem>

namespace {

constexpr size_t MapBytes = TTexturePalette::LightRows * TTexturePalette::Colors;

// The span only views the block's memory, so the block must outlive it.
std::span<const uint8_t> BytesOf(const TMemoryBlock& Block) {
    return {Block.Address(), static_cast<size_t>(Block.Size())};
}

// Runs Read and passes its result on; an Exception comes out with Path before its message, other
// exception types unchanged.
template <typename TRead> auto Named(const std::string& Path, TRead&& Read) {
    try {
        return Read();
    } catch (const Exception& Error) {
        throw Exception(Path + ": " + Error.Message());
    }
}

TPaletteFile::TColors ColorsOf(const std::string& Path, const TPicturePaletteReader& Picture) {
    const TMemoryBlock Bytes = Named(Path, [&] { return TInputFile(Path).ReadWhole(); });
    // The content decides the kind, not the file's extension; the picture reader is tried only
    // when no kind matches.
    if (const std::optional<TPaletteFile::TKind> Kind = TPaletteFile::KindOf(BytesOf(Bytes)))
        return Named(Path, [&] { return TPaletteFile::Read(BytesOf(Bytes), *Kind); });
    // This message carries the path itself, so it is thrown outside Named, which would add it
    // twice.
    if (!Picture)
        throw Exception(Path + ": Not a palette file (768 bytes of colours, JASC-PAL, GIMP or RIFF PAL)");
    return Named(Path, [&] { return Picture(Path); });
}

} // namespace

TTexturePalette::TColorMap ReadColorMap(std::span<const uint8_t> Bytes) {
    // The 16,385th byte is accepted but not read: the loop below copies 64 x 256 bytes and stops.
    if (Bytes.size() != MapBytes && Bytes.size() != MapBytes + 1)
        throw Exception("Not a colour map: it is " + std::to_string(Bytes.size()) +
                        " bytes, a colour map 16384 (64 light rows of 256 indices) or 16385");
    TTexturePalette::TColorMap Map{};
    for (size_t Row = 0; Row < Map.size(); ++Row)
        std::copy_n(Bytes.begin() + static_cast<std::ptrdiff_t>(Row * TTexturePalette::Colors), TTexturePalette::Colors,
                    Map[Row].begin());
    return Map;
}

std::bitset<TTexturePalette::Colors> FullBrightsOf(const TTexturePalette::TColorMap& Map,
                                                   const std::array<uint8_t, 768>& Rgb) {
    std::bitset<TTexturePalette::Colors> FullBright;
    for (size_t Index = 0; Index < FullBright.size(); ++Index) {
        // Black stays black under every light, so a row that maps it to itself says nothing about
        // glowing.
        const bool Black = Rgb[3 * Index] == 0 && Rgb[3 * Index + 1] == 0 && Rgb[3 * Index + 2] == 0;
        bool Itself = !Black;
        // One row that changes the index is enough to make the entry an ordinary lit one.
        for (const auto& Row : Map)
            Itself = Itself && Row[Index] == Index;
        FullBright[Index] = Itself;
    }
    return FullBright;
}

bool NeedsPictureReader(const TGamePaletteFiles& Files) {
    if (Files.Palette.empty())
        return false;
    try {
        const TMemoryBlock Bytes = TInputFile(Files.Palette).ReadWhole();
        return !TPaletteFile::KindOf(BytesOf(Bytes)).has_value();
    } catch (const Exception&) {
        // Answering false lets the caller go on to LoadGamePalette, which reads the file again and
        // reports the failure with its path.
        return false; // the error is told where the palette is read
    }
}

TTexturePalette LoadGamePalette(const TGamePaletteFiles& Files, const TPicturePaletteReader& Picture) {
    TTexturePalette Palette = GameTexturePalette();
    if (!Files.Palette.empty()) {
        Palette.Rgb = ColorsOf(Files.Palette, Picture);
        Palette.Name = std::filesystem::path(Files.Palette).filename().string();
        // The built-in palette's full-brights must not carry over to foreign colours, so without a
        // count none are set.
        Palette.FullBright = LastEntries(Files.FullBrights.value_or(0));
    } else if (Files.FullBrights) {
        Palette.FullBright = LastEntries(*Files.FullBrights);
    }
    if (!Files.ColorMap.empty()) {
        const TMemoryBlock Bytes = Named(Files.ColorMap, [&] { return TInputFile(Files.ColorMap).ReadWhole(); });
        auto Map = std::make_shared<const TTexturePalette::TColorMap>(
            Named(Files.ColorMap, [&] { return ReadColorMap(BytesOf(Bytes)); }));
        // This needs the final colours, to tell black entries, and it overrides a FullBrights
        // count given alongside the map.
        Palette.FullBright = FullBrightsOf(*Map, Palette.Rgb);
        Palette.LightMap = std::move(Map);
    }
    return Palette;
}

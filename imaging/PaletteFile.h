#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The palette files artists keep a game's 256 colours in, plain C++. Told apart by their bytes, not
// by their names: raw colours, 768 bytes of red, green and blue (a game's gfx/palette.lmp, and
// Adobe's .act, which may add a big-endian colour count and a transparent index, 772 bytes);
// JASC-PAL text ("JASC-PAL", "0100", the count, then one "R G B" line per colour); GIMP's .gpl
// text ("GIMP Palette", optional "Name:" and "Columns:" lines, "#" comments, "R G B name" lines);
// Microsoft's RIFF PAL ("RIFF", its size, "PAL ", a "data" chunk: version 0x0300, the count, then
// red, green, blue and flags per colour). A texture's palette has exactly 256 colours.
class TPaletteFile {
public:
    enum class TKind { RawColors, Jasc, Gimp, Riff };
    using TColors = std::array<uint8_t, 768>;

    // The kind Bytes are by their first bytes and size; none for bytes of no palette file (a
    // picture, say, whose colour table the picture code reads).
    static std::optional<TKind> KindOf(std::span<const uint8_t> Bytes);
    // "raw colours", "JASC-PAL", "GIMP", "RIFF PAL".
    static std::string KindName(TKind Kind);

    // The 256 colours of a palette file of Kind. Raises an error that says what is wrong, with the
    // line of a text file a colour could not be read from: a count other than 256, a line that is no
    // three numbers of 0 to 255, a file cut short.
    static TColors Read(std::span<const uint8_t> Bytes, TKind Kind);
};

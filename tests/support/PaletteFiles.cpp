/*
 * Writes 768 bytes of colours as JASC, GIMP, RIFF and Adobe palette files, the text formats line
 * by line and the binary ones at fixed offsets. HostilePalettes then damages copies of those files
 * and pairs each with the exact message expected for it. Those messages quote counts, sizes and a
 * line number, so a change to a builder's layout must be carried into them.
 */
#include "tests/support/PaletteFiles.h"

#include <string>

namespace {

Bytes textOf(const std::string& Text) { return Bytes(Text.begin(), Text.end()); }

// Gap separates only red from green, which is enough to make a line with uneven spacing.
std::string colorLine(const Bytes& Colors, size_t Index, const std::string& Gap = " ") {
    return std::to_string(Colors[3 * Index]) + Gap + std::to_string(Colors[3 * Index + 1]) + " " +
           std::to_string(Colors[3 * Index + 2]);
}

void putUInt16(Bytes& File, size_t At, uint32_t Value) {
    File.at(At) = static_cast<uint8_t>(Value);
    File.at(At + 1) = static_cast<uint8_t>(Value >> 8);
}

} // namespace

// Count goes into the header as given, but Colors holds 256 entries, so at most that many lines
// follow: 300 would announce 300 and write 256.
Bytes JascPalette(const Bytes& Colors, size_t Count) {
    std::string Text = "JASC-PAL\r\n0100\r\n" + std::to_string(Count) + "\r\n";
    for (size_t Index = 0; Index < Count && Index < 256; ++Index)
        Text += colorLine(Colors, Index) + "\r\n";
    return textOf(Text);
}

Bytes GimpPalette(const Bytes& Colors) {
    std::string Text = "GIMP Palette\nName: A game\nColumns: 16\n#\n# the game's colours\n";
    // Only even entries get a name, so lines with and without one alternate.
    for (size_t Index = 0; Index < 256; ++Index)
        Text += colorLine(Colors, Index) + (Index % 2 == 0 ? "\tcolour " + std::to_string(Index) : "") + "\n";
    return textOf(Text);
}

Bytes RiffPalette(const Bytes& Colors, uint16_t Count) {
    // 24 bytes of headers and 4 per colour make 1048. The RIFF size leaves out its own first 8
    // bytes, 1040, and the data chunk's length covers version, count and colours, 1028.
    Bytes File(24 + 4 * 256, 0);
    std::copy_n("RIFF", 4, File.begin());
    PutInt32(File, 4, static_cast<int32_t>(File.size() - 8));
    std::copy_n("PAL data", 8, File.begin() + 8);
    PutInt32(File, 16, 4 + 4 * 256);
    putUInt16(File, 20, 0x0300);
    // Count changes this field alone; 256 colours are written whatever it says.
    putUInt16(File, 22, Count);
    // Entries are 4 bytes wide and the fourth stays 0.
    for (size_t Index = 0; Index < 256; ++Index)
        std::copy_n(Colors.begin() + static_cast<long>(3 * Index), 3, File.begin() + static_cast<long>(24 + 4 * Index));
    return File;
}

Bytes AdobeColorTable(const Bytes& Colors, int32_t Count) {
    // The count is stored high byte first, unlike in RIFF: 256 is 1, 0. With the two bytes after
    // it the file has 772 bytes.
    Bytes File = Colors;
    File.push_back(static_cast<uint8_t>(Count >> 8));
    File.push_back(static_cast<uint8_t>(Count));
    File.push_back(0xFF);
    File.push_back(0xFF);
    return File;
}

std::vector<HostilePalette> HostilePalettes() {
    const Bytes Colors = OwnPaletteFor("palette");
    // In the cases of 255, JASC really has one line fewer, while RIFF and Adobe keep all 256
    // colours and differ only in the count.
    std::vector<HostilePalette> Cases = {
        {"raw-768", Colors, ""},
        {"adobe-772", AdobeColorTable(Colors), ""},
        {"jasc", JascPalette(Colors), ""},
        {"gimp-with-names-and-comments", GimpPalette(Colors), ""},
        {"riff", RiffPalette(Colors), ""},
        {"jasc-of-255", JascPalette(Colors, 255),
         "The JASC-PAL palette counts 255 colours; a texture's palette has 256"},
        {"riff-of-255", RiffPalette(Colors, 255),
         "The RIFF PAL palette counts 255 colours; a texture's palette has 256"},
        {"adobe-of-255", AdobeColorTable(Colors, 255),
         "The Adobe colour table palette counts 255 colours; a texture's palette has 256"},
    };
    Bytes TwoSpaces = JascPalette(Colors);
    const std::string Line = colorLine(Colors, 0) + "\r\n";
    const std::string Wide = colorLine(Colors, 0, "  ") + "\r\n";
    std::string Text(TwoSpaces.begin(), TwoSpaces.end());
    Text.replace(Text.find(Line), Line.size(), Wide);
    Cases.push_back({"jasc-line-with-two-spaces", textOf(Text), ""});
    std::string Bad = Text;
    Bad.replace(Bad.find(Wide), Wide.size(), "12 300 7\r\n");
    Cases.push_back({"jasc-colour-of-300", textOf(Bad),
                     "Line 4 of the JASC-PAL palette, \"12 300 7\", is not a colour of three numbers 0 to 255"});
    Bytes Cut = JascPalette(Colors);
    // The cut takes colours off the end, so the header still announces 256.
    Cut.resize(Cut.size() - 40);
    Cases.push_back({"jasc-cut-short", Cut, "The JASC-PAL palette is cut short: it counts 256 colours and holds 253"});
    Bytes GimpShort = GimpPalette(Colors);
    // Without its final newline, the text's last remaining newline is the one before entry 255,
    // and erasing after it removes exactly that line.
    GimpShort.resize(GimpShort.size() - 1);
    std::string GimpText(GimpShort.begin(), GimpShort.end());
    GimpText.erase(GimpText.rfind('\n') + 1);
    Cases.push_back(
        {"gimp-of-255", textOf(GimpText), "The GIMP palette counts 255 colours; a texture's palette has 256"});
    Bytes RiffCut = RiffPalette(Colors);
    // Takes off one whole colour, 1048 to 1044 bytes, while the sizes in the headers stay as they
    // were.
    RiffCut.resize(RiffCut.size() - 4);
    Cases.push_back(
        {"riff-cut-short", RiffCut, "The RIFF PAL palette is cut short: its 256 colours need 1048 bytes, it has 1044"});
    Bytes RiffVersion = RiffPalette(Colors);
    putUInt16(RiffVersion, 20, 0x0200);
    Cases.push_back({"riff-version-2", RiffVersion, "The RIFF PAL palette is of version 0x0200, not 0x0300"});
    Bytes NoData = RiffPalette(Colors);
    // Bytes 12 to 15 hold the chunk's name; its length and contents are left intact.
    std::copy_n("list", 4, NoData.begin() + 12);
    Cases.push_back(
        {"riff-without-data", NoData, "The RIFF PAL palette has no \"data\" chunk with its version and count"});
    return Cases;
}

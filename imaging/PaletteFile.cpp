/*
 * Recognises four kinds of palette file from their bytes and turns each into 256 colours of three
 * bytes, red, green and blue, back to back. KindOf picks the kind by an opening mark or, failing
 * that, by size, and Read hands the bytes to that kind's reader. The readers rely on that choice
 * having been made: they don't check the mark again. A palette that doesn't count exactly 256
 * colours, or that can't be parsed, ends in an Exception whose text says what was wrong.
 */
#include "imaging/PaletteFile.h"

#include "bsp/NumberText.h"
#include "core/Exception.h"
#include "core/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

using TColors = TPaletteFile::TColors;

constexpr size_t RawBytes = 768;
constexpr size_t ActBytes = 772; // with a count and a transparent index
constexpr int32_t Colors = 256;

// The size is compared first, so memcmp never reads past the end of a short file.
bool StartsWith(std::span<const uint8_t> Bytes, std::string_view Text) {
    return Bytes.size() >= Text.size() && std::memcmp(Bytes.data(), Text.data(), Text.size()) == 0;
}

std::string CountText(const std::string& Kind, int64_t Count) {
    return "The " + Kind + " palette counts " + std::to_string(Count) + " colour" + (Count == 1 ? "" : "s") +
           "; a texture's palette has 256";
}

// The lines of a text file, without their CR LF or LF, numbered from 1.
std::vector<std::string> LinesOf(std::span<const uint8_t> Bytes) {
    std::vector<std::string> Lines;
    std::string Line;
    for (const uint8_t Byte : Bytes) {
        if (Byte == '\n') {
            Lines.push_back(Line);
            Line.clear();
        } else if (Byte != '\r') {
            Line.push_back(static_cast<char>(Byte));
        }
    }
    // A last line without a line end still counts, while a final line end adds no empty line:
    // "a\nb" gives two lines and "a\n" gives one.
    if (!Line.empty())
        Lines.push_back(Line);
    return Lines;
}

// The words of a line, split at any run of spaces and tabs.
std::vector<std::string> WordsOf(const std::string& Line) {
    std::istringstream Text(Line);
    std::vector<std::string> Words;
    for (std::string Word; Text >> Word;)
        Words.push_back(Word);
    return Words;
}

// The length test comes before std::stoi, so the number always fits an int. "007" passes as 7;
// "256", "-1" and "1.0" fail.
bool IsByteNumber(const std::string& Word) {
    return !Word.empty() && Word.size() <= 3 &&
           std::all_of(Word.begin(), Word.end(), [](char Digit) { return Digit >= '0' && Digit <= '9'; }) &&
           std::stoi(Word) <= 255;
}

// The colour of line Number (from 1), Words its first three words; Named: more words may follow
// (GIMP's colour names).
void ReadColorLine(const std::string& Kind, size_t Number, const std::string& Line, bool Named, uint8_t* Color) {
    const std::vector<std::string> Words = WordsOf(Line);
    // Tested before the words are indexed below, since a line may hold fewer than three.
    const bool Fits = Words.size() == 3 || (Named && Words.size() > 3);
    if (!Fits || !IsByteNumber(Words[0]) || !IsByteNumber(Words[1]) || !IsByteNumber(Words[2]))
        throw Exception("Line " + std::to_string(Number) + " of the " + Kind + " palette, \"" + Line +
                        "\", is not a colour of three numbers 0 to 255" + (Named ? " and a name" : ""));
    for (size_t Channel = 0; Channel < 3; ++Channel)
        Color[Channel] = static_cast<uint8_t>(std::stoi(Words[Channel]));
}

TColors ReadRaw(std::span<const uint8_t> Bytes) {
    if (Bytes.size() == ActBytes) {
        // The count is stored high byte first: bytes 1 and 0 give 1 << 8 | 0 = 256. The two bytes
        // after it are not read.
        const int32_t Count = Bytes[RawBytes] << 8 | Bytes[RawBytes + 1];
        if (Count != Colors)
            throw Exception(CountText("Adobe colour table", Count));
    }
    TColors Read{};
    // Needs at least 768 bytes, which the two sizes KindOf accepts for this kind guarantee.
    std::copy_n(Bytes.begin(), RawBytes, Read.begin());
    return Read;
}

TColors ReadJasc(std::span<const uint8_t> Bytes) {
    const std::vector<std::string> Lines = LinesOf(Bytes);
    if (Lines.size() < 3 || WordsOf(Lines[1]) != std::vector<std::string>{"0100"})
        throw Exception("The JASC-PAL palette lacks its version line \"0100\" after its first line");
    const std::vector<std::string> Count = WordsOf(Lines[2]);
    // Six digits at most keep std::stoi within range here and below.
    if (Count.size() != 1 || Count[0].size() > 6 ||
        !std::all_of(Count[0].begin(), Count[0].end(), [](char Digit) { return Digit >= '0' && Digit <= '9'; }))
        throw Exception("Line 3 of the JASC-PAL palette, \"" + Lines[2] + "\", is not its count of colours");
    if (std::stoi(Count[0]) != Colors)
        throw Exception(CountText("JASC-PAL", std::stoi(Count[0])));
    // Three header lines and 256 colours make 259 lines; further lines are ignored.
    if (Lines.size() < 3 + Colors)
        throw Exception("The JASC-PAL palette is cut short: it counts 256 colours and holds " +
                        std::to_string(Lines.size() - 3));
    TColors Read{};
    for (size_t Index = 0; Index < Colors; ++Index)
        ReadColorLine("JASC-PAL", Index + 4, Lines[Index + 3], false, Read.data() + 3 * Index);
    return Read;
}

// Applied to every line after the first, so blank lines and # comments between the colours are
// skipped too.
bool IsGimpHeaderLine(const std::string& Line) {
    const std::vector<std::string> Words = WordsOf(Line);
    return Words.empty() || Line.starts_with('#') || Line.starts_with("Name:") || Line.starts_with("Columns:");
}

TColors ReadGimp(std::span<const uint8_t> Bytes) {
    const std::vector<std::string> Lines = LinesOf(Bytes);
    // Each colour line keeps its number in the file, so that an error names the right line even
    // after skipped ones.
    std::vector<std::pair<size_t, std::string>> ColorLines;
    for (size_t Number = 2; Number <= Lines.size(); ++Number)
        if (!IsGimpHeaderLine(Lines[Number - 1]))
            ColorLines.emplace_back(Number, Lines[Number - 1]);
    // Unlike the JASC reader, this one refuses surplus colour lines as well as missing ones.
    if (ColorLines.size() != Colors)
        throw Exception(CountText("GIMP", static_cast<int64_t>(ColorLines.size())));
    TColors Read{};
    for (size_t Index = 0; Index < Colors; ++Index)
        ReadColorLine("GIMP", ColorLines[Index].first, ColorLines[Index].second, true, Read.data() + 3 * Index);
    return Read;
}

// The chunks after "RIFF", its size and "PAL ", until the "data" chunk: its version, count and
// colours of four bytes.
TColors ReadRiff(std::span<const uint8_t> Bytes) {
    // The first chunk follows three fields of four bytes each.
    size_t Chunk = 12;
    // A chunk is an id and a length of four bytes each, then its contents padded to an even size:
    // a length of 5 moves on by 8 + 6 = 14 bytes. The bound ensures both header fields can be
    // read.
    while (Chunk + 8 <= Bytes.size() && std::memcmp(Bytes.data() + Chunk, "data", 4) != 0)
        Chunk += 8 + (readUInt32LE(Bytes.data() + Chunk + 4) + 1) / 2 * 2;
    // Covers both a missing chunk and one cut off before its version and count: a search that ran
    // out stopped with fewer than 8 bytes left, so 12 can't fit either.
    if (Chunk + 12 > Bytes.size())
        throw Exception("The RIFF PAL palette has no \"data\" chunk with its version and count");
    const uint32_t Version = readUInt16LE(Bytes.data() + Chunk + 8);
    const uint32_t Count = readUInt16LE(Bytes.data() + Chunk + 10);
    if (Version != 0x0300)
        throw Exception("The RIFF PAL palette is of version 0x" + IntToHex(static_cast<int32_t>(Version), 4) +
                        ", not 0x0300");
    if (Count != Colors)
        throw Exception(CountText("RIFF PAL", Count));
    const size_t First = Chunk + 12;
    // The colours take 4 * 256 = 1024 bytes from First on; checking that once here lets the loop
    // below copy without further tests.
    if (First + 4 * Colors > Bytes.size())
        throw Exception("The RIFF PAL palette is cut short: its 256 colours need " +
                        std::to_string(First + 4 * Colors) + " bytes, it has " + std::to_string(Bytes.size()));
    TColors Read{};
    // The fourth byte of each colour is dropped: colour 2 is read from First + 8 and written to
    // bytes 6 to 8.
    for (size_t Index = 0; Index < Colors; ++Index)
        std::copy_n(Bytes.begin() + static_cast<std::ptrdiff_t>(First + 4 * Index), 3, Read.begin() + 3 * Index);
    return Read;
}

} // namespace

// The marks are tried before the size, so a text palette that happens to be 768 bytes long is not
// taken for raw colours.
std::optional<TPaletteFile::TKind> TPaletteFile::KindOf(std::span<const uint8_t> Bytes) {
    if (StartsWith(Bytes, "JASC-PAL"))
        return TKind::Jasc;
    if (StartsWith(Bytes, "GIMP Palette"))
        return TKind::Gimp;
    // The length is checked before the form type at byte 8 is compared. RIFF files of another type
    // fall through to the size test.
    if (StartsWith(Bytes, "RIFF") && Bytes.size() >= 12 && std::memcmp(Bytes.data() + 8, "PAL ", 4) == 0)
        return TKind::Riff;
    if (Bytes.size() == RawBytes || Bytes.size() == ActBytes)
        return TKind::RawColors;
    return std::nullopt;
}

std::string TPaletteFile::KindName(TKind Kind) {
    switch (Kind) {
    case TKind::Jasc:
        return "JASC-PAL";
    case TKind::Gimp:
        return "GIMP";
    case TKind::Riff:
        return "RIFF PAL";
    case TKind::RawColors:
        break;
    }
    return "raw colours";
}

// Kind should be what KindOf gave for these same Bytes. Raw colours leave the switch and are read
// after it, so every path returns.
TPaletteFile::TColors TPaletteFile::Read(std::span<const uint8_t> Bytes, TKind Kind) {
    switch (Kind) {
    case TKind::Jasc:
        return ReadJasc(Bytes);
    case TKind::Gimp:
        return ReadGimp(Bytes);
    case TKind::Riff:
        return ReadRiff(Bytes);
    case TKind::RawColors:
        break;
    }
    return ReadRaw(Bytes);
}

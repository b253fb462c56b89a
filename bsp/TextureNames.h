#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Texture names: the text of a name field, names compared as the game compares them, and what a
// name may hold, the same for every command of the window and the command line.

// The text of a fixed-size name field: its bytes before the first zero byte, all of them when
// there is none.
std::string ZeroEndedText(std::string_view Field);

// Text with its ASCII letters A to Z in lower case and every other byte as it is: how the game
// compares names, and how names and file names are compared wherever their case must not count.
// The same whatever the C library's locale says.
std::string LowerCase(std::string_view Text);

// A byte of printable ASCII, space to "~".
constexpr bool IsPrintableAscii(char Letter) { return Letter >= 0x20 && Letter <= 0x7E; }

// A texture's name is 1 to 15 bytes of printable ASCII, so that its 16-byte field keeps a
// terminating zero.
constexpr size_t LongestTextureName = 15;

// Where Name breaks that rule; none of the three when it keeps it.
struct TTextureNameFaults {
    bool Empty = false;
    std::optional<char> Unprintable; // its first byte outside printable ASCII
    bool TooLong = false;            // more than LongestTextureName bytes
};
TTextureNameFaults TextureNameFaults(std::string_view Name);

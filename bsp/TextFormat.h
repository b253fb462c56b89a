#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Value in upper-case hexadecimal, zero-padded to at least Digits digits; a negative value shows
// its 32-bit two's-complement pattern.
std::string IntToHex(int32_t Value, int Digits);

// Text with its ASCII letters in lower case: how names and file names are compared when their case
// must not count, as engines and level editors compare them.
std::string LowerCase(std::string_view Text);

// The text of a fixed-size name field: its bytes before the first zero byte, all of them when
// there is none.
std::string ZeroEndedText(std::string_view Field);

// A byte of printable ASCII, space to "~": what a texture's name should hold.
constexpr bool IsPrintableAscii(char Letter) { return Letter >= 0x20 && Letter <= 0x7E; }

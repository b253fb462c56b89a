#pragma once

#include <cstdint>
#include <string>

// Numbers as the model's messages and dumps write them.

// Value in upper-case hexadecimal, zero-padded to at least Digits digits; a negative value shows
// its 32-bit two's-complement pattern.
std::string IntToHex(int32_t Value, int Digits);

// "12 bytes".
std::string BytesText(int64_t Count);
// A size as the messages give it: "64 x 32".
std::string SizeText(int64_t Width, int64_t Height);

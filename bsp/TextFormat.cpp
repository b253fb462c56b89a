/*
 * Small text helpers for numbers and name fields.
 */
#include "bsp/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

std::string IntToHex(int32_t Value, int Digits) {
    char Text[16];
    std::snprintf(Text, sizeof Text, "%0*X", Digits, static_cast<unsigned>(static_cast<uint32_t>(Value)));
    return Text;
}

std::string LowerCase(std::string_view Text) {
    std::string Lower(Text);
    // The cast to unsigned char matters: std::tolower is undefined for a negative char.
    std::transform(Lower.begin(), Lower.end(), Lower.begin(),
                   [](char Letter) { return static_cast<char>(std::tolower(static_cast<unsigned char>(Letter))); });
    return Lower;
}

// Without a zero, find gives npos and substr then takes the whole field.
std::string ZeroEndedText(std::string_view Field) { return std::string(Field.substr(0, Field.find('\0'))); }

/*
 * Cuts, folds and checks texture names byte by byte.
 */
#include "bsp/TextureNames.h"

#include <algorithm>

// Without a zero, find gives npos, which substr takes as the whole field.
std::string ZeroEndedText(std::string_view Field) { return std::string(Field.substr(0, Field.find('\0'))); }

std::string LowerCase(std::string_view Text) {
    std::string Lower(Text);
    std::transform(Lower.begin(), Lower.end(), Lower.begin(), [](char Letter) {
        return Letter >= 'A' && Letter <= 'Z' ? static_cast<char>(Letter - 'A' + 'a') : Letter;
    });
    return Lower;
}

// Faults can occur together; 15 bytes pass, 16 are TooLong, which is what a field without a zero
// gives.
TTextureNameFaults TextureNameFaults(std::string_view Name) {
    TTextureNameFaults Faults;
    Faults.Empty = Name.empty();
    if (const auto Bad = std::find_if_not(Name.begin(), Name.end(), IsPrintableAscii); Bad != Name.end())
        Faults.Unprintable = *Bad;
    Faults.TooLong = Name.size() > LongestTextureName;
    return Faults;
}

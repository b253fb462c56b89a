/*
 * Formats numbers for messages.
 */
#include "bsp/NumberText.h"

#include <cstdio>

std::string IntToHex(int32_t Value, int Digits) {
    char Text[16];
    // Digits is a minimum width, so -1 with 4 digits still gives FFFFFFFF; the buffer limits the
    // text to 15 characters.
    std::snprintf(Text, sizeof Text, "%0*X", Digits, static_cast<unsigned>(static_cast<uint32_t>(Value)));
    return Text;
}

std::string BytesText(int64_t Count) { return std::to_string(Count) + " bytes"; }

std::string SizeText(int64_t Width, int64_t Height) { return std::to_string(Width) + " x " + std::to_string(Height); }

#include "bsp/PrintableName.h"

#include <cstdio>

std::string PrintableName(const std::string& Name) {
    std::string Shown;
    for (const char Letter : Name) {
        const auto Code = static_cast<unsigned char>(Letter);
        if (Code >= 0x20 && Code < 0x7F && Letter != '\\') {
            Shown += Letter;
            continue;
        }
        char Escape[8];
        std::snprintf(Escape, sizeof Escape, "\\x%02X", static_cast<unsigned>(Code));
        Shown += Escape;
    }
    return Shown;
}

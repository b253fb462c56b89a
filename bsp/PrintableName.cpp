/*
 * Copies a name byte by byte, escaping what should not be shown raw.
 */
#include "bsp/PrintableName.h"

#include "bsp/TextureNames.h"

#include <cstdio>

std::string PrintableName(const std::string& Name) {
    std::string Shown;
    for (const char Letter : Name) {
        if (IsPrintableAscii(Letter) && Letter != '\\') {
            Shown += Letter;
            continue;
        }
        char Escape[8];
        // Without the step through unsigned char, byte E9 would widen to FFFFFFE9 where char is
        // signed, and no longer fit Escape.
        std::snprintf(Escape, sizeof Escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(Letter)));
        Shown += Escape;
    }
    return Shown;
}

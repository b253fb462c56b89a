#include "bsp/TextureKind.h"

#include <cctype>

namespace {

char Lowered(char Letter) { return static_cast<char>(std::tolower(static_cast<unsigned char>(Letter))); }

bool IsAnimationFrame(char Frame) {
    const char Lower = Lowered(Frame);
    return (Frame >= '0' && Frame <= '9') || (Lower >= 'a' && Lower <= 'j');
}

bool StartsWithSky(std::string_view Name) {
    return Name.size() >= 3 && Lowered(Name[0]) == 's' && Lowered(Name[1]) == 'k' && Lowered(Name[2]) == 'y';
}

} // namespace

TTextureKind TextureKindOf(std::string_view Name) {
    if (Name.size() >= 2 && Name[0] == '+' && IsAnimationFrame(Name[1]))
        return TTextureKind::Animated;
    if (!Name.empty() && Name[0] == '*')
        return TTextureKind::Liquid;
    if (!Name.empty() && Name[0] == '{')
        return TTextureKind::Transparent;
    if (StartsWithSky(Name))
        return TTextureKind::Sky;
    return TTextureKind::Plain;
}

std::string TextureKindName(TTextureKind Kind) {
    switch (Kind) {
    case TTextureKind::Animated:
        return "animated";
    case TTextureKind::Liquid:
        return "liquid";
    case TTextureKind::Sky:
        return "sky";
    case TTextureKind::Transparent:
        return "transparent";
    case TTextureKind::Plain:
        break;
    }
    return "plain";
}

/*
 * Tells a texture's kind from the first characters of its name, and what follows from that kind.
 */
#include "bsp/TextureKind.h"

#include "bsp/TextureNames.h"

namespace {

// Expects a letter already in lower case: "+B" arrives as 'b'.
bool IsAnimationFrame(char Frame) { return (Frame >= '0' && Frame <= '9') || (Frame >= 'a' && Frame <= 'j'); }

} // namespace

TTextureKind TextureKindOf(std::string_view Name, TNameRules Rules) {
    const std::string Lower = LowerCase(Name);
    const bool HalfLife = Rules == TNameRules::HalfLife;
    // A "+" name with another second character, such as "+xslime", fails every test below too and
    // ends as Plain.
    if (Lower.size() >= 2 && Lower[0] == '+' && IsAnimationFrame(Lower[1]))
        return TTextureKind::Animated;
    if (HalfLife && Lower.size() >= 2 && Lower[0] == '-' && Lower[1] >= '0' && Lower[1] <= '9')
        return TTextureKind::Random;
    // Each game knows only its own mark: "*lava" by Half-Life's rules is Plain, as is "!lava" by
    // Quake's.
    if (Lower.starts_with(HalfLife ? '!' : '*'))
        return TTextureKind::Liquid;
    if (Lower.starts_with('{'))
        return TTextureKind::Transparent;
    if (Lower.starts_with("sky"))
        return TTextureKind::Sky;
    return TTextureKind::Plain;
}

bool ShowsSmallerSubMips(TTextureKind Kind) { return Kind != TTextureKind::Liquid && Kind != TTextureKind::Sky; }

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
    case TTextureKind::Random:
        return "random";
    case TTextureKind::Plain:
        break;
    }
    // Stands after the switch so that a value outside the enumerators gets a text too.
    return "plain";
}

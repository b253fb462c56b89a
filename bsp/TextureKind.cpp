#include "bsp/TextureKind.h"

#include "bsp/TextureNames.h"

namespace {

bool IsAnimationFrame(char Frame) { return (Frame >= '0' && Frame <= '9') || (Frame >= 'a' && Frame <= 'j'); }

} // namespace

TTextureKind TextureKindOf(std::string_view Name) {
    const std::string Lower = LowerCase(Name);
    if (Lower.size() >= 2 && Lower[0] == '+' && IsAnimationFrame(Lower[1]))
        return TTextureKind::Animated;
    if (Lower.starts_with('*'))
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
    case TTextureKind::Plain:
        break;
    }
    return "plain";
}

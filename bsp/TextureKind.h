#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a texture's name tells the game to do with it.
enum class TTextureKind {
    Plain,
    Animated,    // "+0" to "+9": a frame of an animation; "+a" to "+j": of its alternate one
    Liquid,      // "*": water, slime, lava, drawn warped
    Sky,         // "sky..."
    Transparent, // "{": index 255 is see-through
};

// The index a transparent texture's holes hold: the game draws nothing there.
constexpr uint8_t HoleIndex = 255;

// Letters count in either case, as the engines read them.
TTextureKind TextureKindOf(std::string_view Name);
// Whether the game draws sub-mips 2 to 4 of a texture of Kind: not of liquids and skies, which it
// draws from sub-mip 1 alone at any distance.
bool ShowsSmallerSubMips(TTextureKind Kind);
// "plain", "animated", "liquid", "sky", "transparent".
std::string TextureKindName(TTextureKind Kind);

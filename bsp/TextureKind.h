#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a texture's name tells the game to do with it.
enum class TTextureKind {
    Plain,
    Animated,    // "+0" to "+9": a frame of an animation; "+a" to "+j": of its alternate one
    Liquid,      // "*": water, slime, lava, drawn warped; Half-Life's "!": water
    Sky,         // "sky...": Quake's layers; Half-Life draws the map's sky box instead
    Transparent, // "{": index 255 is see-through
    Random,      // Half-Life's "-0" to "-9": frames chained as "+" ones, one chosen per face
};

// Whose names a texture's name is read by: Quake's (maps of version 23, 29, BSP2 and 2PSB) or
// Half-Life's (version 30).
enum class TNameRules { Quake, HalfLife };

// The names of a map whose textures carry palettes of their own are Half-Life's.
constexpr TNameRules NameRulesOf(bool TexturesCarryPalettes) {
    return TexturesCarryPalettes ? TNameRules::HalfLife : TNameRules::Quake;
}

// The index a transparent texture's holes hold: the game draws nothing there.
constexpr uint8_t HoleIndex = 255;

// Letters count in either case, as the engines read them.
TTextureKind TextureKindOf(std::string_view Name, TNameRules Rules = TNameRules::Quake);
// Whether the game draws sub-mips 2 to 4 of a texture of Kind: not of liquids and skies, which it
// draws from sub-mip 1 alone at any distance.
bool ShowsSmallerSubMips(TTextureKind Kind);
// "plain", "animated", "liquid", "sky", "transparent", "random".
std::string TextureKindName(TTextureKind Kind);

#pragma once

#include "bsp/TextureAnimations.h"
#include "bsp/TextureKind.h"
#include "bsp/TextureLump.h"
#include "bsp/TexturePalette.h"
#include "imaging/TexturePalettes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One texture as the renderer reads it: its name, its size and the indices of its four sub-mips,
// sub-mip k + 1 holding (Width >> k) x (Height >> k) texels row after row. A copy of its own, so a
// frame can still be drawn after the map it came from changed or closed.
struct TRenderTexture {
    std::string Name;
    int32_t Width = 0;
    int32_t Height = 0;
    std::array<std::vector<uint8_t>, 4> SubMips;
    TTexturePalette Palette = GameTexturePalette(); // the one its indices are drawn in
};

// What the game draws for one texture: the texture, what its name makes it, and for an animation
// the frames of the texture's own set and those of the other set.
struct TRenderSubject {
    TRenderTexture Texture;
    TTextureKind Kind = TTextureKind::Plain;
    // Frames 0 ... N - 1 of the texture's own set; empty for a texture the game draws still (no
    // animation, or a frame a later texture of its name took the place of).
    std::vector<TRenderTexture> Frames;
    std::vector<TRenderTexture> OtherFrames; // of the other set; empty when there is none
    std::string AnimationName;               // its first texture's name, as the game's texts give it
    // Why the game refuses the map for this texture's animation, in its own words; the texture
    // is then drawn still.
    std::string Refusal;
    // Whose game draws it: Half-Life draws water with waves of its own and its map's sky box in
    // place of a sky texture, which the renderer shows flat, and a "-" texture as one of its frames
    // chosen per face, shown as itself.
    TNameRules Rules = TNameRules::Quake;
};

// The texture of Slot of Lump as the game draws it, its animation's frames taken from Animations
// (made from the same lump), each in its own palette or else MapPalette. Raises an error naming the
// slot when its bytes, or a frame's, do not lie inside the lump.
TRenderSubject RenderSubjectOf(const TTextureLump& Lump, const TTextureAnimations& Animations, size_t Slot,
                               const TTexturePalette& MapPalette);

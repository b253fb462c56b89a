/*
 * Gathers findings in two passes over one vector: first the refusals the animation grouping has
 * already worked out, as errors, then warnings for single textures whose size or texels do not
 * suit the kind their name gives them. The liquid and sky checks hold only under Quake's name
 * rules, while the fence check does not ask which rules apply. A last sort by slot brings the two
 * passes together.
 */
#include "bsp/GameLookCheck.h"

#include "bsp/NumberText.h"
#include "bsp/TextureAnimations.h"
#include "bsp/TextureKind.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using TSeverity = TTextureFinding::TSeverity;

constexpr int32_t LiquidSide = 64;
constexpr int32_t SkyWidth = 256;
constexpr int32_t SkyHeight = 128;
constexpr uint8_t HoleIndex = 255;

void CheckAnimations(const TTextureLump& Lump, std::vector<TTextureFinding>& Found) {
    const TTextureAnimations Animations = TTextureAnimations::Of(Lump);
    for (const TTextureAnimations::TAnimation& Animation : Animations.Animations())
        if (!Animation.Refusal.empty())
            Found.push_back({TSeverity::Error, static_cast<int32_t>(Animation.First), Animation.Refusal});
}

// memchr: the C library's search reads a large texture at memory speed, a plain loop a byte at a time.
bool HasHole(const TBspMipEntry& Entry) {
    // Only sub-mip 1 is searched, so an index 255 found in another sub-mip alone does not count as
    // a hole.
    const uint8_t* Texels = Entry.SubMipAddress(1);
    return std::memchr(Texels, HoleIndex, static_cast<size_t>(Entry.SubMipByteCount(1))) != nullptr;
}

// Half-Life draws water of any size, and its map's sky box in place of a sky texture.
void CheckKind(const TTextureSlot& Slot, size_t Index, TNameRules Rules, std::vector<TTextureFinding>& Found) {
    const TBspMipEntry& Entry = Slot.Entry;
    const auto Warn = [&](std::string Text) {
        Found.push_back({TSeverity::Warning, static_cast<int32_t>(Index), std::move(Text)});
    };
    const bool Quake = Rules == TNameRules::Quake;
    switch (TextureKindOf(Entry.NameText(), Rules)) {
    case TTextureKind::Liquid:
        if (Quake && (Entry.Width != LiquidSide || Entry.Height != LiquidSide))
            Warn("it is a liquid of " + SizeText(Entry.Width, Entry.Height) +
                 ", not 64 x 64: the game's software renderer draws it garbled");
        break;
    case TTextureKind::Sky:
        if (Quake && (Entry.Width != SkyWidth || Entry.Height != SkyHeight))
            Warn("it is a sky of " + SizeText(Entry.Width, Entry.Height) + ", not the 256 x 128 the game expects");
        break;
    case TTextureKind::Transparent:
        // PixelsInside has to be tested first, because HasHole reads the texels themselves and
        // must not run on ones that lie outside the lump.
        if (Slot.PixelsInside && !HasHole(Entry))
            Warn("it is a fence texture with no texel of index 255: source ports draw it opaque");
        break;
    default:
        break;
    }
}

} // namespace

std::vector<TTextureFinding> CheckGameLook(const TTextureLump& Lump) {
    std::vector<TTextureFinding> Found;
    CheckAnimations(Lump, Found);
    // A texture with a side of 0 gets no kind check, since the game skips it at load.
    for (const size_t Index : Lump.DistinctTextures())
        if (Lump.Slots()[Index].Entry.Width > 0 && Lump.Slots()[Index].Entry.Height > 0)
            CheckKind(Lump.Slots()[Index], Index, Lump.NameRules(), Found);
    // The sort must be stable so that a slot's error stays before its warning: errors at 3 and 9
    // followed by warnings at 1 and 3 become warning 1, error 3, warning 3, error 9.
    std::stable_sort(Found.begin(), Found.end(),
                     [](const TTextureFinding& A, const TTextureFinding& B) { return A.Slot < B.Slot; });
    return Found;
}

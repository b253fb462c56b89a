/*
 * Gathers copies of what is needed to draw one texture. RenderSubjectOf copies the texture itself
 * through TextureOf, takes a kind from its name, then looks for an animation of the slot. Only
 * when there is one, not refused, with the slot among its own set's frames, are the frames of both
 * sets copied as well; each earlier return leaves the frame lists empty.
 */
#include "imaging/RenderSubject.h"

#include "core/Exception.h"

#include <algorithm>

namespace {

TRenderTexture TextureOf(const TTextureLump& Lump, size_t Slot, const TTexturePalette& MapPalette) {
    const TTextureSlot& Found = Lump.Slots()[Slot];
    // Frames pass through this check too, so one frame without its texels fails the whole subject.
    if (!Found.Embedded() || !Found.PixelsInside)
        throw Exception("slot " + std::to_string(Slot) + " cannot be drawn: " +
                        (!Found.Embedded()  ? "the map does not embed it"
                         : Found.HeaderOnly ? "the map holds its header alone, its texels to be found in a WAD"
                                            : "its bytes do not lie inside the texture lump (see check)"));
    TRenderTexture Texture{
        Found.Entry.NameText(), Found.Entry.Width, Found.Entry.Height, {}, PaletteOfTexture(Found.Palette, MapPalette)};
    // Sub-mips are numbered from 1 in the lump's entry but stored from 0, so sub-mip 4 goes to
    // SubMips[3].
    for (int SubMip = 1; SubMip <= 4; ++SubMip) {
        const uint8_t* Texels = Found.Entry.SubMipAddress(SubMip);
        Texture.SubMips[static_cast<size_t>(SubMip - 1)].assign(Texels, Texels + Found.Entry.SubMipByteCount(SubMip));
    }
    return Texture;
}

std::vector<TRenderTexture> FramesOf(const TTextureLump& Lump, const std::vector<size_t>& Slots,
                                     const TTexturePalette& MapPalette) {
    std::vector<TRenderTexture> Frames;
    for (const size_t Slot : Slots)
        Frames.push_back(TextureOf(Lump, Slot, MapPalette));
    return Frames;
}

} // namespace

TRenderSubject RenderSubjectOf(const TTextureLump& Lump, const TTextureAnimations& Animations, size_t Slot,
                               const TTexturePalette& MapPalette) {
    TRenderSubject Subject;
    Subject.Texture = TextureOf(Lump, Slot, MapPalette);
    Subject.Rules = Lump.NameRules();
    // The kind by name stands only if no animation is found; otherwise it is replaced below.
    Subject.Kind = TextureKindOf(Subject.Texture.Name, Subject.Rules);
    const TTextureAnimations::TAnimation* Animation = Animations.AnimationOf(Slot);
    if (Animation == nullptr)
        return Subject;
    const std::optional<TAnimationFrame> Frame = AnimationFrameOf(Subject.Texture.Name, Lump.NameRules());
    // Whatever its frame character: the game takes it for one.
    Subject.Kind = Frame && Frame->Random ? TTextureKind::Random : TTextureKind::Animated;
    Subject.AnimationName = Animation->FirstName;
    Subject.Refusal = Animation->Refusal;
    if (!Subject.Refusal.empty() || !Frame)
        return Subject;
    // Set serves as the index of a frame list, and 1 - Own is the other one: a texture of set 1
    // finds its other frames in list 0.
    const auto Own = static_cast<size_t>(Frame->Set);
    const std::vector<size_t>& OwnSet = Animation->Frames[Own];
    if (std::find(OwnSet.begin(), OwnSet.end(), Slot) == OwnSet.end())
        return Subject; // left unlinked: the game draws it still
    Subject.Frames = FramesOf(Lump, OwnSet, MapPalette);
    Subject.OtherFrames = FramesOf(Lump, Animation->Frames[1 - Own], MapPalette);
    return Subject;
}

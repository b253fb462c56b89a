/*
 * Decides what a new texture name would do and writes an accepted one into a miptex header.
 * JudgeRename tests the name by itself first; only a name that passes goes on to ClashOf, which
 * compares it with the other textures, and to KindChangeOf, which compares the kinds the old and
 * new names give. The answers are texts, empty where there is nothing to tell. Judging changes
 * nothing: the caller reads the verdict and then calls WriteTextureName.
 */
#include "bsp/TextureRename.h"

#include "bsp/TextureKind.h"
#include "bsp/TextureNames.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const std::string NameRule =
    "A texture's name is 1 to " + std::to_string(LongestTextureName) + " bytes of printable ASCII; ";

std::string BadNameOf(std::string_view NewName) {
    const TTextureNameFaults Faults = TextureNameFaults(NewName);
    if (Faults.Empty)
        return NameRule + "the new name is empty";
    if (Faults.Unprintable) {
        char Byte[8];
        // Goes through unsigned char because a signed char would widen with its sign: byte 0xE9
        // would print as 0xFFFFFFE9, cut to the buffer's 7 characters.
        std::snprintf(Byte, sizeof Byte, "0x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(*Faults.Unprintable)));
        return NameRule + "the new name holds byte " + Byte;
    }
    // Comes after the test for unprintable bytes, so the name quoted here is printable throughout.
    if (Faults.TooLong)
        return NameRule + "\"" + std::string(NewName) + "\" is " + std::to_string(NewName.size()) + " bytes";
    return {};
}

std::string ClashOf(const std::vector<TNamedTexture>& Textures, size_t Target, std::string_view NewName) {
    const std::string Lower = LowerCase(NewName);
    for (size_t Index = 0; Index < Textures.size(); ++Index) {
        const TNamedTexture& Other = Textures[Index];
        // Target is passed over, so a texture may take its own name in another case.
        if (Index == Target || LowerCase(Other.Name) != Lower)
            continue;
        return "Texture " + std::to_string(Other.Slot) + " is named \"" + Other.Name + "\" already" +
               (Other.Name == NewName ? "" : ", which the game takes for the same name");
    }
    return {};
}

std::string AsDrawn(TTextureKind Kind) {
    switch (Kind) {
    case TTextureKind::Animated:
        return "a frame of an animation";
    case TTextureKind::Liquid:
        return "a liquid";
    case TTextureKind::Sky:
        return "the sky";
    case TTextureKind::Transparent:
        return "a texture with holes (index 255 see-through)";
    case TTextureKind::Random:
        return "one of frames chosen at random, face by face";
    case TTextureKind::Plain:
        break;
    }
    return "a plain texture";
}

std::string KindChangeOf(std::string_view OldName, std::string_view NewName, TNameRules Rules) {
    const TTextureKind Before = TextureKindOf(OldName, Rules);
    const TTextureKind After = TextureKindOf(NewName, Rules);
    if (Before == After)
        return {};
    return std::string(NewName) + ": the game will draw it as " + AsDrawn(After) +
           (Before == TTextureKind::Plain ? "" : ", no longer as " + AsDrawn(Before));
}

} // namespace

TRenameVerdict JudgeRename(const std::vector<TNamedTexture>& Textures, size_t Target, std::string_view NewName,
                           TNameRules Rules) {
    TRenameVerdict Verdict{BadNameOf(NewName), {}, {}};
    if (!Verdict.BadName.empty())
        return Verdict;
    Verdict.Clash = ClashOf(Textures, Target, NewName);
    // at() throws std::out_of_range when Target is no place in Textures.
    Verdict.KindChange = KindChangeOf(Textures.at(Target).Name, NewName, Rules);
    return Verdict;
}

void WriteTextureName(uint8_t* Header, std::string_view NewName) {
    // Clears the whole field first, or the tail of a longer old name would stay behind a shorter
    // new one.
    std::memset(Header, 0, TBspMipEntry::NameSize);
    std::memcpy(Header, NewName.data(), std::min(NewName.size(), LongestTextureName));
}

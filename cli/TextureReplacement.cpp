/*
 * Decides for one texture whether its source changes it and, if so, builds the new bytes in a
 * copy. ReplaceTexture turns away unclear sources, then takes a lump before a MIP file and a MIP
 * file before pictures. Lumps and MIP files meet in FromMipTex, which compares and copies raw
 * texels. Pictures are loaded, turned into palette indices and compared with the texture's own,
 * and a plan for sub-mips 2 to 4 is settled before anything is copied. A refusal comes back as a
 * Skipped outcome with its reason, while failures to read a file are raised.
 */
#include "cli/TextureReplacement.h"

#include "bsp/NumberText.h"
#include "bsp/TexturePalette.h"
#include "cli/NamedErrors.h"
#include "cli/ShownNames.h"
#include "core/InputFile.h"
#include "imaging/NewPalette.h"
#include "imaging/SubMipConversion.h"
#include "imaging/SubMipRemaking.h"
#include "wad/MipTexProblem.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>

namespace {

using TKind = TTextureReplacement::TKind;

TTextureReplacement Skipped(std::string Why) { return {TKind::Skipped, std::move(Why), {}, {}}; }

// The length compared is that of Texels alone, so Texels must hold exactly the sub-mip's width
// times height; Entry's side is read without a check of its own.
bool HoldsSubMip(const std::vector<uint8_t>& Texels, const TBspMipEntry& Entry, int SubMip) {
    return std::equal(Texels.begin(), Texels.end(), Entry.SubMipAddress(SubMip));
}

// "sub-mip 3", "sub-mips 2 and 4", "sub-mips 2 to 4".
std::string SubMipsText(const std::vector<int>& SubMips) {
    if (SubMips.size() == 1)
        return "sub-mip " + std::to_string(SubMips.front());
    // The numbers come from 2 to 4, ascending and without repeats, so three of them are the whole
    // range. The list must not be empty, which Text checks before each call.
    if (SubMips.size() == 3)
        return "sub-mips 2 to 4";
    return "sub-mips " + std::to_string(SubMips.front()) + " and " + std::to_string(SubMips.back());
}

// A texture's bytes copied out of the map, with an entry over the copy (and its palette, where it
// carries one): what a replacement writes into, the map staying as it is.
class TTextureCopy {
public:
    TTextureCopy(const TTextureSlot& Slot, std::span<const uint8_t> Extent)
        : Bytes(Extent.begin(), Extent.end()), Copy(Slot.Entry), Palette(Slot.Palette) {
        // The copied entry still points into the map, so its distance from the start of Extent is
        // carried over to Bytes: texture data 40 bytes into Extent is found 40 bytes into the
        // copy. The palette below is moved the same way, and both must lie within Extent.
        Copy.Address = Bytes.data() + (Slot.Entry.Address - Extent.data());
        if (Palette)
            Palette->Rgb = Bytes.data() + (Slot.Palette->Rgb - Extent.data());
    }

    TBspMipEntry& Entry() { return Copy; }
    // The copy's own palette; only for a texture that carries one.
    const TMipTexPalette& OwnPalette() const { return *Palette; }
    // Gives the buffer away, so it has to be the last call: Entry and OwnPalette have nothing to
    // point at in this object afterwards.
    std::vector<uint8_t> Take() { return std::move(Bytes); }

private:
    // Copy and Palette hold addresses inside this buffer, so it must not be resized while they are
    // in use.
    std::vector<uint8_t> Bytes;
    TBspMipEntry Copy;
    std::optional<TMipTexPalette> Palette;
};

// One picture of the texture's, as the indices it gives that sub-mip.
struct TGivenSubMip {
    std::string Path;
    std::vector<uint8_t> Texels;
};

// What becomes of each of sub-mips 2 to 4 of a texture that gets pictures.
struct TSubMipPlan {
    // A sub-mip stands in at most one of the three lists; one that stands in none keeps the map's
    // texels.
    std::vector<int> AsGiven;
    std::vector<int> Remade; // it had no picture
    std::vector<int> Stale;  // its picture still held the map's own

    // Each list is ascending by itself but the two can interleave: Remade 3 with Stale 2 and 4
    // joins to 3, 2, 4 and is sorted to 2, 3, 4.
    std::vector<int> ToRemake() const {
        std::vector<int> All = Remade;
        All.insert(All.end(), Stale.begin(), Stale.end());
        std::sort(All.begin(), All.end());
        return All;
    }

    // With AsGiven 2 and Remade 3 and 4 this gives "sub-mip 2 as given; sub-mips 3 and 4 remade".
    std::string Text() const {
        std::vector<std::string> Parts;
        if (!AsGiven.empty())
            Parts.push_back(SubMipsText(AsGiven) + " as given");
        if (!Remade.empty())
            Parts.push_back(SubMipsText(Remade) + " remade");
        if (!Stale.empty())
            Parts.push_back(SubMipsText(Stale) + " remade, " + (Stale.size() == 1 ? "its picture" : "their pictures") +
                            " being the map's own");
        std::string Joined;
        for (const std::string& Part : Parts)
            Joined += (Joined.empty() ? "" : "; ") + Part;
        return Joined;
    }
};

// A sub-mip's picture, read and found to be of the sub-mip's size; none, with Outcome skipped,
// for one of another size.
std::optional<QImage> LoadPicture(const TPictureSource& Source, const TBspMipEntry& Entry, int SubMip,
                                  TTextureReplacement& Outcome) {
    QImage Picture = ReadNamed(Source.Path, [&] { return TPictureFile::Load(Source.Path, Source.Format); });
    const int32_t Width = Entry.SubMipWidth(SubMip);
    const int32_t Height = Entry.SubMipHeight(SubMip);
    if (Picture.width() == Width && Picture.height() == Height)
        return Picture;
    Outcome =
        Skipped(Source.Path + " is " + SizeText(Picture.width(), Picture.height()) + ", " +
                (SubMip == 1 ? "the texture" : "sub-mip " + std::to_string(SubMip)) + " is " + SizeText(Width, Height));
    return std::nullopt;
}

// A picture of sub-mip SubMip as indices in Palette.
TGivenSubMip IndicesOf(const QImage& Picture, const std::string& Path, const TBspMipEntry& Entry, int SubMip,
                       const TPalette& Palette, const TImportRules& Rules, TTextureReplacement& Outcome) {
    const int32_t Width = Entry.SubMipWidth(SubMip);
    const int32_t Height = Entry.SubMipHeight(SubMip);
    TGivenSubMip Given{Path, std::vector<uint8_t>(static_cast<size_t>(Width) * static_cast<size_t>(Height))};
    TNoProgress Quietly;
    const TPictureImport Import =
        WritePictureIndices(Picture, Width, Height, Given.Texels.data(), Width, Palette, Rules, Quietly);
    if (Import.DroppedAlpha > 0)
        Outcome.Warnings.push_back(Path + " " + DroppedAlphaText(Import.DroppedAlpha));
    return Given;
}

// The palette a texture's pictures are matched against, and whether it is a new one for it.
struct TPicturePalette {
    TPalette Palette;
    std::optional<TTexturePalette> New; // made for the picture, and other than the texture's own
};

// New is filled only for a texture that carries a palette, and only when the one made differs from
// it. A texture without one takes the map's palette whatever NewPalette says, so MapPalette must
// not be null for it.
TPicturePalette PaletteForPictures(const TTextureSlot& Slot, const QImage& SubMip1, const TImportRules& Import,
                                   const TReplaceRules& Rules) {
    if (!Slot.Palette)
        return {*Rules.MapPalette, std::nullopt};
    const TTexturePalette Own = OwnPaletteOf(*Slot.Palette);
    if (!Rules.NewPalette)
        return {PaletteObjectOf(Own), std::nullopt};
    TTexturePalette Made = NewPaletteFor(SubMip1, Slot.Entry.Width, Slot.Entry.Height, Import.Holes);
    // An equal palette counts as no new one, so that FromPictures can still find the texture
    // unchanged.
    if (Made.Rgb == Own.Rgb)
        return {PaletteObjectOf(Own), std::nullopt};
    TPalette Object = PaletteObjectOf(Made);
    return {std::move(Object), std::move(Made)};
}

TTextureReplacement FromPictures(const TTextureSlot& Slot, std::span<const uint8_t> Extent,
                                 const TTextureSource& Source, const TReplaceRules& Rules) {
    const TBspMipEntry& Entry = Slot.Entry;
    const TImportRules Import = ImportRulesFor(Entry.NameText(), Rules.Entries);
    TTextureReplacement Outcome;
    std::array<std::optional<QImage>, 5> Pictures; // by sub-mip, 1 to 4
    for (int SubMip = 1; SubMip <= 4; ++SubMip) {
        const std::optional<TPictureSource>& Picture =
            SubMip == 1 ? Source.Picture : Source.SubMips[static_cast<size_t>(SubMip - 2)];
        if (!Picture)
            continue;
        Pictures[static_cast<size_t>(SubMip)] = LoadPicture(*Picture, Entry, SubMip, Outcome);
        // An empty result would look like a sub-mip without a picture, so the outcome's kind is
        // what tells a wrong size. One such picture skips the whole texture, before any is turned
        // into indices.
        if (Outcome.Kind == TKind::Skipped)
            return Outcome;
    }
    // All pictures of the texture share this one palette; where a new one is made, sub-mip 1 alone
    // decides its colours.
    const TPicturePalette Matched = PaletteForPictures(Slot, *Pictures[1], Import, Rules);
    std::array<std::optional<TGivenSubMip>, 5> Given;
    for (int SubMip = 1; SubMip <= 4; ++SubMip)
        if (const std::optional<QImage>& Picture = Pictures[static_cast<size_t>(SubMip)])
            Given[static_cast<size_t>(SubMip)] = IndicesOf(
                *Picture, SubMip == 1 ? Source.Picture->Path : Source.SubMips[static_cast<size_t>(SubMip - 2)]->Path,
                Entry, SubMip, Matched.Palette, Import, Outcome);
    const bool NewPalette = Matched.New.has_value();
    // Under a new palette the same index can mean another colour, so equal indices no longer show
    // that a sub-mip is unchanged.
    const bool NewSubMip1 = NewPalette || !HoldsSubMip(Given[1]->Texels, Entry, 1);
    TSubMipPlan Plan;
    // Say sub-mip 1 changed, the picture of 2 differs from the map, that of 3 does not, and 4 has
    // none: 2 goes to AsGiven, 3 to Stale and 4 to Remade. Had sub-mip 1 stayed the same, 3 and 4
    // would be in no list.
    for (int SubMip = 2; SubMip <= 4; ++SubMip) {
        const std::optional<TGivenSubMip>& Picture = Given[static_cast<size_t>(SubMip)];
        if (Picture && (NewPalette || !HoldsSubMip(Picture->Texels, Entry, SubMip)))
            Plan.AsGiven.push_back(SubMip);
        else if (NewSubMip1)
            (Picture ? Plan.Stale : Plan.Remade).push_back(SubMip);
    }
    // Remade and Stale fill only when sub-mip 1 is new, so these two tests cover the whole plan.
    // The outcome still has its default kind, Kept, and takes any warnings about dropped alpha
    // along.
    if (!NewSubMip1 && Plan.AsGiven.empty()) {
        Outcome.Text = Source.Picture->Path + " gives the texels it has";
        return Outcome;
    }
    const std::vector<int> ToRemake = Plan.ToRemake();
    // Asked only when something is to be remade, so a texture of such a size still goes through
    // when pictures supply all the sub-mips that must change.
    if (!ToRemake.empty() && !CanRemakeSubMips(Entry, ToRemake))
        return Skipped("sub-mips 2 to 4 of a " + SizeText(Entry.Width, Entry.Height) +
                       " texture cannot be made from sub-mip 1; give them as _mip2 to _mip4 pictures");
    TTextureCopy Copy(Slot, Extent);
    for (int SubMip = 1; SubMip <= 4; ++SubMip) {
        const std::optional<TGivenSubMip>& Picture = Given[static_cast<size_t>(SubMip)];
        // Stale pictures are passed over here, since RemakeSubMips writes those sub-mips. Sub-mip
        // 1 is copied even when unchanged, which writes the values already there.
        if (Picture &&
            (SubMip == 1 || std::find(Plan.AsGiven.begin(), Plan.AsGiven.end(), SubMip) != Plan.AsGiven.end()))
            std::copy(Picture->Texels.begin(), Picture->Texels.end(), Copy.Entry().SubMipAddress(SubMip));
    }
    if (Matched.New)
        WriteOwnPalette(Copy.OwnPalette(), *Matched.New);
    TNoProgress Quietly;
    // Must follow the copying above, because the sub-mips are made from the new sub-mip 1 in Copy.
    if (!ToRemake.empty())
        RemakeSubMips(Copy.Entry(), ToRemake, Matched.Palette, Import, Quietly);
    Outcome.Kind = TKind::Replaced;
    Outcome.Text =
        "from " + Source.Picture->Path + " (" + (NewPalette ? "a palette made for it; " : "") + Plan.Text() + ")";
    Outcome.Bytes = Copy.Take();
    return Outcome;
}

// Byte counts are taken from Entry for both sides, so the two must be of the same size; FromMipTex
// makes sure of that first.
bool HoldsTexels(const TBspMipEntry& MipTex, const TBspMipEntry& Entry) {
    for (int SubMip = 1; SubMip <= 4; ++SubMip)
        if (std::memcmp(MipTex.SubMipAddress(SubMip), Entry.SubMipAddress(SubMip),
                        static_cast<size_t>(Entry.SubMipByteCount(SubMip))) != 0)
            return false;
    return true;
}

bool HoldsPalette(const TMipTexPalette& Given, const TMipTexPalette& Own) {
    return std::memcmp(Given.Rgb, Own.Rgb, TMipTexPalette::RgbBytes) == 0;
}

// Palette: the miptex's, for a texture that carries its own.
TTextureReplacement FromMipTex(const TTextureSlot& Slot, std::span<const uint8_t> Extent, const TBspMipEntry& MipTex,
                               const std::optional<TMipTexPalette>& Palette, const std::string& Where) {
    const TBspMipEntry& Entry = Slot.Entry;
    if (MipTex.Width != Entry.Width || MipTex.Height != Entry.Height)
        return Skipped(Where + " is " + SizeText(MipTex.Width, MipTex.Height) + ", the texture is " +
                       SizeText(Entry.Width, Entry.Height));
    // A texture without a palette counts as having the same one, which also keeps Palette from
    // being dereferenced. For a texture that carries one, the caller must supply Palette.
    const bool SamePalette = !Slot.Palette || HoldsPalette(*Palette, *Slot.Palette);
    if (HoldsTexels(MipTex, Entry) && SamePalette)
        return {TKind::Kept, Where + " gives the texels it has", {}, {}};
    TTextureCopy Copy(Slot, Extent);
    for (int SubMip = 1; SubMip <= 4; ++SubMip)
        std::memcpy(Copy.Entry().SubMipAddress(SubMip), MipTex.SubMipAddress(SubMip),
                    static_cast<size_t>(Entry.SubMipByteCount(SubMip)));
    // Reached only when the texture carries a palette, as OwnPalette requires.
    if (!SamePalette)
        std::memcpy(Copy.OwnPalette().Rgb, Palette->Rgb, TMipTexPalette::RgbBytes);
    return {TKind::Replaced,
            "from " + Where + (Slot.Palette ? " (with its own sub-mips and palette)" : " (with its own sub-mips)"),
            {},
            Copy.Take()};
}

TTextureReplacement FromMipFile(const TTextureSlot& Slot, std::span<const uint8_t> Extent, const std::string& Path) {
    // Has to live until FromMipTex returns: an entry holds an address, not the texels themselves.
    const TMemoryBlock Bytes = ReadNamed(Path, [&] { return TInputFile(Path).ReadWhole(); });
    TBspMipEntry MipTex;
    std::optional<TMipTexPalette> Palette;
    if (Slot.Palette)
        Palette.emplace();
    ReadNamed(Path, [&] { ReadMipFile(LocationOf(Bytes), MipTex, Palette ? &*Palette : nullptr); });
    return FromMipTex(Slot, Extent, MipTex, Palette, Path);
}

} // namespace

TTextureReplacement ReplaceTexture(const TTextureSlot& Slot, std::span<const uint8_t> Extent,
                                   const TTextureSource& Source, const TReplaceRules& Rules) {
    if (!Source.Unclear.empty())
        return Skipped(Source.Unclear);
    if (Source.Lump != nullptr) {
        const std::string Where = "lump \"" + PrintableName(Source.Lump->Name) + "\"";
        if (!Source.Lump->SkipReason.empty())
            return Skipped(Where + " is skipped: " + Source.Lump->SkipReason);
        return FromMipTex(Slot, Extent, Source.Lump->MipTex, Source.Lump->Palette, Where);
    }
    if (!Source.MipFile.empty())
        return FromMipFile(Slot, Extent, Source.MipFile);
    // With neither lump nor MIP file, Source.Picture must be set: FromPictures uses the sub-mip 1
    // picture without testing for it.
    return FromPictures(Slot, Extent, Source, Rules);
}

/*
 * Turns a lump's slots into findings in two passes. The first goes slot by slot, checking the
 * place and then the header; the second compares the distinct textures with each other, for
 * overlaps and for shared names. Both add to one TFindings, which is put in slot order at the end,
 * before the finding of the whole map is appended.
 */
#include "bsp/TextureLumpCheck.h"

#include "bsp/BspMipHeader.h"
#include "bsp/NumberText.h"
#include "bsp/TextureNames.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

using TSeverity = TTextureFinding::TSeverity;

constexpr int32_t SideMultiple = 16;

class TFindings {
public:
    // The cast of Slot loses nothing, since the directory's count is itself an int32_t.
    void Add(TSeverity Severity, size_t Slot, std::string Text, int32_t Other = TTextureFinding::WholeMap) {
        Found.push_back({Severity, static_cast<int32_t>(Slot), std::move(Text), Other});
    }
    std::vector<TTextureFinding> Found;
};

// Gives at most one finding: the tests run from the coarsest fault to the finest, and each relies
// on those before it having passed. In a lump of 1000 bytes an offset of 1000 lies outside, while
// one of 980 lies inside but its 40-byte header would end at 1020. A header alone leaves the chain
// before the sub-mip test, having no texels to look for.
void CheckPlace(const TTextureLump& Lump, size_t Index, TFindings& Findings) {
    const TTextureSlot& Slot = Lump.Slots()[Index];
    const std::string At =
        "at offset " + std::to_string(Slot.Offset) + " of a lump of " + std::to_string(Lump.Lump().Size) + " bytes";
    if (Slot.Offset < 0 || Slot.Offset >= Lump.Lump().Size)
        Findings.Add(TSeverity::Error, Index, "its directory offset lies outside the texture lump (" + At + ")");
    else if (!Slot.HeaderInside)
        Findings.Add(TSeverity::Error, Index, "its header reaches outside the texture lump (" + At + ")");
    else if (Slot.HeaderOnly && (Slot.Entry.Width <= 0 || Slot.Entry.Height <= 0))
        Findings.Add(TSeverity::Error, Index,
                     "it is a header alone, to be found in a WAD, and its size, " +
                         SizeText(Slot.Entry.Width, Slot.Entry.Height) + ", is not above 0");
    else if (Slot.HeaderOnly)
        return;
    else if (Slot.Entry.Width <= 0 || Slot.Entry.Height <= 0)
        Findings.Add(TSeverity::Error, Index,
                     "its size, " + SizeText(Slot.Entry.Width, Slot.Entry.Height) + ", is not above 0");
    else if (!MipTexPixelsInside(Slot.Entry, Slot.Offset, Lump.Lump()))
        Findings.Add(TSeverity::Error, Index,
                     "its sub-mips reach outside the texture lump (" + SizeText(Slot.Entry.Width, Slot.Entry.Height) +
                         " texels " + At + ")");
    else if (Slot.Palette && !Slot.Palette->Usable())
        Findings.Add(TSeverity::Error, Index,
                     MipTexPaletteProblem(*Slot.Palette, Slot.Offset, Lump.Lump().Size, "the texture lump"));
}

// Needs the header alone, so it also runs for a texture whose place was found at fault. Its tests
// are independent, and one texture may gather several findings.
void CheckHeader(const TTextureSlot& Slot, size_t Index, TFindings& Findings) {
    const TBspMipEntry& Entry = Slot.Entry;
    // The field's text is more than 15 bytes only when no zero ends it.
    const TTextureNameFaults Faults = TextureNameFaults(Entry.NameText());
    if (Faults.TooLong)
        Findings.Add(TSeverity::Error, Index, "its name has no terminating zero in its 16 bytes");
    if (Faults.Empty)
        Findings.Add(TSeverity::Warning, Index, "its name is empty");
    if (Faults.Unprintable)
        Findings.Add(TSeverity::Warning, Index, "its name holds bytes outside printable ASCII");
    // A side of 0 or below is left to CheckPlace, which reports it as an error. A width of 24
    // leaves 8 over and is warned of.
    if (Entry.Width > 0 && Entry.Height > 0 && (Entry.Width % SideMultiple != 0 || Entry.Height % SideMultiple != 0))
        Findings.Add(TSeverity::Warning, Index,
                     "its size, " + SizeText(Entry.Width, Entry.Height) +
                         ", is not a multiple of 16, which engines need for sub-mips");
    // PixelsInside also keeps out headers alone, whose offsets of 0 are no mistake.
    if (Slot.PixelsInside && !Entry.HasSizeRuleOffsets())
        Findings.Add(TSeverity::Warning, Index, "its sub-mip offsets are not the size rule's");
}

// Of a texture whose texels cannot be read, its header alone is known to be its.
TTextureLump::TExtent KnownExtentOf(const TTextureLump& Lump, const TTextureSlot& Slot) {
    // Offsets that failed their check could stretch the extent over neighbours and report overlaps
    // that are not there.
    if (Slot.PixelsInside)
        return Lump.ExtentOf(Slot);
    return {Slot.Offset, int64_t{Slot.Offset} + TBspMipEntry::HeaderSize};
}

std::string OverlapOf(const TTextureSlot& Slot, size_t Other) {
    return Slot.PixelsInside ? OverlapText(Other)
                             : "its header lies inside the bytes of texture " + std::to_string(Other);
}

// After sorting by start, each texture is compared only with the earlier one that reaches
// furthest: if it starts at or after that end, it clears all the others too. With extents 0 to
// 500, 100 to 200 and 300 to 400, the third clears the second but is found inside the first. A
// texture gets one overlap finding at most, and ends are exclusive, so textures that only touch do
// not overlap.
void CheckOverlaps(const TTextureLump& Lump, TFindings& Findings) {
    std::vector<std::pair<TTextureLump::TExtent, size_t>> Extents;
    for (const size_t Index : Lump.DistinctTextures())
        Extents.emplace_back(KnownExtentOf(Lump, Lump.Slots()[Index]), Index);
    std::sort(Extents.begin(), Extents.end(),
              [](const auto& First, const auto& Second) { return First.first.Start < Second.first.Start; });
    size_t Furthest = 0; // of the textures before Next, the one reaching furthest
    for (size_t Next = 1; Next < Extents.size(); ++Next) {
        if (Extents[Next - 1].first.End > Extents[Furthest].first.End)
            Furthest = Next - 1;
        if (Extents[Next].first.Start < Extents[Furthest].first.End)
            Findings.Add(TSeverity::Error, Extents[Next].second,
                         OverlapOf(Lump.Slots()[Extents[Next].second], Extents[Furthest].second),
                         static_cast<int32_t>(Extents[Furthest].second));
    }
}

void CheckNames(const TTextureLump& Lump, TFindings& Findings) {
    std::map<std::string, size_t> FirstWithName;
    for (const size_t Index : Lump.DistinctTextures()) {
        // emplace keeps the first slot of a name, so "Wall", "WALL" and "wall" in slots 0, 2 and 5
        // give findings for 2 and 5, both naming 0.
        const auto [Found, New] = FirstWithName.emplace(LowerCase(Lump.Slots()[Index].Entry.NameText()), Index);
        if (!New)
            Findings.Add(TSeverity::Warning, Index,
                         "its name is also the name of texture " + std::to_string(Found->second));
    }
}

} // namespace

std::string OverlapText(size_t Other) { return "its bytes overlap those of texture " + std::to_string(Other); }

std::vector<TTextureFinding> CheckTextureLump(const TTextureLump& Lump) {
    TFindings Findings;
    const auto& Slots = Lump.Slots();
    for (size_t Index = 0; Index < Slots.size(); ++Index) {
        // Must come before the test for sharing: slots of -1 all hold one offset, and the second
        // would be reported as a repeat of the first.
        if (!Slots[Index].Embedded())
            continue;
        if (Lump.SharesEarlierSlot(Index)) {
            Findings.Add(TSeverity::Warning, Index,
                         "the same texture as slot " + std::to_string(Slots[Index].FirstAtOffset));
            continue;
        }
        CheckPlace(Lump, Index, Findings);
        if (Slots[Index].HeaderInside)
            CheckHeader(Slots[Index], Index, Findings);
    }
    CheckOverlaps(Lump, Findings);
    CheckNames(Lump, Findings);
    // The sort must be stable to keep a slot's findings in the order of the checks: place, header,
    // overlap, name.
    std::stable_sort(Findings.Found.begin(), Findings.Found.end(),
                     [](const TTextureFinding& A, const TTextureFinding& B) { return A.Slot < B.Slot; });
    // Appended after the sort, because its Slot of -1 would bring it to the front, and
    // AddFindingsBySlot expects it last.
    if (Slots.size() > static_cast<size_t>(TBspMipHeader::MaxTextures))
        Findings.Found.push_back({TSeverity::Warning, TTextureFinding::WholeMap,
                                  "it holds " + std::to_string(Slots.size()) +
                                      " textures; the original engine and the window take " +
                                      std::to_string(TBspMipHeader::MaxTextures)});
    return Findings.Found;
}

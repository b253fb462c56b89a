#include "cli/MapSurvey.h"

#include "bsp/GameLookCheck.h"
#include "bsp/TextureKind.h"
#include "bsp/TextureLumpCheck.h"
#include "bsp/WorldWads.h"
#include "cli/Parallel.h"
#include "imaging/FullBrightCount.h"
#include "imaging/SubMipStaleness.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Figure(double Value) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.1f", Value);
    return Text;
}

} // namespace

TMapSurvey::TMapSurvey(const std::string& Path, unsigned Jobs, const TTexturePalette& MapPalette)
    : File(Path), Map({File.Address(), File.Size()}), Palette(MapPalette),
      WadList(WorldWads(Map.Reader().EntitiesLump({File.Address(), File.Size()}))),
      FaceCounts({File.Address(), File.Size()}, Map) {
    Survey(Jobs);
    Found = CheckTextureLump(Map.Lump());
    Found.insert(Found.end(), FaceCounts.Findings().begin(), FaceCounts.Findings().end());
    AddGameLookFindings(Map.Lump(), Found);
    AddStaleSubMips();
    IndexFindings();
}

TTexturePalette TMapSurvey::PaletteOf(size_t Slot) const {
    const TTextureSlot& Texture = Slots()[Slot];
    return PaletteOfTexture(Texture.Palette, Palette);
}

void TMapSurvey::IndexFindings() {
    const size_t Count = Slots().size();
    FirstFindingOf.assign(Count + 2, Found.size());
    for (size_t Finding = Found.size(); Finding-- > 0;) {
        const int32_t Slot = Found[Finding].Slot;
        FirstFindingOf[Slot == TTextureFinding::WholeMap ? Count : static_cast<size_t>(Slot)] = Finding;
    }
    for (size_t Slot = Count + 1; Slot-- > 0;)
        FirstFindingOf[Slot] = std::min(FirstFindingOf[Slot], FirstFindingOf[Slot + 1]);
}

std::span<const TTextureFinding> TMapSurvey::FindingsOf(size_t Slot) const {
    return std::span(Found).subspan(FirstFindingOf[Slot], FirstFindingOf[Slot + 1] - FirstFindingOf[Slot]);
}

std::span<const TTextureFinding> TMapSurvey::MapFindings() const { return FindingsOf(Slots().size()); }

// Starting a thread costs about what surveying a few hundred kilobytes does: a small map takes fewer.
unsigned TMapSurvey::ThreadsWorthStarting(unsigned Jobs) const {
    constexpr int64_t BytesPerThread = int64_t{1} << 20;
    const int64_t Useful = std::max<int64_t>(1, Map.Lump().Lump().Size / BytesPerThread);
    return static_cast<unsigned>(std::min<int64_t>(Jobs, Useful));
}

void TMapSurvey::Survey(unsigned Jobs) {
    const size_t Count = Slots().size();
    FullBrightCounts.assign(Count, 0);
    StalenessOf.assign(Count, 0);
    const std::vector<size_t> Readable = Map.Lump().ReadableTextures();
    RunInParallel(Readable.size(), ThreadsWorthStarting(Jobs), [&](size_t Nth) {
        const size_t Index = Readable[Nth];
        const TBspMipEntry& Entry = Slots()[Index].Entry;
        const TTexturePalette Drawn = PaletteOf(Index);
        FullBrightCounts[Index] = CountGlowingTexels(Entry, Drawn, Map.Lump().NameRules());
        StalenessOf[Index] = SubMipStaleness(Entry, Drawn);
    });
    for (size_t Index = 0; Index < Count; ++Index) {
        const size_t First = Slots()[Index].FirstAtOffset;
        FullBrightCounts[Index] = FullBrightCounts[First];
        StalenessOf[Index] = StalenessOf[First];
    }
}

void TMapSurvey::AddStaleSubMips() {
    std::vector<TTextureFinding> Stale;
    for (size_t Index = 0; Index < StalenessOf.size(); ++Index)
        if (StalenessOf[Index] > StaleSubMipLimit && !Map.Lump().SharesEarlierSlot(Index) &&
            ShowsSmallerSubMips(TextureKindOf(Slots()[Index].Entry.NameText(), Map.Lump().NameRules())))
            Stale.push_back({TTextureFinding::TSeverity::Warning, static_cast<int32_t>(Index),
                             "its sub-mips look stale: sub-mip 2 strays " + Figure(StalenessOf[Index]) +
                                 " from the means of sub-mip 1 (above " + Figure(StaleSubMipLimit) +
                                 " means sub-mip 1 was likely edited without them)"});
    std::vector<TTextureFinding> Merged;
    std::merge(Found.begin(), Found.end(), Stale.begin(), Stale.end(), std::back_inserter(Merged),
               [](const TTextureFinding& A, const TTextureFinding& B) {
                   const auto Key = [](const TTextureFinding& F) {
                       return F.Slot == TTextureFinding::WholeMap ? INT64_MAX : int64_t{F.Slot};
                   };
                   return Key(A) < Key(B);
               });
    Found = std::move(Merged);
}

#include "cli/MapSurvey.h"

#include "bsp/GameLookCheck.h"
#include "bsp/TextureKind.h"
#include "bsp/TextureLumpCheck.h"
#include "bsp/WorldWads.h"
#include "cli/RunInParallel.h"
#include "imaging/FullBrightCount.h"
#include "imaging/SubMipStaleness.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

namespace {

std::string Figure(double Value) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.1f", Value);
    return Text;
}

// Starting a thread costs about what surveying a few hundred kilobytes does: a small map takes fewer.
unsigned ThreadsWorthStarting(int64_t Bytes, unsigned Jobs) {
    constexpr int64_t BytesPerThread = int64_t{1} << 20;
    return static_cast<unsigned>(std::min<int64_t>(Jobs, std::max<int64_t>(1, Bytes / BytesPerThread)));
}

// Reads a byte of every page of Bytes on Jobs threads, so that the system maps them all side by
// side; read one texture header after another, a large map's pages would come in on one thread.
void FaultIn(TBspMemLocation Bytes, unsigned Jobs) {
    constexpr size_t Piece = size_t{1} << 20;
    constexpr size_t Page = 4096;
    const auto Size = static_cast<size_t>(Bytes.Size);
    const volatile uint8_t* First = Bytes.Address;
    RunInParallel((Size + Piece - 1) / Piece, Jobs,
                  [&](size_t Index) {
                      for (size_t Offset = Index * Piece; Offset < std::min(Size, (Index + 1) * Piece); Offset += Page)
                          (void)First[Offset];
                  },
                  TCallingThread::Works);
}

// The textures of the map in File, their lump's pages faulted in first.
TMapTextures TexturesFaultedIn(const TMappedFile& File, unsigned Jobs) {
    const TBspMemLocation Image{File.Address(), File.Size()};
    const TBspMemLocation Lump = MapReaderFor(Image).TextureLump(Image);
    FaultIn(Lump, ThreadsWorthStarting(Lump.Size, Jobs));
    return TMapTextures(Image);
}

} // namespace

TMapSurvey::TMapSurvey(const std::string& Path, unsigned Jobs, const TTexturePalette& MapPalette)
    : File(Path), Map(TexturesFaultedIn(File, Jobs)), Palette(MapPalette),
      WadList(WorldWads(Map.Reader().EntitiesLump({File.Address(), File.Size()}))),
      FaceCounts({File.Address(), File.Size()}, Map) {
    Survey(Jobs);
    IndexFindings();
}

TTexturePalette TMapSurvey::PaletteOf(size_t Slot) const {
    const TTextureSlot& Texture = Slots()[Slot];
    return PaletteOfTexture(Texture.Palette, Palette);
}

void TMapSurvey::IndexFindings() {
    const size_t Count = Slots().size();
    // Entry Slot becomes the start of that slot's findings and entry Slot + 1 their end; the place
    // after the last slot stands for the whole map. With 3 slots and findings for slots 0, 2, 2
    // and the whole map, the two backward passes give 0, 1, 1, 3, 4, so slot 1 has an empty range.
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

// The texels of every texture that can be read and the checks of the whole directory, on Jobs
// threads side by side, so that a large map's checks take none of the time its texels take.
void TMapSurvey::Survey(unsigned Jobs) {
    const size_t Count = Slots().size();
    FullBrightCounts.assign(Count, 0);
    StalenessOf.assign(Count, 0);
    std::vector<TTextureFinding> OfTheLump;
    std::vector<TTextureFinding> OfTheLook;
    const std::array<std::function<void()>, 2> Checks = {[&] { OfTheLump = CheckTextureLump(Map.Lump()); },
                                                         [&] { OfTheLook = CheckGameLook(Map.Lump()); }};
    const std::vector<size_t> Readable = Map.Lump().ReadableTextures();
    RunInParallel(
        Checks.size() + Readable.size(), ThreadsWorthStarting(Map.Lump().Lump().Size, Jobs),
        [&](size_t Nth) {
            if (Nth < Checks.size())
                return Checks[Nth]();
            const size_t Index = Readable[Nth - Checks.size()];
            const TBspMipEntry& Entry = Slots()[Index].Entry;
            const TTexturePalette Drawn = PaletteOf(Index);
            FullBrightCounts[Index] = CountGlowingTexels(Entry, Drawn, Map.Lump().NameRules());
            StalenessOf[Index] = SubMipStaleness(Entry, Drawn);
        },
        TCallingThread::Works);
    for (size_t Index = 0; Index < Count; ++Index) {
        const size_t First = Slots()[Index].FirstAtOffset;
        FullBrightCounts[Index] = FullBrightCounts[First];
        StalenessOf[Index] = StalenessOf[First];
    }
    Found = std::move(OfTheLump);
    AddFindingsBySlot(Found, FaceCounts.Findings());
    AddFindingsBySlot(Found, OfTheLook);
    AddFindingsBySlot(Found, StaleSubMips());
}

std::vector<TTextureFinding> TMapSurvey::StaleSubMips() const {
    std::vector<TTextureFinding> Stale;
    for (size_t Index = 0; Index < StalenessOf.size(); ++Index)
        if (StalenessOf[Index] > StaleSubMipLimit && !Map.Lump().SharesEarlierSlot(Index) &&
            ShowsSmallerSubMips(TextureKindOf(Slots()[Index].Entry.NameText(), Map.Lump().NameRules())))
            Stale.push_back({TTextureFinding::TSeverity::Warning, static_cast<int32_t>(Index),
                             "its sub-mips look stale: sub-mip 2 strays " + Figure(StalenessOf[Index]) +
                                 " from the means of sub-mip 1 (above " + Figure(StaleSubMipLimit) +
                                 " means sub-mip 1 was likely edited without them)"});
    return Stale;
}

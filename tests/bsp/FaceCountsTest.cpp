#include "bsp/FaceCounts.h"
#include "bsp/MapTextures.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

TBspMemLocation whole(Bytes& Image) { return {Image.data(), static_cast<int32_t>(Image.size())}; }

TFaceCounts countsOf(Bytes& Image) { return TFaceCounts(whole(Image), TMapTextures(whole(Image))); }

// Slot 4 is -1 and slot 3 a later frame of slot 2's animation, which no face names.
BuiltMap fiveSlots(MapKind Kind) {
    BuiltMap Map = BuildMapOf(
        Kind, {{"wall", 16, 16}, {"*water0", 16, 16}, {"+0lava", 16, 16}, {"+1lava", 16, 16}, {"gone", 16, 16}});
    LeaveSlotOut(Map, 4);
    return Map;
}

struct KnownCounts {
    MapKind Kind;
    const char* Label;
};

// Texinfos 0 and 3 both name slot 0: a face counts for the slot its texinfo names, once.
TEST(FaceCounts, CountTheFacesOfEachSlotInEveryKindWhoseLayoutIsKnown) {
    for (const KnownCounts& Case : {KnownCounts{MapKind::Version29, "version 29"}, KnownCounts{MapKind::Bsp2, "BSP2"},
                                    KnownCounts{MapKind::TwoPsb, "2PSB"}}) {
        SCOPED_TRACE(Case.Label);
        BuiltMap Map = fiveSlots(Case.Kind);
        AddFaceLumps(Map, Case.Kind, {0, 1, 2, 0, 4}, {0, 0, 3, 1, 2, 2, 2, 4, 4, 3});
        const TFaceCounts Counts = countsOf(Map.Image);
        EXPECT_TRUE(Counts.Known());
        EXPECT_EQ(Counts.PerSlot(), (std::vector<size_t>{4, 1, 3, 0, 2}));
        EXPECT_TRUE(Counts.Findings().empty());
    }
}

TEST(FaceCounts, AreNotKnownForVersion23WhoseLayoutIsNot) {
    BuiltMap Map = fiveSlots(MapKind::Version23);
    AddFaceLumps(Map, MapKind::Version29, {0, 9}, {0, 1, 7});
    const TFaceCounts Counts = countsOf(Map.Image);
    EXPECT_FALSE(Counts.Known());
    EXPECT_EQ(Counts.PerSlot(), std::vector<size_t>(5, 0));
    EXPECT_TRUE(Counts.Findings().empty());
}

TEST(FaceCounts, AreAllZeroForAMapWithoutFaces) {
    BuiltMap Map = fiveSlots(MapKind::Bsp2);
    const TFaceCounts Counts = countsOf(Map.Image);
    EXPECT_TRUE(Counts.Known());
    EXPECT_EQ(Counts.PerSlot(), std::vector<size_t>(5, 0));
    EXPECT_TRUE(Counts.Findings().empty());
}

// A face of texinfo 32768 or above: read signed, it would lie before the lump.
TEST(FaceCounts, ReadAVersion29FacesTexinfoIndexUnsigned) {
    BuiltMap Map = fiveSlots(MapKind::Version29);
    std::vector<int32_t> Slots(40000, 0);
    Slots[32768] = 1;
    Slots[39999] = 2;
    AddFaceLumps(Map, MapKind::Version29, Slots, {32768, 39999, 39999, 5});
    const TFaceCounts Counts = countsOf(Map.Image);
    EXPECT_EQ(Counts.PerSlot(), (std::vector<size_t>{1, 1, 2, 0, 0}));
    EXPECT_TRUE(Counts.Findings().empty());
}

// The test's own reading of lumps 6 and 7 of a version-29 map: faces per slot.
std::vector<size_t> facesPerSlotRead(const Bytes& Map) {
    const auto lump = [&](int Index) {
        return std::pair{GetInt32(Map, LumpOffsetField(Index)), GetInt32(Map, LumpSizeField(Index))};
    };
    const auto [Textures, TexturesSize] = lump(MipTexsLump);
    const auto [Texinfos, TexinfoSize] = lump(TexinfoLump);
    const auto [Faces, FacesSize] = lump(FacesLump);
    std::vector<size_t> PerSlot(TexturesSize > 0 ? static_cast<size_t>(GetInt32(Map, static_cast<size_t>(Textures)))
                                                 : 0);
    for (int32_t Face = 0; Face < FacesSize / 20; ++Face) {
        const size_t Field = static_cast<size_t>(Faces + 20 * Face + 10);
        const int32_t Texinfo = Map[Field] | Map[Field + 1] << 8;
        ++PerSlot.at(static_cast<size_t>(GetInt32(Map, static_cast<size_t>(Texinfos + 40 * Texinfo + 32))));
    }
    return PerSlot;
}

// The maps of maps/ are version-29 maps with their header rewritten from byte 4 to 116: with the
// version set back to 29 the header is whole again, the fifteenth lump being the original's.
TEST(FaceCounts, OfTheRealMapsAreWhatTheTestsOwnReadingOfTheirLumpsGives) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    std::vector<std::string> Maps = {FixturePath("v29/start.bsp")};
    for (const auto& Entry : std::filesystem::directory_iterator(FixturePath("maps")))
        Maps.push_back(Entry.path().string());
    size_t MapsWithFaces = 0;
    for (const std::string& Path : Maps) {
        SCOPED_TRACE(Path);
        Bytes Map = ReadFileBytes(Path);
        PutInt32(Map, 0, 29);
        const TFaceCounts Counts = countsOf(Map);
        ASSERT_TRUE(Counts.Known());
        EXPECT_TRUE(Counts.Findings().empty());
        const std::vector<size_t> Read = facesPerSlotRead(Map);
        EXPECT_EQ(Counts.PerSlot(), Read);
        MapsWithFaces += std::any_of(Read.begin(), Read.end(), [](size_t Count) { return Count > 0; });
    }
    EXPECT_GE(MapsWithFaces, 6u);
}

} // namespace

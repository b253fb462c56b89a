// The BSP2 and 2PSB maps of these tests are the real start map converted. Each widened record
// must hold what the engine's own record layout says, and the engine must load the converted map
// exactly as it loads the version-29 original: the empty game's probe traces lines and drops boxes
// through the world's nodes and clip nodes, so that their lumps are compared too, not only read.

#include "tests/support/LargeMapConversion.h"
#include "tests/engine/EngineExpectations.h"
#include "tests/support/GameEngine.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <map>

namespace {

// The numbers of records, appended in order.
struct Records {
    Bytes Data;

    Records& Int32s(std::initializer_list<int32_t> Values) {
        for (const int32_t Value : Values) {
            Data.resize(Data.size() + 4);
            PutInt32(Data, Data.size() - 4, Value);
        }
        return *this;
    }
    Records& Int16s(std::initializer_list<int> Values) {
        for (const int Value : Values) {
            Data.push_back(static_cast<uint8_t>(Value));
            Data.push_back(static_cast<uint8_t>(static_cast<unsigned>(Value) >> 8));
        }
        return *this;
    }
    Records& Bytes4(uint8_t A, uint8_t B, uint8_t C, uint8_t D) {
        Data.insert(Data.end(), {A, B, C, D});
        return *this;
    }
    // Six bounds: 16-bit numbers, or floats in BSP2.
    Records& Bounds(std::initializer_list<int> Values, MapKind Kind) {
        if (Kind != MapKind::Bsp2)
            return Int16s(Values);
        for (const int Value : Values)
            Int32s({std::bit_cast<int32_t>(static_cast<float>(Value))});
        return *this;
    }
};

enum : int { Entities = 0, Textures = 2, Nodes = 5, Faces = 7, Clipnodes = 9, Leafs = 10, Marks = 11, Edges = 12 };

Bytes mapOf(Bytes Header, const std::map<int, Bytes>& Lumps) {
    for (const auto& [Index, Data] : Lumps) {
        PutInt32(Header, LumpOffsetField(Index), static_cast<int32_t>(Header.size()));
        PutInt32(Header, LumpSizeField(Index), static_cast<int32_t>(Data.size()));
        Header.insert(Header.end(), Data.begin(), Data.end());
    }
    return Header;
}

Bytes lumpOf(const Bytes& Map, int Index) {
    const auto Offset = static_cast<size_t>(GetInt32(Map, LumpOffsetField(Index)));
    const auto Size = static_cast<size_t>(GetInt32(Map, LumpSizeField(Index)));
    return Bytes(Map.begin() + static_cast<ptrdiff_t>(Offset), Map.begin() + static_cast<ptrdiff_t>(Offset + Size));
}

// Version-29 records of every widened lump, their 16-bit numbers past 32767 where the format has
// unsigned ones, and children that point below their lump (leafs, contents).
Bytes version29Map() {
    Bytes Header(124, 0);
    PutInt32(Header, 0, 29);
    const Bytes Nodes29 = Records()
                              .Int32s({7})
                              .Int16s({1, 0xFFFF, -1, 2, -3, 4, -5, 6, 0x8001, 9})
                              .Int32s({8})
                              .Int16s({0xFFFE, 0xFFFD, 0, 0, 0, 0, 0, 0, 1, 2})
                              .Data;
    const Bytes Faces29 =
        Records().Int16s({0x8002, 1}).Int32s({70000}).Int16s({0x9000, 0x8003}).Bytes4(1, 2, 3, 4).Int32s({-1}).Data;
    const Bytes Clipnodes29 = Records().Int32s({5}).Int16s({1, 0xFFFE}).Int32s({6}).Int16s({0xFFFF, 0xFFF1}).Data;
    const Bytes Leafs29 =
        Records().Int32s({-2, -1}).Int16s({-7, 8, -9, 10, -11, 12, 0x8004, 3}).Bytes4(5, 6, 7, 8).Data;
    return mapOf(Header, {{Entities, {'{', '}', 0}},
                          {Textures, Records().Int32s({0}).Data},
                          {Nodes, Nodes29},
                          {Faces, Faces29},
                          {Clipnodes, Clipnodes29},
                          {Leafs, Leafs29},
                          {Marks, Records().Int16s({0x8005, 1}).Data},
                          {Edges, Records().Int16s({0x8006, 2}).Data}});
}

class LargeMapLayoutTest : public testing::TestWithParam<MapKind> {};

class LargeMapConversionTest : public testing::TestWithParam<MapKind> {};

} // namespace

// The engine's records: nodes of a 32-bit plane, two 32-bit children (a leaf n as -1 - n), bounds,
// and 32-bit first face and count; faces of 32-bit plane, side, first edge, edge count and texinfo,
// four styles and the light offset; clip nodes of 32-bit plane and children (contents negative);
// leafs of contents, visibility offset, bounds, 32-bit first mark surface and count, four ambient
// levels; 32-bit mark surfaces and edges.
TEST_P(LargeMapLayoutTest, EachRecordIsWidenedToTheEnginesLayout) {
    const MapKind Kind = GetParam();
    const Bytes Original = version29Map();
    const Bytes Converted = ConvertVersion29Map(Original, Kind);
    EXPECT_EQ(std::string(Converted.begin(), Converted.begin() + 4), Kind == MapKind::Bsp2 ? "BSP2" : "2PSB");
    const Bytes WidenedNodes = Records()
                                   .Int32s({7, 1, -1})
                                   .Bounds({-1, 2, -3, 4, -5, 6}, Kind)
                                   .Int32s({0x8001, 9, 8, -2, -3})
                                   .Bounds({0, 0, 0, 0, 0, 0}, Kind)
                                   .Int32s({1, 2})
                                   .Data;
    EXPECT_EQ(lumpOf(Converted, Nodes), WidenedNodes);
    EXPECT_EQ(lumpOf(Converted, Faces),
              Records().Int32s({0x8002, 1, 70000, 0x9000, 0x8003}).Bytes4(1, 2, 3, 4).Int32s({-1}).Data);
    EXPECT_EQ(lumpOf(Converted, Clipnodes), Records().Int32s({5, 1, -2, 6, -1, -15}).Data);
    const Bytes WidenedLeafs =
        Records().Int32s({-2, -1}).Bounds({-7, 8, -9, 10, -11, 12}, Kind).Int32s({0x8004, 3}).Bytes4(5, 6, 7, 8).Data;
    EXPECT_EQ(lumpOf(Converted, Leafs), WidenedLeafs);
    EXPECT_EQ(lumpOf(Converted, Marks), Records().Int32s({0x8005, 1}).Data);
    EXPECT_EQ(lumpOf(Converted, Edges), Records().Int32s({0x8006, 2}).Data);
    for (const int Copied : {Entities, Textures})
        EXPECT_EQ(lumpOf(Converted, Copied), lumpOf(Original, Copied));
    for (int Index = 0; Index < 15; ++Index)
        EXPECT_EQ(GetInt32(Converted, LumpOffsetField(Index)) % 4, 0) << "lump " << Index;
}

INSTANTIATE_TEST_SUITE_P(Engine, LargeMapLayoutTest, testing::Values(MapKind::Bsp2, MapKind::TwoPsb),
                         [](const auto& Info) { return KindName(Info.param); });

TEST_P(LargeMapConversionTest, TheEngineLoadsTheConvertedStartMapAsTheOriginal) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    SKIP_WITHOUT_GAME_ENGINE();
    const TestFolder Folder;
    const Bytes Original = StartMapOf(MapKind::Version29);
    const Bytes Converted = StartMapOf(GetParam());
    EXPECT_EQ(std::string(Converted.begin(), Converted.begin() + 4), GetParam() == MapKind::Bsp2 ? "BSP2" : "2PSB");
    EXPECT_EQ(lumpOf(Converted, Textures), lumpOf(Original, Textures));
    ExpectLoadsAsItsSource(Folder.Write("converted.bsp", Converted), Folder.Write("original.bsp", Original));
}

INSTANTIATE_TEST_SUITE_P(Engine, LargeMapConversionTest, testing::Values(MapKind::Bsp2, MapKind::TwoPsb),
                         [](const auto& Info) { return KindName(Info.param); });

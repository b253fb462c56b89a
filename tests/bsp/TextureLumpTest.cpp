/*
 * Builds small map images in memory, damages some of them on purpose, and holds the reading of
 * their texture lumps to exact slots, errors and warnings. TMapTextures finds the lump from the
 * image's header and CheckTextureLump judges it; in the hostile cases TFaceCounts adds findings of
 * its own. The lump is read in place, so a test patches the image before reading it and keeps it
 * alive while the results are in use. The last test needs no map and takes names alone to their
 * kinds.
 */
#include "bsp/BspExceptions.h"
#include "bsp/FaceCounts.h"
#include "bsp/MapTextures.h"
#include "bsp/TextureKind.h"
#include "bsp/TextureLumpCheck.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/TextureReading.h"

#include <gtest/gtest.h>

#include <algorithm>

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup,
// which searches the namespace of HostileTextureMap itself.
void PrintTo(const HostileTextureMap& Case, std::ostream* Out) { *Out << Case.Name; }

namespace {

// The location only points into Image, so Image must neither be resized nor destroyed while
// something read from it is in use.
TBspMemLocation whole(Bytes& Image) { return {Image.data(), static_cast<int32_t>(Image.size())}; }

// The temporary TMapTextures lives until the whole expression is done, so its lump is still there
// during the check; the findings come back by value.
std::vector<TTextureFinding> findingsOf(Bytes& Image) { return CheckTextureLump(TMapTextures(whole(Image)).Lump()); }

// Errors are dropped here, so a test that compares this list says nothing about them.
std::vector<std::string> warningsOf(Bytes& Image) {
    std::vector<std::string> Texts;
    for (const TTextureFinding& Finding : findingsOf(Image))
        if (!Finding.IsError())
            Texts.push_back(std::to_string(Finding.Slot) + ": " + Finding.Text);
    return Texts;
}

// Every header kind finds the same lump and the same textures; each names itself.
TEST(MapTextures, EveryHeaderKindFindsItsTextureLump) {
    const std::vector<std::pair<MapKind, std::string>> Kinds = {{MapKind::Version23, "version 23"},
                                                                {MapKind::Version29, "version 29"},
                                                                {MapKind::Bsp2, "BSP2"},
                                                                {MapKind::TwoPsb, "2PSB"}};
    for (const auto& [Kind, Name] : Kinds) {
        SCOPED_TRACE(Name);
        BuiltMap Map = BuildMapOf(Kind, {{"+0lava", 16, 32}, {"{grate", 56, 56}});
        const TMapTextures Textures(whole(Map.Image));
        EXPECT_EQ(Textures.Reader().FormatName(), Name);
        EXPECT_EQ(Textures.Reader().HeaderSize(), static_cast<int32_t>(HeaderSizeOf(Kind)));
        // The address must lie within the image itself: the lump is a view of the caller's bytes,
        // not a copy.
        EXPECT_EQ(Textures.Lump().Lump().Address, Map.Image.data() + Map.MipLumpOffset);
        ASSERT_EQ(Textures.Lump().Slots().size(), 2u);
        const TTextureSlot& Second = Textures.Lump().Slots()[1];
        EXPECT_EQ(Second.Offset, Map.TextureOffsets[1]);
        EXPECT_TRUE(Second.PixelsInside);
        EXPECT_EQ(Second.Entry.NameText(), "{grate");
        EXPECT_EQ(Second.Entry.Width, 56);
        EXPECT_EQ(Second.Entry.SubMipAddress(1)[0], PatternPixel(1, 0));
    }
}

TEST(MapTextures, TakesMoreTexturesThanTheWindowAndSaysSo) {
    // Each texture gets a name of its own, "t0" to "t299", since a repeated name is a warning too
    // and would join the single one expected below.
    std::vector<TestTexture> Many(300, {"same", 16, 16});
    for (size_t Index = 0; Index < Many.size(); ++Index)
        Many[Index].Name = "t" + std::to_string(Index);
    BuiltMap Map = BuildMapOf(MapKind::Version29, Many);
    EXPECT_EQ(TMapTextures(whole(Map.Image)).Lump().Slots().size(), 300u);
    // More than 256 textures is a warning and no refusal, so all 300 slots are still there. Slot
    // -1 marks a finding on the map as a whole.
    EXPECT_EQ(warningsOf(Map.Image),
              std::vector<std::string>{"-1: it holds 300 textures; the original engine and the window take 256"});
}

// Slot 2 shares slot 0's texture, slots 3 and 4 the offset of none (-1), and slot 1's texels reach
// past the lump.
TEST(TextureLump, TellsEachTextureByTheFirstSlotAtItsOffset) {
    BuiltMap Map = BuildMapOf(
        MapKind::Version29, {{"wall", 16, 16}, {"wide", 16, 16}, {"twin", 16, 16}, {"out", 16, 16}, {"out2", 16, 16}});
    // The lump begins with a four-byte count, followed by one four-byte offset per slot; the field
    // of slot n is therefore at Directory + 4 * n.
    const size_t Directory = static_cast<size_t>(Map.MipLumpOffset) + 4;
    PutInt32(Map.Image, Directory + 4 * 2, Map.TextureOffsets[0]);
    PutInt32(Map.Image, Directory + 4 * 3, TTextureSlot::NotEmbedded);
    PutInt32(Map.Image, Directory + 4 * 4, TTextureSlot::NotEmbedded);
    // The width follows the 16 bytes of the name. At 100000 the texels no longer fit, while the
    // header itself can still be read.
    PutInt32(Map.Image, Map.TextureHeaderAt(1) + 16, 100000);
    const TMapTextures Textures(whole(Map.Image));
    const TTextureLump& Lump = Textures.Lump();
    std::vector<size_t> First;
    std::vector<bool> Shares;
    for (size_t Slot = 0; Slot < Lump.Slots().size(); ++Slot) {
        First.push_back(Lump.Slots()[Slot].FirstAtOffset);
        Shares.push_back(Lump.SharesEarlierSlot(Slot));
    }
    // The offset -1 is compared like any other, so slot 4 names slot 3 as its first. Neither of
    // them is a distinct texture, though, as there is none at -1. Slot 1 is distinct but not
    // readable.
    EXPECT_EQ(First, (std::vector<size_t>{0, 1, 0, 3, 3}));
    EXPECT_EQ(Shares, (std::vector<bool>{false, false, true, false, true}));
    EXPECT_EQ(Lump.DistinctTextures(), (std::vector<size_t>{0, 1}));
    EXPECT_EQ(Lump.ReadableTextures(), std::vector<size_t>{0});
    // Names come in the order asked for, and "wide" has one although its texels lie outside.
    EXPECT_EQ(Lump.TextureNames({1, 0}), (std::vector<std::string>{"wide", "wall"}));
}

// Holds no state; each case carries its own image together with what is expected of it.
class HostileTextureMapTest : public testing::TestWithParam<HostileTextureMap> {};

// Refused with its message, or read with exactly its errors, its faces counted; every texel of a
// readable texture is read (the sanitizer build watches).
TEST_P(HostileTextureMapTest, IsRefusedOrReadWithItsErrors) {
    // A copy, because GetParam() gives a const case and the location needs bytes it may point to
    // as mutable.
    HostileTextureMap Case = GetParam();
    const TBspMemLocation Image = whole(Case.Image);
    // A case with a refusal must throw from the constructor. Its Errors are not compared, as there
    // is nothing to read after that.
    if (!Case.Refusal.empty()) {
        try {
            TMapTextures Textures(Image);
            FAIL() << "it was read";
        } catch (const EBspException& Error) {
            EXPECT_EQ(Error.Message(), Case.Refusal);
        }
        return;
    }
    const TMapTextures Textures(Image);
    std::vector<TTextureFinding> Findings = CheckTextureLump(Textures.Lump());
    const TFaceCounts Faces(Image, Textures);
    // The lump's findings come first and those of the faces after them. The comparison below is
    // exact in order too, so a case has to list its errors in that sequence.
    Findings.insert(Findings.end(), Faces.Findings().begin(), Faces.Findings().end());
    std::vector<std::pair<int32_t, std::string>> Errors;
    for (const TTextureFinding& Finding : Findings)
        if (Finding.IsError())
            Errors.emplace_back(Finding.Slot, Finding.Text);
    EXPECT_EQ(Errors, Case.Errors);
    for (const TTextureSlot& Slot : Textures.Lump().Slots())
        if (Slot.PixelsInside)
            ReadEverySubMipByte(Slot.Entry);
}

// GoogleTest takes only letters, digits and underscores in a case's name, and wants each name
// once: two cases that differ in punctuation alone would clash. The cast is needed because isalnum
// is undefined for a negative char.
std::string caseName(const testing::TestParamInfo<HostileTextureMap>& Info) {
    std::string Name = Info.param.Name;
    std::replace_if(
        Name.begin(), Name.end(), [](char Letter) { return !std::isalnum(static_cast<unsigned char>(Letter)); }, '_');
    return Name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, HostileTextureMapTest, testing::ValuesIn(HostileTextureMaps()), caseName);

// Warnings are in the "slot: text" form of warningsOf, in the order found; an empty list means
// that none may be given.
struct WarningCase {
    const char* Label;
    std::vector<TestTexture> Textures;
    std::vector<std::string> Warnings;
};

TEST(TextureLumpCheck, WarnsOfWhatWorksButIsLikelyAMistake) {
    // One odd side is enough: 16 x 24 is warned of for its height alone, while 32 x 16 passes. Of
    // two equal names the later slot gets the warning, which points back to the earlier one.
    const std::vector<WarningCase> Cases = {
        {"plain", {{"wall", 16, 16}, {"floor", 32, 16}}, {}},
        {"side not a multiple of 16",
         {{"wall", 56, 56}, {"floor", 16, 24}},
         {"0: its size, 56 x 56, is not a multiple of 16, which engines need for sub-mips",
          "1: its size, 16 x 24, is not a multiple of 16, which engines need for sub-mips"}},
        {"one name twice, in two cases",
         {{"Wall", 16, 16}, {"floor", 16, 16}, {"wALL", 16, 16}},
         {"2: its name is also the name of texture 0"}},
        {"a byte outside printable ASCII",
         {{"wa\x01ll", 16, 16}, {"fl\xE9or", 16, 16}},
         {"0: its name holds bytes outside printable ASCII", "1: its name holds bytes outside printable ASCII"}},
    };
    for (const WarningCase& Case : Cases) {
        SCOPED_TRACE(Case.Label);
        BuiltMap Map = BuildMapOf(MapKind::Version29, Case.Textures);
        EXPECT_EQ(warningsOf(Map.Image), Case.Warnings);
    }
}

// A slot that holds an earlier one's offset is that texture again: real maps do it on purpose, so
// it is a warning, and what is found of the texture is told once, of the first slot. Slots of -1
// share nothing.
TEST(TextureLumpCheck, WarnsOfSlotsThatShareATextureAndTellsItsFindingsOnce) {
    BuiltMap Map =
        BuildMapOf(MapKind::Version29,
                   {{"wall", 16, 16}, {"floor", 16, 16}, {"gone", 16, 16}, {"gone2", 16, 16}, {"floor2", 16, 16}});
    const size_t Directory = static_cast<size_t>(Map.MipLumpOffset) + 4;
    // By the size rule the second sub-mip of a 16 x 16 texture starts at 40 + 256 = 296. At 41 it
    // breaks the rule but still lies inside the lump, so this is a warning.
    PutInt32(Map.Image, Map.TextureHeaderAt(0) + 28, 41); // sub-mip 2 one byte on
    PutInt32(Map.Image, Directory + 4 * 1, Map.TextureOffsets[0]);
    PutInt32(Map.Image, Directory + 4 * 2, TTextureSlot::NotEmbedded);
    PutInt32(Map.Image, Directory + 4 * 3, TTextureSlot::NotEmbedded);
    PutInt32(Map.Image, Directory + 4 * 4, Map.TextureOffsets[0]);
    // Three slots lead to the header of slot 0, yet its offsets are told of once. Slots 2 and 3
    // both hold -1 and yield no line.
    EXPECT_EQ(warningsOf(Map.Image),
              (std::vector<std::string>{"0: its sub-mip offsets are not the size rule's",
                                        "1: the same texture as slot 0", "4: the same texture as slot 0"}));
}

TEST(TextureKind, NamesSayWhatTheGameDoes) {
    // The frame character decides for a plus: J is the last letter that counts, so "+k" and a plus
    // alone are plain. A sky needs all of "sky" in either case, which "skip" does not have, and an
    // empty name must be plain as well.
    const std::vector<std::pair<std::string, TTextureKind>> Names = {
        {"+0slime", TTextureKind::Animated},   {"+9x", TTextureKind::Animated},
        {"+aBUTTON", TTextureKind::Animated},  {"+J", TTextureKind::Animated},
        {"+k", TTextureKind::Plain},           {"+", TTextureKind::Plain},
        {"*lava_a1", TTextureKind::Liquid},    {"sky3", TTextureKind::Sky},
        {"SKY_orng", TTextureKind::Sky},       {"skip", TTextureKind::Plain},
        {"{grate", TTextureKind::Transparent}, {"", TTextureKind::Plain},
    };
    for (const auto& [Name, Kind] : Names)
        EXPECT_EQ(TextureKindOf(Name), Kind) << Name;
}

} // namespace

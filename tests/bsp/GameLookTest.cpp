/*
 * Pins down what the game would say or show of a map's textures, first from names alone and then
 * from whole built images. The sequencing cases feed bare name lists to TTextureAnimations and
 * compare its refusals as text. The later tests build a map, read its lump through TMapTextures
 * and hand that to CheckGameLook, whose findings carry the same refusal texts as errors beside
 * warnings of their own. The last test merges such findings into a list already ordered by slot.
 */
#include "bsp/GameLookCheck.h"
#include "bsp/MapTextures.h"
#include "bsp/TextureAnimations.h"
#include "tests/support/MapBuilder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using TNames = std::vector<std::optional<std::string>>;

// Turns each refusal into one line, in the order Animations() gives them, so that a case can state
// what it expects as plain strings. A complete animation has an empty Refusal and adds nothing.
// For "+0slime" and "+2slime" there is one animation with First 0, hence "0: Missing frame 1 of
// +0slime".
std::vector<std::string> refusalsOf(const TNames& Names) {
    std::vector<std::string> Refusals;
    const TTextureAnimations Animations(Names);
    for (const TTextureAnimations::TAnimation& Animation : Animations.Animations())
        if (!Animation.Refusal.empty())
            Refusals.push_back(std::to_string(Animation.First) + ": " + Animation.Refusal);
    return Refusals;
}

// A name's place in Names is its slot, so an empty optional still takes up a number. Empty
// Refusals mean that the whole list must load without complaint.
struct SequencingCase {
    const char* What;
    TNames Names;
    std::vector<std::string> Refusals; // "slot: text"
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SequencingCase; without it a failing case would be printed as raw bytes.
void PrintTo(const SequencingCase& Case, std::ostream* Out) { *Out << Case.What; }

// Holds no state. The plain TEST of the same suite name further down does not collide with it,
// because the parameterized suite is registered as Animations/Sequencing.
class Sequencing : public testing::TestWithParam<SequencingCase> {};

// What the game says, and of which texture, when it loads these names in this order.
TEST_P(Sequencing, RefusesAsTheGameDoes) { EXPECT_EQ(refusalsOf(GetParam().Names), GetParam().Refusals); }

// In the first case the digits give frames 2, 0 and 1, and A and b give frames 0 and 1 of the
// alternate set: both sets run without a gap, though they differ in length and order.
INSTANTIATE_TEST_SUITE_P(
    Animations, Sequencing,
    testing::Values(SequencingCase{"whole sets in any order", {"+2a", "wall", "+0a", "+1a", "+Aa", "+ba"}, {}},
                    SequencingCase{"a gap", {"+0slime", "+2slime"}, {"0: Missing frame 1 of +0slime"}},
                    SequencingCase{"no frame 0", {"wall", "+1slime"}, {"1: Missing frame 0 of +1slime"}},
                    // Told of the first texture in directory order, also when the gap is in the other set.
                    SequencingCase{"a gap in the alternate set", {"+0a", "+1a", "+Ba"}, {"0: Missing frame 0 of +0a"}},
                    SequencingCase{"the alternate set first", {"+Ba", "+0a"}, {"0: Missing frame 0 of +Ba"}},
                    SequencingCase{
                        "a frame character beyond J", {"+0door", "+kdoor"}, {"0: Bad animating texture +0door"}},
                    SequencingCase{"a bad first frame", {"+xdoor", "+0door"}, {"0: Bad animating texture +xdoor"}},
                    SequencingCase{"a plus alone", {"+"}, {"0: Bad animating texture +"}},
                    // Names are equal from their third character on with case: two animations here.
                    SequencingCase{"base names in two cases", {"+0Lava", "+1lava"}, {"1: Missing frame 0 of +1lava"}},
                    // A later texture of a frame already found takes its place; the one left out starts an
                    // animation of its own, which lacks frame 0.
                    SequencingCase{"a frame twice", {"+0a", "+1a", "+1a"}, {"1: Missing frame 0 of +1a"}},
                    SequencingCase{"slots the game does not load", {"+0a", std::nullopt, "+1a", std::nullopt}, {}}));

// Frames is indexed by set and then by frame number, and holds slots: "+0b" is slot 3 and "+1b"
// slot 0, so the first set reads 3, 0, while "+Ab" and "+Bb" make the alternate set 1, 4.
TEST(Sequencing, GivesEachTextureTheFramesOfItsAnimation) {
    const TTextureAnimations Animations(TNames{"+1b", "+Ab", "x", "+0b", "+Bb"});
    const TTextureAnimations::TAnimation* Animation = Animations.AnimationOf(3);
    ASSERT_NE(Animation, nullptr);
    // Pointers are compared, not contents: all frames of one animation must lead to the same
    // object.
    EXPECT_EQ(Animation, Animations.AnimationOf(0));
    EXPECT_EQ(Animation, Animations.AnimationOf(4));
    EXPECT_EQ(Animations.AnimationOf(2), nullptr);
    // The first name is that of the lowest slot, not that of frame 0.
    EXPECT_EQ(Animation->FirstName, "+1b");
    EXPECT_EQ(Animation->Frames[0], (std::vector<size_t>{3, 0}));
    EXPECT_EQ(Animation->Frames[1], (std::vector<size_t>{1, 4}));
}

TEST(AnimationFrame, ReadsTheFrameCharacterInEitherCase) {
    // The letter c is the third from a, so it means frame 2 of the alternate set. Only the frame
    // character is read without regard to case; the base name keeps its capital S.
    const std::optional<TAnimationFrame> Alternate = AnimationFrameOf("+cSwitch");
    ASSERT_TRUE(Alternate);
    EXPECT_EQ(Alternate->Base, "Switch");
    EXPECT_EQ(Alternate->Set, TAnimationFrame::TSet::Alternate);
    EXPECT_EQ(Alternate->Number, 2);
    EXPECT_EQ(AnimationFrameOf("+9x")->Number, 9);
    // Letters stop at j, the tenth frame, and a name that does not begin with a plus is no frame
    // whatever its second character.
    EXPECT_FALSE(AnimationFrameOf("+kx"));
    EXPECT_FALSE(AnimationFrameOf("*0x"));
}

// Builds the map and gives each finding as "slot severity: text". The image stays in a local
// because the lump is read from its bytes in place.
std::vector<std::string> gameLookOf(const std::vector<TestTexture>& Textures) {
    BuiltMap Map = BuildMap(Textures);
    const TMapTextures Read({Map.Image.data(), static_cast<int32_t>(Map.Image.size())});
    std::vector<std::string> Texts;
    for (const TTextureFinding& Finding : CheckGameLook(Read.Lump()))
        Texts.push_back(std::to_string(Finding.Slot) + " " + SeverityName(Finding.Severity) + ": " + Finding.Text);
    return Texts;
}

// Gives every texel the same index, so a texture holds index 255 either everywhere or nowhere. The
// lambda captures Index by value since the texture outlives this call.
TestTexture withIndex(const std::string& Name, int32_t Width, int32_t Height, uint8_t Index) {
    return {Name, Width, Height, [Index](int, size_t) { return Index; }};
}

// The first list has the sizes and the fence index the game wants and must yield nothing. The
// second spoils one thing in each texture: a liquid's width, a sky's width, the fence's index by
// one (254), and a frame 1 without its frame 0.
TEST(GameLook, WarnsOfLiquidsSkiesAndFencesTheGameShowsOtherwise) {
    EXPECT_EQ(gameLookOf({withIndex("*water", 64, 64, 1), withIndex("sky1", 256, 128, 1),
                          withIndex("{grate", 16, 16, 255), withIndex("wall", 32, 32, 1)}),
              std::vector<std::string>{});
    EXPECT_EQ(gameLookOf({withIndex("*water", 32, 64, 1), withIndex("SKY1", 128, 128, 1),
                          withIndex("{grate", 16, 16, 254), withIndex("+1b", 16, 16, 1)}),
              (std::vector<std::string>{
                  "0 warning: it is a liquid of 32 x 64, not 64 x 64: the game's software renderer draws it garbled",
                  "1 warning: it is a sky of 128 x 128, not the 256 x 128 the game expects",
                  "2 warning: it is a fence texture with no texel of index 255: source ports draw it opaque",
                  "3 error: Missing frame 0 of +1b"}));
}

TEST(GameLook, ItsFindingsJoinOthersSlotBySlotWithTheMapsLast) {
    BuiltMap Map = BuildMap({withIndex("+1b", 16, 16, 1), withIndex("wall", 16, 16, 1)});
    const TMapTextures Textures({Map.Image.data(), static_cast<int32_t>(Map.Image.size())});
    // The list is in slot order with the finding on the whole map last, and the merge must keep it
    // so. The new finding on slot 0 goes after "first", which was there before it, and ahead of
    // slot 1's.
    std::vector<TTextureFinding> Found = {{TTextureFinding::TSeverity::Warning, 0, "first"},
                                          {TTextureFinding::TSeverity::Warning, 1, "second"},
                                          {TTextureFinding::TSeverity::Warning, TTextureFinding::WholeMap, "map"}};
    AddFindingsBySlot(Found, CheckGameLook(Textures.Lump()));
    ASSERT_EQ(Found.size(), 4u);
    EXPECT_EQ(Found[0].Text, "first");
    EXPECT_EQ(Found[1].Text, "Missing frame 0 of +1b");
    EXPECT_EQ(Found[2].Text, "second");
    EXPECT_EQ(Found[3].Text, "map");
}

} // namespace

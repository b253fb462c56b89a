/*
 * Covers what renaming a texture takes: finding the texture by a given name, judging the new name
 * against the map's others, and writing it into the header's name field. The first two work on
 * plain lists of names and the last on a bare byte buffer, so no map image is built here.
 */
#include "bsp/TextureRename.h"
#include "bsp/TextureNameMatch.h"

#include <gtest/gtest.h>

namespace {

// Found is empty both when nothing matches and when several do; Ambiguous tells the two apart, as
// it lists the candidates only in the second case.
struct MatchCase {
    const char* Wanted;
    std::optional<size_t> Found;
    std::vector<size_t> Ambiguous;
};

TEST(MatchTextureName, TakesTheExactNameFirstAndOtherwiseTheOneNameOfAnotherCase) {
    // "wall" equals no name exactly and two in another case, so it is ambiguous. "sky" is there
    // twice exactly, which settles nothing either. "flo" shows that a beginning is no match.
    const std::vector<std::string> Names = {"Wall", "WALL", "floor", "*water", "sky", "sky"};
    const std::vector<MatchCase> Cases = {
        {"Wall", 0, {}},
        {"WALL", 1, {}},
        {"wall", std::nullopt, {0, 1}},
        {"FLOOR", 2, {}},
        {"*water", 3, {}},
        {"#water", std::nullopt, {}},
        {"sky", std::nullopt, {4, 5}},
        {"flo", std::nullopt, {}},
        {"", std::nullopt, {}},
    };
    for (const MatchCase& Case : Cases) {
        SCOPED_TRACE(Case.Wanted);
        const TNameMatch Match = MatchTextureName(Names, Case.Wanted);
        EXPECT_EQ(Match.Found, Case.Found);
        EXPECT_EQ(Match.Ambiguous, Case.Ambiguous);
    }
}

// An empty string means no objection. A clash and a change of kind can come together, as for
// "sky1" below.
struct RenameCase {
    std::string Old;
    std::string New;
    std::string BadName;
    std::string Clash;
    std::string KindChange;
};

// The map's other textures: slot 4 "wall" and slot 9 "Sky1".
TEST(JudgeRename, GivesTheNamesFaultsClashAndKindChange) {
    // Fifteen bytes pass and sixteen do not, which leaves room for a closing zero in the field. Of
    // several bad bytes the first is told: 0xC3, not 0xA9.
    const std::string Rule = "A texture's name is 1 to 15 bytes of printable ASCII; ";
    const std::vector<RenameCase> Cases = {
        {"floor", "floor2", "", "", ""},
        {"floor", "*slime", "", "", "*slime: the game will draw it as a liquid"},
        {"*slime", "+0slime", "", "",
         "+0slime: the game will draw it as a frame of an animation, no longer as a liquid"},
        {"+0lava", "+1lava", "", "", ""},
        {"{grate", "grate", "", "",
         "grate: the game will draw it as a plain texture, no longer as a texture with holes "
         "(index 255 see-through)"},
        {"floor", "SKY2", "", "", "SKY2: the game will draw it as the sky"},
        {"floor", "wall", "", "Texture 4 is named \"wall\" already", ""},
        {"floor", "sky1", "", "Texture 9 is named \"Sky1\" already, which the game takes for the same name",
         "sky1: the game will draw it as the sky"},
        {"Floor", "floor", "", "", ""},
        {"floor", "", Rule + "the new name is empty", "", ""},
        {"floor", "abcdefghijklmno", "", "", ""},
        {"floor", "abcdefghijklmnop", Rule + "\"abcdefghijklmnop\" is 16 bytes", "", ""},
        {"floor", "a\tb", Rule + "the new name holds byte 0x09", "", ""},
        {"floor", "caf\xC3\xA9", Rule + "the new name holds byte 0xC3", "", ""},
        {"floor", "x\x7F", Rule + "the new name holds byte 0x7F", "", ""},
        {"floor", "a b~", "", "", ""},
    };
    for (const RenameCase& Case : Cases) {
        SCOPED_TRACE(Case.Old + " to " + Case.New);
        // The renamed texture is at index 1 of this list but has slot 7: JudgeRename takes the
        // index, while its messages give slots. It must not be held against itself, or "Floor" to
        // "floor" would clash.
        const std::vector<TNamedTexture> Textures = {{4, "wall"}, {7, Case.Old}, {9, "Sky1"}};
        const TRenameVerdict Verdict = JudgeRename(Textures, 1, Case.New);
        EXPECT_EQ(Verdict.BadName, Case.BadName);
        EXPECT_EQ(Verdict.Clash, Case.Clash);
        EXPECT_EQ(Verdict.KindChange, Case.KindChange);
    }
}

TEST(WriteTextureName, FillsTheRestOfTheSixteenBytesWithZeroAndNothingBeyond) {
    // The filling of 0xAB makes untouched bytes visible: the last four must keep it.
    std::vector<uint8_t> Header(20, 0xAB);
    WriteTextureName(Header.data(), "abc");
    EXPECT_EQ(Header,
              (std::vector<uint8_t>{'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xAB, 0xAB, 0xAB, 0xAB}));
    WriteTextureName(Header.data(), "abcdefghijklmno");
    // The length is given because a string made from the literal alone would end before the zero.
    EXPECT_EQ(std::string(Header.begin(), Header.begin() + 16), std::string("abcdefghijklmno\0", 16));
}

} // namespace

/*
 * Runs rename on a small map and compares the whole resulting file with an expected image, so that
 * a change of any other byte fails too. The fixture writes a fresh four-slot map for each test, in
 * which two slots share one texture and one slot is empty. The tests cover how the old name is
 * found, which new names are refused, what force allows and when the file is written at all. A
 * refused rename must leave both the map and its folder as they were.
 */
#include "tests/cli/CliRun.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

// Slot 2 shares slot 0's miptex; slot 3 is -1.
BuiltMap mapOfFour() {
    // The miptexes "twin" and "gone" stay in the image, but after the patches below no slot points
    // to them, so neither name can be found.
    BuiltMap Map = BuildMapOf(MapKind::Bsp2, {{"wall", 16, 16}, {"Floor", 16, 16}, {"twin", 16, 16}, {"gone", 16, 16}});
    // The slot offsets follow the lump's 4-byte count.
    const size_t Directory = static_cast<size_t>(Map.MipLumpOffset) + 4;
    PutInt32(Map.Image, Directory + 4 * 2, Map.TextureOffsets[0]);
    PutInt32(Map.Image, Directory + 4 * 3, -1);
    return Map;
}

// Map with the 16-byte name field of the miptex at Header holding Name and zeros.
Bytes renamed(Bytes Map, size_t Header, const std::string& Name) {
    // Map is a copy, so the caller's image stays as it was. The field is cleared first, or a
    // shorter name would keep the tail of a longer one. Name must not be longer than 16 bytes.
    std::fill_n(Map.begin() + static_cast<long>(Header), 16, 0);
    std::copy(Name.begin(), Name.end(), Map.begin() + static_cast<long>(Header));
    return Map;
}

// One rename that must fail. Error is the message without the program's prefix and the final
// newline, which the test adds.
struct Refusal {
    const char* Label;
    std::string Old;
    std::string New;
    std::string Error;
};

class RenameTest : public testing::Test {
protected:
    RenameTest() : Map(mapOfFour()), Path(Folder.Write("map.bsp", Map.Image)) {}
    // An empty Out makes rename write over the map itself; with a path in Out the map at Path
    // stays unchanged.
    CliRun Rename(const std::string& Old, const std::string& New, bool Force = false, const std::string& Out = "") {
        return RunRename({Path, Old, New, Out, Force, 2});
    }

    // Members are set up in this order, and Path is made by writing Map's image into Folder, so
    // Path has to come last.
    TestFolder Folder;
    BuiltMap Map;
    std::string Path;
};

} // namespace

TEST_F(RenameTest, WritesTheNewNameAndChangesNothingElseOfTheMap) {
    const CliRun Run = Rename("wall", "*slime");
    EXPECT_EQ(Run.Code, TExitCode::Done) << Run.Err;
    // Slots 0 and 2 read the same header, so one write of the name field renames both, and the
    // message names both.
    EXPECT_EQ(Run.Out, "renamed slots 0 and 2 \"wall\" to \"*slime\"\n");
    // The leading star makes the texture a liquid to the game. That is a warning and not a
    // refusal, so the file is still written.
    EXPECT_EQ(Run.Err,
              "gralith-cli: warning: *slime: the game will draw it as a liquid\ngralith-cli: wrote " + Path + "\n");
    EXPECT_EQ(ReadFileBytes(Path), renamed(Map.Image, Map.TextureHeaderAt(0), "*slime"));
}

TEST_F(RenameTest, FindsTheOldNameInAnotherCaseWhenOnlyOneTextureHasIt) {
    EXPECT_EQ(Rename("FLOOR", "ground").Out, "renamed slot 1 \"Floor\" to \"ground\"\n");
    EXPECT_EQ(ReadFileBytes(Path), renamed(Map.Image, Map.TextureHeaderAt(1), "ground"));
}

TEST_F(RenameTest, RefusesWhatWouldMakeABadNameAndWritesNothing) {
    const std::string Rule = "A texture's name is 1 to 15 bytes of printable ASCII; ";
    // The empty old name must not match slot 3, which has no name. Fifteen bytes is the limit
    // because the 16-byte field needs a zero at its end. The control byte is named by its value,
    // 0x1B, rather than printed, as a terminal would act on it. "FLOOR" clashes with "Floor"
    // because names are compared without regard to case.
    const std::vector<Refusal> Cases = {
        {"no such texture", "ceiling", "roof", Path + ": No texture is named \"ceiling\""},
        {"a -1 slot has no name", "", "roof", Path + ": No texture is named \"\""},
        {"empty", "wall", "", Rule + "the new name is empty"},
        {"16 bytes", "wall", "abcdefghijklmnop", Rule + "\"abcdefghijklmnop\" is 16 bytes"},
        {"a control byte", "wall", "a\x1b[2Jb", Rule + "the new name holds byte 0x1B"},
        {"another texture's name", "wall", "FLOOR",
         Path + ": Texture 1 is named \"Floor\" already, which the game takes for the same name; --force renames it "
                "all the same"},
    };
    for (const Refusal& Case : Cases) {
        SCOPED_TRACE(Case.Label);
        // Names an output file, so the check of the folder's contents below also shows that no
        // such file was begun.
        const CliRun Run = Rename(Case.Old, Case.New, false, Folder.PathOf("out.bsp"));
        EXPECT_EQ(Run.Code, TExitCode::Failed);
        EXPECT_EQ(Run.Err, "gralith-cli: error: " + Case.Error + "\n");
        EXPECT_EQ(Run.Out, "");
        EXPECT_EQ(ReadFileBytes(Path), Map.Image);
        EXPECT_EQ(NamesIn(Folder.Path()), std::vector<std::string>{"map.bsp"});
    }
}

TEST_F(RenameTest, TakesAnotherTexturesNameWithForceAndSaysSo) {
    // Force turns the refusal of the table above into a warning with the same opening words.
    const CliRun Run = Rename("wall", "FLOOR", true, Folder.PathOf("out.bsp"));
    EXPECT_EQ(Run.Code, TExitCode::Done);
    EXPECT_NE(Run.Err.find("gralith-cli: warning: Texture 1 is named \"Floor\" already"), std::string::npos) << Run.Err;
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("out.bsp")), renamed(Map.Image, Map.TextureHeaderAt(0), "FLOOR"));
    EXPECT_EQ(ReadFileBytes(Path), Map.Image);
}

TEST_F(RenameTest, NamesEveryTextureAnAmbiguousNameCouldMean) {
    // Neither name is "wall" exactly and both match in another case, so there is no single texture
    // to choose. The exact "WALL" further down is not ambiguous, though "Wall" matches it in
    // another case.
    BuiltMap Two = BuildMapOf(MapKind::Version29, {{"Wall", 16, 16}, {"WALL", 16, 16}});
    WriteFileBytes(Path, Two.Image);
    const CliRun Run = Rename("wall", "brick");
    EXPECT_EQ(Run.Code, TExitCode::Failed);
    EXPECT_EQ(Run.Err, "gralith-cli: error: " + Path +
                           ": \"wall\" could be any of slot 0 \"Wall\", slot 1 \"WALL\"; give the name exactly as the "
                           "map has it\n");
    EXPECT_EQ(Rename("WALL", "brick").Out, "renamed slot 1 \"WALL\" to \"brick\"\n");
}

// Bytes after the name's zero are the field's too: the new name leaves none of them.
TEST_F(RenameTest, ClearsWhatLayAfterTheNamesZeroAndWritesOnlyWhenTheFieldChanges) {
    Bytes Junk = Map.Image;
    // "Floor" takes bytes 0 to 4 of the field and its zero is byte 5, so byte 10 is never read as
    // part of the name.
    Junk[Map.TextureHeaderAt(1) + 10] = 'x';
    WriteFileBytes(Path, Junk);
    // The name is the same but the field is not, so it is written, and the file becomes the
    // original image with zeros after the name.
    EXPECT_EQ(Rename("Floor", "Floor").Out, "renamed slot 1 \"Floor\" to \"Floor\"\n");
    EXPECT_EQ(ReadFileBytes(Path), Map.Image);
    // Now the field already holds exactly these 16 bytes, so nothing is written and the error
    // output has no line about a written file.
    const CliRun Again = Rename("Floor", "Floor");
    EXPECT_EQ(Again.Out, "kept slot 1 \"Floor\": its name field holds that name already\n");
    EXPECT_EQ(Again.Err, "");
}

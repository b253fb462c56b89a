/*
 * Runs list and check, and in places extract and replace, on small maps built in memory, and
 * compares their exit codes and output with exact expectations. Most tests start from a flat map,
 * whose sub-mips all agree, and patch a few bytes of its image to cause one finding. The image
 * then goes to a file in a temporary folder, and the command gets that path, so a patch made after
 * the write has no effect until the file is written again. The last tests use ready-made hostile
 * maps and paths that are no regular file.
 */
#include "bsp/TextureFinding.h"
#include "tests/cli/CliRun.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Broken JSON fails the test here without stopping it, and the caller gets an empty object.
// Callers therefore assert the size of an array before they index into it.
QJsonObject parsed(const std::string& Json) {
    QJsonParseError Error{};
    const QJsonDocument Document = QJsonDocument::fromJson(QByteArray::fromStdString(Json), &Error);
    EXPECT_EQ(Error.error, QJsonParseError::NoError) << Json;
    return Document.object();
}

QString text(const char* Latin1) { return QString::fromLatin1(Latin1); }

// The first Count texels of a texture filled with one index.
void fill(BuiltMap& Map, size_t Texture, size_t Count, uint8_t Index) {
    // Texels start right after the 40-byte miptex header: 16 bytes of name, 4 each of width and
    // height, and four sub-mip offsets of 4. Nothing bounds Count, so it must not run past the
    // texture's last texel, or it overwrites whatever follows in the image.
    std::fill_n(Map.Image.begin() + static_cast<long>(Map.TextureHeaderAt(Texture) + 40), Count, Index);
}

// Every texel of every texture one index, so that no sub-mip looks stale.
BuiltMap flatMap(MapKind Kind, const std::vector<TestTexture>& Textures) {
    BuiltMap Map = BuildMapOf(Kind, Textures);
    for (size_t Texture = 0; Texture < Textures.size(); ++Texture) {
        const auto Area = static_cast<size_t>(Textures[Texture].Width * Textures[Texture].Height);
        // The four sub-mips lie one after another, each a quarter of the one before, so one run
        // covers them: 16 x 16 gives 256 + 64 + 16 + 4 = 340 texels.
        fill(Map, Texture, Area + Area / 4 + Area / 16 + Area / 64, 10);
    }
    return Map;
}

TEST(List, GivesEverySlotsFieldsAsJson) {
    const TestFolder Folder;
    // 56 is not a multiple of 16, which gives the fence its one warning below. The two other
    // textures have sizes that check accepts.
    BuiltMap Map = flatMap(MapKind::Bsp2, {{"+0lava", 16, 16}, {"{fence", 56, 56}, {"gone", 16, 16}});
    // Three texels of a full-bright index give the count of 3 expected below. They are too few
    // among 256 to make the sub-mips look stale, so the slot still has no problems.
    std::fill_n(Map.Image.begin() + static_cast<long>(Map.TextureHeaderAt(0) + 40), 3, 230);
    fill(Map, 1, 1, 255); // a hole, so the fence shows as one
    // The lump opens with a 4-byte slot count, then one 4-byte offset per slot, so slot 2's offset
    // is at 4 + 4 * 2 = 12. An offset of -1 means that the slot holds no texture.
    PutInt32(Map.Image, static_cast<size_t>(Map.MipLumpOffset) + 12, -1);
    const CliRun Listed = RunList({Folder.Write("map.bsp", Map.Image), true, 3});
    EXPECT_EQ(Listed.Code, TExitCode::Done) << "its problems column shows what it found; check's exit code tells";
    const QJsonObject Root = parsed(Listed.Out);
    EXPECT_EQ(Root[text("format")].toString(), text("BSP2"));
    const QJsonArray Textures = Root[text("textures")].toArray();
    ASSERT_EQ(Textures.size(), 3);
    const QJsonObject First = Textures[0].toObject();
    EXPECT_EQ(First[text("name")].toString(), text("+0lava"));
    EXPECT_EQ(First[text("kind")].toString(), text("animated"));
    const QJsonObject Animation = First[text("animation")].toObject();
    EXPECT_EQ(Animation[text("base")].toString(), text("lava"));
    EXPECT_EQ(Animation[text("set")].toString(), text("primary"));
    EXPECT_EQ(Animation[text("frame")].toInt(), 0);
    EXPECT_EQ(First[text("width")].toInt(), 16);
    // The offset is the one in the lump's directory, counted from the start of the lump and not of
    // the file.
    EXPECT_EQ(First[text("offset")].toInt(), Map.TextureOffsets[0]);
    EXPECT_EQ(First[text("fullbright")].toInt(), 3);
    EXPECT_TRUE(First[text("problems")].toArray().isEmpty());
    const QJsonObject Second = Textures[1].toObject();
    EXPECT_EQ(Second[text("kind")].toString(), text("transparent"));
    ASSERT_EQ(Second[text("problems")].toArray().size(), 1);
    EXPECT_EQ(Second[text("problems")].toArray()[0].toObject()[text("severity")].toString(), text("warning"));
    const QJsonObject Third = Textures[2].toObject();
    EXPECT_FALSE(Third[text("embedded")].toBool());
    EXPECT_EQ(Third[text("offset")].toInt(), -1);
    // A slot without a texture has no header to read a name from, so the key is left out rather
    // than given as an empty string.
    EXPECT_FALSE(Third.contains(text("name")));

    const CliRun Plain = RunList({Folder.PathOf("map.bsp"), false, 1});
    // The spaces are part of the test: they pin the widths of the plain listing's columns, with a
    // dash wherever an absent texture has no value.
    EXPECT_NE(Plain.Out.find("    2  -                    -      -        -1  not embedded"), std::string::npos)
        << Plain.Out;
    EXPECT_NE(Plain.Out.find("+0lava"), std::string::npos);
}

// A name of escaped bytes is longer on screen than its 16 bytes: every column after it moves with
// the longest name.
TEST(List, KeepsItsColumnsAlignedForNamesWithEscapedBytes) {
    const TestFolder Folder;
    // The 16 control bytes fill the whole name field with no zero to end it, and among them is
    // 0x0A, which would split the row in two if it were printed raw. In the last name the hex
    // escape ends at the l, which is no hex digit.
    const BuiltMap Map =
        flatMap(MapKind::Version29, {{"wall", 16, 16},
                                     {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10", 16, 16},
                                     {"abcdefghijklmno", 32, 16},
                                     {"w\xE9ll", 16, 16}});
    const CliRun Listed = RunList({Folder.Write("map.bsp", Map.Image), false, 1});
    EXPECT_EQ(Listed.Code, TExitCode::Done);
    std::vector<std::string> Lines;
    // Takes only lines that end in a newline, so the 5 expected below are the heading and four
    // slots, each of them properly ended.
    for (size_t Start = 0, End; (End = Listed.Out.find('\n', Start)) != std::string::npos; Start = End + 1)
        Lines.push_back(Listed.Out.substr(Start, End - Start));
    ASSERT_EQ(Lines.size(), 5u);
    EXPECT_NE(Lines[2].find("\\x01\\x02"), std::string::npos) << Lines[2];
    // Both search strings begin with the same two spaces, so equal positions mean that the kind
    // column starts at the same place in the heading and in the row.
    for (size_t Line = 1; Line < Lines.size(); ++Line)
        EXPECT_EQ(Lines[Line].find("  plain "), Lines[0].find("  kind ")) << Lines[Line];
}

// Slot 1 is -1, which faces name too; a version-23 map's faces are not known.
TEST(List, GivesTheFacesThatUseEachSlot) {
    const TestFolder Folder;
    for (const MapKind Kind : {MapKind::Version29, MapKind::Version23}) {
        const bool Known = Kind == MapKind::Version29;
        SCOPED_TRACE(Known ? "version 29" : "version 23");
        BuiltMap Map = flatMap(Kind, {{"wall", 16, 16}, {"gone", 16, 16}, {"clip", 16, 16}});
        PutInt32(Map.Image, static_cast<size_t>(Map.MipLumpOffset) + 8, -1);
        // The first list gives the slot of each texinfo, the second the texinfo of each face. Face
        // 0 uses texinfo 0 and so slot 1; the other four use texinfo 1 or 2, both of slot 0. That
        // makes the counts 4, 1 and 0. The version-23 map gets the same lumps, so its unknown
        // counts come from its version and not from a lack of data.
        AddFaceLumps(Map, MapKind::Version29, {1, 0, 0}, {0, 1, 2, 2, 1});
        const std::string Path = Folder.Write("map.bsp", Map.Image);
        const QJsonArray Textures = parsed(RunList({Path, true, 1}).Out)[text("textures")].toArray();
        ASSERT_EQ(Textures.size(), 3);
        const std::vector<int> Expected = {4, 1, 0};
        for (qsizetype Slot = 0; Slot < 3; ++Slot) {
            // A default of -1 keeps a missing or non-numeric count from passing as 0. For the
            // version-23 map the key must be there and hold null, since Qt gives a missing key as
            // undefined, for which isNull is false.
            const QJsonValue Faces = Textures[Slot].toObject()[text("faces")];
            if (Known)
                EXPECT_EQ(Faces.toInt(-1), Expected[static_cast<size_t>(Slot)]) << Slot;
            else
                EXPECT_TRUE(Faces.isNull()) << Slot;
        }
        const std::string Lines = RunList({Path, false, 1}).Out;
        EXPECT_NE(Lines.find("full-bright   faces  problems\n"), std::string::npos) << Lines;
        EXPECT_NE(Lines.find(Known ? "  plain         game palette          0       4  -\n"
                                   : "  plain         game palette          0       -  -\n"),
                  std::string::npos)
            << Lines;
        // An absent texture still shows its count of 1, as faces can name a slot whose offset is
        // -1.
        EXPECT_NE(Lines.find(Known ? "  not embedded  -                     -       1  -\n"
                                   : "  not embedded  -                     -       -  -\n"),
                  std::string::npos)
            << Lines;
    }
}

TEST(Check, ExitsByWhatItFindsAndTheWorstMapCounts) {
    const TestFolder Folder;
    const std::string Clean = Folder.Write("clean.bsp", flatMap(MapKind::Version29, {{"wall", 16, 16}}).Image);
    // 24 is a multiple of 8 but not of 16, which is worth a warning and no error.
    const std::string Odd = Folder.Write("odd.bsp", flatMap(MapKind::Version29, {{"wall", 24, 16}}).Image);
    BuiltMap Broken = flatMap(MapKind::TwoPsb, {{"wall", 16, 16}, {"floor", 16, 16}});
    // The width follows the 16-byte name, so this makes slot 1 read as 0 x 16.
    PutInt32(Broken.Image, Broken.TextureHeaderAt(1) + 16, 0);
    const std::string Bad = Folder.Write("broken.bsp", Broken.Image);
    const std::string Junk = Folder.Write("junk.bsp", {'j', 'u', 'n', 'k', 0, 0});

    EXPECT_EQ(RunCheck({{Clean}, false, false, 2}).Code, TExitCode::Done);
    const CliRun Warned = RunCheck({{Odd}, false, false, 2});
    EXPECT_EQ(Warned.Code, TExitCode::DoneWithProblems);
    EXPECT_EQ(Warned.Out, Odd + ": warning: slot 0 \"wall\": its size, 24 x 16, is not a multiple of 16, which engines "
                                "need for sub-mips\n");
    // With errors only, a warning is neither printed nor counted in the exit code, so the map that
    // just gave DoneWithProblems now gives Done.
    EXPECT_EQ(RunCheck({{Odd}, false, true, 2}).Code, TExitCode::Done);
    // The bad map stands between two others, so its problems must survive a later map that has
    // none to report.
    const CliRun Errors = RunCheck({{Clean, Bad, Odd}, false, true, 2});
    EXPECT_EQ(Errors.Code, TExitCode::DoneWithProblems);
    EXPECT_EQ(Errors.Out, Bad + ": error: slot 1 \"floor\": its size, 0 x 16, is not above 0\n");
    // One unreadable map makes the whole run Failed, which outranks the DoneWithProblems of the
    // broken map. The run does not stop there: the map after it is still checked and has its
    // finding in the JSON.
    const CliRun Unreadable = RunCheck({{Clean, Junk, Bad}, true, false, 2});
    EXPECT_EQ(Unreadable.Code, TExitCode::Failed);
    const QJsonArray Maps = parsed(Unreadable.Out)[text("maps")].toArray();
    ASSERT_EQ(Maps.size(), 3);
    EXPECT_EQ(Maps[0].toObject()[text("errors")].toInt(), 0);
    EXPECT_TRUE(Maps[1].toObject()[text("unreadable")].toString().startsWith(text("Not a map of a known kind")));
    const QJsonObject Finding = Maps[2].toObject()[text("findings")].toArray()[0].toObject();
    EXPECT_EQ(Finding[text("slot")].toInt(), 1);
    EXPECT_EQ(Finding[text("name")].toString(), text("floor"));
    EXPECT_EQ(Finding[text("severity")].toString(), text("error"));
}

TEST(Check, TellsOfTwoSlotsThatHoldOneTexture) {
    const TestFolder Folder;
    BuiltMap Map = flatMap(MapKind::Version29, {{"wall", 16, 16}, {"twin", 16, 16}});
    // Slot 1's offset is at 4 + 4 * 1 = 8. Once it equals slot 0's offset, both slots read one
    // header, which is why the warning calls slot 1 "wall" and not "twin".
    PutInt32(Map.Image, static_cast<size_t>(Map.MipLumpOffset) + 8, Map.TextureOffsets[0]);
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    const CliRun Checked = RunCheck({{Path}, false, false, 1});
    EXPECT_EQ(Checked.Code, TExitCode::DoneWithProblems);
    EXPECT_EQ(Checked.Out, Path + ": warning: slot 1 \"wall\": the same texture as slot 0\n");
}

TEST(Check, FlagsSubMipsLeftStaleByAnEditOfSubMip1) {
    const TestFolder Folder;
    BuiltMap Map = flatMap(MapKind::Version29, {{"wall", 16, 16}});
    // Sub-mip 1 has 256 texels and sub-mip 2 has 64, so both get index 15 and agree, as after an
    // edit that made sub-mip 2 anew. Sub-mips 3 and 4 keep index 10, and that alone is not
    // reported.
    fill(Map, 0, 256 + 64, 15);
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    EXPECT_EQ(RunCheck({{Path}, false, false, 1}).Code, TExitCode::Done);
    // Now sub-mip 1 alone turns to index 0 while sub-mip 2 keeps 15. In the game palette these are
    // black and a grey of 235 in each channel, so the distance is 235 times the square root of 3,
    // about 407.0.
    fill(Map, 0, 256, 0);
    WriteFileBytes(Path, Map.Image);
    const CliRun Stale = RunCheck({{Path}, false, false, 1});
    EXPECT_EQ(Stale.Code, TExitCode::DoneWithProblems);
    EXPECT_NE(Stale.Out.find("its sub-mips look stale: sub-mip 2 strays 407.0 from the means of sub-mip 1"),
              std::string::npos)
        << Stale.Out;
}

// The game draws only sub-mip 1 of liquids and skies: their other sub-mips may be anything.
TEST(Check, LeavesTheSubMipsOfLiquidsAndSkiesAlone) {
    // The names sit on the edges of the rule: "SKY4" shows that case does not matter, "skin" that
    // the first two letters are not enough, and "+0lava" that a liquid needs its star and not just
    // the word.
    const struct {
        const char* Name;
        int32_t Width;
        int32_t Height;
        bool Warned;
    } Cases[] = {{"*lava1_fbr", 64, 64, false},
                 {"SKY4", 256, 128, false},
                 {"sky1", 256, 128, false},
                 {"+0lava", 16, 16, true},
                 {"skin", 16, 16, true}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TestFolder Folder;
        BuiltMap Map = flatMap(MapKind::Version29, {{Case.Name, Case.Width, Case.Height}});
        // Changes sub-mip 1 alone, so every case has the same stale sub-mips and only the name
        // decides whether check tells of them.
        fill(Map, 0, Case.Width * Case.Height, 0);
        const CliRun Checked = RunCheck({{Folder.Write("map.bsp", Map.Image)}, false, false, 1});
        EXPECT_EQ(Checked.Code, Case.Warned ? TExitCode::DoneWithProblems : TExitCode::Done) << Checked.Out;
        EXPECT_EQ(Checked.Out.find("stale") != std::string::npos, Case.Warned) << Checked.Out;
    }
}

TEST(Check, EveryHostileMapIsRefusedOrReportedWithItsErrors) {
    for (const HostileTextureMap& Case : HostileTextureMaps()) {
        SCOPED_TRACE(Case.Name);
        const TestFolder Folder;
        const std::string Path = Folder.Write("map.bsp", Case.Image);
        const CliRun Checked = RunCheck({{Path}, false, true, 2});
        // A refused map cannot be read at all, so its error text must match in full and there are
        // no findings to look for.
        if (!Case.Refusal.empty()) {
            EXPECT_EQ(Checked.Code, TExitCode::Failed);
            EXPECT_EQ(Checked.Err, "gralith-cli: error: " + Path + ": " + Case.Refusal + "\n");
            continue;
        }
        // Only errors are asked for, so a hostile map that gives no more than warnings must end in
        // Done.
        EXPECT_EQ(Checked.Code, Case.Errors.empty() ? TExitCode::Done : TExitCode::DoneWithProblems);
        for (const auto& [Slot, Text] : Case.Errors) {
            // For a slot only its number is compared, and the space after it keeps slot 1 from
            // matching slot 12. A finding about the whole map has no slot, so its text is compared
            // instead.
            const std::string Subject =
                Slot == TTextureFinding::WholeMap ? "the map: " + Text : "slot " + std::to_string(Slot) + " ";
            EXPECT_NE(Checked.Out.find(": error: " + Subject), std::string::npos) << Text;
        }
        // Errors in some slots must not keep list and extract from handling the rest of the map.
        EXPECT_NE(RunList({Path, false, 2}).Code, TExitCode::Failed);
        EXPECT_NE(RunExtract({Path, Folder.PathOf("out"), TExtractCommand::TFormat::Png, true, "", 2}).Code,
                  TExitCode::Failed);
    }
}

TEST(Commands, NameTheFileTheyCannotRead) {
    const TestFolder Folder;
    const std::string Map = Folder.Write("map.bsp", flatMap(MapKind::Version29, {{"wall", 16, 16}}).Image);
    const std::string Missing = Folder.PathOf("missing.bsp");
    // A plain open of a pipe that nobody writes to waits without end, so a command that opened it
    // before looking at its type would hang this test.
    const TNamedPipe Pipe(Folder.PathOf("pipe.bsp"));
    const std::string Junk = Folder.Write("junk.wad", {'j', 'u', 'n', 'k'});
    // The commands run while this table is being filled, before the loop starts; the loop just
    // compares what they left.
    const struct {
        const char* Command;
        CliRun Run;
        std::string Error;
    } Cases[] = {
        {"list", RunList({Missing, false, 1}), Missing + ": File not found"},
        {"list", RunList({Folder.Path(), false, 1}), Folder.Path() + ": The file is a folder, not a regular file"},
        {"extract", RunExtract({Pipe.Path(), Folder.PathOf("out"), TExtractCommand::TFormat::Png, false, "", 1}),
         Pipe.Path() + ": The file is a named pipe, not a regular file"},
        {"replace", RunReplace({Missing, Folder.Path(), "", true, false, 1}), Missing + ": File not found"},
        {"replace", RunReplace({Map, Pipe.Path(), "", true, false, 1}),
         Pipe.Path() + ": The file is a named pipe, not a regular file"},
        {"replace", RunReplace({Map, Junk, "", true, false, 1}), Junk + ": "},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Command + (" " + Case.Error));
        EXPECT_EQ(Case.Run.Code, TExitCode::Failed);
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the path. What follows is left open, which the junk WAD needs, as its row
        // gives no reason.
        EXPECT_EQ(Case.Run.Err.rfind("gralith-cli: error: " + Case.Error, 0), 0u) << Case.Run.Err;
    }
}

} // namespace

/*
 * Tests the commands on version-30 maps, whose textures carry palettes of their own, and on
 * palettes chosen on the command line. Maps are built from one list of textures, or copied from a
 * fixture, then listed, extracted and replaced through the command runners; the results are read
 * back with the map and picture readers. Slot 2 of the built list is a header without texels, so
 * the runs over that map count four slots but three textures. The last test stops at parsing and
 * checks which program a command line goes to.
 */
#include "bsp/MapTextures.h"
#include "bsp/TexturePalette.h"
#include "cli/CommandLine.h"
#include "cli/SurveyCommands.h"
#include "imaging/NearestColorTable.h"
#include "imaging/Palette.h"
#include "imaging/PictureFile.h"
#include "imaging/TexturePalettes.h"
#include "tests/cli/CliRun.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/PaletteFiles.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

namespace {

// Looks for a part of the output, so a check holds whatever lines stand around it; the runs of
// spaces in the expected texts do pin the columns.
bool says(const std::string& Text, const std::string& Part) { return Text.find(Part) != std::string::npos; }

// Gives a pointer into the caller's bytes, not a copy: the buffer must outlive the reader made
// from it and must not be resized meanwhile. This is why the tests keep such buffers in named
// variables that are not const.
TBspMemLocation whole(Bytes& Image) { return {Image.data(), static_cast<int32_t>(Image.size())}; }

// Textures of two own palettes and a header alone; the fence's palette has its hole blue.
const std::vector<TestTexture> HalfLife = {
    {"wall", 32, 16},
    {"{grate", 16, 16, [](int, size_t Index) { return static_cast<uint8_t>(Index % 3 == 0 ? 255 : Index); }},
    {"from_wad", 64, 64, {}, {}, true},
    {"!water", 16, 32}};

// A palette is 256 entries of three bytes, red, green and blue: entry 10 is bytes 30 to 32, entry
// 255 bytes 765 to 767. qRgb sets the alpha to opaque, so comparisons with a picture's colour mask
// it off.
QRgb entryOf(const Bytes& Palette, uint8_t Index) {
    return qRgb(Palette[3 * Index], Palette[3 * Index + 1], Palette[3 * Index + 2]);
}

// list names each texture's palette, a header alone "in a WAD" with its size, and the WADs once.
TEST(HalfLifeCli, ListShowsOwnPalettesHeadersAloneAndTheWadList) {
    const TestFolder Folder;
    BuiltMap Map = BuildMapOf(MapKind::Version30, HalfLife);
    const std::string Path = Folder.Write("hl.bsp", Map.Image);
    const CliRun Listed = RunList({Path, false, 2});
    EXPECT_EQ(Listed.Code, TExitCode::Done);
    EXPECT_TRUE(
        says(Listed.Out, "    0  wall                32     16        20  plain         own                   0"))
        << Listed.Out;
    // The row is checked in two parts, which leaves open what is printed between the size and the
    // kind.
    EXPECT_TRUE(says(Listed.Out, "    2  from_wad            64     64")) << Listed.Out;
    EXPECT_TRUE(says(Listed.Out, "  in a WAD      -                     -")) << Listed.Out;
    EXPECT_TRUE(says(Listed.Out, "!water              16     32")) << Listed.Out;
    EXPECT_TRUE(says(Listed.Out, "  liquid        own")) << Listed.Out;
    const CliRun Json = RunList({Path, true, 2});
    EXPECT_TRUE(says(Json.Out, "\"format\": \"version 30\"")) << Json.Out;
    EXPECT_TRUE(says(Json.Out, "\"in_wad\": true")) << Json.Out;
    EXPECT_TRUE(says(Json.Out, "\"palette\": \"own\"")) << Json.Out;
}

// A picture in the texture's own palette, every index kept: a PNG of 256 entries, hole
// transparent in a fence's; the MIP file and the WAD3 lump carry the palette.
TEST(HalfLifeCli, ExtractWritesEachTextureInItsOwnPalette) {
    const TestFolder Folder;
    BuiltMap Map = BuildMapOf(MapKind::Version30, HalfLife);
    const std::string Path = Folder.Write("hl.bsp", Map.Image);
    const CliRun Extracted = RunExtract(extracting(Path, Folder.PathOf("out")));
    // A texture that lies in a WAD is no problem for extract: the run still ends in Done and
    // writes no file for it.
    EXPECT_EQ(Extracted.Code, TExitCode::Done) << Extracted.Err;
    EXPECT_TRUE(says(Extracted.Err, "4 slots: 3 textures extracted, 1 in a WAD")) << Extracted.Err;
    EXPECT_FALSE(std::filesystem::exists(Folder.PathOf("out/from_wad.png")));
    const TMapTextures Textures(whole(Map.Image));
    // Slot 2 is left out, as it has neither texels nor a file.
    for (const size_t Slot : {0u, 1u, 3u}) {
        const TestTexture& Texture = HalfLife[Slot];
        SCOPED_TRACE(Texture.Name);
        const std::string Stem = Texture.Name == "!water" ? "!water" : Texture.Name;
        const QImage Picture = TPictureFile::Load(Folder.PathOf("out/" + Stem + ".png"), TPictureFormat::Png);
        // Indices can be compared only in an indexed picture, so a truecolour one has to end the
        // test here.
        ASSERT_EQ(Picture.format(), QImage::Format_Indexed8);
        const Bytes Own = OwnPaletteFor(Texture.Name);
        EXPECT_EQ(Picture.color(10) & 0xFFFFFF, entryOf(Own, 10) & 0xFFFFFF);
        // In a texture whose name starts with "{", index 255 is the hole and must come out with
        // alpha 0; in the others the same index is an ordinary opaque colour.
        EXPECT_EQ(qAlpha(Picture.color(255)), Texture.Name[0] == '{' ? 0 : 255);
        // Texels are compared as indices and not as colours, since two entries of a palette may
        // have the same colour and a swap between them would go unseen.
        const uint8_t* Texels = Textures.Lump().Slots()[Slot].Entry.SubMipAddress(1);
        for (int Y = 0; Y < Texture.Height; ++Y)
            for (int X = 0; X < Texture.Width; ++X)
                ASSERT_EQ(Picture.pixelIndex(X, Y), Texels[Y * Texture.Width + X]);
    }
    TExtractCommand::TOptions Mips = extracting(Path, Folder.PathOf("mips"));
    // A MIP file must equal the texture as the builder lays it out, palette included, so the whole
    // file is compared in one step.
    Mips.Format = TExtractCommand::TFormat::Mip;
    RunExtract(Mips);
    const Bytes Mip = ReadFileBytes(Folder.PathOf("mips/wall.mip"));
    EXPECT_EQ(Mip, BuildPalettedMipTex(HalfLife[0]));
    TExtractCommand::TOptions Wad = extracting(Path, "");
    // The folder is empty and the WAD path set instead, which sends the textures into one file.
    Wad.Wad = Folder.PathOf("hl.wad");
    RunExtract(Wad);
    const Bytes Wad3 = ReadFileBytes(Folder.PathOf("hl.wad"));
    EXPECT_EQ(std::string(Wad3.begin(), Wad3.begin() + 4), "WAD3");
}

// Extract then replace, and --wad then replace, give the map back byte for byte, and --new-palette
// keeps a texture whose picture is in its own palette as it is.
TEST(HalfLifeCli, RoundTripsGiveTheMapBackByteForByte) {
    const TestFolder Folder;
    BuiltMap Map = BuildMapOf(MapKind::Version30, HalfLife);
    // Done before the file is written, so that Map.Image, the reference below, is the swapped map
    // too and the order must survive the trip.
    SwapFirstLumps(Map);
    const std::string Path = Folder.Write("hl.bsp", Map.Image);
    for (const TExtractCommand::TFormat Format : {TExtractCommand::TFormat::Png, TExtractCommand::TFormat::Bmp,
                                                  TExtractCommand::TFormat::Tga, TExtractCommand::TFormat::Mip}) {
        // Each format gets a folder of its own: in a shared one a texture would have several files
        // that could be it, and replace would skip it.
        const std::string Out = Folder.PathOf("out" + std::to_string(static_cast<int>(Format)));
        TExtractCommand::TOptions Options = extracting(Path, Out);
        Options.Format = Format;
        // The picture formats need the sub-mips as files, or replace would make them again and the
        // bytes could differ. A MIP file has them inside.
        Options.AllMips = Format != TExtractCommand::TFormat::Mip;
        ASSERT_EQ(RunExtract(Options).Code, TExitCode::Done);
        // With a new palette asked for, a picture already in the texture's own palette must still
        // leave it alone; a palette made afresh could order the same colours differently and
        // change the bytes.
        for (const bool NewPalette : {false, true}) {
            SCOPED_TRACE(Out + (NewPalette ? ", new palette" : ""));
            TReplaceCommand::TOptions Back = replacing(Path, Out, Folder.PathOf("back.bsp"));
            Back.NewPalette = NewPalette;
            const CliRun Replaced = RunReplace(Back);
            EXPECT_EQ(Replaced.Code, TExitCode::Done) << Replaced.Err;
            // Textures whose files match the map count as kept, not replaced: 0 + 0 + 3 + 1 = 4
            // slots.
            EXPECT_TRUE(says(Replaced.Err, "4 slots: 0 replaced, 0 skipped, 3 kept as they were, 1 in a WAD"))
                << Replaced.Err;
            EXPECT_EQ(ReadFileBytes(Folder.PathOf("back.bsp")), Map.Image);
        }
    }
    TExtractCommand::TOptions Wad = extracting(Path, "");
    Wad.Wad = Folder.PathOf("hl.wad");
    RunExtract(Wad);
    const CliRun FromWad = RunReplace(replacing(Path, Folder.PathOf("hl.wad"), Folder.PathOf("wad.bsp")));
    EXPECT_EQ(FromWad.Code, TExitCode::Done) << FromWad.Err;
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("wad.bsp")), Map.Image);
}

// A picture of other colours becomes the nearest of the texture's own palette, which stays; with
// --new-palette, a picture of few colours gets them exactly, the palette rewritten in place and
// the texture lump as long as it was.
TEST(HalfLifeCli, ReplaceMatchesTheOwnPaletteOrMakesANewOne) {
    const TestFolder Folder;
    BuiltMap Map = BuildMapOf(MapKind::Version30, HalfLife);
    const std::string Path = Folder.Write("hl.bsp", Map.Image);
    QImage Picture(32, 16, QImage::Format_RGB32);
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 32; ++X)
            Picture.setPixel(X, Y, qRgb(X * 8, 40, Y / 2 * 32)); // 256 colours
    std::filesystem::create_directory(Folder.PathOf("in"));
    TPictureFile::Save(Folder.PathOf("in/wall.png"), Picture, TPictureFormat::Png);
    const Bytes Own = OwnPaletteFor("wall");

    // The result goes to a file of its own, so the second run below starts from the same untouched
    // map.
    ASSERT_EQ(RunReplace(replacing(Path, Folder.PathOf("in"), Folder.PathOf("kept.bsp"))).Code, TExitCode::Done);
    Bytes Kept = ReadFileBytes(Folder.PathOf("kept.bsp"));
    const TMapTextures Matched(whole(Kept));
    const TTextureSlot& Wall = Matched.Lump().Slots()[0];
    // 768 is 256 entries of three bytes; the palette must be the one the map was built with.
    EXPECT_EQ(Bytes(Wall.Palette->Rgb, Wall.Palette->Rgb + 768), Own);
    const TPalette OwnObject = PaletteObjectOf(OwnPaletteOf(*Wall.Palette));
    // Texel 5 of the first row has the colour (40, 40, 0). The expected index comes from the same
    // nearest-colour search over the texture's own palette.
    EXPECT_EQ(Wall.Entry.SubMipAddress(1)[5], OwnObject.NearestColors().NearestIndex(Picture.pixel(5, 0)));

    TReplaceCommand::TOptions Options = replacing(Path, Folder.PathOf("in"), Folder.PathOf("new.bsp"));
    Options.NewPalette = true;
    const CliRun Replaced = RunReplace(Options);
    EXPECT_EQ(Replaced.Code, TExitCode::Done) << Replaced.Err;
    EXPECT_TRUE(says(Replaced.Out, "(a palette made for it; sub-mips 2 to 4 remade)")) << Replaced.Out;
    Bytes New = ReadFileBytes(Folder.PathOf("new.bsp"));
    // A palette rewritten in place cannot move anything. Ending here on a different size also
    // keeps the comparisons below within both buffers.
    ASSERT_EQ(New.size(), Map.Image.size());
    const TMapTextures Made(whole(New));
    const TTextureSlot& Remade = Made.Lump().Slots()[0];
    const TPalette NewObject = PaletteObjectOf(OwnPaletteOf(*Remade.Palette));
    // With 256 colours in 256 entries no texel may be off: X = 5, Y = 3 is texel 101 and must show
    // exactly (40, 40, 32). Colours are compared, not indices, as the order of a new palette is
    // free.
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 32; ++X)
            ASSERT_EQ(NewObject.Entry(Remade.Entry.SubMipAddress(1)[Y * 32 + X]) & 0xFFFFFF,
                      Picture.pixel(X, Y) & 0xFFFFFF);
    // Only the wall's texels and palette changed.
    const size_t Start = Map.TextureHeaderAt(0) + 40;
    // The palette comes after the sub-mips, with a 2-byte count before its 768 bytes. From the end
    // of the header at Start to here the bytes may change; name, size and offsets before it and
    // the textures after it may not.
    const size_t End = PaletteAt(Map, 0, HalfLife[0]) + 2 + 768;
    EXPECT_TRUE(std::equal(New.begin(), New.begin() + static_cast<long>(Start), Map.Image.begin()));
    EXPECT_TRUE(
        std::equal(New.begin() + static_cast<long>(End), New.end(), Map.Image.begin() + static_cast<long>(End)));
}

// A WAD of the other kind, and a MIP file without a palette, are refused; nothing is written.
TEST(HalfLifeCli, ReplaceRefusesTexturesOfTheOtherGame) {
    const TestFolder Folder;
    BuiltMap Map = BuildMapOf(MapKind::Version30, HalfLife);
    const std::string Path = Folder.Write("hl.bsp", Map.Image);
    // The lump has the name and the size of slot 0, so that nothing but the kind of WAD can be the
    // reason for the refusal.
    const std::string Wad2 = Folder.Write("q.wad", BuildWad({{"wall", 0x44, BuildMipTex({"wall", 32, 16}), 0}}));
    const CliRun Mixed = RunReplace(replacing(Path, Wad2, Folder.PathOf("out.bsp")));
    EXPECT_EQ(Mixed.Code, TExitCode::Failed);
    EXPECT_TRUE(says(Mixed.Err, Wad2 + ": a WAD2 file's textures are in the game's palette, and this version-30 "
                                       "map's textures carry palettes of their own: give a WAD3 file"))
        << Mixed.Err;
    const std::string Quake = Folder.Write("q.bsp", BuildMapOf(MapKind::Version29, {{"wall", 32, 16}}).Image);
    const std::string Wad3 = Folder.Write("h.wad", BuildWad3({{"wall", 32, 16}}));
    const CliRun Other = RunReplace(replacing(Quake, Wad3, Folder.PathOf("out.bsp")));
    EXPECT_EQ(Other.Code, TExitCode::Failed);
    EXPECT_TRUE(says(Other.Err, "a WAD3 file's textures carry palettes of their own")) << Other.Err;
    std::filesystem::create_directory(Folder.PathOf("mips"));
    // The name and the size fit here as well; what is missing is the palette after the sub-mips.
    Folder.Write("mips/wall.mip", BuildMipTex({"wall", 32, 16}));
    const CliRun NoPalette = RunReplace(replacing(Path, Folder.PathOf("mips"), Folder.PathOf("out.bsp")));
    EXPECT_EQ(NoPalette.Code, TExitCode::Failed);
    EXPECT_TRUE(says(NoPalette.Err, "it carries no palette of its own, as Quake's MIP files do")) << NoPalette.Err;
    EXPECT_FALSE(std::filesystem::exists(Folder.PathOf("out.bsp")));
}

// Another game's palette: its file names the palette in list, and its full-brights are what list
// counts; a fence's hole is not counted among them.
TEST(HalfLifeCli, AnotherGamesPaletteGivesTheFullBrightsListCounts) {
    const TestFolder Folder;
    // Each texture is one index throughout, 16 * 16 = 256 texels, so a count is either 0 or 256.
    // Index 254 is full-bright in the game's palette but not where the last entry alone is; index
    // 255 in the fence is the hole.
    const std::string Path = Folder.Write(
        "hexen.bsp", BuildMapOf(MapKind::Version29, {{"wall", 16, 16, [](int, size_t) { return uint8_t{254}; }},
                                                     {"{fence", 16, 16, [](int, size_t) { return uint8_t{255}; }}})
                         .Image);
    TTexturePalette Hexen = GameTexturePalette();
    Hexen.FullBright = LastEntries(1);
    Hexen.Name = "hexen.lmp";
    TListCommand::TOptions Options{Path, false, 1};
    Options.MapPalette = Hexen;
    const CliRun Listed = RunList(Options);
    // The wall's 254 lies outside the one full-bright entry. The fence's 255 is that entry, and
    // its count is still 0 because holes are left out.
    EXPECT_TRUE(says(Listed.Out, "  plain         hexen.lmp             0")) << Listed.Out;
    EXPECT_TRUE(says(Listed.Out, "  transparent   hexen.lmp             0")) << Listed.Out;
    Options.MapPalette = GameTexturePalette();
    // The same map file with the game's palette: the wall's 256 texels now count, which shows that
    // the number follows the palette and not the map.
    EXPECT_TRUE(says(RunList(Options).Out, "  plain         game palette        256")) << RunList(Options).Out;
}

// The real version-30 map and WAD3 file: listed, extracted in their own colours, and back again
// byte for byte.
TEST(HalfLifeCli, TheRealMapAndWadComeBackByteForByte) {
    SKIP_WITHOUT_SHARED_FIXTURE("v30/hl.bsp");
    const TestFolder Folder;
    // Works on a copy in the test folder, as the last step writes over the map it is given.
    const std::string Path = Folder.Write("hl.bsp", ReadFileBytes(FixturePath("v30/hl.bsp")));
    const CliRun Listed = RunList({Path, false, 1});
    EXPECT_TRUE(says(Listed.Out, "map: textures in a WAD are looked up in embedded.wad; external.wad")) << Listed.Out;
    ASSERT_EQ(RunExtract(extracting(Path, Folder.PathOf("out"))).Code, TExitCode::Done);
    const QImage Skip = TPictureFile::Load(Folder.PathOf("out/skip.png"), TPictureFormat::Png);
    EXPECT_EQ(Skip.color(0) & 0xFFFFFF, qRgb(0xFF, 0x00, 0xFF) & 0xFFFFFF) << "skip's own palette, not the game's";
    const CliRun Back = RunReplace(replacing(Path, Folder.PathOf("out"), Folder.PathOf("back.bsp")));
    EXPECT_EQ(Back.Code, TExitCode::Done) << Back.Err;
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("back.bsp")), ReadFileBytes(FixturePath("v30/hl.bsp")));
    // The WAD is a fixture of its own. Without it the test ends here, with the checks on the map
    // already made.
    if (!HaveSharedFixture("wads/hlwad.wad"))
        return;
    const std::string Wad = Folder.Write("hlwad.wad", ReadFileBytes(FixturePath("wads/hlwad.wad")));
    // An empty output path writes over the copy. The WAD's textures equal the map's, so the two
    // embedded ones count as kept.
    const CliRun FromWad = RunReplace(replacing(Path, Wad, ""));
    EXPECT_EQ(FromWad.Code, TExitCode::Done) << FromWad.Err;
    EXPECT_TRUE(says(FromWad.Err, "3 slots: 0 replaced, 0 skipped, 2 kept as they were, 1 in a WAD")) << FromWad.Err;
}

} // namespace

namespace {

// --palette, --colormap and --fullbrights before or after the command's name; a picture as
// --palette sends even list to the picture program, which reads pictures.
TEST(PaletteOptions, AreTakenByEveryCommandAndAPictureGoesToThePictureProgram) {
    const TestFolder Folder;
    const std::string Raw = Folder.Write("game.lmp", OwnPaletteFor("game"));
    QImage Table(4, 4, QImage::Format_Indexed8);
    Table.setColorTable(QVector<QRgb>(256, qRgb(1, 2, 3)));
    Table.fill(0);
    const std::string Picture = Folder.PathOf("palette.png");
    TPictureFile::Save(Picture, Table, TPictureFormat::Png);
    // Builds the argument list as main would get it, with the program's name first. The pointers
    // lead into Words, which lasts until the lambda returns, while the checks read Line after
    // that. A false result means the line was understood.
    const auto parsed = [](std::vector<std::string> Words, TCommandLine& Line) {
        std::vector<const char*> Arguments = {"gralith-cli"};
        for (const std::string& Word : Words)
            Arguments.push_back(Word.c_str());
        return Line.Parse(static_cast<int>(Arguments.size()), Arguments.data());
    };
    TCommandLine After;
    ASSERT_FALSE(parsed({"list", "map.bsp", "--palette", Raw, "--fullbrights", "1"}, After));
    EXPECT_EQ(After.PaletteFiles().Palette, Raw);
    EXPECT_EQ(After.PaletteFiles().FullBrights, 1);
    EXPECT_TRUE(IsSurveyCommand(After));
    // The number given with --fullbrights must reach the palette that the commands use: 1 makes
    // the last entry alone full-bright.
    EXPECT_EQ(MapPaletteOf(After, {}).FullBright, LastEntries(1));
    TCommandLine Before;
    // Here the options stand before the command's name, and the palette is a PNG instead of raw
    // bytes.
    ASSERT_FALSE(parsed({"--palette", Picture, "--colormap", Raw, "check", "map.bsp"}, Before));
    EXPECT_EQ(Before.PaletteFiles().ColorMap, Raw);
    EXPECT_FALSE(IsSurveyCommand(Before)) << "a picture is read by the picture program";
}

} // namespace

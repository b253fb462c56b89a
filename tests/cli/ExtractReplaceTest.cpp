/*
 * Tests the extract and replace commands end to end: a map built in memory is written to a
 * temporary folder, a command runs on it, and the test checks exit code, printed text and files.
 * Extract turns texture slots into picture files or WAD lumps; replace matches those by name and
 * writes their texels into a map. The built image stays in memory as the reference for byte
 * comparisons. Option structs are filled by position: map, folder, format, sub-mips flag, WAD and
 * threads for extract; map, source, output, dry run, lit-only and threads for replace.
 */
#include "bsp/BspMipEntry.h"
#include "bsp/MapTextures.h"
#include "imaging/GamePalette.h"
#include "imaging/Palette.h"
#include "imaging/SubMipStaleness.h"
#include "tests/cli/CliRun.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TestFolder.h"
#include "wad/Wad2File.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <set>

namespace {

using TFormat = TExtractCommand::TFormat;
namespace fs = std::filesystem;

// Names of every kind, a collision, a texture whose sides are no multiple of 16, a slot the map does
// not embed (slot 6) and one that shares texture 0 (slot 7).
BuiltMap variedMap(MapKind Kind) {
    // "Wall" and "wall" differ in case alone, which is the collision. Six of the eight slots end
    // up with a texture of their own, and the tests below count on that number, on the slot order
    // and on "sky4" being 32 x 32 in slot 3.
    BuiltMap Map = BuildMapOf(Kind, {{"*lava", 16, 16},
                                     {"+0Switch", 32, 16},
                                     {"{grate", 56, 56},
                                     {"sky4", 32, 32},
                                     {"Wall", 16, 16},
                                     {"wall", 16, 16},
                                     {"orphan", 16, 16},
                                     {"twin", 16, 16}});
    LeaveSlotOut(Map, 6);
    ShareSlot(Map, 7, 0);
    return Map;
}

// Lists the names directly in the folder, without going into subfolders; a link is listed under
// its own name. Comparing whole sets ignores the order in which the file system returns entries
// and also catches a file too many.
std::set<std::string> filesIn(const std::string& Folder) {
    std::set<std::string> Names;
    for (const auto& Item : fs::directory_iterator(Folder))
        Names.insert(Item.path().filename().string());
    return Names;
}

// Writes PNG whatever the path ends in, so a test that needs another format has to save the
// picture itself. A failed save is reported but does not end the test.
std::string savePicture(const QImage& Picture, const std::string& Path) {
    EXPECT_TRUE(Picture.save(QString::fromStdString(Path), "PNG"));
    return Path;
}

// The byte range of one texture's sub-mips in the built map.
struct TexelRange {
    // Both are offsets into the whole map file: First is the first texel of sub-mip 1, End is one
    // past the last texel of sub-mip 4.
    size_t First;
    size_t End;
};

// Reads the size from the texture's 40-byte header and takes the four sub-mips to follow it
// without gaps, each a quarter of the one before. For the 32 x 32 "sky4" that is 1024 + 256 + 64 +
// 16 = 1360 bytes, so the range runs from Header + 40 to Header + 1400.
TexelRange texelsOf(const BuiltMap& Map, size_t Texture) {
    const size_t Header = Map.TextureHeaderAt(Texture);
    const int32_t Width = GetInt32(Map.Image, Header + 16);
    const int32_t Height = GetInt32(Map.Image, Header + 20);
    const auto Area = static_cast<size_t>(Width * Height);
    return {Header + 40, Header + 40 + Area + Area / 4 + Area / 16 + Area / 64};
}

TEST(ExtractReplace, EveryFormatGoesOutAndComesBackByteForByte) {
    // The flag asks for sub-mips 2 to 4 as files of their own. The picture formats need them,
    // since a sub-mip without a picture is made again and may then differ from the map's; a MIP
    // file already holds the four.
    const std::vector<std::tuple<TFormat, const char*, bool>> Formats = {{TFormat::Png, "png", true},
                                                                         {TFormat::Bmp, "bmp", true},
                                                                         {TFormat::Tga, "tga", true},
                                                                         {TFormat::Mip, "mip", false}};
    for (const MapKind Kind : {MapKind::Version29, MapKind::Bsp2}) {
        for (const auto& [Format, Extension, AllMips] : Formats) {
            SCOPED_TRACE(Extension);
            const TestFolder Folder;
            const BuiltMap Map = variedMap(Kind);
            const std::string Path = Folder.Write("map.bsp", Map.Image);
            // Extracting on four threads and replacing on three also checks that the result does
            // not hang on how the work is shared out.
            const CliRun Extracted = RunExtract({Path, Folder.PathOf("out"), Format, AllMips, "", 4});
            ASSERT_EQ(Extracted.Code, TExitCode::Done) << Extracted.Err;
            EXPECT_NE(Extracted.Err.find("8 slots: 6 textures extracted, 1 not embedded (to be found in a WAD at run "
                                         "time), 1 the same texture as an earlier slot (written once)"),
                      std::string::npos)
                << Extracted.Err;
            EXPECT_NE(Extracted.Err.find("texture \"wall\" is written as \"wall~2\""), std::string::npos);
            const std::string Ext = std::string(".") + Extension;
            std::set<std::string> Expected;
            // These are file stems, not texture names: "*" becomes "#", and the second of two
            // names that differ in case alone gets "~2", so that neither overwrites the other
            // where the file system ignores case.
            for (const std::string Stem : {"#lava", "+0Switch", "{grate", "sky4", "Wall", "wall~2"}) {
                Expected.insert(Stem + Ext);
                for (int SubMip = 2; AllMips && SubMip <= 4; ++SubMip)
                    Expected.insert(Stem + "_mip" + std::to_string(SubMip) + Ext);
            }
            // With sub-mips this is 6 stems x 4 files = 24, without them 6. The slot not embedded
            // and the slot that shares texture 0 must add no file.
            EXPECT_EQ(filesIn(Folder.PathOf("out")), Expected);

            const CliRun Replaced =
                RunReplace({Path, Folder.PathOf("out"), Folder.PathOf("back.bsp"), false, false, 3});
            EXPECT_EQ(Replaced.Code, TExitCode::Done) << Replaced.Err;
            // Equality of the whole file shows more than equal texels: the stems "#lava" and
            // "wall~2" must also have found their way back to slots 0 and 5.
            EXPECT_EQ(ReadFileBytes(Folder.PathOf("back.bsp")), Map.Image);
        }
    }
}

TEST(ExtractReplace, AWadGoesOutAndComesBackByteForByte) {
    const TestFolder Folder;
    const BuiltMap Map = variedMap(MapKind::Version29);
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    ASSERT_EQ(RunExtract({Path, "", TFormat::Png, false, Folder.PathOf("all.wad"), 2}).Code, TExitCode::Done);
    // The reader is handed a pointer into these bytes, so they are kept in a variable that lives
    // as long as the reader is used.
    Bytes Wad = ReadFileBytes(Folder.PathOf("all.wad"));
    const TWad2File Read({Wad.data(), static_cast<int32_t>(Wad.size())});
    std::vector<std::string> Names;
    for (const TWad2File::TLump& Lump : Read.Lumps())
        Names.push_back(Lump.Name);
    // Lumps keep the texture names as they are, "*" and the pair differing in case included, since
    // no file name has to be made of them. They stand in slot order, and slots 6 and 7 add none.
    EXPECT_EQ(Names, (std::vector<std::string>{"*lava", "+0Switch", "{grate", "sky4", "Wall", "wall"}));

    const CliRun Replaced = RunReplace({Path, Folder.PathOf("all.wad"), Folder.PathOf("back.bsp"), false, false, 2});
    EXPECT_EQ(Replaced.Code, TExitCode::Done) << Replaced.Err;
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("back.bsp")), Map.Image);
}

// A truecolour picture becomes the nearest colours, by a plain scan of the palette; sub-mips 2 to 4
// are made again and agree with it; no byte outside the texture's texels changes.
TEST(Replace, ATextureChangesOnlyItsOwnTexels) {
    const TestFolder Folder;
    const BuiltMap Map = variedMap(MapKind::Version29);
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    fs::create_directory(Folder.PathOf("in"));
    // The largest values are 31 * 8 = 248 and (31 + 31) * 4 = 248, so no channel leaves 0 to 255.
    // The gradient gives many colours that have to be matched to the palette.
    QImage Picture(32, 32, QImage::Format_RGB32);
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X)
            Picture.setPixel(X, Y, qRgb(X * 8, Y * 8, (X + Y) * 4));
    // The file's name is in capitals and the texture's is not: the match must ignore case.
    savePicture(Picture, Folder.PathOf("in/SKY4.png"));

    // With an empty output path the result goes over the map itself, which is why the bytes are
    // read back from Path and compared with the image still in memory.
    const CliRun Replaced = RunReplace({Path, Folder.PathOf("in"), "", false, false, 2, true});
    ASSERT_EQ(Replaced.Code, TExitCode::Done) << Replaced.Err;
    EXPECT_NE(Replaced.Out.find("replaced slot 3 \"sky4\" from "), std::string::npos);
    EXPECT_NE(Replaced.Out.find("kept     slot 0 \"*lava\": no file for it"), std::string::npos);
    const Bytes After = ReadFileBytes(Path);
    const TexelRange Texels = texelsOf(Map, 3);
    // Walks the whole file, so that a change to the header, to a neighbouring texture or to
    // another lump is caught at its exact byte.
    for (size_t Index = 0; Index < After.size(); ++Index) {
        if (Index < Texels.First || Index >= Texels.End) {
            ASSERT_EQ(After[Index], Map.Image[Index]) << "byte " << Index;
        }
    }
    // Texels lie row by row from the start of the range: X = 1, Y = 2 is texel 65, with the colour
    // (8, 16, 12). Passing PaletteSize as the limit lets the whole palette take part, full-brights
    // included.
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X) {
            const QRgb Color = Picture.pixel(X, Y);
            ASSERT_EQ(After[Texels.First + static_cast<size_t>(Y * 32 + X)],
                      NearestPaletteIndex({qRed(Color), qGreen(Color), qBlue(Color)}, PaletteSize));
        }
    // A copy, because the map reader takes a pointer to bytes that are not const. Slot 3 is
    // "sky4"; a staleness under the limit means its smaller sub-mips fit the new sub-mip 1 and not
    // the old one.
    Bytes Image = After;
    const TMapTextures Textures({Image.data(), static_cast<int32_t>(Image.size())});
    EXPECT_LT(SubMipStaleness(Textures.Lump().Slots()[3].Entry), StaleSubMipLimit);
}

// Both runs aim at the map itself, with no other output path, so the file on disk would show at
// once if either had written.
TEST(Replace, ADryRunChangesNothingAndAFailureLeavesTheMapUntouched) {
    const TestFolder Folder;
    const BuiltMap Map = variedMap(MapKind::Version29);
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    fs::create_directory(Folder.PathOf("in"));
    savePicture(QImage(16, 16, QImage::Format_RGB32), Folder.PathOf("in/Wall.png"));

    // The fourth value is the dry run. It reports with "would replace" and still ends in Done, as
    // nothing went wrong.
    const CliRun Dry = RunReplace({Path, Folder.PathOf("in"), "", true, false, 2});
    EXPECT_EQ(Dry.Code, TExitCode::Done);
    EXPECT_NE(Dry.Out.find("would replace slot 4 \"Wall\""), std::string::npos);
    EXPECT_EQ(ReadFileBytes(Path), Map.Image);

    // Wall.png from the first run is still there and fits its texture. One file that cannot be
    // read must hold back the good one too: the map is written as a whole or not at all.
    WriteFileBytes(Folder.PathOf("in/sky4.png"), {'n', 'o', 't', ' ', 'p', 'n', 'g'});
    const CliRun Failed = RunReplace({Path, Folder.PathOf("in"), "", false, false, 2});
    EXPECT_EQ(Failed.Code, TExitCode::Failed);
    EXPECT_NE(Failed.Err.find("sky4.png: Not a valid PNG file"), std::string::npos) << Failed.Err;
    EXPECT_NE(Failed.Err.find("nothing written"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(Path), Map.Image);
}

// A file of 2 GiB or more cannot be read whole; a sparse one costs no disk.
TEST(Replace, NamesAFileItCannotRead) {
    // One picture and one MIP file, so that the limit is checked for both kinds of file.
    for (const std::string Name : {"sky4.png", "sky4.mip"}) {
        SCOPED_TRACE(Name);
        const TestFolder Folder;
        const BuiltMap Map = variedMap(MapKind::Version29);
        const std::string Path = Folder.Write("map.bsp", Map.Image);
        fs::create_directory(Folder.PathOf("in"));
        const std::string Huge = Folder.Write("in/" + Name, {});
        // 3 << 30 is 3221225472 bytes, above the 2147483647 that a signed 32-bit size can hold.
        // The shift is done in uintmax_t because the number would overflow an int as well.
        fs::resize_file(Huge, uintmax_t{3} << 30);
        const CliRun Failed = RunReplace({Path, Folder.PathOf("in"), "", false, false, 2});
        EXPECT_EQ(Failed.Code, TExitCode::Failed);
        EXPECT_NE(Failed.Err.find("slot 3 \"sky4\": " + Huge + ": Range check error"), std::string::npos) << Failed.Err;
        EXPECT_EQ(ReadFileBytes(Path), Map.Image);
    }
}

// One source folder that must leave the map as it was, and a part of the line expected on standard
// output.
struct SkipCase {
    const char* Label;
    // Name and size of each picture; the ending of the name also picks the format it is saved in.
    std::vector<std::pair<std::string, QSize>> Pictures; // in the source folder
    std::string Said;
};

// A skipped texture is a problem but not a failure: the run ends in DoneWithProblems, and as no
// other texture has a file, the map must stay the same. The sub-mip case follows from halving:
// sub-mip 2 of 32 x 32 is 16 x 16, and 8 x 8 is given. The case of "sky4.png" beside "SKY4.png"
// needs a file system that keeps the two apart.
TEST(Replace, SkipsPicturesOfAnotherSizeAndFilesThatLeaveItOpen) {
    const std::vector<SkipCase> Cases = {
        {"larger", {{"sky4.png", {64, 32}}}, "skipped  slot 3 \"sky4\": "},
        {"smaller", {{"sky4.png", {32, 16}}}, "is 32 x 16, the texture is 32 x 32"},
        {"sub-mip of the wrong size", {{"sky4.png", {32, 32}}, {"sky4_mip2.png", {8, 8}}}, "sub-mip 2 is 16 x 16"},
        {"two pictures", {{"sky4.png", {32, 32}}, {"sky4.bmp", {32, 32}}}, "more than one file could be it"},
        {"one name in two cases", {{"sky4.png", {32, 32}}, {"SKY4.png", {32, 32}}}, "more than one file could be it"},
        {"sub-mips alone", {{"sky4_mip3.png", {8, 8}}}, "sub-mip pictures without one of sub-mip 1"},
    };
    for (const SkipCase& Case : Cases) {
        SCOPED_TRACE(Case.Label);
        const TestFolder Folder;
        const BuiltMap Map = variedMap(MapKind::Version29);
        const std::string Path = Folder.Write("map.bsp", Map.Image);
        fs::create_directory(Folder.PathOf("in"));
        for (const auto& [Name, Size] : Case.Pictures) {
            QImage Picture(Size, QImage::Format_RGB32);
            Picture.fill(qRgb(200, 10, 10));
            // No format is named, so Qt goes by the ending and "sky4.bmp" is a real BMP file.
            // savePicture would have written PNG into it.
            EXPECT_TRUE(Picture.save(QString::fromStdString(Folder.PathOf("in/" + Name))));
        }
        const CliRun Run = RunReplace({Path, Folder.PathOf("in"), "", false, false, 2});
        EXPECT_EQ(Run.Code, TExitCode::DoneWithProblems);
        EXPECT_NE(Run.Out.find(Case.Said), std::string::npos) << Run.Out;
        EXPECT_EQ(ReadFileBytes(Path), Map.Image);
    }
}

// A texture's own sub-mip pictures are taken as they are, the others made again; colours are
// matched to lit entries only, a picture in the game palette keeps its full-brights.
TEST(Replace, TakesSubMipPicturesAndLumpsAsGivenAndKeepsLitOnlyDark) {
    const TestFolder Folder;
    const BuiltMap Map = variedMap(MapKind::Version29);
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    fs::create_directory(Folder.PathOf("in"));
    QImage Bright(32, 32, QImage::Format_RGB32);
    Bright.fill(qRgb(255, 255, 255));
    savePicture(Bright, Folder.PathOf("in/sky4.png"));
    // An indexed picture with the game's own colour table, filled with full-bright index 250. If
    // lit-only matching touched it, the index would change.
    QImage Level(16, 16, QImage::Format_Indexed8);
    Level.setColorTable(TheGamePalette().Colors());
    Level.fill(250);
    savePicture(Level, Folder.PathOf("in/sky4_mip2.png"));

    // The fifth value asks for lit entries only. It applies to the white picture, whose nearest
    // colour would otherwise be full-bright 254.
    ASSERT_EQ(RunReplace({Path, Folder.PathOf("in"), "", false, true, 2}).Code, TExitCode::Done);
    const Bytes After = ReadFileBytes(Path);
    const TexelRange Texels = texelsOf(Map, 3);
    // Counts the texels of one value in a stretch of the written map; First is an offset into the
    // file, not into the texture.
    const auto Count = [&](size_t First, size_t Length, uint8_t Value) {
        return std::count(After.begin() + static_cast<long>(First), After.begin() + static_cast<long>(First + Length),
                          Value);
    };
    EXPECT_EQ(Count(Texels.First, 1024, 254), 0) << "white is full-bright 254; lit-only takes the nearest lit entry";
    EXPECT_EQ(Count(Texels.First + 1024, 256, 250), 256) << "a given sub-mip in the game palette keeps its indices";
    // Sub-mip 3 starts after the 1024 texels of sub-mip 1 and the 256 of sub-mip 2. Sub-mip 1 is a
    // single colour, so its average is that colour again; made from the given sub-mip 2 it would
    // have come from index 250.
    EXPECT_EQ(After[Texels.First + 1024 + 256], After[Texels.First]) << "sub-mip 3 made again from sub-mip 1";

    // The "sky4" lump is 1024 bytes of 7 instead of a texture, so its width and height both read
    // as 0x07070707 = 117901063, and their product does not fit in 32 bits. "*LAVA" is whole but
    // of the wrong size, and "+0switch" fits its slot but for the case of its name.
    Bytes Wad =
        BuildWad({{"sky4", 0x44, Bytes(1024, 7), 0},
                  {"*LAVA", 0x44, BuildMipTex({"*LAVA", 32, 32}), 0},
                  {"+0switch", 0x44, BuildMipTex({"+0switch", 32, 16, [](int, size_t) { return uint8_t{3}; }}), 0}});
    const CliRun FromWad = RunReplace({Path, Folder.Write("in.wad", Wad), "", false, false, 2});
    // Two skipped lumps do not hold back the third: the good one is still replaced, unlike a file
    // that cannot be read, which stops the run.
    EXPECT_EQ(FromWad.Code, TExitCode::DoneWithProblems);
    EXPECT_NE(FromWad.Out.find("skipped  slot 3 \"sky4\": lump \"sky4\" is skipped: its size, 117901063 x 117901063, "
                               "has more texels than 32 bits can count"),
              std::string::npos)
        << FromWad.Out;
    EXPECT_NE(FromWad.Out.find("skipped  slot 0 \"*lava\": lump \"*LAVA\" is 32 x 32, the texture is 16 x 16"),
              std::string::npos);
    EXPECT_NE(FromWad.Out.find("replaced slot 1 \"+0Switch\" from lump \"+0switch\""), std::string::npos);
}

// Hostile names stay inside the folder asked for, and come back by the same names.
TEST(Extract, WritesNothingOutsideTheFolderWhateverTheNamesTry) {
    const TestFolder Folder;
    const BuiltMap Map = BuildMapOf(MapKind::Version29, {{"../evil", 16, 16},
                                                         {"/etc/passwd", 16, 16},
                                                         {"..", 16, 16},
                                                         {".hidden", 16, 16},
                                                         {"a\\b", 16, 16},
                                                         {"", 16, 16},
                                                         {"\x1b[2Jx", 16, 16}});
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    fs::create_directory(Folder.PathOf("deep"));
    // The output lies two levels below the test folder, so a name that climbs with ".." would land
    // in a folder that the next checks list.
    const CliRun Extracted = RunExtract({Path, Folder.PathOf("deep/out"), TFormat::Png, true, "", 2});
    ASSERT_EQ(Extracted.Code, TExitCode::Done) << Extracted.Err;
    EXPECT_EQ(Extracted.Out.find('\x1b'), std::string::npos) << "no terminal escape is printed";
    EXPECT_EQ(filesIn(Folder.Path()), (std::set<std::string>{"map.bsp", "deep"}));
    // "../evil" taken as a path from deep/out would end up here, beside "out".
    EXPECT_EQ(filesIn(Folder.PathOf("deep")), std::set<std::string>{"out"});
    std::set<std::string> Stems;
    for (const std::string& Name : filesIn(Folder.PathOf("deep/out")))
        if (Name.find("_mip") == std::string::npos)
            Stems.insert(Name);
    // Separators, the escape character and a leading dot become "_", and an empty name becomes "_"
    // as well. So "../evil" gives "_._evil", and ".." gives "_.", which with ".png" reads
    // "_..png".
    EXPECT_EQ(Stems, (std::set<std::string>{"_._evil.png", "_etc_passwd.png", "_..png", "_hidden.png", "a_b.png",
                                            "_.png", "_[2Jx.png"}));
    // Replace has to arrive at the same stems from the map's names, or it would find no file for
    // these textures.
    ASSERT_EQ(RunReplace({Path, Folder.PathOf("deep/out"), Folder.PathOf("back.bsp"), false, false, 2}).Code,
              TExitCode::Done);
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("back.bsp")), Map.Image);

    // A link already in the folder is not followed out of it.
    const std::string Victim = Folder.Write("victim", {'k', 'e', 'e', 'p'});
    // The regular file from the first run has to go first, as a link cannot be made where a file
    // exists.
    fs::remove(Folder.PathOf("deep/out/a_b.png"));
    fs::create_symlink(Victim, Folder.PathOf("deep/out/a_b.png"));
    // The whole run fails at the link; writing through it would have put a PNG over the four bytes
    // of the victim.
    EXPECT_EQ(RunExtract({Path, Folder.PathOf("deep/out"), TFormat::Png, false, "", 2}).Code, TExitCode::Failed);
    EXPECT_EQ(ReadFileBytes(Victim), (Bytes{'k', 'e', 'e', 'p'}));
}

// Slot 1 holds slot 0's offset, slot 3 is -1, slot 4 points past the lump and texture 2's texels
// reach outside it: two textures are written, and each of the six slots is in the count.
TEST(Extract, CountsEverySlotOfTheMap) {
    const TestFolder Folder;
    BuiltMap Map = BuildMapOf(
        MapKind::Version29,
        {{"wall", 16, 16}, {"twin", 16, 16}, {"wide", 16, 16}, {"gone", 16, 16}, {"lost", 16, 16}, {"door", 16, 16}});
    // The texture lump starts with a 32-bit count, then comes one 32-bit offset for each slot, so
    // slot N's offset is at Directory + 4 * N.
    const size_t Directory = static_cast<size_t>(Map.MipLumpOffset) + 4;
    PutInt32(Map.Image, Directory + 4 * 1, Map.TextureOffsets[0]);
    PutInt32(Map.Image, Directory + 4 * 3, -1);
    // 1 << 24 is 16777216, far past this small lump. Not even the header can be read then, so the
    // warning names slot 4 with an empty name.
    PutInt32(Map.Image, Directory + 4 * 4, 1 << 24);
    // Bytes 24 to 39 of the header are the four sub-mip offsets, so 36 is that of sub-mip 4. The
    // header itself stays readable, and the warning can still give the name "wide".
    PutInt32(Map.Image, Map.TextureHeaderAt(2) + 36, 1 << 20);
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    const struct {
        const char* Label;
        TExtractCommand::TOptions Options;
    } Cases[] = {
        {"folder", {Path, Folder.PathOf("out"), TFormat::Png, false, "", 2}},
        {"wad", {Path, "", TFormat::Png, false, Folder.PathOf("all.wad"), 2}},
    };
    // The folder and the WAD must give the same text to the letter: 2 extracted + 2 skipped + 1
    // not embedded + 1 shared = 6 slots.
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Label);
        const CliRun Extracted = RunExtract(Case.Options);
        EXPECT_EQ(Extracted.Code, TExitCode::DoneWithProblems);
        EXPECT_EQ(Extracted.Err,
                  "gralith-cli: warning: slot 2 \"wide\" is skipped: its bytes do not lie inside the texture lump "
                  "(see check)\n"
                  "gralith-cli: warning: slot 4 \"\" is skipped: its header does not lie inside the texture lump "
                  "(see check)\n"
                  "gralith-cli: 6 slots: 2 textures extracted, 2 skipped, 1 not embedded (to be found in a WAD at "
                  "run time), 1 the same texture as an earlier slot (written once)\n");
    }
    EXPECT_EQ(filesIn(Folder.PathOf("out")), (std::set<std::string>{"wall.png", "door.png"}));
    Bytes Wad = ReadFileBytes(Folder.PathOf("all.wad"));
    EXPECT_EQ(TWad2File({Wad.data(), static_cast<int32_t>(Wad.size())}).Lumps().size(), 2u);
}

// What stands in the way of a file is named with the file's path and in words, and nothing is
// followed or waited on; the files written before stay, whole.
TEST(Extract, NamesWhatStandsInTheWayOfAFile) {
    const TestFolder Folder;
    const std::string Path =
        Folder.Write("map.bsp", BuildMapOf(MapKind::Version29, {{"wall", 16, 16}, {"door", 16, 16}}).Image);
    const std::string Victim = Folder.Write("victim", {'k', 'e', 'e', 'p'});
    const std::string Plain = Folder.Write("plain", {'x'});
    for (const char* Out : {"link", "pipe", "folder"})
        fs::create_directories(Folder.PathOf(Out));
    fs::create_symlink(Victim, Folder.PathOf("link/door.png"));
    // Opening a named pipe for writing waits until someone reads from it, and nobody does here: a
    // command that did not look first would hang the test.
    const TNamedPipe Pipe(Folder.PathOf("pipe/door.png"));
    fs::create_directory(Folder.PathOf("folder/door.png"));
    // The first three cases block the file door.png, the last two the folder itself. For
    // "plain/out" the message names "plain", the part of the path that is in the way, and not the
    // path asked for.
    const struct {
        std::string Out;
        std::string Error;
    } Cases[] = {
        {Folder.PathOf("link"), Folder.PathOf("link/door.png") + ": The file is a symbolic link; not followed"},
        {Folder.PathOf("pipe"), Folder.PathOf("pipe/door.png") + ": The file is a named pipe, not a regular file"},
        {Folder.PathOf("folder"), Folder.PathOf("folder/door.png") + ": The file is a folder, not a regular file"},
        {Plain, Plain + " is not a folder"},
        {Plain + "/out", Plain + " is not a folder"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Out);
        // One thread, so that wall.png in slot 0 is done before door.png in slot 1 stops the run;
        // the checks on the files written before rest on that order.
        const CliRun Extracted = RunExtract({Path, Case.Out, TFormat::Png, false, "", 1});
        EXPECT_EQ(Extracted.Code, TExitCode::Failed);
        EXPECT_EQ(Extracted.Err, "gralith-cli: error: " + Case.Error + "\n");
    }
    EXPECT_EQ(ReadFileBytes(Victim), (Bytes{'k', 'e', 'e', 'p'}));
    // The link itself is still there under its name, neither removed nor replaced.
    EXPECT_EQ(filesIn(Folder.PathOf("link")), (std::set<std::string>{"wall.png", "door.png"}));
    EXPECT_FALSE(QImage(QString::fromStdString(Folder.PathOf("link/wall.png"))).isNull());
    EXPECT_EQ(ReadFileBytes(Plain), Bytes{'x'});

    // Folders that do not exist yet are made, several levels at once; what fails above is a path
    // blocked by a file.
    const CliRun Deep = RunExtract({Path, Folder.PathOf("a/b/c"), TFormat::Png, false, "", 1});
    EXPECT_EQ(Deep.Code, TExitCode::Done) << Deep.Err;
    EXPECT_EQ(filesIn(Folder.PathOf("a/b/c")), (std::set<std::string>{"wall.png", "door.png"}));
}

// A full disk names the file it stopped at, which is not left behind empty or half-written.
TEST(Extract, AFullDiskNamesTheFileAndLeavesNoPartOfIt) {
    const TestFolder Folder;
    const std::string Path = Folder.Write("map.bsp", BuildMapOf(MapKind::Version29, {{"wall", 128, 128}}).Image);
    const std::string Out = Folder.PathOf("out");
    CliRun Extracted{};
    {
        // Sub-mip 1 has 128 * 128 = 16384 texels, so at a byte a texel the BMP is far over 2048
        // bytes. The block ends the limit right after the run, before the checks.
        const FileSizeLimit Limit(2048);
        Extracted = RunExtract({Path, Out, TFormat::Bmp, true, "", 1});
    }
    EXPECT_EQ(Extracted.Code, TExitCode::Failed);
    EXPECT_EQ(Extracted.Err, "gralith-cli: error: " + Out + "/wall.bmp: Disk full\n");
    // The folder was made and stays, but it holds neither the broken file nor a sub-mip written
    // after it.
    EXPECT_TRUE(filesIn(Out).empty());
}

TEST(Extract, SkipsATextureOutsideTheLumpAndGivesTheSameFilesOnAnyNumberOfThreads) {
    const TestFolder Folder;
    BuiltMap Map = variedMap(MapKind::Bsp2);
    PutInt32(Map.Image, Map.TextureHeaderAt(1) + 36, 1 << 20); // sub-mip 4 far outside
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    const CliRun One = RunExtract({Path, Folder.PathOf("one"), TFormat::Png, true, "", 1});
    const CliRun Many = RunExtract({Path, Folder.PathOf("many"), TFormat::Png, true, "", 8});
    EXPECT_EQ(One.Code, TExitCode::DoneWithProblems);
    EXPECT_NE(One.Err.find("slot 1 \"+0Switch\" is skipped: its bytes do not lie inside the texture lump"),
              std::string::npos)
        << One.Err;
    const std::set<std::string> Files = filesIn(Folder.PathOf("one"));
    // Five of the six textures are left once slot 1 is skipped, each with four sub-mip files: 5 *
    // 4 = 20.
    EXPECT_EQ(Files.size(), 20u);
    EXPECT_EQ(filesIn(Folder.PathOf("many")), Files);
    // The bytes are compared as well as the names, since threads that mixed up their textures
    // could still write the right set of names.
    for (const std::string& Name : Files)
        EXPECT_EQ(ReadFileBytes(Folder.PathOf("one/" + Name)), ReadFileBytes(Folder.PathOf("many/" + Name))) << Name;
}

} // namespace

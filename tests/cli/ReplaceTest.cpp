// What replace may and may not change: untouched textures stay byte for byte, sub-mip pictures
// are taken only when they are the artist's, overlapping textures and unclear WAD lumps are left
// alone, and every slot and lump is accounted for.

#include "bsp/MapTextures.h"
#include "bsp/TextureFinding.h"
#include "imaging/GamePalette.h"
#include "imaging/Palette.h"
#include "tests/cli/CliRun.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UnprivilegedUser.h"
#include "wad/Wad2File.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace {

using TFormat = TExtractCommand::TFormat;
namespace fs = std::filesystem;

// Gives every fifth texel an index from 224 to 255 and keeps the others below 224 by the modulo.
// Index 95, for example, gives 224 + 95 % 32 = 255, so a texture of at least 96 texels also holds
// 255, which matters where 255 has to count as a glowing colour and not as a hole.
uint8_t glowing(int SubMip, size_t Index) {
    return static_cast<uint8_t>(Index % 5 == 0 ? 224 + Index % 32 : PatternPixel(SubMip, Index) % 224);
}

// Every third texel is a hole (255); of the rest, every seventh is the full-bright 250 and the
// others run from 40 to 89. The hole test comes first, so index 21 is a hole although 7 divides it
// too. The sub-mip number is ignored: each sub-mip starts the same sequence again over its own
// texels.
uint8_t withHoles(int, size_t Index) {
    return static_cast<uint8_t>(Index % 3 == 0 ? 255 : Index % 7 == 0 ? 250 : 40 + Index % 50);
}

// Full-bright texels, a "{" texture with holes, a liquid and plain textures, every sub-mip a
// pattern that no resampling gives, a slot left out (5) and one sharing texture 0 (6).
BuiltMap glowingMap(MapKind Kind = MapKind::Version29) {
    // Tests address these textures by slot number: 0 the tek, 1 the grate, 2 the lit one, 3 the
    // water, 4 the wall. Reordering the list, or adding to it, shifts those numbers and the slot
    // counts the tests expect in the summary line.
    BuiltMap Map = BuildMapOf(Kind, {{"+0tek_jump1", 32, 32, glowing},
                                     {"{grate", 32, 16, withHoles},
                                     {"t_lit07", 16, 16, glowing},
                                     {"*water", 16, 16},
                                     {"wall", 64, 32},
                                     {"gone", 16, 16},
                                     {"twin", 16, 16}});
    LeaveSlotOut(Map, 5);
    // With slot 5 left out and slot 6 sharing slot 0, seven slots hold five textures of their own.
    // That is where the "5 kept as they were" of an unchanged map comes from.
    ShareSlot(Map, 6, 0);
    return Map;
}

size_t countOf(const std::string& Text, const std::string& Part) {
    size_t Count = 0;
    // The search goes on one character after the last hit, not after its end, so overlapping
    // occurrences would be counted as well.
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
        ++Count;
    return Count;
}

bool says(const std::string& Text, const std::string& Part) { return Text.find(Part) != std::string::npos; }

// The bytes of sub-mip SubMip of texture Texture of a built map's image.
Bytes subMipOf(const Bytes& Image, const BuiltMap& Map, size_t Texture, int SubMip) {
    // SubMip counts from 1. The header's place comes from the built map while offset and size are
    // read from Image, so Image must still have the layout the map was built with, as it has after
    // a replace.
    const size_t Header = Map.TextureHeaderAt(Texture);
    // The four sub-mip offsets start 24 bytes into the header and count from the header itself,
    // not from the start of the lump. Each sub-mip halves both sides: sub-mip 3 of the 64 x 32
    // wall is 16 x 8, so 128 bytes are returned.
    const int32_t Offset = GetInt32(Image, Header + 24 + 4 * static_cast<size_t>(SubMip - 1));
    const int32_t Width = GetInt32(Image, Header + 16) >> (SubMip - 1);
    const int32_t Height = GetInt32(Image, Header + 20) >> (SubMip - 1);
    const auto First = static_cast<long>(Header) + Offset;
    return Bytes(Image.begin() + First, Image.begin() + First + Width * Height);
}

// The bytes of Image outside every sub-mip of texture Texture.
Bytes outsideTexels(Bytes Image, const BuiltMap& Map, size_t Texture) {
    // Image is taken by value, so the erasing below works on a copy and the caller's bytes stay
    // whole for later comparisons.
    const size_t Header = Map.TextureHeaderAt(Texture);
    const auto Area = static_cast<size_t>(GetInt32(Image, Header + 16) * GetInt32(Image, Header + 20));
    // Expects the four sub-mips to lie one after the other right behind the 40-byte header. For
    // the 64 x 32 wall that is 2048 + 512 + 128 + 32 = 2720 bytes taken out. The header itself
    // stays in, so a change to name, size or offsets shows up in the comparison too.
    Image.erase(Image.begin() + static_cast<long>(Header + 40),
                Image.begin() + static_cast<long>(Header + 40 + Area + Area / 4 + Area / 16 + Area / 64));
    return Image;
}

// Builds a picture that carries palette indices instead of colours, so that a test can state
// exactly which index it expects in the map.
QImage gamePicture(int Width, int Height, const std::function<uint8_t(int X, int Y)>& Index) {
    QImage Picture(Width, Height, QImage::Format_Indexed8);
    // The colour table has to be set before the first pixel: on an indexed image Qt refuses an
    // index that lies outside the table.
    Picture.setColorTable(TheGamePalette().Colors());
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Picture.setPixel(X, Y, Index(X, Y));
    return Picture;
}

// Builds a picture in free colours that have to be matched to the palette. The format keeps alpha
// unmultiplied, so a colour given with partial transparency is stored as it was given.
QImage colourPicture(int Width, int Height, const std::function<QRgb(int X, int Y)>& Color) {
    QImage Picture(Width, Height, QImage::Format_ARGB32);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Picture.setPixel(X, Y, Color(X, Y));
    return Picture;
}

// A failed ASSERT leaves this function alone, not the test that called it: the test is marked as
// failed but runs on without the picture.
void save(const QImage& Picture, const std::string& Path) {
    ASSERT_TRUE(Picture.save(QString::fromStdString(Path), "PNG")) << Path;
}

// Reads row by row from the top, the order in which a sub-mip's texels are stored, so the result
// compares directly with subMipOf. Going through pixelIndex avoids the padding Qt may put at the
// end of a scan line.
Bytes indicesOf(const QImage& Picture) {
    Bytes Indices;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Indices.push_back(static_cast<uint8_t>(Picture.pixelIndex(X, Y)));
    return Indices;
}

// A colour that changes from pixel to pixel and is fully opaque, as qRgb sets alpha to 255. Used
// where a picture merely has to differ from the pattern a texture was built with.
QRgb gradient(int X, int Y) { return qRgb(X * 7 % 256, Y * 13 % 256, (X + Y) * 5 % 256); }

// One way of extracting: the picture format, whether the smaller sub-mips are written too, whether
// the result goes to a WAD instead of a folder, and the kind of map it starts from.
struct ExtractedCase {
    const char* Label;
    TFormat Format;
    bool AllMips;
    bool Wad;
    MapKind Kind;
};

// Extract, then replace from what it wrote, untouched: the map stays what it was, byte for byte,
// whatever the options; nothing counts as replaced.
TEST(ReplaceFromExtracted, AnUntouchedFolderOrWadChangesNoByte) {
    // The map kinds are spread over the formats instead of being multiplied with them, so each
    // kind and each format turns up at least once without running every combination.
    const ExtractedCase Cases[] = {
        {"png", TFormat::Png, false, false, MapKind::Version29},
        {"png, all mips", TFormat::Png, true, false, MapKind::Version23},
        {"tga", TFormat::Tga, false, false, MapKind::Bsp2},
        {"tga, all mips", TFormat::Tga, true, false, MapKind::Version29},
        {"mip", TFormat::Mip, false, false, MapKind::Version29},
        {"wad", TFormat::Png, false, true, MapKind::Bsp2},
    };
    for (const ExtractedCase& Case : Cases) {
        // Runs with full-bright colours allowed and forbidden. The textures hold indices of 224
        // and above, so any colour matching during the second run would move them and break the
        // byte comparison.
        for (const bool NoFullBright : {false, true}) {
            SCOPED_TRACE(testing::Message() << Case.Label << (NoFullBright ? ", no full-brights" : ""));
            const TestFolder Folder;
            const BuiltMap Map = glowingMap(Case.Kind);
            const std::string Path = Folder.Write("map.bsp", Map.Image);
            const std::string From = Folder.PathOf(Case.Wad ? "all.wad" : "out");
            // A WAD run gets an empty folder name here and its target through Extract.Wad below; a
            // folder run is the other way round.
            TExtractCommand::TOptions Extract = extracting(Path, Case.Wad ? "" : From, Case.AllMips);
            Extract.Format = Case.Format;
            Extract.Wad = Case.Wad ? From : "";
            ASSERT_EQ(RunExtract(Extract).Code, TExitCode::Done);
            // The result goes to a file of its own. That file is expected even though nothing is
            // replaced, and it has to equal the map as it was built.
            TReplaceCommand::TOptions Options = replacing(Path, From, Folder.PathOf("back.bsp"));
            Options.NoFullBright = NoFullBright;
            const CliRun Replaced = RunReplace(Options);
            EXPECT_EQ(Replaced.Code, TExitCode::Done) << Replaced.Err;
            EXPECT_EQ(ReadFileBytes(Folder.PathOf("back.bsp")), Map.Image);
            // Of the seven slots, one is left out and one shares slot 0, which leaves five.
            // Neither of those two may be counted as kept.
            EXPECT_TRUE(says(Replaced.Err, "7 slots: 0 replaced, 0 skipped, 5 kept as they were")) << Replaced.Err;
            // A texture that stays as it was gets no line of its own on standard output.
            EXPECT_EQ(Replaced.Out, "");
        }
    }
}

// Texture is both the slot in glowingMap and the position in the list of file names further down,
// so it has to stay between 0 and 2.
struct PaletteCase {
    const char* Label;
    size_t Texture;
    QImage Picture;
    std::function<uint8_t(size_t Texel, uint8_t Given)> Expected; // Given: the picture's index there
};

// --no-fullbright is about colours matched from a foreign picture: a picture in the game palette
// keeps every index, full-bright or the hole of a "{" texture.
TEST(Replace, APictureInTheGamePaletteKeepsEveryIndexWithNoFullBrightToo) {
    // Three has no factor in common with 256, so the index, wrapping at 256, goes through all 256
    // values before it repeats. Over 32 x 32 texels each value appears four times, full-brights
    // included; texel 85 gives 255.
    const auto Indexed = [](int Width, int Height) {
        return gamePicture(Width, Height, [Width](int X, int Y) { return static_cast<uint8_t>((Y * Width + X) * 3); });
    };
    // The first two cases are in the game palette and expect their indices back, one with
    // full-brights, the other with holes (255) beside the full-bright 251. The third is a foreign
    // picture: its white has to be matched, and index 15 lies below the full-brights at 224 and
    // up.
    const std::vector<PaletteCase> Cases = {
        {"full-brights given", 0, Indexed(32, 32), [](size_t, uint8_t Given) { return Given; }},
        {"holes given", 1, gamePicture(32, 16, [](int X, int) { return static_cast<uint8_t>(X % 2 ? 255 : 251); }),
         [](size_t, uint8_t Given) { return Given; }},
        {"white matched", 2, colourPicture(16, 16, [](int, int) { return qRgb(255, 255, 255); }),
         [](size_t, uint8_t) { return uint8_t{15}; }},
    };
    for (const PaletteCase& Case : Cases) {
        SCOPED_TRACE(Case.Label);
        const TestFolder Folder;
        const BuiltMap Map = glowingMap();
        const std::string Path = Folder.Write("map.bsp", Map.Image);
        fs::create_directory(Folder.PathOf("in"));
        const std::string Names[] = {"+0tek_jump1", "{grate", "t_lit07"};
        save(Case.Picture, Folder.PathOf("in/" + Names[Case.Texture] + ".png"));
        TReplaceCommand::TOptions Options = replacing(Path, Folder.PathOf("in"));
        Options.NoFullBright = true;
        const CliRun Replaced = RunReplace(Options);
        ASSERT_EQ(Replaced.Code, TExitCode::Done) << Replaced.Err;
        // No output file was named, so the replace wrote over the map and the result is read back
        // from there.
        const Bytes Written = subMipOf(ReadFileBytes(Path), Map, Case.Texture, 1);
        // A picture in free colours has no indices to compare with. The written bytes stand in
        // just to give the loop something to pass on, and the expectation of that case ignores
        // them.
        const Bytes Given = Case.Picture.format() == QImage::Format_Indexed8 ? indicesOf(Case.Picture) : Written;
        for (size_t Texel = 0; Texel < Written.size(); ++Texel)
            ASSERT_EQ(Written[Texel], Case.Expected(Texel, Given[Texel])) << "texel " << Texel;
    }
}

// Extract everything, repaint one texture, replace from the folder: only that texture changes.
TEST(Replace, OnlyATextureWhoseSubMipOneChangesIsWritten) {
    // With all sub-mips extracted, the folder also holds pictures of the wall's smaller sub-mips
    // that still show the old wall. Without them there is just the one picture. The test holds the
    // result to the same demands in both cases.
    for (const bool AllMips : {false, true}) {
        SCOPED_TRACE(AllMips ? "all mips" : "sub-mip 1 alone");
        const TestFolder Folder;
        const BuiltMap Map = glowingMap();
        const std::string Path = Folder.Write("map.bsp", Map.Image);
        ASSERT_EQ(RunExtract(extracting(Path, Folder.PathOf("out"), AllMips)).Code, TExitCode::Done);
        save(colourPicture(64, 32, gradient), Folder.PathOf("out/wall.png"));
        const CliRun Replaced = RunReplace(replacing(Path, Folder.PathOf("out")));
        ASSERT_EQ(Replaced.Code, TExitCode::Done) << Replaced.Err;
        const Bytes After = ReadFileBytes(Path);
        // Together these two checks pin the change to slot 4: nothing outside its texels moved,
        // and its first sub-mip is no longer what it was.
        EXPECT_EQ(outsideTexels(After, Map, 4), outsideTexels(Map.Image, Map, 4));
        EXPECT_NE(subMipOf(After, Map, 4, 1), subMipOf(Map.Image, Map, 4, 1));
        // A single line of output means that the other textures, whose pictures were read as well,
        // were not reported as replaced.
        EXPECT_EQ(countOf(Replaced.Out, "\n"), 1u) << Replaced.Out;
        EXPECT_TRUE(says(Replaced.Out, "replaced slot 4 \"wall\" from " + Folder.PathOf("out/wall.png")));
        // Seven slots less the replaced wall, the one left out and the one sharing another's
        // texture leave four that were kept.
        EXPECT_TRUE(says(Replaced.Err, "7 slots: 1 replaced, 0 skipped, 4 kept as they were")) << Replaced.Err;
    }
}

// A sub-mip found neither among the repainted nor among the remade ones is expected to keep the
// map's bytes, such as sub-mips 1, 3 and 4 when sub-mip 2 alone is repainted.
struct SubMipCase {
    const char* Label;
    bool AllMips;                     // extracted with its sub-mips
    std::vector<int> Repainted;       // the pictures painted over, 1 to 4
    std::vector<std::string> Removed; // pictures taken out of the folder after extracting
    std::vector<int> Given;           // the sub-mips written as their pictures hold them
    std::vector<int> Remade;          // and those made again from the new sub-mip 1
    std::string Said;
};

// A sub-mip picture still holding the map's own sub-mip is not the artist's when sub-mip 1
// changed: it is made again. One that changed is taken as it is.
TEST(Replace, SubMipPicturesThatStillHoldTheMapsOwnAreRemade) {
    // The wording expected tells two reasons for remaking apart: a picture that was there but
    // still held the map's own sub-mip, and no picture at all. The third case repaints the same
    // sub-mips as the second but removes the pictures of 2 and 4, so the bytes have the same
    // origin while the remark about the map's own is gone.
    const std::vector<SubMipCase> Cases = {
        {"sub-mip 1 repainted",
         true,
         {1},
         {},
         {},
         {2, 3, 4},
         "(sub-mips 2 to 4 remade, their pictures being the map's own)"},
        {"sub-mips 1 and 3 repainted",
         true,
         {1, 3},
         {},
         {3},
         {2, 4},
         "(sub-mip 3 as given; sub-mips 2 and 4 remade, their pictures being the map's own)"},
        {"a lone sub-mip 3",
         true,
         {1, 3},
         {"wall_mip2.png", "wall_mip4.png"},
         {3},
         {2, 4},
         "(sub-mip 3 as given; sub-mips 2 and 4 remade)"},
        {"sub-mip 2 alone repainted", true, {2}, {}, {2}, {}, "(sub-mip 2 as given)"},
        {"no sub-mip pictures", false, {1}, {}, {}, {2, 3, 4}, "(sub-mips 2 to 4 remade)"},
    };
    for (const SubMipCase& Case : Cases) {
        SCOPED_TRACE(Case.Label);
        const TestFolder Folder;
        const BuiltMap Map = glowingMap();
        const std::string Path = Folder.Write("map.bsp", Map.Image);
        ASSERT_EQ(RunExtract(extracting(Path, Folder.PathOf("out"), Case.AllMips)).Code, TExitCode::Done);
        for (const std::string& Name : Case.Removed)
            fs::remove(Folder.PathOf("out/" + Name));
        // Five entries, so that a picture is found under its sub-mip number from 1 to 4; entry 0
        // stays empty.
        std::vector<QImage> Painted(5);
        for (const int SubMip : Case.Repainted) {
            // The wall is 64 wide and half as high: sub-mip 3 gets 64 >> 2 = 16, so its picture is
            // 16 x 8.
            const int Side = 64 >> (SubMip - 1);
            // Each sub-mip has its own range of indices: 40 to 69 for the first, 80 to 109 for the
            // second, 120 to 149 for the third. Bytes taken from the wrong picture would therefore
            // show. As the pictures are in the game palette, the written texels can be compared
            // index by index without any colour matching.
            Painted[static_cast<size_t>(SubMip)] = gamePicture(
                Side, Side / 2, [SubMip](int X, int Y) { return static_cast<uint8_t>(SubMip * 40 + (X + Y) % 30); });
            save(Painted[static_cast<size_t>(SubMip)],
                 Folder.PathOf(SubMip == 1 ? "out/wall.png" : "out/wall_mip" + std::to_string(SubMip) + ".png"));
        }
        // What sub-mips 2 to 4 are when made again from the new sub-mip 1 alone.
        fs::create_directory(Folder.PathOf("alone"));
        // This folder holds no picture but that of sub-mip 1, which forces the other three to be
        // made from it. The run has to come before the real one and write to another file, since
        // the real run writes over the map that both start from.
        fs::copy_file(Folder.PathOf("out/wall.png"), Folder.PathOf("alone/wall.png"));
        ASSERT_EQ(RunReplace(replacing(Path, Folder.PathOf("alone"), Folder.PathOf("remade.bsp"))).Code,
                  TExitCode::Done);
        const Bytes Remade = ReadFileBytes(Folder.PathOf("remade.bsp"));

        const CliRun Replaced = RunReplace(replacing(Path, Folder.PathOf("out")));
        ASSERT_EQ(Replaced.Code, TExitCode::Done) << Replaced.Err;
        // The line names the picture of sub-mip 1 as the source even where sub-mip 2 alone was
        // repainted; what came from where is told in the brackets.
        EXPECT_TRUE(
            says(Replaced.Out, "replaced slot 4 \"wall\" from " + Folder.PathOf("out/wall.png") + " " + Case.Said))
            << Replaced.Out;
        const Bytes After = ReadFileBytes(Path);
        EXPECT_EQ(outsideTexels(After, Map, 4), outsideTexels(Map.Image, Map, 4));
        for (int SubMip = 1; SubMip <= 4; ++SubMip) {
            SCOPED_TRACE(testing::Message() << "sub-mip " << SubMip);
            const auto In = [SubMip](const std::vector<int>& List) {
                return std::find(List.begin(), List.end(), SubMip) != List.end();
            };
            // Asked in this order, a repainted sub-mip has to hold its picture's indices, a remade
            // one has to equal what the run with sub-mip 1 alone produced, and one that is neither
            // has to be untouched.
            if (In(Case.Repainted))
                EXPECT_EQ(subMipOf(After, Map, 4, SubMip), indicesOf(Painted[static_cast<size_t>(SubMip)]));
            else if (In(Case.Remade))
                EXPECT_EQ(subMipOf(After, Map, 4, SubMip), subMipOf(Remade, Map, 4, SubMip));
            else
                EXPECT_EQ(subMipOf(After, Map, 4, SubMip), subMipOf(Map.Image, Map, 4, SubMip));
        }
    }
}

// Texture 0's sub-mip 4 runs into texture 1: writing either would destroy the other.
TEST(Replace, NeitherOfTwoTexturesWhoseBytesOverlapIsWritten) {
    const TestFolder Folder;
    BuiltMap Map = BuildMapOf(MapKind::Version29, {{"first", 16, 16}, {"second", 16, 16}, {"third", 16, 16}});
    // The fourth offset sits 36 bytes into the header (24 + 3 * 4) and counts from that header.
    // The distance between the two textures plus 8 puts the four texels of sub-mip 4 on bytes 8 to
    // 11 of the second texture, inside its header.
    PutInt32(Map.Image, Map.TextureHeaderAt(0) + 36, Map.TextureOffsets[1] - Map.TextureOffsets[0] + 8);
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    fs::create_directory(Folder.PathOf("in"));
    for (const std::string Name : {"first", "second", "third"})
        save(colourPicture(16, 16, gradient), Folder.PathOf("in/" + Name + ".png"));
    const CliRun Replaced = RunReplace(replacing(Path, Folder.PathOf("in")));
    // One texture is replaced, yet the exit code still has to tell that others were skipped.
    EXPECT_EQ(Replaced.Code, TExitCode::DoneWithProblems);
    EXPECT_TRUE(says(Replaced.Out, "skipped  slot 0 \"first\": its texture data is broken: its bytes overlap those "
                                   "of texture 1"))
        << Replaced.Out;
    EXPECT_TRUE(says(Replaced.Out, "skipped  slot 1 \"second\": its texture data is broken: its bytes overlap those "
                                   "of texture 0"));
    EXPECT_TRUE(says(Replaced.Out, "replaced slot 2 \"third\""));
    // Cuts out the texels of the third texture alone, so equality here also proves that the two
    // overlapping ones kept their bytes.
    EXPECT_EQ(outsideTexels(ReadFileBytes(Path), Map, 2), outsideTexels(Map.Image, Map, 2));
}

// Textures and Said run in parallel. An expectation starting with "lump " names the lump to be
// taken, one starting with "skipped: " gives the reason, and "kept" stands for a texture no lump
// was meant for.
struct LumpCase {
    const char* Label;
    std::vector<std::string> Textures;
    std::vector<std::string> Lumps;
    std::vector<std::string> Said; // per texture: the lump it takes, or the start of why it has none
};

// A lump goes to the texture of its exact name; to one whose name differs in case only where no
// other lump or texture could be meant.
TEST(ReplaceFromWad, ALumpGoesToTheTextureOfItsExactNameAndWithoutCaseOnlyWhereThatIsClear) {
    // Exact names are settled first, and what is left is matched without case. With textures Abc
    // and abc and lumps Abc and ABC, the first pair is exact, which leaves ABC as the one lump for
    // abc. Two textures of the very same name are no conflict and both take the lump, whereas Abc
    // and aBC make the lump ABC unclear.
    const std::vector<LumpCase> Cases = {
        {"both cases present", {"ABC", "abc"}, {"abc", "ABC"}, {"lump \"ABC\"", "lump \"abc\""}},
        {"one case taken exactly", {"ABC", "abc"}, {"ABC"}, {"lump \"ABC\"", "kept"}},
        {"case alone, one lump", {"Wall"}, {"WALL"}, {"lump \"WALL\""}},
        {"a lump taken exactly leaves the other case's",
         {"Abc", "abc"},
         {"Abc", "ABC"},
         {"lump \"Abc\"", "lump \"ABC\""}},
        {"one name twice, one lump", {"Wall", "Wall"}, {"WALL"}, {"lump \"WALL\"", "lump \"WALL\""}},
        {"two lumps could be it", {"Abc"}, {"ABC", "abc"}, {"skipped: more than one lump could be it"}},
        {"two textures could take it",
         {"Abc", "aBC"},
         {"ABC"},
         {"skipped: lump \"ABC\" could be more than one texture's", "skipped: lump \"ABC\" could be more"}},
    };
    for (const LumpCase& Case : Cases) {
        SCOPED_TRACE(Case.Label);
        const TestFolder Folder;
        std::vector<TestTexture> Textures;
        for (const std::string& Name : Case.Textures)
            Textures.push_back({Name, 16, 16, [](int, size_t) { return uint8_t{1}; }});
        const BuiltMap Map = BuildMapOf(MapKind::Version29, Textures);
        std::vector<WadLump> Lumps;
        // Lump number Index is filled with 100 + Index and the map's textures with 1, so a single
        // texel tells which lump a texture took, or that it took none.
        for (size_t Index = 0; Index < Case.Lumps.size(); ++Index)
            Lumps.push_back({Case.Lumps[Index], 0x44,
                             BuildMipTex({Case.Lumps[Index], 16, 16,
                                          [Index](int, size_t) { return static_cast<uint8_t>(100 + Index); }}),
                             0});
        const std::string Path = Folder.Write("map.bsp", Map.Image);
        const CliRun Replaced = RunReplace(replacing(Path, Folder.Write("in.wad", BuildWad(Lumps))));
        const Bytes After = ReadFileBytes(Path);
        for (size_t Texture = 0; Texture < Case.Textures.size(); ++Texture) {
            SCOPED_TRACE(Case.Textures[Texture]);
            const std::string& Said = Case.Said[Texture];
            const std::string Subject = "slot " + std::to_string(Texture) + " \"" + Case.Textures[Texture] + "\"";
            // The first texel is enough, as each texture and each lump is filled with one value.
            const uint8_t Texel = subMipOf(After, Map, Texture, 1)[0];
            if (Said.starts_with("lump ")) {
                EXPECT_TRUE(says(Replaced.Out, "replaced " + Subject + " from " + Said)) << Replaced.Out;
                // Cuts the name out of the expectation: six characters for the word, the space and
                // the opening quote, and one for the closing quote. From lump "ABC", ten
                // characters long, it takes three from position 6.
                const auto Lump = std::find(Case.Lumps.begin(), Case.Lumps.end(), Said.substr(6, Said.size() - 7));
                EXPECT_EQ(Texel, 100 + (Lump - Case.Lumps.begin()));
            } else {
                // The texture still holds the 1 it was built with, whether it was skipped or
                // simply had no lump.
                EXPECT_EQ(Texel, 1);
                if (Said != "kept") {
                    // Dropping the first nine characters removes "skipped: ", since in the
                    // command's line the slot and the name stand between that word and the reason.
                    EXPECT_TRUE(says(Replaced.Out, "skipped  " + Subject + ": " + Said.substr(9))) << Replaced.Out;
                }
            }
        }
    }

    // Two textures whose names differ in case only go out into a WAD and come back each to itself.
    const TestFolder Folder;
    // The two fillings differ, so textures that came back swapped would be noticed in the byte
    // comparison.
    const BuiltMap Map = BuildMapOf(MapKind::Version29, {{"ABC", 16, 16, [](int, size_t) { return uint8_t{7}; }},
                                                         {"abc", 16, 16, [](int, size_t) { return uint8_t{9}; }}});
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    TExtractCommand::TOptions Extract = extracting(Path, "");
    Extract.Wad = Folder.PathOf("both.wad");
    ASSERT_EQ(RunExtract(Extract).Code, TExitCode::Done);
    const CliRun Replaced = RunReplace(replacing(Path, Folder.PathOf("both.wad"), Folder.PathOf("back.bsp")));
    EXPECT_EQ(Replaced.Code, TExitCode::Done) << Replaced.Err;
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("back.bsp")), Map.Image);
}

// A texture whose name is empty cannot be a WAD's lump: check warns, extract leaves it out.
TEST(ExtractToWad, LeavesOutATextureWithoutAName) {
    const TestFolder Folder;
    const std::string Path =
        Folder.Write("map.bsp", BuildMapOf(MapKind::Version29, {{"wall", 16, 16}, {"", 16, 16}}).Image);
    const CliRun Checked = RunCheck({{Path}, false, false, 2});
    EXPECT_TRUE(says(Checked.Out, "slot 1 \"\": its name is empty")) << Checked.Out;
    TExtractCommand::TOptions Extract = extracting(Path, "");
    Extract.Wad = Folder.PathOf("all.wad");
    const CliRun Extracted = RunExtract(Extract);
    // The WAD is written without the nameless texture, and the exit code has to say that something
    // was left out.
    EXPECT_EQ(Extracted.Code, TExitCode::DoneWithProblems);
    EXPECT_TRUE(says(Extracted.Err, "slot 1 \"\" is skipped: a WAD lump needs a name")) << Extracted.Err;
    Bytes Wad = ReadFileBytes(Folder.PathOf("all.wad"));
    const TWad2File Read({Wad.data(), static_cast<int32_t>(Wad.size())});
    // Has to stop the test when the count is wrong, since the next line reads the first lump.
    ASSERT_EQ(Read.Lumps().size(), 1u);
    EXPECT_EQ(Read.Lumps()[0].Name, "wall");
}

// Index 255 of a "{" texture is a hole: a picture's transparent pixels become it there, and are
// warned of anywhere else.
TEST(Replace, TransparentPixelsBecomeHolesInABraceTextureAndAreWarnedOfElsewhere) {
    const TestFolder Folder;
    const BuiltMap Map = glowingMap();
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    fs::create_directory(Folder.PathOf("in"));
    // Alpha 127 and below is transparent; a colour exactly 255's is still no hole when opaque.
    const auto Veiled = [](int X, int Y) {
        // Columns 0 to 2 get alpha 0, 63 and 126, all transparent. Beyond them the top row has the
        // colour of index 255, and the remaining pixels have alpha from 131 upwards, which is
        // above the limit and so counts as opaque although it is not full.
        const QRgb Hole = TheGamePalette().Entry(255);
        return X < 3 ? qRgba(10, 200, 10, X * 63) : Y == 0 ? Hole : qRgba(200, 10, 10, 128 + X);
    };
    save(colourPicture(32, 16, Veiled), Folder.PathOf("in/{grate.png"));
    // The same pattern goes to a texture without a brace, where the transparent columns may not
    // turn into holes and the colour of 255 may be matched to 255.
    save(colourPicture(16, 16, Veiled), Folder.PathOf("in/t_lit07.png"));
    const CliRun Replaced = RunReplace(replacing(Path, Folder.PathOf("in")));
    ASSERT_EQ(Replaced.Code, TExitCode::Done) << Replaced.Err;
    const Bytes After = ReadFileBytes(Path);
    const Bytes Grate = subMipOf(After, Map, 1, 1);
    // A hole is expected in the first three columns and nowhere else, the top row included: an
    // opaque pixel in the colour of 255 has to be given another index here.
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 32; ++X)
            ASSERT_EQ(Grate[static_cast<size_t>(Y * 32 + X)] == 255, X < 3) << X << "," << Y;
    const Bytes Lit = subMipOf(After, Map, 2, 1);
    // The texture is 16 wide and its first three columns are transparent, which leaves 16 - 3 = 13
    // pixels in the top row. The dropped alpha must not have produced further texels of 255. The
    // 48 in the warning are the three columns times 16 rows.
    EXPECT_EQ(std::count(Lit.begin(), Lit.end(), uint8_t{255}), 13) << "the top row's opaque pixels of 255's colour";
    EXPECT_TRUE(says(Replaced.Err, "warning: slot 2 \"t_lit07\": " + Folder.PathOf("in/t_lit07.png") +
                                       " has 48 transparent pixels; their alpha is dropped, since only a texture "
                                       "whose name starts with \"{\" has holes"))
        << Replaced.Err;
    EXPECT_FALSE(says(Replaced.Err, "{grate.png has"));
    // Sub-mip 2 is 16 x 8, so texel 16 starts its second row, which is made from rows 2 and 3 and
    // thus stays clear of the special top row. Texel 16 covers columns 0 and 1, all holes; texel
    // 17 covers columns 2 and 3, half holes; texel 18 covers columns 4 and 5, with none.
    const Bytes Smaller = subMipOf(After, Map, 1, 2);
    EXPECT_EQ(Smaller[16], 255) << "a 2 x 2 group of holes is a hole in the sub-mip made from it";
    EXPECT_EQ(Smaller[17], 255) << "so is one of two holes and two opaque texels";
    EXPECT_NE(Smaller[18], 255);
}

TEST(Extract, APngOfABraceTextureShowsItsHolesAndListCountsThemNotAsFullBright) {
    const TestFolder Folder;
    const BuiltMap Map = glowingMap();
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    ASSERT_EQ(RunExtract(extracting(Path, Folder.PathOf("out"), true)).Code, TExitCode::Done);
    for (const std::string Name : {"{grate.png", "{grate_mip2.png"}) {
        const QImage Grate(QString::fromStdString(Folder.PathOf("out/" + Name)));
        // The picture has to come back indexed, as the checks below read entries of its colour
        // table.
        ASSERT_EQ(Grate.format(), QImage::Format_Indexed8) << Name;
        EXPECT_EQ(qAlpha(Grate.color(255)), 0) << Name;
        // Transparency belongs to entry 255 alone; the full-bright 250 keeps its colour from the
        // game palette.
        EXPECT_EQ(Grate.color(250), TheGamePalette().Entry(250)) << Name;
    }
    const QImage Plain(QString::fromStdString(Folder.PathOf("out/t_lit07.png")));
    // In a texture whose name has no brace, 255 is an ordinary opaque colour in the picture as
    // well.
    EXPECT_EQ(qAlpha(Plain.color(255)), 255);

    const CliRun Listed = RunList({Path, true, 2});
    const Bytes Grate = subMipOf(Map.Image, Map, 1, 1);
    // Counts the holes too, because 255 is above 224; they are subtracted in the expectation. Of
    // the 512 texels of the grate 171 are holes and 49 are 250, so the count here is 220 and the
    // list has to say 49.
    const auto Glowing = std::count_if(Grate.begin(), Grate.end(), [](uint8_t Index) { return Index >= 224; });
    const auto Holes = std::count(Grate.begin(), Grate.end(), uint8_t{255});
    // Without a hole in the texture, counting holes as full-bright would give the same number and
    // the test would prove nothing.
    ASSERT_GT(Holes, 0);
    const QJsonArray Textures =
        QJsonDocument::fromJson(QByteArray::fromStdString(Listed.Out)).object()[QStringLiteral("textures")].toArray();
    // The slot left out and the one sharing a texture have entries of their own, so the position
    // in the array is the slot number.
    ASSERT_EQ(Textures.size(), 7);
    EXPECT_EQ(Textures[1].toObject()[QStringLiteral("fullbright")].toInt(), Glowing - Holes);
    const Bytes Tek = subMipOf(Map.Image, Map, 0, 1);
    // Makes sure the comparison has a 255 to decide on. The pattern puts one at texel 95 and then
    // at every 160th, which gives six in this 32 x 32 texture.
    ASSERT_GT(std::count(Tek.begin(), Tek.end(), uint8_t{255}), 0);
    EXPECT_EQ(Textures[0].toObject()[QStringLiteral("fullbright")].toInt(),
              std::count_if(Tek.begin(), Tek.end(), [](uint8_t Index) { return Index >= 224; }))
        << "in a texture of another kind 255 glows";
}

// A slot that shares another's texture, one left out and a broken one are each counted.
TEST(Replace, CountsEverySlot) {
    const TestFolder Folder;
    BuiltMap Map = glowingMap();
    Map.Image.resize(Map.Image.size() + 4 * 4);
    const int32_t Count = 9;
    // Two more slots: one shares texture 4's offset, one points past the lump.
    Bytes Lump(Map.Image.begin() + Map.MipLumpOffset, Map.Image.end() - 16);
    // Holds the lump as it is being rebuilt: the count, nine offsets, then the old texture bytes
    // unchanged.
    Bytes Grown;
    Grown.resize(4 + 4 * Count);
    PutInt32(Grown, 0, Count);
    for (int32_t Slot = 0; Slot < 7; ++Slot) {
        const int32_t Offset = GetInt32(Lump, 4 + 4 * static_cast<size_t>(Slot));
        // Two more directory entries of four bytes push the textures back by 8, and the offsets
        // have to follow. A negative offset marks a slot left out and must stay as it is, or it
        // would begin to point at something.
        PutInt32(Grown, 4 + 4 * static_cast<size_t>(Slot), Offset < 0 ? Offset : Offset + 8);
    }
    // Texture 4 has moved by the same 8 bytes, so the slot sharing it needs the shifted offset
    // too.
    PutInt32(Grown, 4 + 4 * 7, Map.TextureOffsets[4] + 8);
    // Skips the old count and its seven offsets, 32 bytes in all, and appends what follows them
    // behind the 40 bytes of the new directory.
    Grown.insert(Grown.end(), Lump.begin() + 4 + 4 * 7, Lump.end());
    // Has to come after the textures are appended: just then is the size final, and 100 more lies
    // past the end of the lump for sure.
    PutInt32(Grown, 4 + 4 * 8, static_cast<int32_t>(Grown.size()) + 100);
    // Everything from the start of the old lump is cut off and the new lump put in its place,
    // which is possible because the texture lump is the last thing in the built file.
    Map.Image.resize(static_cast<size_t>(Map.MipLumpOffset));
    Map.Image.insert(Map.Image.end(), Grown.begin(), Grown.end());
    // The file's header still gives the old length. Left alone, it would cut the last bytes off
    // the enlarged lump for whoever reads the map.
    PutInt32(Map.Image, LumpSizeField(MipTexsLump), static_cast<int32_t>(Grown.size()));
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    fs::create_directory(Folder.PathOf("in"));
    save(colourPicture(16, 16, gradient), Folder.PathOf("in/t_lit07.png"));

    const CliRun Replaced = RunReplace(replacing(Path, Folder.PathOf("in")));
    EXPECT_EQ(Replaced.Code, TExitCode::DoneWithProblems);
    // The nine slots add up: slot 2 is replaced, slot 8 skipped, slots 0, 1, 3 and 4 are kept, 6
    // and 7 share a texture, and 5 is not embedded.
    EXPECT_TRUE(says(Replaced.Err, "9 slots: 1 replaced, 1 skipped, 4 kept as they were, 2 sharing another slot's "
                                   "texture, 1 not embedded"))
        << Replaced.Err;
    EXPECT_TRUE(says(Replaced.Out, "skipped  slot 8 \"\": its texture data is broken: its directory offset lies "
                                   "outside the texture lump"))
        << Replaced.Out;
}

// Over the catalogue of broken maps, from a folder that gives nothing: a map is refused, or each
// slot with an error, and the other of two that overlap, is skipped and counted; nothing changes.
TEST(Replace, SkipsEachBrokenSlotOfTheHostileCatalogue) {
    for (const HostileTextureMap& Case : HostileTextureMaps()) {
        SCOPED_TRACE(Case.Name);
        const TestFolder Folder;
        const std::string Path = Folder.Write("map.bsp", Case.Image);
        fs::create_directory(Folder.PathOf("in"));
        const CliRun Replaced = RunReplace(replacing(Path, Folder.PathOf("in")));
        // Stands before the split between refused and accepted maps because it has to hold for
        // both.
        EXPECT_EQ(ReadFileBytes(Path), Case.Image);
        if (!Case.Refusal.empty()) {
            EXPECT_EQ(Replaced.Code, TExitCode::Failed);
            EXPECT_TRUE(says(Replaced.Err, Case.Refusal)) << Replaced.Err;
            continue;
        }
        // A set, because a slot may have several errors, or be named both by its own error and by
        // another's overlap, and still counts as one skipped slot.
        std::set<int32_t> Skipped;
        for (const auto& [Slot, Error] : Case.Errors) {
            if (Slot == TTextureFinding::WholeMap) // the map's faces, say: no texture's data
                continue;
            Skipped.insert(Slot);
            // An overlap concerns two textures but may be recorded for just one of them. The
            // number of the other is read from the error text right behind these words, so "its
            // bytes overlap those of texture 1" adds slot 1. A change to that wording in the
            // checks would have to be made here as well.
            for (const std::string Overlap :
                 {"its bytes overlap those of texture ", "its header lies inside the bytes of texture "})
                if (Error.starts_with(Overlap))
                    Skipped.insert(std::stoi(Error.substr(Overlap.size())));
        }
        EXPECT_EQ(Replaced.Code, Skipped.empty() ? TExitCode::Done : TExitCode::DoneWithProblems);
        // Compares the number of lines while the loop below looks for each slot, so that neither a
        // missing nor a surplus line goes unnoticed.
        EXPECT_EQ(countOf(Replaced.Out, "skipped  slot "), Skipped.size()) << Replaced.Out;
        for (const int32_t Slot : Skipped)
            EXPECT_TRUE(says(Replaced.Out, "skipped  slot " + std::to_string(Slot) + " ")) << Replaced.Out;
        Bytes Image = Case.Image;
        // Opens the map once more to learn how many slots it has, since the catalogue entry used
        // here gives no count. The summary is compared up to the skipped slots; how the rest
        // divides is left open.
        const TMapTextures Map({Image.data(), static_cast<int32_t>(Image.size())});
        EXPECT_TRUE(says(Replaced.Err, Counted(Map.Lump().Slots().size(), "slot") + ": 0 replaced, " +
                                           std::to_string(Skipped.size()) + " skipped, "))
            << Replaced.Err;
    }
}

// Every lump replace cannot use is named, whether or not a texture has its name, and counts as
// skipped; a WAD it cannot read at all fails. A WAD3 file goes into a version-30 map.
TEST(ReplaceFromWad, NamesEveryLumpItCannotUse) {
    for (const HostileWad& Case : HostileWads()) {
        SCOPED_TRACE(Case.Name);
        const TestFolder Folder;
        // Looks at the first four bytes of the file to choose a map that fits. The size is asked
        // first, because the catalogue may hold files shorter than that.
        const bool Wad3 = Case.File.size() >= 4 && std::string(Case.File.begin(), Case.File.begin() + 4) == "WAD3";
        const BuiltMap Map = BuildMapOf(Wad3 ? MapKind::Version30 : MapKind::Version29, {{"unrelated", 16, 16}});
        const std::string Path = Folder.Write("map.bsp", Map.Image);
        const CliRun Replaced = RunReplace(replacing(Path, Folder.Write("in.wad", Case.File)));
        if (!Case.Refusal.empty()) {
            EXPECT_EQ(Replaced.Code, TExitCode::Failed);
            EXPECT_TRUE(says(Replaced.Err, Case.Refusal)) << Replaced.Err;
            continue;
        }
        // SkipReasons has an entry for each lump, in order, and an empty one means that the lump
        // can be used.
        const auto Unusable = static_cast<size_t>(std::count_if(Case.SkipReasons.begin(), Case.SkipReasons.end(),
                                                                [](const auto& Why) { return !Why.empty(); }));
        // A lump that is usable but fits no texture is no problem: it is the unusable ones that
        // change the exit code.
        EXPECT_EQ(Replaced.Code, Unusable > 0 ? TExitCode::DoneWithProblems : TExitCode::Done) << Replaced.Err;
        for (size_t Lump = 0; Lump < Case.SkipReasons.size(); ++Lump) {
            if (!Case.SkipReasons[Lump].empty()) {
                // The warning is checked in two halves, before and after the lump's name, so the
                // name itself is not compared.
                EXPECT_TRUE(says(Replaced.Err, "warning: lump " + std::to_string(Lump) + " \"")) << Replaced.Err;
                EXPECT_TRUE(says(Replaced.Err, "\" is skipped: " + Case.SkipReasons[Lump])) << Replaced.Err;
            }
        }
        if (Unusable > 0) {
            EXPECT_TRUE(says(Replaced.Err, "; " + std::to_string(Unusable) + " lump" + (Unusable == 1 ? "" : "s") +
                                               " of the WAD skipped"))
                << Replaced.Err;
        }
        // The map's one texture is not among the names in these files, so its bytes must stay the
        // same even where some lumps are usable.
        EXPECT_EQ(ReadFileBytes(Path), Map.Image);
    }
}

TEST(Replace, ADryRunSaysWouldReplaceAndKeptTexturesHaveNoLine) {
    const TestFolder Folder;
    const BuiltMap Map = glowingMap();
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    ASSERT_EQ(RunExtract(extracting(Path, Folder.PathOf("out"))).Code, TExitCode::Done);
    save(colourPicture(16, 16, gradient), Folder.PathOf("out/t_lit07.png"));
    // Names no output file, so without the dry run this would write over the map; that the map
    // keeps its bytes is checked at the end.
    TReplaceCommand::TOptions Options = replacing(Path, Folder.PathOf("out"));
    Options.DryRun = true;
    const CliRun Dry = RunReplace(Options);
    EXPECT_EQ(Dry.Code, TExitCode::Done);
    // The whole output is compared, not just searched. That proves that the four kept textures,
    // whose pictures were read as well, have no line.
    EXPECT_EQ(Dry.Out, "would replace slot 2 \"t_lit07\" from " + Folder.PathOf("out/t_lit07.png") +
                           " (sub-mips 2 to 4 remade)\n");
    EXPECT_TRUE(says(Dry.Err, "7 slots: 1 would be replaced, 0 skipped, 4 kept as they were")) << Dry.Err;
    EXPECT_EQ(ReadFileBytes(Path), Map.Image);
}

} // namespace

// The command line reads a MIP file as a WAD lump is read: padding after the last sub-mip is taken,
// and a refused file says why in words.
TEST(Replace, TakesAMipFilePaddedAfterItsLastSubMipAndSaysWhyItRefusesOthers) {
    // Its texels run from 1 to 7. The same texture later serves to build the map that is expected
    // after the replace.
    const TestTexture Given{"wall", 16, 16, [](int, size_t Index) { return static_cast<uint8_t>(Index % 7 + 1); }};
    Bytes Padded = BuildMipTex(Given);
    // Twelve zero bytes behind the last texel, which belong to no sub-mip.
    Padded.resize(Padded.size() + 12, 0);
    Bytes Short = BuildMipTex(Given);
    // One byte less leaves the last sub-mip incomplete, the smallest shortage possible.
    Short.resize(Short.size() - 1);
    const struct {
        const char* Label;
        Bytes File;
        TExitCode Code;
        std::string Said;
    } Cases[] = {{"padded", Padded, TExitCode::Done, "replaced slot 0 \"wall\" from "},
                 {"cut short", Short, TExitCode::Failed, "wall.mip: "}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Label);
        const TestFolder Folder;
        const BuiltMap Map = BuildMapOf(MapKind::Version29, {{"wall", 16, 16}});
        const std::string Path = Folder.Write("map.bsp", Map.Image);
        fs::create_directory(Folder.PathOf("in"));
        Folder.Write("in/wall.mip", Case.File);
        const CliRun Replaced = RunReplace(replacing(Path, Folder.PathOf("in")));
        EXPECT_EQ(Replaced.Code, Case.Code) << Replaced.Err;
        // Searches both streams together, since the line about a replaced texture goes to standard
        // output and the reason for a failure to standard error.
        EXPECT_TRUE(says(Replaced.Out + Replaced.Err, Case.Said)) << Replaced.Out << Replaced.Err;
        // The padded file has to give the same map as building it with that texture directly, so
        // none of the padding may have reached the map. After a refusal the map is as it was.
        EXPECT_EQ(ReadFileBytes(Path),
                  Case.Code == TExitCode::Done ? BuildMapOf(MapKind::Version29, {Given}).Image : Map.Image);
    }
}

namespace {

// A map of 48 textures of 128 x 128, over a megabyte, written in pieces of one: and in Pictures a
// picture for each that changes it.
BuiltMap mapWithPictures(const std::string& Pictures) {
    // A texture takes 40 + 16384 + 4096 + 1024 + 256 = 21800 bytes, so 48 of them come to 1046400.
    // The tests of late failures and of the full disk rely on this size; a much smaller map could
    // be finished before anything goes wrong.
    std::vector<TestTexture> Textures;
    for (int Index = 0; Index < 48; ++Index)
        Textures.push_back({"wall" + std::to_string(Index), 128, 128});
    // The folder is made here and its parent has to exist. The map, in contrast, is just returned:
    // the caller writes it, under a name and as often as its test needs.
    fs::create_directory(Pictures);
    for (int Index = 0; Index < 48; ++Index)
        save(colourPicture(128, 128,
                           [Index](int X, int Y) {
                               // The number of the texture goes into red and blue, so no two
                               // pictures are alike and a picture that ended up in another's
                               // texture would change the bytes.
                               return qRgb((X * 7 + Index) % 256, (Y * 13) % 256, (X + Y + 3 * Index) % 256);
                           }),
             Pictures + "/wall" + std::to_string(Index) + ".png");
    return BuildMapOf(MapKind::Version29, Textures);
}

// Works on a copy of the options and returns it, so it can be wrapped around replacing(...) in a
// call.
TReplaceCommand::TOptions onFourThreads(TReplaceCommand::TOptions Options) {
    Options.Jobs = 4;
    return Options;
}

// The map goes to its new file while the pictures are read, a texture's new bytes after it where
// its part was written already; over a file of several links it is written in place once all is
// known, as every save once was. The bytes are the same every way.
TEST(ReplaceWriting, ToANewFileOverTheMapAndInPlaceTheBytesAreTheSame) {
    const TestFolder Folder;
    const BuiltMap Map = mapWithPictures(Folder.PathOf("in"));
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    const std::string Over = Folder.Write("over.bsp", Map.Image);
    const std::string Linked = Folder.Write("linked.bsp", Map.Image);
    // Gives the file a second name. Putting a new file in its place would leave that second name
    // with the old content, so the bytes are later read through link.bsp: they are new there just
    // when the file itself was written.
    fs::create_hard_link(Linked, Folder.PathOf("link.bsp"));
    // An empty output name means over the map itself. Each run has a source of its own, as the
    // second and third change theirs.
    const std::pair<std::string, std::string> Runs[] = {{Path, Folder.PathOf("new.bsp")}, {Over, ""}, {Linked, ""}};
    for (const auto& [From, Out] : Runs) {
        const CliRun Replaced = RunReplace(onFourThreads(replacing(From, Folder.PathOf("in"), Out)));
        EXPECT_EQ(Replaced.Code, TExitCode::Done) << Replaced.Err;
        EXPECT_TRUE(says(Replaced.Err, "48 slots: 48 replaced")) << Replaced.Err;
    }
    const Bytes Written = ReadFileBytes(Folder.PathOf("new.bsp"));
    // Without this the comparisons that follow would also hold if no run had changed anything.
    EXPECT_NE(Written, Map.Image);
    EXPECT_EQ(ReadFileBytes(Over), Written);
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("link.bsp")), Written);
    // With an output file named, the source must not be touched.
    EXPECT_EQ(ReadFileBytes(Path), Map.Image);
    // The full list of names shows that no temporary file stayed behind after any of the three
    // runs.
    EXPECT_EQ(NamesIn(Folder.Path()),
              (std::vector<std::string>{"in", "link.bsp", "linked.bsp", "map.bsp", "new.bsp", "over.bsp"}));
}

// Pictures that give every texture what it has change nothing over the map: the map is not
// written at all, not even with the same bytes, and no file is left; with -o the new file is written.
TEST(ReplaceWriting, WhereNothingChangesOnlyMinusOWrites) {
    const TestFolder Folder;
    const BuiltMap Map = mapWithPictures(Folder.PathOf("in"));
    const std::string Path = Folder.Write("map.bsp", Map.Image);
    // The first run brings the map to the state the pictures describe; the second then finds every
    // texture already as given.
    ASSERT_EQ(RunReplace(replacing(Path, Folder.PathOf("in"))).Code, TExitCode::Done);
    const Bytes Replaced = ReadFileBytes(Path);
    struct stat Before {};
    ASSERT_EQ(stat(Path.c_str(), &Before), 0);
    const CliRun Again = RunReplace(onFourThreads(replacing(Path, Folder.PathOf("in"))));
    EXPECT_EQ(Again.Code, TExitCode::Done);
    EXPECT_TRUE(says(Again.Err, "48 slots: 0 replaced")) << Again.Err;
    // Together with the inode below this covers both ways of saving: a new file moved into place
    // would change the inode, and a write in place, which keeps it, would be reported by this
    // line.
    EXPECT_FALSE(says(Again.Err, "wrote ")) << Again.Err;
    struct stat After {};
    ASSERT_EQ(stat(Path.c_str(), &After), 0);
    EXPECT_EQ(After.st_ino, Before.st_ino);
    EXPECT_EQ(NamesIn(Folder.Path()), (std::vector<std::string>{"in", "map.bsp"}));
    const CliRun ToNewFile = RunReplace(onFourThreads(replacing(Path, Folder.PathOf("in"), Folder.PathOf("new.bsp"))));
    EXPECT_TRUE(says(ToNewFile.Err, "wrote " + Folder.PathOf("new.bsp"))) << ToNewFile.Err;
    // The new file is a full copy of the map, although not one texture differed.
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("new.bsp")), Replaced);
}

// The last picture cannot be read, long after the map began to go to its new file: the map stays as
// it was, and no file is left, to -o or beside the map.
TEST(ReplaceWriting, APictureThatFailsLateLeavesTheMapAsItWasAndNoFileBehind) {
    for (const bool ToNewFile : {false, true}) {
        SCOPED_TRACE(ToNewFile ? "-o new.bsp" : "over the map");
        const TestFolder Folder;
        const BuiltMap Map = mapWithPictures(Folder.PathOf("in"));
        // Has to follow mapWithPictures, which wrote a proper picture under this name. The 300
        // equal bytes that take its place lack the signature a PNG begins with.
        Folder.Write("in/wall47.png", Bytes(300, 0x55));
        const std::string Path = Folder.Write("map.bsp", Map.Image);
        const CliRun Replaced =
            RunReplace(onFourThreads(replacing(Path, Folder.PathOf("in"), ToNewFile ? Folder.PathOf("new.bsp") : "")));
        EXPECT_EQ(Replaced.Code, TExitCode::Failed);
        // One unreadable picture is enough to drop the other 47 replacements: the failure concerns
        // the run as a whole, not a single slot.
        EXPECT_TRUE(says(Replaced.Err, "nothing written: 1 texture could not be read or converted")) << Replaced.Err;
        EXPECT_EQ(ReadFileBytes(Path), Map.Image);
        // Neither new.bsp, begun but given up, nor a temporary file beside the map may be left.
        EXPECT_EQ(NamesIn(Folder.Path()), (std::vector<std::string>{"in", "map.bsp"}));
    }
}

TEST(ReplaceWriting, AFullDiskLeavesTheMapAsItWasAndNoFileBehind) {
    for (const bool ToNewFile : {false, true}) {
        SCOPED_TRACE(ToNewFile ? "-o new.bsp" : "over the map");
        const TestFolder Folder;
        const BuiltMap Map = mapWithPictures(Folder.PathOf("in"));
        const std::string Path = Folder.Write("map.bsp", Map.Image);
        const std::string Out = ToNewFile ? Folder.PathOf("new.bsp") : "";
        // Declared outside the block so that the result outlives the limit, which ends with the
        // block.
        CliRun Replaced;
        {
            // 262144 bytes are about a quarter of the map, so writing starts well and fails on the
            // way. The limit is set after the map and its pictures were written, as the map alone
            // would exceed it.
            const FileSizeLimit Limit(256 * 1024);
            Replaced = RunReplace(onFourThreads(replacing(Path, Folder.PathOf("in"), Out)));
        }
        EXPECT_EQ(Replaced.Code, TExitCode::Failed);
        // The message has to name the file the user asked for, the map itself when no other was
        // given, and not a temporary one.
        EXPECT_TRUE(says(Replaced.Err, "error: " + (ToNewFile ? Out : Path) + ": Disk full")) << Replaced.Err;
        EXPECT_EQ(ReadFileBytes(Path), Map.Image);
        EXPECT_EQ(NamesIn(Folder.Path()), (std::vector<std::string>{"in", "map.bsp"}));
    }
}

// The suite's name ends in DeathTest, which makes googletest run it ahead of the other suites, as
// it advises for tests that start processes.
TEST(ReplaceWritingDeathTest, AMapInAFolderThatTakesNoNewFileIsWrittenInPlace) {
    const TestFolder Folder;
    const BuiltMap Map = mapWithPictures(Folder.PathOf("in"));
    const std::string Source = Folder.Write("map.bsp", Map.Image);
    // The expected bytes come from an ordinary run to a new file, made while the folder still
    // takes one. The run under test has to reach the same result the other way.
    ASSERT_EQ(RunReplace(replacing(Source, Folder.PathOf("in"), Folder.PathOf("expected.bsp"))).Code, TExitCode::Done);
    const Bytes Expected = ReadFileBytes(Folder.PathOf("expected.bsp"));
    const std::string Path = WritableFileInLockedFolder(Folder, Map.Image);
    // What happened is handed back as one bool, so an exit code, a wrong byte and a stray file all
    // show as the same failure.
    ExpectAsUnprivilegedUser([&] {
        // The death test reads standard error, so the run's lines are not captured but dropped.
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            return false;
        const TConsole Quietly(true);
        // Calls the command directly instead of through RunReplace, which would capture the output
        // that the death test needs for itself.
        const TExitCode Code = TReplaceCommand(onFourThreads(replacing(Path, Folder.PathOf("in"))), Quietly).Run();
        // Checks the folder's content too: the map has to be the one file there, with nothing left
        // from an attempt to create another beside it.
        return Code == TExitCode::Done && ReadFileBytes(Path) == Expected &&
               NamesIn(Folder.PathOf("locked")) == std::vector<std::string>{"map.bsp"};
    });
}

} // namespace

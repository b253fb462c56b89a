/*
 * Renders textures to PNG files and reads these back to check size, palette indices, transparency
 * and messages, then checks how the game's animation rules reach the check command. Small built
 * maps hold one texture of each kind with texels that tell the frames apart. For real maps the
 * expected sky and liquid pixels are worked out here from the map's own bytes, apart from the code
 * under test, and compared one by one. Tests that need the shared fixtures skip without them.
 */
#include "bsp/MapTextures.h"
#include "core/MappedFile.h"
#include "imaging/GamePalette.h"
#include "tests/cli/CliRun.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <filesystem>
#include <functional>

namespace {

// Pixel is asked for the index of each texel by sub-mip and position, so a texture's content can
// be computed instead of stored.
TestTexture filled(const std::string& Name, int32_t Width, int32_t Height,
                   std::function<uint8_t(int SubMip, size_t Index)> Pixel) {
    return {Name, Width, Height, std::move(Pixel)};
}

// Stays within 0 to 223, so it never gives 255, the index of a hole. For sub-mip 1 and texel 30 it
// is (50 + 210) % 224 = 36.
uint8_t pattern(int SubMip, size_t Index) { return static_cast<uint8_t>((SubMip * 50 + Index * 7) % 224); }

// A map of one of each kind: a liquid, a sky, a fence with holes, a two-frame animation, a wall.
Bytes kindsMap() {
    // The order counts, as messages name the slot: the sky is slot 1. The fence has a hole at
    // texels 0, 3, 6 and so on. The two door frames differ in both width and index, so a picture
    // shows which one was drawn.
    return BuildMap({filled("*lava", 64, 64, pattern), filled("sky1", 32, 16, pattern),
                     filled("{grate", 16, 16, [](int, size_t Index) { return uint8_t(Index % 3 == 0 ? 255 : 40); }),
                     filled("+0door", 16, 16, [](int, size_t) { return uint8_t{20}; }),
                     filled("+1door", 32, 16, [](int, size_t) { return uint8_t{21}; }),
                     filled("wall", 16, 16, pattern)})
        .Image;
}

// Leaves Look at its defaults; a test changes there just what it is about.
TRenderCommand::TOptions renderOf(const std::string& Map, const std::string& Texture, const std::string& Out) {
    TRenderCommand::TOptions Options;
    Options.Map = Map;
    Options.Texture = Texture;
    Options.Out = Out;
    return Options;
}

// A file that is missing or no PNG gives a null image, whose size then fails the comparison.
QImage picture(const std::string& Path) {
    const Bytes File = ReadFileBytes(Path);
    return QImage::fromData(File.data(), static_cast<int>(File.size()), "PNG");
}

// Looks for the four letters of the chunk's type in the raw bytes. In a PNG with a palette, tRNS
// is the chunk that holds the alpha of the palette's entries.
bool hasChunk(const std::string& Path, const std::string& Chunk) {
    const Bytes File = ReadFileBytes(Path);
    return std::search(File.begin(), File.end(), Chunk.begin(), Chunk.end()) != File.end();
}

// Reads one byte per pixel, so Picture must be in an 8-bit indexed format; in a 32-bit one this
// would be part of a colour.
uint8_t indexAt(const QImage& Picture, int X, int Y) { return Picture.constScanLine(Y)[X]; }

TEST(Render, WritesTheFrameAsAnIndexedPngInTheGamePalette) {
    const TestFolder Folder;
    const std::string Map = Folder.Write("kinds.bsp", kindsMap());
    TRenderCommand::TOptions Options = renderOf(Map, "+1DOOR", Folder.PathOf("door.png"));
    // The game shows each frame for 0.2 seconds, so 0.25 falls into the second of the two.
    Options.Look.Time = 0.25; // frame 1 of the animation, whichever frame is named
    const CliRun Run = RunRender(Options);
    ASSERT_EQ(Run.Code, TExitCode::Done) << Run.Err;
    EXPECT_EQ(Run.Out, Folder.PathOf("door.png") + "\n");
    const QImage Door = picture(Folder.PathOf("door.png"));
    // Stops here if the format is another, since indexAt and the colour table make sense only for
    // an indexed picture.
    ASSERT_EQ(Door.format(), QImage::Format_Indexed8);
    EXPECT_EQ(Door.size(), QSize(32, 16));
    // The last pixel of a 32 x 16 frame; frame 0 is just 16 wide and holds index 20.
    EXPECT_EQ(indexAt(Door, 31, 15), 21);
    EXPECT_EQ(Door.colorTable()[21], qRgb(GamePalette()[21].Red, GamePalette()[21].Green, GamePalette()[21].Blue));
    EXPECT_FALSE(hasChunk(Folder.PathOf("door.png"), "tRNS"));
}

TEST(Render, MakesIndex255TransparentOnlyWhereTheFrameHasHoles) {
    const TestFolder Folder;
    const std::string Map = Folder.Write("kinds.bsp", kindsMap());
    ASSERT_EQ(RunRender(renderOf(Map, "{grate", Folder.PathOf("grate.png"))).Code, TExitCode::Done);
    EXPECT_TRUE(hasChunk(Folder.PathOf("grate.png"), "tRNS"));
    const QImage Grate = picture(Folder.PathOf("grate.png"));
    // Texel 0 is a hole, and the picture keeps its index 255. The transparency is in the palette
    // entry alone, so entry 40 stays opaque.
    EXPECT_EQ(indexAt(Grate, 0, 0), 255);
    EXPECT_EQ(qAlpha(Grate.colorTable()[255]), 0);
    EXPECT_EQ(qAlpha(Grate.colorTable()[40]), 255);
    TRenderCommand::TOptions Opaque = renderOf(Map, "{grate", Folder.PathOf("opaque.png"));
    // Drawn as an opaque texture, the same fence has no transparent entry, although its texels
    // still include index 255.
    Opaque.Look.OpaqueFences = true;
    ASSERT_EQ(RunRender(Opaque).Code, TExitCode::Done);
    EXPECT_FALSE(hasChunk(Folder.PathOf("opaque.png"), "tRNS"));
}

TEST(Render, NamesItsFileAsExtractDoesAndTakesTheFileNameAsTheTextureName) {
    const TestFolder Folder;
    const std::string Map = Folder.Write("kinds.bsp", kindsMap());
    const std::filesystem::path Before = std::filesystem::current_path();
    // With no output path the file goes to the current folder, so the test moves there. That
    // folder belongs to the whole process, so it is put back at once, before a check can fail and
    // before the temporary folder goes away.
    std::filesystem::current_path(Folder.Path());
    const CliRun Run = RunRender(renderOf(Map, "#LAVA", ""));
    std::filesystem::current_path(Before);
    EXPECT_EQ(Run.Code, TExitCode::Done) << Run.Err;
    // The # in a file name stands for the star in a texture's name, so "#LAVA" finds "*lava". The
    // file is named after the map's spelling, in lower case, and not after what was typed.
    EXPECT_EQ(NamesIn(Folder.Path()), (std::vector<std::string>{"#lava.png", "kinds.bsp"}));
}

TEST(Render, IgnoresLightOnALiquidOrASkySayingTheGameDrawsItUnlit) {
    const TestFolder Folder;
    const std::string Map = Folder.Write("kinds.bsp", kindsMap());
    TRenderCommand::TOptions Options = renderOf(Map, "sky1", Folder.PathOf("sky.png"));
    Options.Look.LightRow = 3;
    const CliRun Run = RunRender(Options);
    EXPECT_EQ(Run.Code, TExitCode::Done);
    EXPECT_NE(Run.Err.find("slot 1 \"sky1\": --light is ignored: the game draws a sky unlit"), std::string::npos)
        << Run.Err;
    // A sky texture holds two layers side by side, so a frame of the 32 x 16 texture is one half,
    // 16 x 16.
    EXPECT_EQ(picture(Folder.PathOf("sky.png")).size(), QSize(16, 16));
}

// A name finds its texture as rename finds it: the exact name first, then the one name of
// another case; several of other cases are none, and each is named.
TEST(Render, FindsTheTextureByItsExactNameFirstAndRefusesANameThatCouldMeanSeveral) {
    const TestFolder Folder;
    // The three names differ in case alone, so each gets its own size, and the size of the picture
    // tells which was found.
    const std::string Map =
        Folder.Write("cases.bsp", BuildMap({{"WATER", 16, 16}, {"water", 32, 32}, {"Water", 64, 64}}).Image);
    const std::string Out = Folder.PathOf("out.png");
    for (const auto& [Name, Side] : {std::pair{"water", 32}, std::pair{"WATER", 16}, std::pair{"Water", 64}}) {
        SCOPED_TRACE(Name);
        const CliRun Run = RunRender(renderOf(Map, Name, Out));
        EXPECT_EQ(Run.Code, TExitCode::Done) << Run.Err;
        EXPECT_EQ(picture(Out).size(), QSize(Side, Side));
    }
    // The loop left a picture here; without removing it, the last check could not show that the
    // refused run wrote nothing.
    std::filesystem::remove(Out);
    const CliRun Run = RunRender(renderOf(Map, "wAtEr", Out));
    EXPECT_EQ(Run.Code, TExitCode::Failed);
    EXPECT_NE(Run.Err.find("cases.bsp: \"wAtEr\" could be any of slot 0 \"WATER\", slot 1 \"water\", slot 2 "
                           "\"Water\"; give the name exactly as the map has it"),
              std::string::npos)
        << Run.Err;
    EXPECT_FALSE(std::filesystem::exists(Out));
}

TEST(Render, RefusesWhatItCannotRenderWritingNothing) {
    const TestFolder Folder;
    const std::string Map = Folder.Write("kinds.bsp", kindsMap());
    // The animation has frames 0 and 2 but no frame 1.
    const std::string Gap =
        Folder.Write("gap.bsp", BuildMap({{"+0slime", 16, 16}, {"wall", 16, 16}, {"+2slime", 16, 16}}).Image);
    BuiltMap HalfLife = BuildMapOf(MapKind::Version29, {{"wall", 16, 16}});
    // The version is the first number of the file, so this turns a version-29 map into a
    // version-30 one and leaves its textures as they were.
    PutInt32(HalfLife.Image, 0, 30);
    const std::string Version30 = Folder.Write("hl.bsp", HalfLife.Image);
    TRenderOptions Tile9;
    // One above the highest tile count allowed.
    Tile9.Tile = 9;
    TRenderOptions Negative;
    Negative.Time = -1;
    const struct {
        std::string Map;
        std::string Texture;
        TRenderOptions Look;
        std::string Error;
    } Cases[] = {
        {Map, "nothing", {}, "kinds.bsp: the map holds no texture named \"nothing\" (list shows its names)"},
        {Gap, "+2slime", {}, "slot 2 \"+2slime\": the game refuses this map: Missing frame 1 of +0slime"},
        // A Quake texture under version 30 has no palette of its own to be drawn in.
        {Version30,
         "wall",
         {},
         "slot 0 \"wall\": slot 0 cannot be drawn: its bytes do not lie inside the texture lump (see check)"},
        {Map, "wall", Tile9, "the tile count must be 1 to 8"},
        {Map, "wall", Negative, "the time must be 0 to 1000000000 seconds"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Error);
        TRenderCommand::TOptions Options = renderOf(Case.Map, Case.Texture, Folder.PathOf("out.png"));
        Options.Look = Case.Look;
        const CliRun Run = RunRender(Options);
        EXPECT_EQ(Run.Code, TExitCode::Failed);
        // The error is searched for anywhere in the output, as the program's name and the path
        // come before it.
        EXPECT_NE(Run.Err.find(Case.Error), std::string::npos) << Run.Err;
        EXPECT_FALSE(std::filesystem::exists(Folder.PathOf("out.png")));
    }
}

// The frames of real maps, against the rules worked out here on the map's own bytes.
struct RealTexture {
    // Map reads the memory that File maps, and Entry points into Map's slots, so File must be
    // declared first and Entry is valid only as long as this object.
    TMappedFile File;
    TMapTextures Map;
    const TBspMipEntry* Entry = nullptr;

    RealTexture(const std::string& Path, const std::string& Name) : File(Path), Map({File.Address(), File.Size()}) {
        // A slot's name is read only if its header lies inside the lump. Entry stays null when no
        // slot has the name, so a test has to check it before calling At.
        for (const TTextureSlot& Slot : Map.Lump().Slots())
            if (Slot.HeaderInside && Slot.Entry.NameText() == Name)
                Entry = &Slot.Entry;
    }
    // Texels of sub-mip 1 lie row by row. X and Y are not checked, so the caller wraps them into
    // the texture first.
    uint8_t At(int32_t X, int32_t Y) const { return Entry->SubMipAddress(1)[Y * Entry->Width + X]; }
};

TEST(Render, DrawsTheSkyAndALiquidOfRealMapsByTheGamesRules) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    const TestFolder Folder;
    const RealTexture Sky(FixturePath("maps/start.bsp"), "sky3");
    ASSERT_NE(Sky.Entry, nullptr);
    TRenderCommand::TOptions Options = renderOf(FixturePath("maps/start.bsp"), "sky3", Folder.PathOf("sky.png"));
    // The back layer moves 8 texels a second and the front one 16: 3.3 * 8 = 26.4 and 3.3 * 16 =
    // 52.8, both cut to whole texels.
    Options.Look.Time = 3.3; // b = 26, f = 52
    // Two tiles of a 128-texel layer give the 256 pixels a side asserted below.
    Options.Look.Tile = 2;
    ASSERT_EQ(RunRender(Options).Code, TExitCode::Done);
    const QImage Drawn = picture(Folder.PathOf("sky.png"));
    ASSERT_EQ(Drawn.size(), QSize(256, 256));
    for (int Y = 0; Y < 256; ++Y)
        for (int X = 0; X < 256; ++X) {
            // The left half is the front layer, and its index 0 lets the back layer in the right
            // half show through. For X = 100 and Y = 0 the front texel is (152 % 128, 52) = (24,
            // 52), and the back one is (128 + 126, 26) = (254, 26).
            const uint8_t Front = Sky.At((X + 52) % 128, (Y + 52) % 128);
            ASSERT_EQ(indexAt(Drawn, X, Y), Front != 0 ? Front : Sky.At(128 + (X + 26) % 128, (Y + 26) % 128))
                << X << ", " << Y;
        }

    const RealTexture Lava(FixturePath("maps/am1.bsp"), "*lava_a1");
    ASSERT_NE(Lava.Entry, nullptr);
    Options = renderOf(FixturePath("maps/am1.bsp"), "*lava_a1", Folder.PathOf("lava.png"));
    // The warp moves on 20 steps a second: 2.35 * 20 = 47.
    Options.Look.Time = 2.35; // phase 47
    ASSERT_EQ(RunRender(Options).Code, TExitCode::Done);
    const QImage Warped = picture(Folder.PathOf("lava.png"));
    // A shift in 16.16 fixed point: 524288 is 8 texels, so it swings between 0 and 16 texels over
    // a cycle of 128 steps. Pi has just these digits on purpose of the comparison: a closer value
    // could move a result over a texel's edge.
    const auto Turbulence = [](int32_t I) {
        return static_cast<int32_t>(524288 + std::sin(I * 2 * 3.14159 / 128) * 524288);
    };
    for (int Y = 0; Y < 64; ++Y)
        for (int X = 0; X < 64; ++X) {
            // Each row is shifted sideways by its Y and each column up or down by its X. For X =
            // 60 and Y = 17 the step is 64, where the sine is about 0 and the shift 8 texels, so S
            // is 68, and 68 & 63 wraps it to 4. The mask works because the texture is 64 texels a
            // side.
            const int64_t S = ((int64_t{X} << 16) + Turbulence(47 + Y)) >> 16;
            const int64_t T = ((int64_t{Y} << 16) + Turbulence(47 + X)) >> 16;
            ASSERT_EQ(indexAt(Warped, X, Y), Lava.At(static_cast<int32_t>(S & 63), static_cast<int32_t>(T & 63)));
        }
}

TEST(Check, FindsNoRefusedAnimationInRealMapsTheGameLoads) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    for (const char* Name : {"maps/bunkers.bsp", "maps/void3.bsp", "maps/full256.bsp", "maps/start.bsp"}) {
        TCheckCommand::TOptions Options;
        Options.Maps = {FixturePath(Name)};
        // Leaves out warnings, so Done means that no animation, nor anything else in these maps,
        // counts as an error.
        Options.ErrorsOnly = true;
        const CliRun Run = RunCheck(Options);
        EXPECT_EQ(Run.Code, TExitCode::Done) << Name << Run.Out;
    }
}

} // namespace

namespace {

TEST(Check, TellsTheGamesRefusalOfAnAnimationOfItsFirstTexture) {
    const TestFolder Folder;
    TCheckCommand::TOptions Options;
    Options.Maps = {
        Folder.Write("gap.bsp", BuildMap({{"+0slime", 16, 16}, {"wall", 16, 16}, {"+2slime", 16, 16}}).Image)};
    Options.ErrorsOnly = true;
    const CliRun Run = RunCheck(Options);
    EXPECT_EQ(Run.Code, TExitCode::DoneWithProblems);
    // The whole output is compared, so the gap is reported once, at slot 0, and not again at slot
    // 2, which belongs to the same animation.
    EXPECT_EQ(Run.Out, Options.Maps[0] + ": error: slot 0 \"+0slime\": Missing frame 1 of +0slime\n");
}

} // namespace

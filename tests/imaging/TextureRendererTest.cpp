/*
 * Checks the pictures TTextureRenderer makes of animated, liquid, sky, fence and plain textures,
 * together with the light table and the GIF frames built on them. The tests build a texture from a
 * texel rule, wrap it in a subject with still(), set options from at(), and compare the frame's
 * indices with a second calculation written here or with numbers worked out by hand. Most of the
 * indices come from place(), so a wrong column, row or sub-mip generally shows up as a wrong
 * index. No state passes from one test to another.
 */
#include "imaging/TextureRenderer.h"
#include "core/Exception.h"
#include "imaging/AnimatedGif.h"
#include "imaging/GameColorMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using TTexel = std::function<uint8_t(int Level, int32_t X, int32_t Y)>;

// A texture whose sub-mip Level holds Texel(Level, x, y) at (x, y).
TRenderTexture texture(const std::string& Name, int32_t Width, int32_t Height, const TTexel& Texel) {
    // The sub-mips start empty and are filled row by row, so texel (x, y) of a level ends up at y
    // * (Width >> Level) + x.
    TRenderTexture Made{Name, Width, Height, {}};
    // Sides are halved rounding down, with no minimum of 1, so small textures get empty levels: 4
    // x 2 gives 4 x 2, 2 x 1, then 1 x 0 and 0 x 0 with no texels at all.
    for (int Level = 0; Level < 4; ++Level)
        for (int32_t Y = 0; Y < (Height >> Level); ++Y)
            for (int32_t X = 0; X < (Width >> Level); ++X)
                Made.SubMips[static_cast<size_t>(Level)].push_back(Texel(Level, X, Y));
    return Made;
}

// Every texel says where it lies: level, column and row, folded into one index.
uint8_t place(int Level, int32_t X, int32_t Y) { return static_cast<uint8_t>(Level * 64 + (X * 7 + Y * 13) % 64); }

TRenderSubject still(TRenderTexture Texture, TTextureKind Kind) {
    TRenderSubject Subject;
    Subject.Texture = std::move(Texture);
    Subject.Kind = Kind;
    return Subject;
}

TRenderOptions at(double Time) {
    // Everything but the time keeps its default, so a test sets only the options it is about.
    TRenderOptions Options;
    Options.Time = Time;
    return Options;
}

uint8_t texelOf(const TRenderedFrame& Frame, int32_t X, int32_t Y) {
    // Rows follow one another without padding. The position is not checked, so callers must stay
    // inside the frame.
    return Frame.Indices[static_cast<size_t>(Y) * static_cast<size_t>(Frame.Width) + static_cast<size_t>(X)];
}

// The frame a rule gives, texel by texel.
TRenderedFrame expected(int32_t Width, int32_t Height, const std::function<uint8_t(int32_t, int32_t)>& Rule) {
    TRenderedFrame Frame{Width, Height, {}, {}};
    for (int32_t Y = 0; Y < Height; ++Y)
        for (int32_t X = 0; X < Width; ++X)
            Frame.Indices.push_back(Rule(X, Y));
    return Frame;
}

// Animation: 0.2 s a frame, the named texture's own set, or the other with Alternate; each frame at
// its own size.
TEST(Renderer, StepsAnAnimationEveryFifthOfASecond) {
    // The subject's own texture has index 0 at (0, 0), which no case below expects, so a renderer
    // that drew it instead of a listed frame would fail.
    TRenderSubject Subject = still(texture("+1door", 16, 16, place), TTextureKind::Animated);
    for (uint8_t Frame = 0; Frame < 3; ++Frame)
        Subject.Frames.push_back(texture("+" + std::to_string(Frame) + "door", 16 + 16 * Frame, 16,
                                         [Frame](int, int32_t, int32_t) { return static_cast<uint8_t>(10 + Frame); }));
    Subject.OtherFrames.push_back(texture("+adoor", 32, 32, [](int, int32_t, int32_t) { return uint8_t{99}; }));
    const TTextureRenderer Renderer(Subject);
    // The step is floor(5 t) modulo the number of frames: 1.45 s is step 7, and 7 % 3 = 1 gives
    // index 11. The 0.6 case sits on an edge: in doubles 0.6 / 0.2 comes out just under 3, and
    // rounding that down would show the third frame instead of the first. With Alternate the
    // single other frame is shown at whatever step.
    const struct {
        double Time;
        bool Alternate;
        uint8_t Index;
        int32_t Width;
    } Cases[] = {{0, false, 10, 16},   {0.19, false, 10, 16}, {0.2, false, 11, 32}, {0.59, false, 12, 48},
                 {0.6, false, 10, 16}, {1.45, false, 11, 32}, {0.3, true, 99, 32}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Time);
        TRenderOptions Options = at(Case.Time);
        Options.Alternate = Case.Alternate;
        const TRenderedFrame Frame = Renderer.Frame(Options);
        EXPECT_EQ(Frame.Width, Case.Width);
        EXPECT_EQ(texelOf(Frame, 0, 0), Case.Index);
    }
    EXPECT_DOUBLE_EQ(Renderer.CycleSeconds(at(0)), 0.6);
    EXPECT_EQ(Renderer.FrameNumber(at(0.45)), 2);
}

// The software renderer's turbulence: T[i] = trunc(524288 + sin(i 2 3.14159 / 128) 524288).
int32_t turbulence(int32_t Index) {
    // The result is a 16.16 fixed-point shift from 0 to just under 16 texels. The index must not
    // be wrapped at 128 first: as 3.14159 is short of pi, index 128 gives 524285, a shift of 7,
    // while index 0 gives 524288, a shift of 8.
    return static_cast<int32_t>(524288 + std::sin(Index * 2 * 3.14159 / 128) * 524288);
}

TRenderedFrame warped(const TRenderTexture& Liquid, double Time, int32_t Tile) {
    // Twenty steps a second and 128 steps a cycle make the 6.4 seconds after which the picture
    // repeats.
    const int32_t Phase = static_cast<int32_t>(std::floor(20 * Time)) % 128;
    return expected(Liquid.Width * Tile, Liquid.Height * Tile, [&](int32_t X, int32_t Y) {
        // The column is shifted by an amount that depends on the row, and the row by one that
        // depends on the column. X and Y count across the whole tiled frame and wrap at the
        // texture's size only when the texel is fetched, so the wave keeps its 128-pixel period
        // whatever the tile size.
        const int64_t S = ((int64_t{X} << 16) + turbulence(Phase + Y % 128)) >> 16;
        const int64_t T = ((int64_t{Y} << 16) + turbulence(Phase + X % 128)) >> 16;
        return Liquid.SubMips[0][static_cast<size_t>((T % Liquid.Height) * Liquid.Width + S % Liquid.Width)];
    });
}

TEST(Renderer, WarpsALiquidInTwentyStepsASecond) {
    const TRenderTexture Liquid = texture("*slime", 64, 64, place);
    const TTextureRenderer Renderer(still(Liquid, TTextureKind::Liquid));
    for (const double Time : {0.0, 0.049, 0.05, 0.1, 3.0, 6.35}) {
        SCOPED_TRACE(Time);
        EXPECT_EQ(Renderer.Frame(at(Time)).Indices, warped(Liquid, Time, 1).Indices);
    }
    // 20 x 0.049 = 0.98 is still step 0, while 0.05 is the first moment of step 1.
    EXPECT_EQ(Renderer.Frame(at(0.049)).Indices, Renderer.Frame(at(0)).Indices);
    EXPECT_NE(Renderer.Frame(at(0.05)).Indices, Renderer.Frame(at(0)).Indices);
    EXPECT_EQ(Renderer.Frame(at(6.4)).Indices, Renderer.Frame(at(0)).Indices); // a 6.4 s cycle
    // By hand, at t = 0: T[0] = 524288 shifts by 8; T[32] = 1048575, not 2^20, since 3.14159 falls
    // short of pi, and shifts by 15. So texel (0, 32) shows (15, 40).
    EXPECT_EQ(texelOf(Renderer.Frame(at(0)), 0, 32), Liquid.SubMips[0][40 * 64 + 15]);
}

TEST(Renderer, ContinuesTheWarpAcrossTilesAndWrapsOtherSizesAtTheirOwn) {
    // Neither side divides 128, so the wave and the texture repeat at different distances and
    // mixing up the two wraps would show.
    const TRenderTexture Liquid = texture("*odd", 48, 80, place);
    const TTextureRenderer Renderer(still(Liquid, TTextureKind::Liquid));
    TRenderOptions Tiled = at(1.3);
    Tiled.Tile = 3;
    const TRenderedFrame Frame = Renderer.Frame(Tiled);
    EXPECT_EQ(Frame.Width, 144);
    EXPECT_EQ(Frame.Height, 240);
    EXPECT_EQ(Frame.Indices, warped(Liquid, 1.3, 3).Indices);
    // Both pixels fetch column 19, since 100 and 52 differ by one width, but the wave moves them
    // down by 7 and 2 rows: place() gives 32 and 31.
    EXPECT_NE(texelOf(Frame, 100, 0), texelOf(Frame, 100 - 48, 0)); // no repeat of the first tile
    Tiled.LightRow = 0;                                             // the game draws liquids unlit
    EXPECT_EQ(Renderer.Frame(Tiled).Indices, Frame.Indices);
}

// Left half the front layer (index 0 transparent), right half the back; the back moves floor(8 t)
// texels, the front twice that.
TEST(Renderer, DrawsTheSkysFrontLayerOverItsBack) {
    const TRenderTexture Sky = texture("sky4", 32, 16, [](int, int32_t X, int32_t Y) {
        // Y % 8 keeps the back within a byte: its largest index is 100 + 15 + 112 = 227, where
        // sixteen different rows would run past 255.
        if (X >= 16)
            return static_cast<uint8_t>(100 + (X - 16) + 16 * (Y % 8)); // the back
        return static_cast<uint8_t>((X + Y) % 3 == 0 ? 0 : 200 + X);    // the front, with holes
    });
    const TTextureRenderer Renderer(still(Sky, TTextureKind::Sky));
    for (const double Time : {0.0, 0.124, 0.125, 0.25, 1.9, 20.0}) {
        SCOPED_TRACE(Time);
        const int32_t Back = static_cast<int32_t>(std::floor(8 * Time));
        const int32_t Front = 2 * Back;
        // A 32 x 16 sky has two 16 x 16 layers and its picture is one layer in size, so two tiles
        // each way give 32 x 32. Both layers wrap at 16, and the back is offset by 16 columns to
        // reach the right half.
        const TRenderedFrame Want = expected(32, 32, [&](int32_t X, int32_t Y) {
            const uint8_t Near = Sky.SubMips[0][static_cast<size_t>(((Y + Front) % 16) * 32 + (X + Front) % 16)];
            return Near != 0 ? Near
                             : Sky.SubMips[0][static_cast<size_t>(((Y + Back) % 16) * 32 + 16 + (X + Back) % 16)];
        });
        TRenderOptions Tiled = at(Time);
        Tiled.Tile = 2;
        EXPECT_EQ(Renderer.Frame(Tiled).Indices, Want.Indices);
    }
    // By hand at t = 0.125: the front moved 2, so texel (2, 0) shows front (4, 2), which is 0, so
    // the back's (2 + 1, 0 + 1): 100 + 3 + 16.
    EXPECT_EQ(texelOf(Renderer.Frame(at(0.125)), 2, 0), 119);
    EXPECT_EQ(texelOf(Renderer.Frame(at(0.125)), 0, 0), 202); // front (2, 2)
}

TEST(Renderer, MakesAFencesIndex255TransparentBeforeAndAfterLight) {
    const TRenderTexture Fence =
        texture("{grate", 16, 16, [](int, int32_t X, int32_t) { return static_cast<uint8_t>(X % 2 == 0 ? 255 : 15); });
    const TTextureRenderer Renderer(still(Fence, TTextureKind::Transparent));
    TRenderOptions Lit = at(0);
    // The lit pass also shows that light leaves index 255 alone, as it does every full-bright;
    // otherwise the holes would be lost once a light row is set.
    for (const std::optional<int32_t> Row : {std::optional<int32_t>(), std::optional<int32_t>(0)}) {
        Lit.LightRow = Row;
        const TRenderedFrame Frame = Renderer.Frame(Lit);
        ASSERT_TRUE(Frame.HasTransparency());
        EXPECT_TRUE(Frame.IsTransparent(0));
        EXPECT_FALSE(Frame.IsTransparent(1));
        EXPECT_EQ(texelOf(Frame, 0, 0), 255);
        EXPECT_EQ(texelOf(Frame, 1, 0), Row ? 254 : 15); // 15 under row 0 is white: 254
    }
    // The light row is still 0 here from the last pass, so the opaque fence is drawn lit as well.
    Lit.OpaqueFences = true;
    const TRenderedFrame Opaque = Renderer.Frame(Lit);
    EXPECT_FALSE(Opaque.HasTransparency());
    EXPECT_EQ(texelOf(Opaque, 0, 0), 255);
    // A plain texture's 255 is no hole.
    EXPECT_FALSE(TTextureRenderer(still(Fence, TTextureKind::Plain)).Frame(at(0)).HasTransparency());
}

// s = 320 / (2 tan 45) / Z = 160 / Z: sub-mip 1 down to s = 1, 2 down to 0.4, 3 down to 0.2.
TEST(Renderer, PicksTheSubMipOfTheDistanceOnEachSideOfEachThreshold) {
    // A distance exactly on a threshold keeps the finer level: 160 / 400 = 0.4 is still level 1
    // and 400.5 is level 2. Distance 0, where s cannot be worked out, gives level 0. Levels count
    // from 0, so level 1 is sub-mip 2.
    const struct {
        double Distance;
        int32_t Level;
    } Cases[] = {{0, 0}, {100, 0}, {160, 0}, {160.5, 1}, {400, 1}, {400.5, 2}, {800, 2}, {800.5, 3}, {1e5, 3}};
    const TRenderTexture Wall = texture("wall", 32, 16, place);
    const TTextureRenderer Renderer(still(Wall, TTextureKind::Plain));
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Distance);
        TRenderOptions Options = at(0);
        Options.Distance = Case.Distance;
        EXPECT_EQ(TTextureRenderer::SubMipLevel(Options), Case.Level);
        const int32_t K = Case.Level;
        // The frame keeps the full 32 x 16 size at every level, each texel covering a block 2^K
        // pixels wide. At level 2, pixel (5, 3) shows texel (1, 0), which is 128 + 7 = 135.
        EXPECT_EQ(Renderer.Frame(Options).Indices,
                  expected(32, 16, [&](int32_t X, int32_t Y) { return place(K, X >> K, Y >> K); }).Indices);
    }
    // Distance 200 would give s = 0.8 and level 1 on a 320-wide screen; at 640 it is 1.6, so level
    // 0 shows that the width counts.
    TRenderOptions Wide = at(0);
    Wide.Distance = 200;
    Wide.ScreenWidth = 640; // s = 320 / 200
    EXPECT_EQ(TTextureRenderer::SubMipLevel(Wide), 0);
    Wide.FieldOfView = 120; // s = 320 / tan 60 / 200 = 0.92
    EXPECT_EQ(TTextureRenderer::SubMipLevel(Wide), 1);
}

TEST(Renderer, TilesAPlainTextureAndLightsItThroughTheColorMap) {
    const TRenderTexture Wall = texture("wall", 16, 8, place);
    TRenderOptions Options = at(0);
    Options.Tile = 2;
    Options.LightRow = 47;
    const TRenderedFrame Frame = TTextureRenderer(still(Wall, TTextureKind::Plain)).Frame(Options);
    // The expected frame reads the same GameColorMap(), so this checks which row and entry are
    // looked up; the values in the table are checked by the next test.
    EXPECT_EQ(Frame.Indices, expected(32, 16, [&](int32_t X, int32_t Y) {
                                 return GameColorMap()[47][place(0, X % 16, Y % 8)];
                             }).Indices);
}

// Rows worked out by hand from the palette: each channel v becomes min(255, (v (63 - R) + 16) >> 5).
TEST(ColorMap, GivesTheNearestEntryOfEachLitColour) {
    // Row R scales a channel by (63 - R) / 32: row 0 nearly doubles it, row 31 keeps it, since (32
    // v + 16) >> 5 = v, and row 63 makes it black.
    const auto& Map = GameColorMap();
    EXPECT_EQ(Map[63][5], 0);     // every channel (0 + 16) >> 5 = 0: black, entry 0
    EXPECT_EQ(Map[31][48], 0);    // row 31 keeps colours: 48 is black too, and 0 comes first
    EXPECT_EQ(Map[31][1], 1);     // 0F0F0F is its own
    EXPECT_EQ(Map[0][15], 254);   // EBEBEB: (235 x 63 + 16) >> 5 = 463, so white, entry 254
    EXPECT_EQ(Map[47][15], 8);    // (235 x 16 + 16) >> 5 = 118: grey 7B (123) beats 6B (107)
    EXPECT_EQ(Map[50][230], 230); // full-bright: unchanged in every row
    for (const TColorMapRow& Row : Map)
        for (int32_t Index = FirstFullBright; Index < PaletteSize; ++Index)
            EXPECT_EQ(Row[static_cast<size_t>(Index)], Index);
}

TEST(Renderer, RefusesWhatItCannotDrawAndSaysWhy) {
    // Construction and drawing are both inside the try, so a refusal counts whichever of the two
    // throws it. An exception of another type is not caught here and fails the test.
    const auto refusal = [](const TRenderSubject& Subject, const TRenderOptions& Options) -> std::string {
        try {
            TTextureRenderer(Subject).Frame(Options);
        } catch (const Exception& Error) {
            return Error.Message();
        }
        return "drawn";
    };
    TRenderTexture Short = texture("wall", 16, 16, place);
    // SubMips[2] of a 16 x 16 texture is 4 x 4, so 15 texels remain. The message counts sub-mips
    // from 1 and calls it sub-mip 3.
    Short.SubMips[2].pop_back();
    TRenderOptions Tiled = at(0);
    Tiled.Tile = 9;
    TRenderOptions Dark = at(0);
    Dark.LightRow = 64;
    // The bad values lie just outside their limits, 9 tiles and row 64 for example. The last case
    // must be drawn: a 4 x 4 texture has an empty fourth sub-mip, but its size calls for no texels
    // there, so nothing is too short.
    const struct {
        TRenderSubject Subject;
        TRenderOptions Options;
        std::string Message;
    } Cases[] = {
        {still(texture("wall", 0, 16, place), TTextureKind::Plain), at(0),
         "the texture cannot be drawn: its size, 0 x 16, is not above 0"},
        {still(Short, TTextureKind::Plain), at(0),
         "the texture cannot be drawn: its sub-mip 3 holds 15 bytes, fewer than its 4 x 4 texels"},
        {still(texture("sky", 1, 16, place), TTextureKind::Sky), at(0),
         "the sky cannot be drawn: it is 1 texel wide, and its two layers are its left and right halves"},
        {still(texture("wall", 16, 16, place), TTextureKind::Plain), Tiled, "the tile count must be 1 to 8"},
        {still(texture("wall", 16, 16, place), TTextureKind::Plain), Dark, "the light row must be 0 to 63"},
        {still(texture("wall", 16, 16, place), TTextureKind::Plain), at(-0.5),
         "the time must be 0 to 1000000000 seconds"},
        {still(texture("wall", 4, 4, place), TTextureKind::Plain), at(0), "drawn"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(refusal(Case.Subject, Case.Options), Case.Message);
}

// A texture too small for a sub-mip is drawn from the smallest it has.
TEST(Renderer, DrawsSmallAndOddSizesFromTheSubMipsTheyHave) {
    TRenderOptions Far = at(0);
    Far.Distance = 1e5;
    const TRenderedFrame Tiny = TTextureRenderer(still(texture("wall", 4, 2, place), TTextureKind::Plain)).Frame(Far);
    // The distance asks for level 3, but levels 2 and 3 of a 4 x 2 texture are empty, so level 1,
    // which is 2 x 1, is used. Its only row serves both rows of the picture.
    EXPECT_EQ(Tiny.Indices, expected(4, 2, [](int32_t X, int32_t) { return place(1, X >> 1, 0); }).Indices);
    const TRenderedFrame Odd = TTextureRenderer(still(texture("wall", 20, 8, place), TTextureKind::Plain)).Frame(Far);
    // Column 19 >> 3 = 2 lies past columns 0 and 1, so it is held to column 1, which gives 192 + 7
    // = 199.
    EXPECT_EQ(texelOf(Odd, 19, 0), place(3, 1, 0)); // sub-mip 4 is 2 texels across: its last one
}

TEST(AnimatedGif, SamplesOneCycleAndMergesEqualFrames) {
    TRenderSubject Door = still(texture("+0door", 16, 16, place), TTextureKind::Animated);
    for (uint8_t Frame = 0; Frame < 3; ++Frame)
        Door.Frames.push_back(texture("+door", 16, 16, [Frame](int, int32_t, int32_t) { return Frame; }));
    // Delays are in hundredths of a second, the unit of the GIF format, so a 0.2 s animation frame
    // becomes 20.
    const auto Delays = [](const TRenderSubject& Subject) {
        std::vector<int32_t> Found;
        for (const TAnimatedGif::TShownFrame& Shown : TAnimatedGif::CycleOf(TTextureRenderer(Subject), at(0)))
            Found.push_back(Shown.Delay);
        return Found;
    };
    EXPECT_EQ(Delays(Door), (std::vector<int32_t>{20, 20, 20}));
    EXPECT_EQ(Delays(still(texture("*water", 64, 64, place), TTextureKind::Liquid)), std::vector<int32_t>(128, 5));
    // Layers 16 texels wide look the same again after 2 s, yet 128 frames are expected: the cycle
    // stays 16 s, and only equal frames next to each other are merged.
    const std::vector<int32_t> Sky = Delays(still(texture("sky", 32, 16, place), TTextureKind::Sky));
    ASSERT_EQ(Sky.size(), 128u); // a step every 0.125 s over 16 s, at frames 0.05 s apart
    EXPECT_EQ(Sky[0], 15);       // 0, 0.05, 0.10
    EXPECT_EQ(Sky[1], 10);       // 0.15, 0.20
    // A still texture gives a single frame with the delay of one sample.
    EXPECT_EQ(Delays(still(texture("wall", 16, 16, place), TTextureKind::Plain)), std::vector<int32_t>{5});
}

} // namespace

/*
 * Draws a texture as a frame of palette indices for given options such as time, tiling, light row
 * and viewing distance. The constructor checks the textures and Frame checks the options, and the
 * drawing functions rely on both having passed. DrawnFrame picks the path by kind: liquids are
 * warped, skies get two moving layers, and the rest go through DrawLit, which takes a sub-mip by
 * distance and a light row. Time becomes whole steps through StepsAt, so frames within one step
 * are the same. Frame finally attaches the palette that the indices refer to.
 */
#include "imaging/TextureRenderer.h"

#include "bsp/NumberText.h"
#include "core/Exception.h"
#include "imaging/GameColorMap.h"
#include "imaging/TexturePalettes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace {

using TTexels = std::vector<uint8_t>;

constexpr double LongestTime = 1e9; // seconds: step counts stay far inside 64 bits
// A time given in decimals (0.15) may lie a hair below the step it names; it counts as that step.
constexpr double StepTolerance = 1e-9;
constexpr int32_t WarpCycle = 128;
constexpr double LiquidStepsPerSecond = 20;
constexpr double SkyStepsPerSecond = 8;
constexpr double AnimationStepsPerSecond = 10; // two steps a frame
constexpr uint8_t HoleIndex = 255;

int64_t StepsAt(double Time, double PerSecond) {
    return static_cast<int64_t>(std::floor(Time * PerSecond + StepTolerance));
}

// The software renderer's turbulence table, with its own 3.14159: 524288 (1 + sin(2 pi i / 128)),
// truncated, for twice the warp's cycle.
const std::array<int32_t, 2 * WarpCycle>& WarpTable() {
    // Values run from 0 to at most 1048576, a shift of 16 texels. The second cycle lets a phase
    // and a place, each up to 127, be added without wrapping the sum.
    static const std::array<int32_t, 2 * WarpCycle> Table = [] {
        std::array<int32_t, 2 * WarpCycle> Values{};
        for (int32_t Index = 0; Index < 2 * WarpCycle; ++Index)
            Values[static_cast<size_t>(Index)] =
                static_cast<int32_t>(524288 + std::sin(Index * 2 * 3.14159 / WarpCycle) * 524288);
        return Values;
    }();
    return Table;
}

void CheckTexture(const TRenderTexture& Texture) {
    const std::string Prefix = "the texture cannot be drawn: ";
    if (Texture.Width <= 0 || Texture.Height <= 0)
        throw Exception(Prefix + "its size, " + SizeText(Texture.Width, Texture.Height) + ", is not above 0");
    if (int64_t{Texture.Width} * Texture.Height > TTextureRenderer::MaxFrameTexels)
        throw Exception(Prefix + "its size, " + SizeText(Texture.Width, Texture.Height) + ", is larger than " +
                        std::to_string(TTextureRenderer::MaxFrameTexels) + " texels");
    // A sub-mip may hold more bytes than needed but not fewer. For 20 x 10 the last one needs 2 x
    // 1 = 2 bytes; a side shifted down to 0 needs none, and UsableLevel keeps DrawLit from reading
    // such a level.
    for (int32_t Level = 0; Level < 4; ++Level) {
        const int64_t Needed = int64_t{Texture.Width >> Level} * (Texture.Height >> Level);
        const size_t Held = Texture.SubMips[static_cast<size_t>(Level)].size();
        if (static_cast<int64_t>(Held) < Needed)
            throw Exception(Prefix + "its sub-mip " + std::to_string(Level + 1) + " holds " + std::to_string(Held) +
                            " bytes, fewer than its " + SizeText(Texture.Width >> Level, Texture.Height >> Level) +
                            " texels");
    }
}

// The deepest level at most Wanted whose sub-mip still has a texel across and down.
int32_t UsableLevel(const TRenderTexture& Texture, int32_t Wanted) {
    // Level 0 is usable because CheckTexture demands sides above 0. A 64 x 4 texture wanted at
    // level 3 gets 2, as 4 >> 3 is 0 and 4 >> 2 is 1.
    int32_t Level = Wanted;
    while (Level > 0 && ((Texture.Width >> Level) == 0 || (Texture.Height >> Level) == 0))
        --Level;
    return Level;
}

struct TFrameSize {
    int32_t Width;
    int32_t Height;
};

TFrameSize FrameSizeOf(int64_t Width, int64_t Height, int32_t Tile) {
    // The size is worked out and checked in 64 bits before it is narrowed, and before EmptyFrame
    // allocates anything.
    const int64_t FrameWidth = Width * Tile;
    const int64_t FrameHeight = Height * Tile;
    if (FrameWidth * FrameHeight > TTextureRenderer::MaxFrameTexels)
        throw Exception("the frame would be " + SizeText(FrameWidth, FrameHeight) + " texels, more than " +
                        std::to_string(TTextureRenderer::MaxFrameTexels));
    return {static_cast<int32_t>(FrameWidth), static_cast<int32_t>(FrameHeight)};
}

TRenderedFrame EmptyFrame(TFrameSize Size) {
    TRenderedFrame Frame;
    Frame.Width = Size.Width;
    Frame.Height = Size.Height;
    Frame.Indices.resize(static_cast<size_t>(Size.Width) * static_cast<size_t>(Size.Height));
    return Frame;
}

// Copies the first tile, Width x Height at the top left, over the whole frame: a texture that does
// not change across its repeats.
void RepeatTile(TRenderedFrame& Frame, TTexels& Texels, int32_t Width, int32_t Height) {
    // Texels must hold one byte per texel of the frame, whose sides must be whole multiples of
    // Width and Height, or the last copy would run past the end.
    const auto FrameWidth = static_cast<size_t>(Frame.Width);
    const auto TileWidth = static_cast<size_t>(Width);
    for (size_t Row = 0; Row < static_cast<size_t>(Height); ++Row) {
        uint8_t* Line = Texels.data() + Row * FrameWidth;
        for (size_t Left = TileWidth; Left < FrameWidth; Left += TileWidth)
            std::copy_n(Line, TileWidth, Line + Left);
    }
    // Once the top rows are full across, they are copied down as one piece: a 16 x 16 tile
    // repeated 3 times copies 48 x 16 = 768 bytes to 768 and to 1536.
    const size_t TileBytes = FrameWidth * static_cast<size_t>(Height);
    for (size_t Top = TileBytes; Top < Texels.size(); Top += TileBytes)
        std::copy_n(Texels.data(), TileBytes, Texels.data() + Top);
}

// A plain texture, a frame of an animation or a fence: sub-mip Level's texel covering each
// texel, lit by Light (none: as it is), index 255 a hole where Holes.
TRenderedFrame DrawLit(const TRenderTexture& Texture, int32_t Wanted, int32_t Tile, const TColorMapRow* Light,
                       bool Holes) {
    const int32_t Level = UsableLevel(Texture, Wanted);
    const int32_t Width = Texture.Width;
    const int32_t Height = Texture.Height;
    const int32_t LevelWidth = Width >> Level;
    const int32_t LevelHeight = Height >> Level;
    TRenderedFrame Frame = EmptyFrame(FrameSizeOf(Width, Height, Tile));
    if (Holes)
        Frame.Transparent.resize(Frame.Indices.size());
    const TTexels& Source = Texture.SubMips[static_cast<size_t>(Level)];
    std::vector<int32_t> Columns(static_cast<size_t>(Width));
    // The level's width is rounded down, so the last columns could point past it: at width 20 and
    // level 3 it is 2, and X = 19 gives 2, held to 1. Rows are held the same way below.
    for (int32_t X = 0; X < Width; ++X)
        Columns[static_cast<size_t>(X)] = std::min(X >> Level, LevelWidth - 1);
    bool AnyHole = false;
    for (int32_t Y = 0; Y < Height; ++Y) {
        const uint8_t* Row = Source.data() + static_cast<size_t>(std::min(Y >> Level, LevelHeight - 1)) *
                                                 static_cast<size_t>(LevelWidth);
        const size_t Out = static_cast<size_t>(Y) * static_cast<size_t>(Frame.Width);
        for (int32_t X = 0; X < Width; ++X) {
            const uint8_t Own = Row[Columns[static_cast<size_t>(X)]];
            Frame.Indices[Out + static_cast<size_t>(X)] = Light != nullptr ? (*Light)[Own] : Own;
            // The test uses the texture's own index, since the light row may turn 255 into another
            // index or another index into 255.
            if (Holes && Own == HoleIndex) {
                Frame.Transparent[Out + static_cast<size_t>(X)] = 1;
                AnyHole = true;
            }
        }
    }
    RepeatTile(Frame, Frame.Indices, Width, Height);
    // When no hole was found the mask is emptied, so a non-empty Transparent means at least one
    // hole.
    if (AnyHole)
        RepeatTile(Frame, Frame.Transparent, Width, Height);
    else
        Frame.Transparent.clear();
    return Frame;
}

// v mod Divisor for v = 0 ... Count - 1, times Scale.
std::vector<int32_t> WrappedTable(int64_t Count, int32_t Divisor, int32_t Scale, int64_t Shift = 0) {
    std::vector<int32_t> Table(static_cast<size_t>(Count));
    // Shift must not be negative, or the remainder and the entries could be too. A Scale of the
    // texture's width turns row numbers into byte offsets. Count 5, Divisor 4, Scale 10 and Shift
    // 5 give 10, 20, 30, 0, 10.
    const int64_t Start = Shift % Divisor;
    for (int64_t Value = 0; Value < Count; ++Value)
        Table[static_cast<size_t>(Value)] = static_cast<int32_t>((Value + Start) % Divisor) * Scale;
    return Table;
}

// The warp of sub-mip 1: texel (x, y) shows s' = (x + T[p + y mod 128] / 65536) mod W, t' = (y +
// T[p + x mod 128] / 65536) mod H, which is ((x << 16) + T[...]) >> 16 since T is never negative.
TRenderedFrame DrawLiquid(const TRenderTexture& Texture, double Time, int32_t Tile) {
    const TFrameSize Size = FrameSizeOf(Texture.Width, Texture.Height, Tile);
    TRenderedFrame Frame = EmptyFrame(Size);
    // The pattern repeats after 128 steps, which is 6.4 seconds.
    const auto Phase = static_cast<size_t>(StepsAt(Time, LiquidStepsPerSecond) % WarpCycle);
    const std::array<int32_t, 2 * WarpCycle>& Warp = WarpTable();
    const auto ShiftAt = [&](int32_t Place) { return Warp[Phase + static_cast<size_t>(Place % WarpCycle)] >> 16; };
    constexpr int32_t LargestShift = 16;
    // Reading starts up to 16 entries in, so the tables run on past the frame; the wrapping is
    // built into them and the inner loop needs no remainder.
    const std::vector<int32_t> Columns = WrappedTable(int64_t{Size.Width} + LargestShift + 1, Texture.Width, 1);
    const std::vector<int32_t> Rows =
        WrappedTable(int64_t{Size.Height} + LargestShift + 1, Texture.Height, Texture.Width);
    std::vector<int32_t> DownShift(static_cast<size_t>(Size.Width));
    for (int32_t X = 0; X < Size.Width; ++X)
        DownShift[static_cast<size_t>(X)] = ShiftAt(X);
    const uint8_t* Source = Texture.SubMips[0].data();
    for (int32_t Y = 0; Y < Size.Height; ++Y) {
        // The shift across depends on the row and moves the start in Columns; the one down depends
        // on the column. At time 0, place 0 has 524288 >> 16 = 8, so the top left texel shows (8,
        // 8) of a 16 x 16 texture, byte 8 * 16 + 8 = 136.
        const int32_t* Across = Columns.data() + ShiftAt(Y);
        const int32_t* Down = Rows.data() + Y;
        uint8_t* Out = Frame.Indices.data() + static_cast<size_t>(Y) * static_cast<size_t>(Size.Width);
        for (size_t X = 0; X < static_cast<size_t>(Size.Width); ++X)
            Out[X] = Source[Down[DownShift[X]] + Across[X]];
    }
    return Frame;
}

// Sub-mip 1's left half over its right half: the back layer moved by b = floor(8 t) texels, the
// front by 2 b, index 0 of the front showing the back.
TRenderedFrame DrawSky(const TRenderTexture& Texture, double Time, int32_t Tile) {
    const int32_t Half = Texture.Width / 2;
    const TFrameSize Size = FrameSizeOf(Half, Texture.Height, Tile);
    TRenderedFrame Frame = EmptyFrame(Size);
    // At 1 second the back has moved 8 texels and the front 16, across and down alike, since rows
    // and columns take the same shift.
    const int64_t Back = StepsAt(Time, SkyStepsPerSecond);
    const int64_t Front = 2 * Back;
    const std::vector<int32_t> FrontColumns = WrappedTable(Size.Width, Half, 1, Front);
    const std::vector<int32_t> BackColumns = WrappedTable(Size.Width, Half, 1, Back);
    // Both layers lie in the same rows of sub-mip 1, so rows are scaled by the full width and wrap
    // at the full height, while columns wrap at Half.
    const std::vector<int32_t> FrontRows = WrappedTable(Size.Height, Texture.Height, Texture.Width, Front);
    const std::vector<int32_t> BackRows = WrappedTable(Size.Height, Texture.Height, Texture.Width, Back);
    const uint8_t* Source = Texture.SubMips[0].data();
    for (size_t Y = 0; Y < static_cast<size_t>(Size.Height); ++Y) {
        const uint8_t* FrontRow = Source + FrontRows[Y];
        const uint8_t* BackRow = Source + BackRows[Y] + Half;
        uint8_t* Out = Frame.Indices.data() + Y * static_cast<size_t>(Size.Width);
        for (size_t X = 0; X < static_cast<size_t>(Size.Width); ++X) {
            const uint8_t Near = FrontRow[FrontColumns[X]];
            Out[X] = Near != 0 ? Near : BackRow[BackColumns[X]];
        }
    }
    return Frame;
}

} // namespace

TTextureRenderer::TTextureRenderer(TRenderSubject Given) : Drawn(std::move(Given)) {
    CheckTexture(Drawn.Texture);
    for (const std::vector<TRenderTexture>* Set : {&Drawn.Frames, &Drawn.OtherFrames})
        for (const TRenderTexture& Frame : *Set)
            CheckTexture(Frame);
    // A width of 1 would make Half 0 in DrawSky, and WrappedTable would divide by it.
    if (Drawn.Kind == TTextureKind::Sky && Drawn.Texture.Width < 2)
        throw Exception("the sky cannot be drawn: it is " + std::to_string(Drawn.Texture.Width) +
                        " texel wide, and its two layers are its left and right halves");
}

void TTextureRenderer::CheckOptions(const TRenderOptions& Options) {
    // The range is tested inside a negation so that a NaN, which compares false, is refused too;
    // distance and field of view below do likewise.
    if (!(Options.Time >= 0 && Options.Time <= LongestTime))
        throw Exception("the time must be 0 to " + std::to_string(static_cast<int64_t>(LongestTime)) + " seconds");
    if (Options.Tile < 1 || Options.Tile > MaxTile)
        throw Exception("the tile count must be 1 to " + std::to_string(MaxTile));
    if (Options.LightRow && (*Options.LightRow < 0 || *Options.LightRow >= LightRows))
        throw Exception("the light row must be 0 to " + std::to_string(LightRows - 1));
    if (!(Options.Distance >= 0 && std::isfinite(Options.Distance)))
        throw Exception("the distance must be above 0 (0 draws sub-mip 1)");
    if (Options.ScreenWidth < 1)
        throw Exception("the screen width must be at least 1 pixel");
    if (!(Options.FieldOfView > 0 && Options.FieldOfView < 180))
        throw Exception("the field of view must lie between 0 and 180 degrees");
}

// The software renderer's choice: the scale s = P / (2 tan(F / 2)) / Z of a texel at that
// distance, sub-mip 1 down to 1, 2 down to 0.4, 3 down to 0.2, else 4.
int32_t TTextureRenderer::SubMipLevel(const TRenderOptions& Options) {
    if (Options.Distance <= 0)
        return 0;
    // With a 320 pixel screen and 90 degrees the scale is 160 / distance: 200 gives 0.8 and level
    // 1, 500 gives 0.32 and level 2, 1000 gives 0.16 and level 3. Levels count from 0, so level 1
    // is sub-mip 2.
    const double HalfView = Options.FieldOfView / 2 * std::numbers::pi / 180;
    const double Scale = Options.ScreenWidth / (2 * std::tan(HalfView)) / Options.Distance;
    if (Scale >= 1)
        return 0;
    if (Scale >= 0.4)
        return 1;
    return Scale >= 0.2 ? 2 : 3;
}

const std::vector<TRenderTexture>& TTextureRenderer::SetDrawn(const TRenderOptions& Options) const {
    return Options.Alternate && !Drawn.OtherFrames.empty() ? Drawn.OtherFrames : Drawn.Frames;
}

int32_t TTextureRenderer::FrameCount(const TRenderOptions& Options) const {
    return static_cast<int32_t>(SetDrawn(Options).size());
}

int32_t TTextureRenderer::FrameNumber(const TRenderOptions& Options) const {
    const int64_t Count = FrameCount(Options);
    // An empty set would make the remainder below a division by zero.
    if (Count == 0)
        return 0;
    // With 3 frames, 0.5 seconds is step 5 and frame 2, while 0.7 seconds is step 7, which wraps
    // to 1 and gives frame 0.
    return static_cast<int32_t>(StepsAt(Options.Time, AnimationStepsPerSecond) % (2 * Count) / 2);
}

const TRenderTexture& TTextureRenderer::TextureDrawn(const TRenderOptions& Options) const {
    const std::vector<TRenderTexture>& Set = SetDrawn(Options);
    if (Set.empty() || Drawn.Kind == TTextureKind::Random) // a face shows one frame all the time
        return Drawn.Texture;
    return Set[static_cast<size_t>(FrameNumber(Options))];
}

// CycleSeconds and DrawnFrame both ask this, so a texture drawn flat also reports no cycle.
bool TTextureRenderer::ShownFlat() const {
    return Drawn.Rules == TNameRules::HalfLife &&
           (Drawn.Kind == TTextureKind::Liquid || Drawn.Kind == TTextureKind::Sky);
}

double TTextureRenderer::CycleSeconds(const TRenderOptions& Options) const {
    if (ShownFlat())
        return 0;
    switch (Drawn.Kind) {
    case TTextureKind::Liquid:
        return LiquidCycle;
    case TTextureKind::Sky:
        return SkyCycle;
    case TTextureKind::Animated:
        return FrameCount(Options) * AnimationFrameSeconds;
    default:
        return 0;
    }
}

TRenderedFrame TTextureRenderer::Frame(const TRenderOptions& Options) const {
    CheckOptions(Options);
    TRenderedFrame Drawing = DrawnFrame(Options);
    // Each frame of an animation carries its own palette, so it is taken from the one shown at
    // this time.
    Drawing.Palette = TextureDrawn(Options).Palette;
    return Drawing;
}

TRenderedFrame TTextureRenderer::DrawnFrame(const TRenderOptions& Options) const {
    // Light row and distance play no part here, nor for the warped liquid and the layered sky
    // below.
    if (ShownFlat())
        return DrawLit(Drawn.Texture, 0, Options.Tile, nullptr, false);
    switch (Drawn.Kind) {
    case TTextureKind::Liquid:
        return DrawLiquid(Drawn.Texture, Options.Time, Options.Tile);
    case TTextureKind::Sky:
        return DrawSky(Drawn.Texture, Options.Time, Options.Tile);
    default:
        break;
    }
    const TRenderTexture& Texture = TextureDrawn(Options);
    // Rows keeps the table alive while Light points into it, since the cache behind LightRowsOf
    // may drop its own hold.
    std::shared_ptr<const TTexturePalette::TColorMap> Rows;
    if (Options.LightRow)
        Rows = LightRowsOf(Texture.Palette);
    const TColorMapRow* Light = Rows ? &(*Rows)[static_cast<size_t>(*Options.LightRow)] : nullptr;
    const bool Holes = Drawn.Kind == TTextureKind::Transparent && !Options.OpaqueFences;
    return DrawLit(Texture, SubMipLevel(Options), Options.Tile, Light, Holes);
}

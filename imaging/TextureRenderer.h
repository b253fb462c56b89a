#pragma once

#include "imaging/RenderSubject.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// How a frame is to be drawn.
struct TRenderOptions {
    double Time = 0;                 // seconds since the map started, 0 or more
    int32_t Tile = 1;                // the texture repeated Tile x Tile times, 1 to 8
    std::optional<int32_t> LightRow; // the colour map's row, 0 to 63; none: the texture's own indices
    bool Alternate = false;          // an animation's other set, as on a pressed button
    bool OpaqueFences = false;       // index 255 of a fence drawn in its colour, as the original engine did
    double Distance = 0;             // world units from the eye; 0 draws sub-mip 1
    int32_t ScreenWidth = 320;       // pixels
    double FieldOfView = 90;         // degrees, across the screen
};

// A frame as palette indices, row after row, the palette they index, and which texels are
// transparent (a fence's holes). Index 255 is the index of every transparent texel, and no lit
// index becomes 255 in a computed colour map (nor in the game's), so index 255 marks them exactly
// where a frame has any.
struct TRenderedFrame {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Indices;
    std::vector<uint8_t> Transparent;               // per texel, 1 where transparent; empty when none is
    TTexturePalette Palette = GameTexturePalette(); // the drawn texture's

    bool HasTransparency() const { return !Transparent.empty(); }
    bool IsTransparent(size_t Texel) const { return !Transparent.empty() && Transparent[Texel] != 0; }
};

// The one renderer: the frame of a texture at a time, exactly as the game's software renderer
// draws it (animation, liquid warp, sky layers, fences, light by the colour map, sub-mips by
// distance, tiling), each texture in its own palette's colours and light rows. The window's
// preview, render and the GIF writer all draw through it.
class TTextureRenderer {
public:
    // Whether the texture is Half-Life's water or sky, shown as it is, unlit: its game draws them
    // in ways of its own (waves, the map's sky box).
    bool ShownFlat() const;
    static constexpr int32_t MaxTile = 8;
    static constexpr int64_t MaxFrameTexels = int64_t{1} << 26;
    static constexpr double LiquidCycle = 6.4; // seconds: 128 steps of the warp, 20 a second
    static constexpr double SkyCycle = 16;     // seconds: a 128-texel layer at 8 texels a second
    static constexpr double AnimationFrameSeconds = 0.2;

    // Raises an error that says what is wrong when a texture of Subject cannot be drawn: a side
    // of 0 or less, sub-mips shorter than its size, a sky less than 2 texels wide.
    explicit TTextureRenderer(TRenderSubject Given);

    const TRenderSubject& Subject() const { return Drawn; }

    // Raises an error that names the option for a value out of its range, and for a frame of
    // more than MaxFrameTexels.
    TRenderedFrame Frame(const TRenderOptions& Options) const;

    // One whole cycle of what changes with time: an animation's frames, the liquid's warp, the
    // sky's scroll; 0 for a texture drawn still (Half-Life's water and sky, shown flat, among them).
    double CycleSeconds(const TRenderOptions& Options) const;
    // Of an animation: the frame drawn at Options' time, and how many its set has (0 for none).
    int32_t FrameNumber(const TRenderOptions& Options) const;
    int32_t FrameCount(const TRenderOptions& Options) const;

    // The sub-mip level (0 for sub-mip 1 ... 3) the software renderer picks at Options' distance.
    static int32_t SubMipLevel(const TRenderOptions& Options);
    // Raises an error that names the first option out of its range.
    static void CheckOptions(const TRenderOptions& Options);

private:
    TRenderedFrame DrawnFrame(const TRenderOptions& Options) const;
    const std::vector<TRenderTexture>& SetDrawn(const TRenderOptions& Options) const;
    const TRenderTexture& TextureDrawn(const TRenderOptions& Options) const;

    TRenderSubject Drawn;
};

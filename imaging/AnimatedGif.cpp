/*
 * Draws one cycle of a texture and writes it as a looping GIF through giflib. CycleOf samples the
 * renderer at fixed steps and folds a frame equal to the one before it into that one's delay.
 * Encode sizes the screen to the largest frame, then writes the screen, the loop block and the
 * frames, an order the format requires. TGifStream owns the giflib handle, whose output is
 * appended to Encode's vector, and turns giflib's error codes into Exception. The vector is a
 * whole file only once Close has returned.
 */
#include "imaging/AnimatedGif.h"

#include "core/Exception.h"
#include "imaging/GamePalette.h"
#include "imaging/TexturePalettes.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int HoleIndex = 255;
constexpr int32_t MaxGifSide = 65535; // the file's 16-bit sides

// The palette counts too: equal indices in other colours are a different picture.
bool SameFrame(const TRenderedFrame& First, const TRenderedFrame& Second) {
    return First.Width == Second.Width && First.Height == Second.Height && First.Indices == Second.Indices &&
           First.Transparent == Second.Transparent && First.Palette.Rgb == Second.Palette.Rgb;
}

// The index that stands for transparency in Frame's block: 255 where it has holes; for a frame
// smaller than the screen, an index it does not use (255 first); none otherwise.
int TransparentIndexOf(const TRenderedFrame& Frame, bool CoversScreen) {
    if (Frame.HasTransparency())
        return HoleIndex;
    if (CoversScreen)
        return NO_TRANSPARENT_COLOR;
    std::array<bool, PaletteSize> Used{};
    for (const uint8_t Index : Frame.Indices)
        Used[Index] = true;
    // From the top down: a frame that uses 255 and 254 but not 253 gets 253.
    for (int Index = PaletteSize - 1; Index >= 0; --Index)
        if (!Used[static_cast<size_t>(Index)])
            return Index;
    // All 256 indices are in use, so none can be spared.
    return NO_TRANSPARENT_COLOR;
}

// The write callback of giflib, which hands back the vector given to EGifOpen as UserData and
// takes any result other than Count as a failed write.
int AppendBytes(GifFileType* File, const GifByteType* Bytes, int Count) {
    auto* Target = static_cast<std::vector<uint8_t>*>(File->UserData);
    Target->insert(Target->end(), Bytes, Bytes + Count);
    return Count;
}

// Closes the handle when an exception leaves before Close was called; the error is dropped, as a
// destructor has no way to report it.
struct TGifCloser {
    void operator()(GifFileType* File) const {
        int Error = 0;
        EGifCloseFile(File, &Error);
    }
};

struct TMapFreer {
    void operator()(ColorMapObject* Map) const { GifFreeMapObject(Map); }
};

// Target must outlive the stream, because closing writes to it even from the destructor.
class TGifStream {
public:
    explicit TGifStream(std::vector<uint8_t>& Target) {
        int Error = 0;
        File.reset(EGifOpen(&Target, AppendBytes, &Error));
        if (!File)
            Fail(Error);
        // Selects GIF89a, which the extension blocks need; it has to come before the screen
        // descriptor, which writes the signature.
        EGifSetGifVersion(File.get(), true);
    }

    void Check(int Result) const {
        if (Result != GIF_OK)
            Fail(File->Error);
    }

    // Ends the file, its trailer written.
    void Close() {
        // The handle is released first, so that TGifCloser does not close it a second time. The
        // stream cannot be written to afterwards.
        int Error = 0;
        const int Result = EGifCloseFile(File.release(), &Error);
        if (Result != GIF_OK)
            Fail(Error);
    }

    GifFileType* operator->() const { return File.get(); }
    GifFileType* Get() const { return File.get(); }

private:
    [[noreturn]] static void Fail(int Error) {
        const char* Text = GifErrorString(Error);
        throw Exception(std::string("the GIF file could not be made: ") + (Text != nullptr ? Text : "unknown error"));
    }

    std::unique_ptr<GifFileType, TGifCloser> File;
};

// The caller owns the map. It may be freed after the giflib call it is passed to, since giflib
// keeps its own copy.
std::unique_ptr<ColorMapObject, TMapFreer> ColourMapOf(const TTexturePalette& Palette) {
    std::array<GifColorType, PaletteSize> Colours{};
    // Rgb holds three bytes per colour: entry 2 is at 6, 7 and 8.
    for (size_t Index = 0; Index < Colours.size(); ++Index)
        Colours[Index] = {Palette.Rgb[3 * Index], Palette.Rgb[3 * Index + 1], Palette.Rgb[3 * Index + 2]};
    return std::unique_ptr<ColorMapObject, TMapFreer>(GifMakeMapObject(PaletteSize, Colours.data()));
}

// The application block that makes viewers loop the animation forever.
void PutEndlessLoop(const TGifStream& Gif) {
    static const char Application[] = "NETSCAPE2.0";
    static const GifByteType Loop[] = {1, 0, 0}; // sub-block 1: a loop count of 0, forever
    Gif.Check(EGifPutExtensionLeader(Gif.Get(), APPLICATION_EXT_FUNC_CODE));
    // 11 is the length of the name without its terminating zero.
    Gif.Check(EGifPutExtensionBlock(Gif.Get(), 11, Application));
    Gif.Check(EGifPutExtensionBlock(Gif.Get(), 3, Loop));
    Gif.Check(EGifPutExtensionTrailer(Gif.Get()));
}

// A frame in another palette than the file's own (a frame of a Half-Life animation, each in its
// own) carries its palette as a local colour table.
void PutFrame(const TGifStream& Gif, const TAnimatedGif::TShownFrame& Shown, bool CoversScreen,
              const TTexturePalette& Global) {
    const TRenderedFrame& Frame = Shown.Frame;
    GraphicsControlBlock Control{};
    // Without the clearing, the previous frame would show through this one's transparent texels.
    Control.DisposalMode = DISPOSE_BACKGROUND;
    Control.UserInputFlag = false;
    Control.DelayTime = Shown.Delay;
    Control.TransparentColor = TransparentIndexOf(Frame, CoversScreen);
    GifByteType Extension[4];
    EGifGCBToExtension(&Control, Extension);
    // The control block applies to the image that follows, so it must precede the image
    // descriptor.
    Gif.Check(EGifPutExtension(Gif.Get(), GRAPHICS_EXT_FUNC_CODE, 4, Extension));
    // A null map makes the image use the global table.
    const auto Local = Frame.Palette.Rgb == Global.Rgb ? nullptr : ColourMapOf(Frame.Palette);
    Gif.Check(EGifPutImageDesc(Gif.Get(), 0, 0, Frame.Width, Frame.Height, false, Local.get()));
    std::vector<GifPixelType> Line(static_cast<size_t>(Frame.Width));
    for (size_t Row = 0; Row < static_cast<size_t>(Frame.Height); ++Row) {
        const auto First = Frame.Indices.begin() + static_cast<std::ptrdiff_t>(Row * Line.size());
        // EGifPutLine takes a writable line and may mask its pixels, so it gets a copy of the row.
        std::copy_n(First, Line.size(), Line.begin());
        Gif.Check(EGifPutLine(Gif.Get(), Line.data(), Frame.Width));
    }
}

} // namespace

std::vector<TAnimatedGif::TShownFrame> TAnimatedGif::CycleOf(const TTextureRenderer& Renderer,
                                                             const TRenderOptions& Options) {
    // Rounded because 0.05 has no exact binary form; a cycle of 1 second gives 20 steps, and one
    // of 0 still gives one frame.
    const auto Steps = std::max<int64_t>(1, std::llround(Renderer.CycleSeconds(Options) / FrameStep));
    std::vector<TShownFrame> Frames;
    TRenderOptions At = Options;
    for (int64_t Step = 0; Step < Steps; ++Step) {
        // Computed from the step number, so rounding errors do not add up over a long cycle.
        At.Time = Options.Time + static_cast<double>(Step) / 20;
        TRenderedFrame Frame = Renderer.Frame(At);
        // Only neighbours merge: three equal frames in a row become one with a delay of 15, but a
        // frame that returns later is stored again.
        if (!Frames.empty() && SameFrame(Frames.back().Frame, Frame))
            Frames.back().Delay += StepDelay;
        else
            Frames.push_back({std::move(Frame), StepDelay});
    }
    return Frames;
}

std::vector<uint8_t> TAnimatedGif::Encode(const std::vector<TShownFrame>& Frames) {
    // Starting at 1 gives an empty list a valid 1 x 1 screen.
    int32_t Width = 1;
    int32_t Height = 1;
    for (const TShownFrame& Shown : Frames) {
        Width = std::max(Width, Shown.Frame.Width);
        Height = std::max(Height, Shown.Frame.Height);
    }
    if (Width > MaxGifSide || Height > MaxGifSide)
        throw Exception("the frames are too large for a GIF file: " + std::to_string(Width) + " x " +
                        std::to_string(Height) + " texels, more than " + std::to_string(MaxGifSide) +
                        " across or down");
    std::vector<uint8_t> Bytes;
    TGifStream Gif(Bytes);
    const TTexturePalette& Global = Frames.empty() ? GameTexturePalette() : Frames.front().Frame.Palette;
    const auto Palette = ColourMapOf(Global);
    Gif.Check(EGifPutScreenDesc(Gif.Get(), Width, Height, 8, 0, Palette.get()));
    PutEndlessLoop(Gif);
    // A frame short of the screen in either direction needs a transparent index for the rest.
    for (const TShownFrame& Shown : Frames)
        PutFrame(Gif, Shown, Shown.Frame.Width == Width && Shown.Frame.Height == Height, Global);
    // Closed here rather than by the destructor, so that the trailer is in Bytes before the return
    // and a failure is reported.
    Gif.Close();
    return Bytes;
}

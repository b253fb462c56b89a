// Arbitrary bytes as a texture for the renderer and the options to draw it with: any kind, any
// size (zero, negative, odd, a sky of width 1), sub-mips cut short, an animation's frames of other
// sizes, options in and out of range; the frames drawn at a few times, and one cycle as a GIF for a
// small texture. Only the renderer's own refusals may come out.

#include "core/Exception.h"
#include "imaging/AnimatedGif.h"
#include "imaging/TextureRenderer.h"

#include <algorithm>
#include <cstring>

namespace {

// The input read field by field; past its end every field reads as 0.
class TFields {
public:
    TFields(const uint8_t* Data, size_t Size) : Bytes(Data), Count(Size) {}

    uint8_t Byte() { return Cursor < Count ? Bytes[Cursor++] : 0; }
    int16_t Short() { return static_cast<int16_t>(Byte() | Byte() << 8); }
    // Up to Wanted of the bytes left.
    std::vector<uint8_t> Take(int64_t Wanted) {
        const size_t Given = std::min(static_cast<size_t>(std::max<int64_t>(Wanted, 0)), Count - Cursor);
        std::vector<uint8_t> Taken(Bytes + Cursor, Bytes + Cursor + Given);
        Cursor += Given;
        return Taken;
    }

private:
    const uint8_t* Bytes;
    size_t Count;
    size_t Cursor = 0;
};

TRenderTexture TextureFrom(TFields& Fields, int16_t Width, int16_t Height) {
    TRenderTexture Texture{"fuzz", Width, Height, {}};
    for (int Level = 0; Level < 4; ++Level)
        Texture.SubMips[static_cast<size_t>(Level)] = Fields.Take(int64_t{Width >> Level} * (Height >> Level));
    return Texture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TFields Fields(Data, Size);
    TRenderSubject Subject;
    Subject.Kind = static_cast<TTextureKind>(Fields.Byte() % 5);
    const int16_t Width = Fields.Short();
    const int16_t Height = Fields.Short();
    TRenderOptions Options;
    Options.Tile = Fields.Byte();
    if (const uint8_t Row = Fields.Byte(); Row != 255)
        Options.LightRow = Row;
    const uint8_t Flags = Fields.Byte();
    Options.Alternate = (Flags & 1) != 0;
    Options.OpaqueFences = (Flags & 2) != 0;
    Options.Time = Fields.Short() / 20.0;
    Options.Distance = static_cast<uint16_t>(Fields.Short());
    const int Frames = Fields.Byte() % 4;
    Subject.Texture = TextureFrom(Fields, Width, Height);
    for (int Frame = 0; Frame < Frames; ++Frame)
        Subject.Frames.push_back(TextureFrom(Fields, static_cast<int16_t>(Width + Frame), Height));
    try {
        const TTextureRenderer Renderer(std::move(Subject));
        for (const double Later : {0.0, 0.05, 3.3}) {
            TRenderOptions At = Options;
            At.Time += Later;
            const TRenderedFrame Frame = Renderer.Frame(At);
            volatile size_t Texels = Frame.Indices.size();
            (void)Texels;
        }
        if (int64_t{Width} * Height * Options.Tile * Options.Tile <= 4096)
            TAnimatedGif::Encode(TAnimatedGif::CycleOf(Renderer, Options));
    } catch (const Exception&) {
        // a refused texture or option is the expected answer to many inputs
    }
    return 0;
}

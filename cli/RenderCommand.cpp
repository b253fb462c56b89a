/*
 * Draws one texture of a map and writes it as a PNG or GIF file. Run maps the file into memory,
 * finds the texture, gathers what is to be drawn into a TRenderSubject and builds a
 * TTextureRenderer on it. Its frames go to the encoder given at construction or to TAnimatedGif.
 * The file's bytes are complete before WriteFileSafely is called, so a texture that cannot be
 * drawn leaves no output behind.
 */
#include "cli/RenderCommand.h"

#include "bsp/MapTextures.h"
#include "cli/NamedErrors.h"
#include "cli/PictureProgram.h"
#include "cli/ShownNames.h"
#include "cli/TextureFileNames.h"
#include "cli/TextureLookup.h"
#include "core/MappedFile.h"
#include "core/SafeFileWriter.h"
#include "imaging/AnimatedGif.h"

#include <optional>
#include <utility>

namespace {

struct TNamedTexture {
    size_t Slot = 0;
    std::string Stem; // its file name's, as extract gives it
};

// The texture whose name Wanted is, by the rule of names, or else the one whose file name's stem it
// is (no two stems are alike without case).
std::optional<TNamedTexture> FindTexture(const TTextureLump& Lump, const std::string& Wanted) {
    const std::vector<size_t> Textures = Lump.DistinctTextures();
    const std::vector<std::string> Names = Lump.TextureNames(Textures);
    const TTextureFileNames FileNames(Names);
    // Both look-ups answer with a position in Textures, and the stems keep that same order. A
    // texture's name wins over another's stem, which is tried only when no name fits.
    std::optional<size_t> Found = LookUpTexture(Names, Textures, Wanted);
    if (!Found)
        Found = LookUpTexture(FileNames.AllStems(), Textures, Wanted);
    if (!Found)
        return std::nullopt;
    return TNamedTexture{Textures[*Found], FileNames.Stem(*Found)};
}

bool DrawnUnlit(TTextureKind Kind) { return Kind == TTextureKind::Liquid || Kind == TTextureKind::Sky; }

} // namespace

TRenderCommand::TRenderCommand(TOptions Given, const TConsole& Output, TPngEncoder Png)
    : Options(std::move(Given)), Console(Output), EncodePng(std::move(Png)) {}

TExitCode TRenderCommand::Run() const {
    // Checked before the map is opened, so bad options are reported without reading it.
    TTextureRenderer::CheckOptions(Options.Look);
    // Stays mapped until Run ends, as Map works on these addresses; it must be declared first.
    const TMappedFile File = ReadNamed(Options.Map, [&] { return TMappedFile(Options.Map); });
    const TMapTextures Map = ReadNamed(Options.Map, [&] { return TMapTextures({File.Address(), File.Size()}); });
    const TTextureLump& Lump = Map.Lump();
    const std::optional<TNamedTexture> Named =
        ReadNamed(Options.Map, [&] { return FindTexture(Lump, Options.Texture); });
    if (!Named)
        throw Exception(Options.Map + ": the map holds no texture named \"" + PrintableName(Options.Texture) +
                        "\" (list shows its names)");
    const std::string Subject = SlotSubject(Named->Slot, SlotName(Lump.Slots()[Named->Slot]));
    const TTextureAnimations Animations = TTextureAnimations::Of(Lump);
    const TRenderSubject Drawn =
        ReadNamed(Subject, [&] { return RenderSubjectOf(Lump, Animations, Named->Slot, Options.MapPalette); });
    if (!Drawn.Refusal.empty())
        throw Exception(Subject + ": the game refuses this map: " + Drawn.Refusal);
    // A copy, because Run is const and the light may have to be dropped below.
    TRenderOptions Look = Options.Look;
    if (Look.LightRow && DrawnUnlit(Drawn.Kind)) {
        Console.Warn(Subject + ": --light is ignored: the game draws a " + TextureKindName(Drawn.Kind) + " unlit");
        Look.LightRow.reset();
    }
    const TTextureRenderer Renderer = ReadNamed(Subject, [&] { return TTextureRenderer(Drawn); });
    // A GIF path wins over -o. With neither, a texture whose stem is wall goes to wall.png in the
    // current folder.
    const std::string Path =
        Options.Gif.empty() ? (Options.Out.empty() ? Named->Stem + ".png" : Options.Out) : Options.Gif;
    if (Options.Gif.empty()) {
        const TRenderedFrame Frame = ReadNamed(Subject, [&] { return Renderer.Frame(Look); });
        // Calling an empty std::function would throw std::bad_function_call, which says nothing of
        // the program that can write a PNG.
        if (!EncodePng)
            throw Exception("this program writes no PNG file: " + std::string(PictureProgramName) + " does");
        WriteFileSafely(Path, EncodePng(Frame));
    } else {
        // The whole cycle is encoded under the slot's name, so an error in any of its frames names
        // the texture.
        const std::vector<uint8_t> Gif =
            ReadNamed(Subject, [&] { return TAnimatedGif::Encode(TAnimatedGif::CycleOf(Renderer, Look)); });
        WriteFileSafely(Path, Gif);
    }
    Console.Result(PrintableName(Path));
    return TExitCode::Done;
}

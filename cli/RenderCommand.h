#pragma once

#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "imaging/TexturePalettes.h"
#include "imaging/TextureRenderer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// gralith-cli render MAP TEXTURE [-o OUT.png | --gif OUT.gif] [--time S] [--tile N] [--light ROW]
// [--alternate] [--opaque-fence] [--distance UNITS] [--screen-width PX] [--fov DEGREES]: one
// texture as the game draws it, a frame as an indexed PNG in the game palette or one whole cycle as
// an animated GIF.
class TRenderCommand {
public:
    struct TOptions {
        std::string Map;
        std::string Texture; // its name or its file name's stem, in any case
        std::string Out;     // empty: the texture's file name as extract makes it, with .png
        std::string Gif;     // the GIF file to write instead, when not empty
        TRenderOptions Look;
        // The palette of every texture without one of its own: the game's, or --palette's.
        TTexturePalette MapPalette = GameTexturePalette();
    };

    // A frame as the bytes of an indexed PNG file; the picture program's, over Qt (PngOfFrame).
    using TPngEncoder = std::function<std::vector<uint8_t>(const TRenderedFrame&)>;

    // Png may be left out where the command writes a GIF file: that takes no Qt, so gralith-cli
    // runs it itself.
    TRenderCommand(TOptions Given, const TConsole& Output, TPngEncoder Png = {});
    // Done once the file is written; Failed, with nothing written, for a map that cannot be read,
    // a name it does not hold, an animation the game refuses or a frame that cannot be drawn.
    TExitCode Run() const;

private:
    TOptions Options;
    const TConsole& Console;
    TPngEncoder EncodePng;
};

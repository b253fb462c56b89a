#pragma once

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"

// list, check, rename or render --gif as the command line chose it, guarded: the commands that read
// maps through the plain C++ layers alone, so that the program that runs them starts without loading
// Qt. Pictures reads the colour table of a picture given as --palette, where the program can.
TExitCode RunSurveyCommand(const TCommandLine& Line, const TConsole& Console,
                           const TPicturePaletteReader& Pictures = {});
// Whether the command Line chose is one of those, and its --palette no picture.
bool IsSurveyCommand(const TCommandLine& Line);

// The palette --palette, --colormap and --fullbrights give (the game's without them), read through
// Pictures for a picture; its errors pass.
TTexturePalette MapPaletteOf(const TCommandLine& Line, const TPicturePaletteReader& Pictures);
// Options with MapPalette set.
template <typename TOptions> TOptions WithMapPalette(TOptions Options, const TTexturePalette& Palette) {
    Options.MapPalette = Palette;
    return Options;
}

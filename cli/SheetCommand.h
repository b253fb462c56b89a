#pragma once

#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "imaging/SheetTexture.h"

#include <cstdint>
#include <string>

// gralith-cli sheet MAP -o SHEET.png [--columns N] [--cell PX] [--fullbrights] [--sort
// order|name|size|faces]: every slot of the map's texture directory as one cell of a picture, as
// the window's texture sheet draws it; a sheet too tall for one picture goes on numbered pages.
class TSheetCommand {
public:
    static constexpr int32_t DefaultColumns = 8;
    static constexpr int32_t DefaultCell = 128;
    static constexpr int32_t SmallestCell = 16;
    static constexpr int32_t LargestCell = 1024;

    struct TOptions {
        std::string Map;
        std::string Out;
        int32_t Columns = DefaultColumns;
        int32_t Cell = DefaultCell; // the side of each cell's picture area, pixels
        bool FullBrights = false;
        TSheetSort Sort = TSheetSort::Order;
        unsigned Jobs = 1;
        // The palette of every texture without one of its own: the game's, or --palette's.
        TTexturePalette MapPalette = GameTexturePalette();
    };

    TSheetCommand(TOptions Given, const TConsole& Output);
    // Needs the application object of Qt Gui (TSheetApplication). Done once every page is written;
    // DoneWithProblems when a texture's bytes do not lie inside the lump (its cell says so);
    // Failed, with nothing written, for a map that cannot be read or holds no texture, too many
    // columns, or the font missing.
    TExitCode Run() const;

private:
    TOptions Options;
    const TConsole& Console;
};

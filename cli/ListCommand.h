#pragma once

#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "imaging/TexturePalettes.h"

#include <string>

// gralith-cli list MAP [--json]: one line (or JSON object) per directory slot: its index, name,
// size, offset in the lump, kind by name, full-bright texels, the faces that use it and problems.
class TListCommand {
public:
    struct TOptions {
        std::string Map;
        bool Json = false;
        unsigned Jobs = 1;
        // The palette of every texture without one of its own: the game's, or --palette's.
        TTexturePalette MapPalette = GameTexturePalette();
    };

    TListCommand(TOptions Given, const TConsole& Output);
    // Done once it listed: the problems column shows what it found, and check is the command
    // whose exit code tells.
    TExitCode Run() const;

private:
    TOptions Options;
    const TConsole& Console;
};

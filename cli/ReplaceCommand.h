#pragma once

#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "core/MemoryBlock.h"
#include "imaging/TexturePalettes.h"

#include <string>

class TBackgroundSave;

// gralith-cli replace MAP --from DIR|FILE.wad [-o OUT.bsp] [--dry-run] [--no-fullbright]
// [--verbose]: every texture whose name has a picture in DIR (by the file names extract gives) or
// a miptex lump in the WAD gets it, all or nothing; a texture whose texels would not change is
// kept as it is, byte for byte.
class TReplaceCommand {
public:
    struct TOptions {
        std::string Map;
        std::string From;
        std::string Out; // empty: the map itself
        bool DryRun = false;
        bool NoFullBright = false;
        unsigned Jobs = 1;
        bool Verbose = false;    // a line for each slot kept as it was, too
        bool NewPalette = false; // a texture with a palette of its own gets one made for its picture
        // The palette of every texture without one of its own: the game's, or --palette's.
        TTexturePalette MapPalette = GameTexturePalette();
    };

    TReplaceCommand(TOptions Given, const TConsole& Output);
    // Done when every texture with a source got it or had it already; DoneWithProblems when any
    // slot or lump was skipped (a wrong size, broken texture data, a lump that is no miptex);
    // Failed, with nothing written, when the map or any source cannot be read or converted.
    TExitCode Run() const;

private:
    // The map asked for: -o's, or the one replaced from.
    std::string OutputName() const;
    // Finishes Save, unless this is a dry run (no Save then) or nothing changed.
    void Write(TBackgroundSave* Save, bool Changed) const;

    TOptions Options;
    const TConsole& Console;
};

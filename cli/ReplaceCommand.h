#pragma once

#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "core/MemoryBlock.h"

#include <string>

// gralith-cli replace MAP --from DIR|FILE.wad [-o OUT.bsp] [--dry-run] [--no-fullbright]: every
// texture whose name has a picture in DIR (by the file names extract gives) or a miptex lump in
// the WAD gets it, all or nothing.
class TReplaceCommand {
public:
    struct TOptions {
        std::string Map;
        std::string From;
        std::string Out; // empty: the map itself
        bool DryRun = false;
        bool NoFullBright = false;
        unsigned Jobs = 1;
    };

    TReplaceCommand(TOptions Given, const TConsole& Output);
    // Done when every texture with a source got it; DoneWithProblems when any was skipped (a
    // wrong size, a broken texture, a lump that is no miptex); Failed, with nothing written, when
    // the map or any source cannot be read or converted.
    TExitCode Run() const;

private:
    // Writes Image to the map asked for, unless this is a dry run or nothing changed.
    void Write(const TMemoryBlock& Image, bool Changed) const;

    TOptions Options;
    const TConsole& Console;
};

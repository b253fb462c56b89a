#pragma once

#include "cli/Console.h"
#include "cli/ExitCode.h"

#include <string>

// gralith-cli rename MAP OLD NEW [-o OUT] [--force]: the texture named OLD (exactly, or in another
// case where only one texture is so named) gets the name NEW, and nothing else of the map changes.
class TRenameCommand {
public:
    struct TOptions {
        std::string Map;
        std::string Old;
        std::string New;
        std::string Out;    // empty: the map itself
        bool Force = false; // rename also to a name another texture has
        unsigned Jobs = 1;
    };

    TRenameCommand(TOptions Given, const TConsole& Output);
    // Done once renamed (or when the name field holds the new name already); Failed, with nothing
    // written, when the map cannot be read, no single texture is named OLD, NEW is no texture's name,
    // or another texture has it and Force is not given.
    TExitCode Run() const;

private:
    TOptions Options;
    const TConsole& Console;
};

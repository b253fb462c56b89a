#pragma once

#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "imaging/TexturePalettes.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

#include <vector>

// gralith-cli check MAP... [--json] [--errors-only]: each finding of each map with its severity and
// the texture it concerns.
class TCheckCommand {
public:
    struct TOptions {
        std::vector<std::string> Maps;
        bool Json = false;
        bool ErrorsOnly = false;
        unsigned Jobs = 1;
        // The palette of every texture without one of its own: the game's, or --palette's.
        TTexturePalette MapPalette = GameTexturePalette();
    };

    TCheckCommand(TOptions Given, const TConsole& Output);
    // Done when nothing is found, DoneWithProblems when anything is (errors alone with
    // ErrorsOnly), Failed when a map cannot be read.
    TExitCode Run() const;

private:
    struct TMapCheck;
    TMapCheck CheckMap(const std::string& Map, unsigned Jobs) const;
    void Tell(const TMapCheck& Check) const;

    TOptions Options;
    const TConsole& Console;
};

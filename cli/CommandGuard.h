#pragma once

#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "core/Exception.h"

#include <functional>
#include <string>
#include <utility>

// Runs a command; an error that escapes it is told on the console and makes it Failed.
TExitCode RunGuarded(const TConsole& Console, const std::function<TExitCode()>& Command);

// What Read returns, if anything; an error it raises is raised again led by FileName, so that a command over
// several files says which one it is about.
template <typename TRead> auto ReadNamed(const std::string& FileName, TRead&& Read) {
    try {
        return Read();
    } catch (const Exception& Error) {
        throw Exception(FileName + ": " + Error.Message());
    }
}

// The same for a step that writes FileName.
template <typename TWrite> auto WriteNamed(const std::string& FileName, TWrite&& Write) {
    return ReadNamed(FileName, std::forward<TWrite>(Write));
}

#pragma once

#include <QString>

#include <optional>

// What the window program is asked on its command line: `gralith [MAP]`, with --help and
// --version answered before any window exists, so they work where there is no display at all.
struct TWindowStart {
    QString MapPath; // empty: the empty window
};

// Parses the arguments. Returns the start, or nothing with ExitCode set when the program is to end
// at once: 0 after --help or --version, 2 after words it does not take (said on standard error).
std::optional<TWindowStart> ParseWindowCommandLine(int ArgumentCount, char** Arguments, int& ExitCode);

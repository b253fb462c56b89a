#pragma once

#include <chrono>
#include <string>
#include <vector>

// Another program run to its end, as a user's shell runs it: standard input empty (/dev/null),
// what it prints on standard output and error kept apart.
struct ProgramRun {
    std::string Command; // the arguments, space-separated
    int ExitCode = -1;
    std::string Out;
    std::string Err;
    // Empty when the program exited; otherwise why it did not ("killed by signal 11", "did not
    // finish within 60 s": it is killed then).
    std::string Failure;

    // The command, its exit code or failure and its standard error, for a test's message.
    std::string Described() const;
};

// Runs Arguments[0] (a path, or a name looked up in PATH) with the rest as its arguments, in
// Folder when one is given, for at most Limit. std::runtime_error when it cannot be started.
ProgramRun RunProgram(const std::vector<std::string>& Arguments, std::chrono::seconds Limit,
                      const std::string& Folder = {});

// The program Name found in PATH or, since Debian puts games there and root's PATH lacks it, in
// /usr/games; empty when it is in neither.
std::string FindProgram(const std::string& Name);

#pragma once

#include "tests/support/ProgramRun.h"

#include <string>
#include <vector>

// The built gralith-cli, run as a user runs it.
ProgramRun RunGralithCli(const std::vector<std::string>& Arguments);

// One finding of `check --json`.
struct CheckFinding {
    std::string Severity; // "error" or "warning"
    int Slot;             // -1 for a finding about the whole map
    std::string Text;
};

// What `check` finds in the map at Path; std::runtime_error when it cannot check it.
std::vector<CheckFinding> CheckFindings(const std::string& Path);

#pragma once

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"

// list, check, rename or render --gif as the command line chose it, guarded: the commands that read
// maps through the plain C++ layers alone, so that the program that runs them starts without loading
// Qt.
TExitCode RunSurveyCommand(const TCommandLine& Line, const TConsole& Console);
// Whether the command Line chose is one of those.
bool IsSurveyCommand(const TCommandLine& Line);

#pragma once

#include "cli/Console.h"
#include "cli/ExitCode.h"

#include <functional>

// Runs a command; an error that escapes it is told on the console and makes it Failed.
TExitCode RunGuarded(const TConsole& Console, const std::function<TExitCode()>& Command);

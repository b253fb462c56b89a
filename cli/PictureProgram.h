#pragma once

#include "cli/Console.h"
#include "cli/ExitCode.h"

// extract, replace, render and sheet need the picture code, and so Qt, which list, check and rename do without:
// they run in gralith-cli-pictures, which gralith-cli becomes with the same arguments. It lies
// beside gralith-cli (the build folder) or in ../libexec/gralith from it (an installed copy).
inline constexpr const char* PictureProgramName = "gralith-cli-pictures";

// Replaces this process by the picture program with Arguments; returns Failed, having said why,
// only when that cannot be done.
TExitCode RunPictureProgram(char** Arguments, const TConsole& Console);

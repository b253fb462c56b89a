#pragma once

#include "cli/CheckCommand.h"
#include "cli/ExitCode.h"
#include "cli/ExtractCommand.h"
#include "cli/ListCommand.h"
#include "cli/RenameCommand.h"
#include "cli/RenderCommand.h"
#include "cli/ReplaceCommand.h"

#include <string>

// A command run as the program runs it, with what it printed on standard output and error.
struct CliRun {
    TExitCode Code;
    std::string Out;
    std::string Err;
};

CliRun RunList(TListCommand::TOptions Options);
CliRun RunExtract(TExtractCommand::TOptions Options);
CliRun RunReplace(TReplaceCommand::TOptions Options);
CliRun RunCheck(TCheckCommand::TOptions Options);
CliRun RunRename(TRenameCommand::TOptions Options);
CliRun RunRender(TRenderCommand::TOptions Options);

// The options of a replace of Map from From (written to Out, or over Map when empty), and of an
// extract of Map into Folder (a WAD when the test sets one), on a few threads.
TReplaceCommand::TOptions replacing(const std::string& Map, const std::string& From, const std::string& Out = "");
TExtractCommand::TOptions extracting(const std::string& Map, const std::string& Folder, bool AllMips = false);

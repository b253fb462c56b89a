/*
 * Runs the program's commands inside the test process and gives back the exit code with all they
 * wrote to standard output and standard error. Each Run function wraps its command in a lambda for
 * captured, which calls it through RunGuarded while both streams are held. The two functions at
 * the end make options for tests to pass to RunReplace and RunExtract.
 */
#include "tests/cli/CliRun.h"

#include "cli/CommandGuard.h"
#include "cli/FramePng.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// GoogleTest allows one capture per stream at a time, so these calls cannot be nested. Both
// captures end before the return, so that messages of later failed checks are printed as usual.
CliRun captured(const std::function<TExitCode(const TConsole&)>& Command) {
    const TConsole Console(false);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const TExitCode Code = RunGuarded(Console, [&] { return Command(Console); });
    std::string Out = testing::internal::GetCapturedStdout();
    std::string Err = testing::internal::GetCapturedStderr();
    return {Code, std::move(Out), std::move(Err)};
}

} // namespace

CliRun RunList(TListCommand::TOptions Options) {
    return captured([&](const TConsole& Console) { return TListCommand(Options, Console).Run(); });
}

CliRun RunExtract(TExtractCommand::TOptions Options) {
    return captured([&](const TConsole& Console) { return TExtractCommand(Options, Console).Run(); });
}

CliRun RunReplace(TReplaceCommand::TOptions Options) {
    return captured([&](const TConsole& Console) { return TReplaceCommand(Options, Console).Run(); });
}

CliRun RunCheck(TCheckCommand::TOptions Options) {
    return captured([&](const TConsole& Console) { return TCheckCommand(Options, Console).Run(); });
}

CliRun RunRename(TRenameCommand::TOptions Options) {
    return captured([&](const TConsole& Console) { return TRenameCommand(Options, Console).Run(); });
}

CliRun RunRender(TRenderCommand::TOptions Options) {
    return captured([&](const TConsole& Console) { return TRenderCommand(Options, Console, PngOfFrame).Run(); });
}

// Fields not set here keep their defaults; a test may change the returned options before running
// them.
TReplaceCommand::TOptions replacing(const std::string& Map, const std::string& From, const std::string& Out) {
    TReplaceCommand::TOptions Options;
    Options.Map = Map;
    Options.From = From;
    Options.Out = Out;
    Options.Jobs = 3;
    return Options;
}

TExtractCommand::TOptions extracting(const std::string& Map, const std::string& Folder, bool AllMips) {
    TExtractCommand::TOptions Options;
    Options.Map = Map;
    Options.Folder = Folder;
    Options.AllMips = AllMips;
    Options.Jobs = 3;
    return Options;
}

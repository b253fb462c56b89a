#pragma once

#include "cli/CheckCommand.h"
#include "cli/ExtractCommand.h"
#include "cli/ListCommand.h"
#include "cli/RenameCommand.h"
#include "cli/RenderCommand.h"
#include "cli/ReplaceCommand.h"
#include "cli/SheetCommand.h"
#include "imaging/GamePaletteFiles.h"

#include <memory>
#include <optional>
#include <string>

namespace CLI {
class App;
}

// The program's arguments, parsed by CLI11: the commands, their options, and the options every
// command takes (--quiet, --jobs, --palette, --colormap, --fullbrights), before or after the
// command's name.
class TCommandLine {
public:
    enum class TCommand { List, Extract, Replace, Check, Rename, Render, Sheet };

    TCommandLine();
    ~TCommandLine();
    TCommandLine(const TCommandLine&) = delete;
    TCommandLine& operator=(const TCommandLine&) = delete;

    // Parses the arguments. An exit status when the program should end at once: 0 after --help
    // or --version, 2 after a usage error, which standard error explains together with the usage
    // of the command it was given to. None when Command is to run.
    std::optional<int> Parse(int ArgumentCount, const char* const* Arguments);

    TCommand Command() const { return Chosen; }
    bool Quiet() const { return BeQuiet; }
    // Each command's options, --jobs included.
    TListCommand::TOptions ListOptions() const;
    TExtractCommand::TOptions ExtractOptions() const;
    TReplaceCommand::TOptions ReplaceOptions() const;
    TCheckCommand::TOptions CheckOptions() const;
    TRenameCommand::TOptions RenameOptions() const;
    TRenderCommand::TOptions RenderOptions() const;
    TSheetCommand::TOptions SheetOptions() const;
    // The files of another game's palette, for every command.
    const TGamePaletteFiles& PaletteFiles() const { return Palette; }

private:
    int UsageError(const std::string& What) const;
    template <typename TOptions> TOptions WithJobs(TOptions Options) const;

    std::unique_ptr<CLI::App> Program;
    TCommand Chosen = TCommand::List;
    bool BeQuiet = false;
    unsigned Jobs;
    TGamePaletteFiles Palette;
    std::string ExtractFormat = "png";
    TListCommand::TOptions List;
    TExtractCommand::TOptions Extract;
    TReplaceCommand::TOptions Replace;
    TCheckCommand::TOptions Check;
    TRenameCommand::TOptions Rename;
    TRenderCommand::TOptions Render;
    TSheetCommand::TOptions Sheet;
    std::string SheetSort = "order";
};

#include "cli/SurveyCommands.h"

#include "cli/CommandGuard.h"

TExitCode RunSurveyCommand(const TCommandLine& Line, const TConsole& Console) {
    return RunGuarded(Console, [&] {
        if (Line.Command() == TCommandLine::TCommand::List)
            return TListCommand(Line.ListOptions(), Console).Run();
        if (Line.Command() == TCommandLine::TCommand::Rename)
            return TRenameCommand(Line.RenameOptions(), Console).Run();
        return TCheckCommand(Line.CheckOptions(), Console).Run();
    });
}

bool IsSurveyCommand(TCommandLine::TCommand Command) {
    return Command == TCommandLine::TCommand::List || Command == TCommandLine::TCommand::Check ||
           Command == TCommandLine::TCommand::Rename;
}

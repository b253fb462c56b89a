#include "cli/SurveyCommands.h"

#include "cli/CommandGuard.h"

TExitCode RunSurveyCommand(const TCommandLine& Line, const TConsole& Console) {
    return RunGuarded(Console, [&] {
        if (Line.Command() == TCommandLine::TCommand::List)
            return TListCommand(Line.ListOptions(), Console).Run();
        if (Line.Command() == TCommandLine::TCommand::Render)
            return TRenderCommand(Line.RenderOptions(), Console).Run();
        return TCheckCommand(Line.CheckOptions(), Console).Run();
    });
}

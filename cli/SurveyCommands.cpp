#include "cli/SurveyCommands.h"

#include "cli/CommandGuard.h"

TExitCode RunSurveyCommand(const TCommandLine& Line, const TConsole& Console) {
    return RunGuarded(Console, [&] {
        if (Line.Command() == TCommandLine::TCommand::List)
            return TListCommand(Line.ListOptions(), Console).Run();
        if (Line.Command() == TCommandLine::TCommand::Rename)
            return TRenameCommand(Line.RenameOptions(), Console).Run();
        if (Line.Command() == TCommandLine::TCommand::Render)
            return TRenderCommand(Line.RenderOptions(), Console).Run();
        return TCheckCommand(Line.CheckOptions(), Console).Run();
    });
}

bool IsSurveyCommand(const TCommandLine& Line) {
    switch (Line.Command()) {
    case TCommandLine::TCommand::List:
    case TCommandLine::TCommand::Check:
    case TCommandLine::TCommand::Rename:
        return true;
    case TCommandLine::TCommand::Render: // a GIF is written without Qt, a PNG through its codecs
        return !Line.RenderOptions().Gif.empty();
    default:
        return false;
    }
}

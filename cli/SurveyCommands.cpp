/*
 * Chooses and runs the commands that need no Qt, loading the palette first for those that use one.
 * IsSurveyCommand is the test to make beforehand, as RunSurveyCommand does not repeat it.
 */
#include "cli/SurveyCommands.h"

#include "cli/CommandGuard.h"

TTexturePalette MapPaletteOf(const TCommandLine& Line, const TPicturePaletteReader& Pictures) {
    return LoadGamePalette(Line.PaletteFiles(), Pictures);
}

TExitCode RunSurveyCommand(const TCommandLine& Line, const TConsole& Console, const TPicturePaletteReader& Pictures) {
    return RunGuarded(Console, [&] {
        // Rename comes before the palette is loaded, so a palette file that can't be read does not
        // stop it. The loading is inside the guard, like the commands themselves.
        if (Line.Command() == TCommandLine::TCommand::Rename)
            return TRenameCommand(Line.RenameOptions(), Console).Run();
        const TTexturePalette Palette = MapPaletteOf(Line, Pictures);
        if (Line.Command() == TCommandLine::TCommand::List)
            return TListCommand(WithMapPalette(Line.ListOptions(), Palette), Console).Run();
        if (Line.Command() == TCommandLine::TCommand::Render)
            return TRenderCommand(WithMapPalette(Line.RenderOptions(), Palette), Console).Run();
        // Whatever is not one of the three above ends up here, check included.
        return TCheckCommand(WithMapPalette(Line.CheckOptions(), Palette), Console).Run();
    });
}

bool IsSurveyCommand(const TCommandLine& Line) {
    // Asked first, because a picture as palette rules out even list and check.
    if (NeedsPictureReader(Line.PaletteFiles()))
        return false;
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

// gralith-cli-pictures: gralith-cli whole, with the picture code (and Qt) that extract, replace,
// render and sheet need; gralith-cli runs it for those with the arguments it was given.

#include "cli/CommandGuard.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/FramePng.h"
#include "cli/PictureProgramSetUp.h"
#include "cli/SheetApplication.h"
#include "cli/SurveyCommands.h"
#include "imaging/PalettePicture.h"

namespace {

// Each picture command is built inside the callback, its palette looked up there too, so that
// whatever this raises is raised within RunGuarded and not in main.
TExitCode RunCommand(const TCommandLine& Line, const TConsole& Console) {
    switch (Line.Command()) {
    case TCommandLine::TCommand::Extract:
        return RunGuarded(Console, [&] {
            return TExtractCommand(WithMapPalette(Line.ExtractOptions(), MapPaletteOf(Line, ReadPalettePicture)),
                                   Console)
                .Run();
        });
    case TCommandLine::TCommand::Replace:
        return RunGuarded(Console, [&] {
            return TReplaceCommand(WithMapPalette(Line.ReplaceOptions(), MapPaletteOf(Line, ReadPalettePicture)),
                                   Console)
                .Run();
        });
    case TCommandLine::TCommand::Render:
        return RunGuarded(Console, [&] {
            // Without an encoder TRenderCommand could write a GIF only; PngOfFrame gives it PNG as
            // well.
            return TRenderCommand(WithMapPalette(Line.RenderOptions(), MapPaletteOf(Line, ReadPalettePicture)), Console,
                                  PngOfFrame)
                .Run();
        });
    case TCommandLine::TCommand::Sheet: // its text needs Qt Gui's application object
        return RunGuarded(Console, [&] {
            // Declared before the command is made, so it outlives the command and all it draws.
            const TSheetApplication Drawing;
            return TSheetCommand(WithMapPalette(Line.SheetOptions(), MapPaletteOf(Line, ReadPalettePicture)), Console)
                .Run();
        });
    // The remaining commands take the palette reader along, so this program can run them too.
    default:
        return RunSurveyCommand(Line, Console, ReadPalettePicture);
    }
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    // Qt's plugin paths and malloc's limits hold for the whole process, so they are set before a
    // command starts any worker thread.
    SetUpPictureCode();
    TCommandLine Line;
    // A value means the run ends here with that exit status, and no command is run.
    if (const auto Ended = Line.Parse(ArgumentCount, Arguments))
        return *Ended;
    // The temporary console lives until this whole expression is done, so the commands may keep a
    // reference to it while they run.
    return static_cast<int>(RunCommand(Line, TConsole(Line.Quiet())));
}

// gralith-cli: every texture of a map at once, from the command line. Runs with no display and
// starts without loading Qt: list, check, rename and render --gif read maps through the plain C++
// layers alone, and extract, replace, render to PNG and sheet hand over to the picture program.

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/PictureProgram.h"
#include "cli/SurveyCommands.h"

int main(int ArgumentCount, char** Arguments) {
    TCommandLine Line;
    if (const auto Ended = Line.Parse(ArgumentCount, Arguments))
        return *Ended;
    const TConsole Console(Line.Quiet());
    return static_cast<int>(IsSurveyCommand(Line) ? RunSurveyCommand(Line, Console)
                                                  : RunPictureProgram(Arguments, Console));
}

/*
 * Starts the program: reads the command line, makes the Qt application and its window, and runs
 * the event loop.
 */
#include "platform/Application.h"
#include "ui/Vornic.h"
#include "ui/WindowCommandLine.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    int ExitCode = 0;
    const std::optional<TWindowStart> Start = ParseWindowCommandLine(argc, argv, ExitCode);
    if (!Start)
        return ExitCode;
    const std::unique_ptr<QApplication> Application = MakeWindowApplication(argc, argv);
    TApplication::SetTitle(TApplication::ProgramTitle());
    // Declared after Application, so it is destroyed first, while the application object still
    // exists.
    TfVornic fVornic;
    fVornic.show();
    if (!Start->MapPath.isEmpty())
        fVornic.OpenMapAtStart(Start->MapPath);
    return QApplication::exec();
}

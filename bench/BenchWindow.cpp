/*
 * Runs a benchmark program around a live window with no user at hand. runWindowBench creates the
 * application object and a throwaway settings folder, then calls the program. That program can
 * call openMapInWindow, which presses Load while a seam answers the dialogs. Failures travel as
 * exceptions up to runWindowBench, which prints them and returns 1.
 */
#include "bench/BenchWindow.h"

#include "platform/Application.h"

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Keeps Seam installed for as long as it lives, failures included.
class TInstalledSeam {
public:
    explicit TInstalledSeam(TModalSeam& Seam) { InstallModalSeam(&Seam); }
    ~TInstalledSeam() { InstallModalSeam(nullptr); }
    TInstalledSeam(const TInstalledSeam&) = delete;
    TInstalledSeam& operator=(const TInstalledSeam&) = delete;
};

} // namespace

TPathAnsweringSeam::TPathAnsweringSeam(const std::string& MapPath) : Path(QString::fromStdString(MapPath)) {}

TModalResult TPathAnsweringSeam::AskMessage(const TMessageRequest&) {
    ++Messages;
    return TModalResult::OK;
}

std::optional<TFileAnswer> TPathAnsweringSeam::AskFileName(const TFileRequest&) { return TFileAnswer{Path, 1}; }

void openMapInWindow(TfVornic& Window, const std::string& Path) {
    TPathAnsweringSeam Seam(Path);
    // Declared after Seam, so it is destroyed first and the installed pointer is cleared while
    // Seam still exists.
    const TInstalledSeam Installed(Seam);
    Window.btLoadClick(&Window);
    const auto* Show = Window.findChild<QPushButton*>(QStringLiteral("btShow"));
    if (Show == nullptr || !Show->isEnabled() || Seam.MessagesAsked() != 0)
        throw std::runtime_error("the window did not open " + Path);
}

int runWindowBench(int ArgumentCount, char** Arguments, const char* ProgramName,
                   const std::function<int(int, char**)>& Program) {
    // Must come before QApplication, which reads the variable when constructed; the 0 keeps a
    // value already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    try {
        // Removes the arguments Qt recognises, so Program gets only the rest.
        QApplication Application(ArgumentCount, Arguments);
        TApplication::SetTitle(TApplication::ProgramTitle());
        const QTemporaryDir Settings; // the user's own settings are not the benchmark's
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Settings.path());
        return Program(ArgumentCount, Arguments);
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "%s: %s\n", ProgramName, Error.what());
        return 1;
    }
}

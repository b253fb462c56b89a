#include "cli/SheetApplication.h"

#include "cli/ExitCode.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>

#include <cstdio>
#include <cstdlib>

namespace {

char ProgramName[] = "gralith-cli";
char PlatformOption[] = "-platform";
char Offscreen[] = "offscreen";

QtMessageHandler QtsOwnHandler = nullptr;

// While the platform starts, Qt's fatal message precedes an abort, and its warnings (a runtime
// folder it would like) say nothing about the sheet: the first ends the program here, the others
// are not shown.
void TellWhyThePlatformFailed(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type != QtFatalMsg)
        return;
    std::fprintf(stderr, "gralith-cli: sheet cannot draw: Qt could not start its offscreen platform (%s)\n",
                 Message.toLocal8Bit().constData());
    std::_Exit(static_cast<int>(TExitCode::Failed));
}

} // namespace

TSheetApplication::TSheetApplication() : ArgumentCount(3), Arguments{ProgramName, PlatformOption, Offscreen, nullptr} {
    // The platform's plugin is the one the sheet loads; picture plugins stay unloaded, as for the
    // other commands (PNG is built in).
    QCoreApplication::setLibraryPaths({QLibraryInfo::path(QLibraryInfo::PluginsPath)});
    QtsOwnHandler = qInstallMessageHandler(TellWhyThePlatformFailed);
    Application = std::make_unique<QGuiApplication>(ArgumentCount, Arguments);
    qInstallMessageHandler(QtsOwnHandler);
    QCoreApplication::setLibraryPaths({});
}

TSheetApplication::~TSheetApplication() = default;

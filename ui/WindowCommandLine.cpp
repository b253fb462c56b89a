#include "ui/WindowCommandLine.h"

#include "core/ProgramVersion.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt's own options, which QApplication takes from the same arguments afterwards: taken here too,
// unlisted, so that they are not refused as unknown.
void AcceptQtOptions(QCommandLineParser& Parser) {
    // These options take a value. Declared without one, the "xcb" of "-platform xcb" would be left
    // over as a positional argument and be taken for the map.
    for (const char* Name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display", "geometry"}) {
        QCommandLineOption Option(QString::fromLatin1(Name), QString(), QStringLiteral("value"));
        Option.setFlags(QCommandLineOption::HiddenFromHelp);
        Parser.addOption(Option);
    }
    // Plain switches: declared with a value, "-sync a.bsp" would swallow the map's name.
    for (const char* Name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption Option(QString::fromLatin1(Name));
        Option.setFlags(QCommandLineOption::HiddenFromHelp);
        Parser.addOption(Option);
    }
}

void Print(std::FILE* Stream, const QString& Text) {
    std::fputs(Text.toLocal8Bit().constData(), Stream);
    std::fflush(Stream);
}

// The window cannot be shown, for the reason Why: said on standard error, with what works instead.
void PrintNoWindow(const QString& Why) {
    Print(stderr, QStringLiteral("gralith: cannot show the window: %1.\ngralith-cli works on maps without a display.\n")
                      .arg(Why));
}

bool IsSet(const char* Variable) { return !qEnvironmentVariableIsEmpty(Variable); }

// Qt takes the platform from QT_QPA_PLATFORM or -platform, and shows its windows on the display
// DISPLAY or WAYLAND_DISPLAY names; with none of them it has nowhere to show the window.
bool WindowHasSomewhereToGo(const QCommandLineParser& Parser) {
    return Parser.isSet(QStringLiteral("platform")) || IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") ||
           IsSet("WAYLAND_DISPLAY");
}

QString WhyThePlatformFailed() {
    if (IsSet("DISPLAY"))
        return QStringLiteral("the display \"%1\" could not be opened").arg(qEnvironmentVariable("DISPLAY"));
    if (IsSet("QT_QPA_PLATFORM"))
        return QStringLiteral("Qt could not start the platform \"%1\"").arg(qEnvironmentVariable("QT_QPA_PLATFORM"));
    return QStringLiteral("Qt could not start the platform to show it on");
}

QtMessageHandler QtsOwnHandler = nullptr;

// Qt's fatal message while it starts its platform precedes an abort: the program ends here instead.
void EndWhenThePlatformFails(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
    if (Type != QtFatalMsg) {
        QtsOwnHandler(Type, Context, Message);
        return;
    }
    PrintNoWindow(WhyThePlatformFailed());
    std::_Exit(2);
}

} // namespace

std::unique_ptr<QApplication> MakeWindowApplication(int& ArgumentCount, char** Arguments) {
    QtsOwnHandler = qInstallMessageHandler(EndWhenThePlatformFails);
    auto Application = std::make_unique<QApplication>(ArgumentCount, Arguments);
    qInstallMessageHandler(QtsOwnHandler);
    return Application;
}

std::optional<TWindowStart> ParseWindowCommandLine(int ArgumentCount, char** Arguments, int& ExitCode) {
    // An application object of its own, without a display, for the parser's names and texts.
    QCoreApplication Parsing(ArgumentCount, Arguments);
    QCoreApplication::setApplicationName(QStringLiteral("gralith"));
    QCoreApplication::setApplicationVersion(QLatin1String(ProgramVersion));
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Browse, export, import and resample the mip textures of Quake maps."));
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions); // -platform xcb, as Qt takes it
    const QCommandLineOption Help = Parser.addHelpOption();
    const QCommandLineOption Version = Parser.addVersionOption();
    AcceptQtOptions(Parser);
    Parser.addPositionalArgument(QStringLiteral("map"), QStringLiteral("A map to open at start."),
                                 QStringLiteral("[MAP]"));
    ExitCode = 0;
    if (!Parser.parse(QCoreApplication::arguments())) {
        Print(stderr, Parser.errorText() + QStringLiteral("\nTry 'gralith --help'.\n"));
        ExitCode = 2;
        return std::nullopt;
    }
    if (Parser.isSet(Help) || Parser.isSet(QStringLiteral("help-all"))) {
        Print(stdout, Parser.helpText());
        return std::nullopt;
    }
    if (Parser.isSet(Version)) {
        Print(stdout, QStringLiteral("gralith %1\n").arg(QLatin1String(ProgramVersion)));
        return std::nullopt;
    }
    const QStringList Maps = Parser.positionalArguments();
    if (Maps.size() > 1) {
        Print(stderr, QStringLiteral("Only one map can be opened at start.\nTry 'gralith --help'.\n"));
        ExitCode = 2;
        return std::nullopt;
    }
    if (!WindowHasSomewhereToGo(Parser)) {
        PrintNoWindow(QStringLiteral("there is no display (DISPLAY is not set)"));
        ExitCode = 2;
        return std::nullopt;
    }
    return TWindowStart{Maps.value(0)};
}

#pragma once

#include <QString>

#include <memory>
#include <optional>

class QApplication;

// What the window program is asked on its command line: `gralith [MAP]`, with --help and
// --version answered before any window exists, so they work where there is no display at all.
struct TWindowStart {
    QString MapPath; // empty: the empty window
};

// Parses the arguments. Returns the start, or nothing with ExitCode set when the program is to end
// at once: 0 after --help or --version, 2 after words it does not take, and 2 where no display is
// named (DISPLAY, WAYLAND_DISPLAY) and no platform chosen (QT_QPA_PLATFORM, -platform), so the
// window could not be shown (each said on standard error).
std::optional<TWindowStart> ParseWindowCommandLine(int ArgumentCount, char** Arguments, int& ExitCode);

// The window program's application. Where Qt cannot start the platform the window would be shown
// on (a display that does not answer, say) it aborts; that is said on standard error instead, and
// the program ends with exit code 2.
std::unique_ptr<QApplication> MakeWindowApplication(int& ArgumentCount, char** Arguments);

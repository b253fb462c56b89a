#pragma once

#include <QString>

#include <functional>

// What the program keeps as its application object: the title shown on plain message boxes and
// on the error box, and the error box itself.
class TApplication {
public:
    // The program's title, "Gralith" and its version: what the program sets at start.
    static QString ProgramTitle();
    static const QString& Title();
    static void SetTitle(const QString& NewTitle);

    // The error box: the title as caption, a stop icon, one OK button, and the message with a
    // full stop after it (none is added to a message that already ends with one).
    static void ShowErrorBox(const QString& Message);

    // Runs Handler and shows whatever error escapes it in the error box, so that no exception
    // reaches Qt's event loop and the program goes on with the next event.
    static void RunGuarded(const std::function<void()>& Handler);

private:
    static QString& TitleText();
};

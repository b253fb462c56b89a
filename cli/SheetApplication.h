#pragma once

#include <memory>

class QGuiApplication;

// The application object of Qt Gui that drawing text needs, made for sheet alone: always on the
// offscreen platform, whatever the environment names, so that it starts with no display and no X
// server. Qt's failure to start that platform, after which it would abort, is told instead and
// ends the program with exit code 2.
class TSheetApplication {
public:
    TSheetApplication();
    ~TSheetApplication();
    TSheetApplication(const TSheetApplication&) = delete;
    TSheetApplication& operator=(const TSheetApplication&) = delete;

private:
    int ArgumentCount;
    char* Arguments[4];
    std::unique_ptr<QGuiApplication> Application;
};

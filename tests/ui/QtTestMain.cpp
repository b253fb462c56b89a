#include "platform/Application.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

// Window tests run the real widgets without a display.
int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication Application(argc, argv);
    TApplication::SetTitle(TApplication::ProgramTitle());
    // What the window remembers goes to a folder of the tests', never to the user's settings.
    const QTemporaryDir Settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Settings.path());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

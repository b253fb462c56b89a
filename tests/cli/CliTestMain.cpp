// The tests of the command line's picture commands run them in this process, on worker threads as
// the picture program does: the process is set up as that program's is. An application object of
// Qt Core holds the main thread's data while the tests run and ends before the program, so that
// the sanitizer finds none of Qt's memory left.

#include "cli/PictureProgramSetUp.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int ArgumentCount, char** Arguments) {
    SetUpPictureCode();
    testing::InitGoogleTest(&ArgumentCount, Arguments);
    const QCoreApplication Application(ArgumentCount, Arguments);
    return RUN_ALL_TESTS();
}

// The tests of the command line's picture commands run them in this process, on worker threads as
// the picture program does: the process is set up as that program's is.

#include "cli/PictureProgramSetUp.h"

#include <gtest/gtest.h>

int main(int ArgumentCount, char** Arguments) {
    SetUpPictureCode();
    testing::InitGoogleTest(&ArgumentCount, Arguments);
    return RUN_ALL_TESTS();
}

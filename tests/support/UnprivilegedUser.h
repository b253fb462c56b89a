#pragma once

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Runs Check in a child process that cannot pass the permission checks, as a user would, and
// expects it to return true. When the tests run as root, the child gives up root for the
// "nobody" account first.
template <typename TCheck> void ExpectAsUnprivilegedUser(TCheck Check) {
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                _exit(2);
            _exit(Check() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The path of a file that anyone may write, holding Contents, in the folder "locked" of Folder,
// which takes no new file but from root: a file that an unprivileged save must write in place.
inline std::string WritableFileInLockedFolder(const TestFolder& Folder, const Bytes& Contents) {
    const std::string Locked = Folder.PathOf("locked");
    std::filesystem::create_directory(Locked);
    const std::string Target = Locked + "/map.bsp";
    WriteFileBytes(Target, Contents);
    EXPECT_EQ(chmod(Target.c_str(), 0666), 0);
    EXPECT_EQ(chmod(Folder.Path().c_str(), 0755), 0);
    EXPECT_EQ(chmod(Locked.c_str(), 0555), 0);
    return Target;
}

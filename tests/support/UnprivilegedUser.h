#pragma once

#include <gtest/gtest.h>

#include <grp.h>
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

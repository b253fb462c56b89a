#pragma once

#include <string>

// The real maps and textures of ../shared/fixtures, which our own machines and CI have and a
// user's clone does not. Tests over them skip, saying why, when the folder is not there:
//
//     TEST(RealMap, ...) {
//         SKIP_WITHOUT_SHARED_FIXTURES();
//         ...FixturePath("maps/am1.bsp")...

// The full path of a file of the shared fixtures ("maps/am1.bsp").
std::string FixturePath(const std::string& RelativePath);
bool HaveSharedFixtures();
// Why a test that needs them is skipped.
std::string MissingSharedFixturesReason();

#define SKIP_WITHOUT_SHARED_FIXTURES()                                                                                 \
    do {                                                                                                               \
        if (!HaveSharedFixtures())                                                                                     \
            GTEST_SKIP() << MissingSharedFixturesReason();                                                             \
    } while (false)

// The same for a test over one file of them, which an older copy of the folder may not hold.
bool HaveSharedFixture(const std::string& RelativePath);

#define SKIP_WITHOUT_SHARED_FIXTURE(RelativePath)                                                                      \
    do {                                                                                                               \
        if (!HaveSharedFixture(RelativePath))                                                                          \
            GTEST_SKIP() << FixturePath(RelativePath) << " is not there: " << MissingSharedFixturesReason();           \
    } while (false)

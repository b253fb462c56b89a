/*
 * Builds paths under GRALITH_FIXTURES_DIR, a macro set outside the code, and asks the file system
 * what is there, so that a test can skip itself and say why.
 */
#include "tests/support/SharedFixtures.h"

#include <filesystem>

std::string FixturePath(const std::string& RelativePath) {
    return std::string(GRALITH_FIXTURES_DIR) + "/" + RelativePath;
}

bool HaveSharedFixtures() { return std::filesystem::is_directory(FixturePath("maps")); }

std::string MissingSharedFixturesReason() {
    return "the real maps of " + std::string(GRALITH_FIXTURES_DIR) + " are not beside this clone";
}

// A folder at that path does not count, and a missing path gives false, not an exception.
bool HaveSharedFixture(const std::string& RelativePath) {
    return std::filesystem::is_regular_file(FixturePath(RelativePath));
}

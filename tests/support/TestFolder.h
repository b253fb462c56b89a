#pragma once

#include "tests/support/MapBuilder.h"

#include <string>
#include <vector>

// A fresh folder for one test's files, removed with everything in it when the test ends.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return Root; }
    std::string PathOf(const std::string& Name) const { return Root + "/" + Name; }

    std::string Write(const std::string& Name, const Bytes& Contents) const;

private:
    std::string Root;
};

Bytes ReadFileBytes(const std::string& Path);
// Creates or replaces the file at Path; std::runtime_error when that fails.
void WriteFileBytes(const std::string& Path, const Bytes& Contents);
// The names in Folder, sorted.
std::vector<std::string> NamesIn(const std::string& Folder);
// Whether files without a name (O_TMPFILE) can be made in Folder.
bool FolderTakesUnnamedFiles(const std::string& Folder);

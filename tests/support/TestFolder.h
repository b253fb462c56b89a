#pragma once

#include "tests/support/MapBuilder.h"

#include <string>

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
    // A writable copy of a file of the shared fixtures (which are read-only).
    std::string CopyFixture(const std::string& RelativePath, const std::string& Name) const;

private:
    std::string Root;
};

// The full path of a file of the shared fixtures ("maps/am1.bsp").
std::string FixturePath(const std::string& RelativePath);

Bytes ReadFileBytes(const std::string& Path);
// Creates or replaces the file at Path; std::runtime_error when that fails.
void WriteFileBytes(const std::string& Path, const Bytes& Contents);

/*
 * Gives a test its own folder on disk and small helpers to write, read and list files. The
 * constructor settles Root, on which PathOf and Write build, and the destructor clears the folder
 * away, ignoring errors. The free functions take full paths, so they work on other folders too.
 */
#include "tests/support/TestFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

TestFolder::TestFolder() {
    const char* Temporary = std::getenv("TMPDIR");
    std::string Template = std::string(Temporary != nullptr ? Temporary : "/tmp") + "/gralith-test-XXXXXX";
    // mkdtemp writes the unique name over the six X's in place, so Root can be taken only after it
    // succeeds.
    if (mkdtemp(Template.data()) == nullptr)
        throw std::runtime_error("cannot make a test folder");
    Root = Template;
}

TestFolder::~TestFolder() {
    std::error_code Ignored;
    // A folder that a test made read-only would not give up its entries, so the owner's rights
    // come back before remove_all.
    std::filesystem::permissions(Root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, Ignored);
    std::filesystem::remove_all(Root, Ignored);
}

std::string TestFolder::Write(const std::string& Name, const Bytes& Contents) const {
    const std::string Target = PathOf(Name);
    WriteFileBytes(Target, Contents);
    return Target;
}

Bytes ReadFileBytes(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    if (!In)
        throw std::runtime_error("cannot read " + Path);
    return Bytes(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& Path, const Bytes& Contents) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(Contents.data()), static_cast<std::streamsize>(Contents.size()));
    // A failed open ends here too, since write leaves a failed stream failed.
    if (!Out)
        throw std::runtime_error("cannot write " + Path);
}

std::vector<std::string> NamesIn(const std::string& Folder) {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder))
        Names.push_back(Entry.path().filename().string());
    // directory_iterator promises no order.
    std::sort(Names.begin(), Names.end());
    return Names;
}

bool FolderTakesUnnamedFiles(const std::string& Folder) {
    // Probes by making one; having no name, it is gone after close.
    const int Handle = open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (Handle < 0)
        return false;
    close(Handle);
    return true;
}

#include "tests/support/TestFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

TestFolder::TestFolder() {
    const char* Temporary = std::getenv("TMPDIR");
    std::string Template = std::string(Temporary != nullptr ? Temporary : "/tmp") + "/gralith-test-XXXXXX";
    if (mkdtemp(Template.data()) == nullptr)
        throw std::runtime_error("cannot make a test folder");
    Root = Template;
}

TestFolder::~TestFolder() {
    std::error_code Ignored;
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
    if (!Out)
        throw std::runtime_error("cannot write " + Path);
}

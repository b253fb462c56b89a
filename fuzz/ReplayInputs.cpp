// A fuzz target as a plain program: it runs the target once on each file it is given, and on each
// file in each folder it is given, so that the tests run the seed corpus through the target
// without libFuzzer. A fault stops it as it would stop the fuzzer.
// Usage: TARGET-replay FILE-OR-FOLDER...

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

namespace {

// Exactly the file's size, as libFuzzer hands its inputs over; false when it cannot be read.
bool RunOn(const std::filesystem::path& File) {
    std::ifstream Stream(File, std::ios::binary);
    if (!Stream) {
        std::fprintf(stderr, "cannot read %s\n", File.c_str());
        return false;
    }
    std::vector<uint8_t> Input{std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(Input.data(), Input.size());
    return true;
}

// The file itself, or every file in the folder.
std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& Given) {
    if (!std::filesystem::is_directory(Given))
        return {Given};
    std::vector<std::filesystem::path> Files;
    for (const auto& Entry : std::filesystem::directory_iterator(Given))
        if (Entry.is_regular_file())
            Files.push_back(Entry.path());
    return Files;
}

} // namespace

int main(int argc, char* argv[]) {
    size_t Count = 0;
    for (int Index = 1; Index < argc; ++Index)
        for (const std::filesystem::path& File : InputsOf(argv[Index])) {
            if (!RunOn(File))
                return 1;
            ++Count;
        }
    std::printf("%zu inputs run\n", Count);
    return Count > 0 ? 0 : 1;
}

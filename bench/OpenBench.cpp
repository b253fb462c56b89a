// What opening a map costs: the model's open, step for step as the window takes it, against a plain
// read of the same file into memory. Both run in one process and only their ratio is judged, since
// absolute times on a shared machine mean little. The page cache is warm for both (each file was
// read just before timing starts), so this times memory and parsing, not the disk.

#include "bench/TimingReporter.h"
#include "bsp/BspFile.h"
#include "bsp/BspMipHeader.h"
#include "bsp/MapOpening.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/TestFolder.h"
#include "tests/support/VariedMap.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr double OpenToReadTarget = 1.2;

struct BenchedMap {
    std::string Label;
    std::string Path;
    int32_t TextureCount = 0;
    off_t Length = 0;
};

class FileDescriptor {
public:
    explicit FileDescriptor(const std::string& Path) : Handle(open(Path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (Handle < 0)
            throw std::system_error(errno, std::generic_category(), Path);
    }
    ~FileDescriptor() { close(Handle); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return Handle; }

private:
    int Handle;
};

off_t fileLength(const std::string& Path) {
    struct stat Status {};
    if (stat(Path.c_str(), &Status) != 0)
        throw std::system_error(errno, std::generic_category(), Path);
    return Status.st_size;
}

void readFully(int Handle, uint8_t* Target, size_t Wanted) {
    size_t Done = 0;
    while (Done < Wanted) {
        const ssize_t Got = read(Handle, Target + Done, Wanted - Done);
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got <= 0)
            throw std::runtime_error("short read");
        Done += static_cast<size_t>(Got);
    }
}

// The baseline every open pays. The buffer is fresh each time, as the model's is, so the first-touch
// page faults of a new block count on both sides.
void readWholeFile(const std::string& Path) {
    const FileDescriptor File(Path);
    struct stat Status {};
    if (fstat(File.Get(), &Status) != 0)
        throw std::system_error(errno, std::generic_category(), Path);
    const auto Length = static_cast<size_t>(Status.st_size);
    const std::unique_ptr<uint8_t[]> Buffer(new uint8_t[Length]);
    readFully(File.Get(), Buffer.get(), Length);
    benchmark::DoNotOptimize(Buffer.get());
}

// The window's open up to its list of names, plus the inside check of every texture, which the window
// makes as it shows each one; returns how many textures there are.
int32_t openAsTheWindowDoes(const std::string& Path) {
    TBspFile File;
    TBspMipHeader Directory;
    if (!OpenMap(File, Path, Directory))
        throw std::runtime_error(Path + " has no texture lump");
    for (int32_t Index = 0; Index < Directory.NumTex; ++Index) {
        const auto Slot = static_cast<uint8_t>(Index);
        const TBspMipEntry& Entry = Directory.GetEntry(Slot);
        Directory.CheckInsideImage(Slot);
        std::string Name = Entry.NameText();
        benchmark::DoNotOptimize(Name);
    }
    return Directory.NumTex;
}

void benchReadWhole(benchmark::State& State, const std::string& Path) {
    for ([[maybe_unused]] auto Iteration : State)
        readWholeFile(Path);
}

void benchOpenMap(benchmark::State& State, const std::string& Path) {
    for ([[maybe_unused]] auto Iteration : State)
        benchmark::DoNotOptimize(openAsTheWindowDoes(Path));
}

std::string readName(const BenchedMap& Map) { return "ReadWhole/" + Map.Label; }
std::string openName(const BenchedMap& Map) { return "OpenMap/" + Map.Label; }

// The most textures a map may hold, of the sizes real maps have: about 1.6 MB, as real full maps.
std::string writeVariedMap(const TestFolder& Folder) {
    return Folder.Write("varied256.bsp", BuildVariedMap(TBspMipHeader::MaxTextures, false).Map.Image);
}

// 256 textures of 512 x 384: about 64 MiB, to show how the open grows with the size of the file.
std::string writeLargeMap(const TestFolder& Folder) {
    std::vector<TestTexture> Textures;
    for (int Index = 0; Index < TBspMipHeader::MaxTextures; ++Index)
        Textures.push_back({"large" + std::to_string(Index), 512, 384});
    return Folder.Write("large.bsp", BuildMap(Textures).Image);
}

// Opening once checks the map and warms the page cache before anything is timed.
BenchedMap prepare(const std::string& Label, const std::string& Path) {
    return {Label, Path, openAsTheWindowDoes(Path), fileLength(Path)};
}

void registerBenchmarks(const BenchedMap& Map) {
    benchmark::RegisterBenchmark(readName(Map).c_str(), benchReadWhole, Map.Path)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(openName(Map).c_str(), benchOpenMap, Map.Path)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

void printRatio(const TTimingReporter& Timings, const BenchedMap& Map) {
    if (!Timings.Has(readName(Map)) || !Timings.Has(openName(Map)))
        return;
    const double Read = Timings.SecondsOf(readName(Map));
    const double Open = Timings.SecondsOf(openName(Map));
    const double Ratio = Open / Read;
    std::printf("%-10s %8.1f %9d %9.3f %9.3f %10.3f %15.3f  %s\n", Map.Label.c_str(),
                static_cast<double>(Map.Length) / 1e6, Map.TextureCount, Read * 1e3, Open * 1e3, Ratio,
                (Open - Read) * 1e6 / Map.TextureCount, Ratio <= OpenToReadTarget ? "yes" : "NO");
}

void printRatios(const TTimingReporter& Timings, const std::vector<BenchedMap>& Maps) {
    std::printf("\nOpening a map against reading its file (real time)\n");
    std::printf("%-10s %8s %9s %9s %9s %10s %15s  %s %.1f\n", "map", "MB", "textures", "read ms", "open ms",
                "open/read", "us per texture", "ratio at most", OpenToReadTarget);
    for (const BenchedMap& Map : Maps)
        printRatio(Timings, Map);
}

int runAll(int ArgumentCount, char** Arguments) {
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    const TestFolder Folder;
    const std::vector<BenchedMap> Maps = {prepare("varied256", writeVariedMap(Folder)),
                                          prepare("large", writeLargeMap(Folder))};
    for (const BenchedMap& Map : Maps)
        registerBenchmarks(Map);
    RunAndPrintTable([&](const TTimingReporter& Timings) { printRatios(Timings, Maps); });
    return 0;
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    try {
        return runAll(ArgumentCount, Arguments);
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "gralith_bench_open: %s\n", Error.what());
        return 1;
    }
}

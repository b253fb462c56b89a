// What counting the faces of each texture adds to list: everything list computes of a map (the
// mapped file, its textures' full-bright counts and staleness, the checks, the face counts) against
// the face counting alone, on the real version-29 maps of the shared fixtures (those of maps/ with
// their version set back to 29) and on a built map of e1m1's size (11,102 faces, 134 textures).
// Both run in one process; only their ratio is judged.

#include "bench/TimingReporter.h"
#include "bsp/FaceCounts.h"
#include "bsp/MapTextures.h"
#include "cli/MapSurvey.h"
#include "core/MappedFile.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TestFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double AddedToListTarget = 0.10;

struct BenchedMap {
    std::string Label;
    std::string Path;
    size_t Faces = 0;
};

void benchList(benchmark::State& State, const std::string& Path) {
    for ([[maybe_unused]] auto Iteration : State) {
        const TMapSurvey Survey(Path, 1);
        benchmark::DoNotOptimize(Survey.Faces().PerSlot().data());
    }
}

void benchFaceCounts(benchmark::State& State, const std::string& Path) {
    const TMappedFile File(Path);
    const TBspMemLocation Image{File.Address(), File.Size()};
    const TMapTextures Map(Image);
    for ([[maybe_unused]] auto Iteration : State) {
        const TFaceCounts Counts(Image, Map);
        benchmark::DoNotOptimize(Counts.PerSlot().data());
    }
}

std::string listName(const BenchedMap& Map) { return "List/" + Map.Label; }
std::string countName(const BenchedMap& Map) { return "FaceCounts/" + Map.Label; }

// 134 textures of 64 x 64 and 11,102 faces spread over them, as many as e1m1's.
std::string writeBuiltMap(const TestFolder& Folder) {
    std::vector<TestTexture> Textures;
    for (int Index = 0; Index < 134; ++Index)
        Textures.push_back({"wall" + std::to_string(Index), 64, 64});
    BuiltMap Map = BuildMapOf(MapKind::Version29, Textures);
    std::vector<int32_t> Slots;
    for (int32_t Texinfo = 0; Texinfo < 1340; ++Texinfo)
        Slots.push_back(Texinfo % 134);
    std::vector<int32_t> Faces;
    for (int32_t Face = 0; Face < 11102; ++Face)
        Faces.push_back(Face * 7 % 1340);
    AddFaceLumps(Map, MapKind::Version29, Slots, Faces);
    return Folder.Write("e1m1-sized.bsp", Map.Image);
}

// The real maps as version-29 files; none without the shared fixtures.
std::vector<std::pair<std::string, std::string>> writeRealMaps(const TestFolder& Folder) {
    std::vector<std::pair<std::string, std::string>> Maps;
    if (!HaveSharedFixtures()) {
        std::printf("%s: timing the built map alone\n", MissingSharedFixturesReason().c_str());
        return Maps;
    }
    Maps.emplace_back("v29-start", FixturePath("v29/start.bsp"));
    for (const char* Name : {"void3", "bunkers", "am1"}) {
        Bytes Image = ReadFileBytes(FixturePath(std::string("maps/") + Name + ".bsp"));
        PutInt32(Image, 0, 29);
        Maps.emplace_back(Name, Folder.Write(std::string(Name) + ".bsp", Image));
    }
    return Maps;
}

// A survey first checks the map and warms the page cache before anything is timed.
BenchedMap prepare(const std::string& Label, const std::string& Path) {
    const TMapSurvey Survey(Path, 1);
    size_t Faces = 0;
    for (const size_t Count : Survey.Faces().PerSlot())
        Faces += Count;
    return {Label, Path, Faces};
}

void registerBenchmarks(const BenchedMap& Map) {
    benchmark::RegisterBenchmark(listName(Map).c_str(), benchList, Map.Path)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(countName(Map).c_str(), benchFaceCounts, Map.Path)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
}

void printRatio(const TTimingReporter& Timings, const BenchedMap& Map) {
    if (!Timings.Has(listName(Map)) || !Timings.Has(countName(Map)))
        return;
    const double List = Timings.SecondsOf(listName(Map));
    const double Count = Timings.SecondsOf(countName(Map));
    const double Added = Count / (List - Count);
    std::printf("%-12s %8zu %10.1f %10.1f %9.1f %%  %s\n", Map.Label.c_str(), Map.Faces, List * 1e6, Count * 1e6,
                Added * 100, Added <= AddedToListTarget ? "yes" : "NO");
}

void printRatios(const TTimingReporter& Timings, const std::vector<BenchedMap>& Maps) {
    std::printf("\nWhat counting faces adds to list (real time)\n");
    std::printf("%-12s %8s %10s %10s %11s  %s %.0f %%\n", "map", "faces", "list us", "faces us", "added", "at most",
                AddedToListTarget * 100);
    for (const BenchedMap& Map : Maps)
        printRatio(Timings, Map);
}

int runAll(int ArgumentCount, char** Arguments) {
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    const TestFolder Folder;
    std::vector<BenchedMap> Maps = {prepare("e1m1-sized", writeBuiltMap(Folder))};
    for (const auto& [Label, Path] : writeRealMaps(Folder))
        Maps.push_back(prepare(Label, Path));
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
        std::fprintf(stderr, "gralith_bench_faces: %s\n", Error.what());
        return 1;
    }
}

// The version-30 maps Gralith writes, loaded in darkplaces-server, which reads Half-Life's maps:
// every way the command line writes one loads as the map it came from.

#include "tests/engine/GralithCli.h"
#include "tests/support/GameEngine.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string joined(const std::vector<std::string>& Lines) {
    std::string Text;
    for (const std::string& Line : Lines)
        Text += Line + "\n";
    return Text;
}

// The real map with its textures given again from what extract wrote, repainted with a new palette
// made for the picture, and from its own WAD3 file: the engine's lines are the original's.
TEST(HalfLifeEngine, LoadsEveryVersion30MapGralithWritesAsTheMapItCameFrom) {
    SKIP_WITHOUT_HALF_LIFE_ENGINE();
    SKIP_WITHOUT_SHARED_FIXTURE("v30/hl.bsp");
    const TestFolder Folder;
    const std::string Map = Folder.Write("hl.bsp", ReadFileBytes(FixturePath("v30/hl.bsp")));
    const EngineLoad Original = GameEngine::ForThisRun().LoadHalfLifeMap(Map);
    ASSERT_EQ(Original.LastLine, "Server spawned.") << joined(Original.Messages);
    ASSERT_EQ(RunGralithCli({"extract", Map, "-o", Folder.PathOf("out")}).ExitCode, 0);
    ASSERT_EQ(RunGralithCli({"extract", Map, "--wad", Folder.PathOf("hl.wad")}).ExitCode, 0);
    ASSERT_EQ(RunGralithCli({"extract", Map, "--format", "mip", "-o", Folder.PathOf("mips")}).ExitCode, 0);
    // The other texture's picture, of other colours, over the embedded one: repainted, with the
    // palette of the picture, or matched to its own.
    std::filesystem::create_directory(Folder.PathOf("paint"));
    std::filesystem::copy_file(Folder.PathOf("out/skip.png"), Folder.PathOf("paint/embedded.png"));
    const struct {
        const char* Label;
        std::vector<std::string> Arguments;
    } Ways[] = {
        {"from extract's pictures", {"replace", Map, "--from", Folder.PathOf("out"), "-o", Folder.PathOf("a.bsp")}},
        {"repainted, with a new palette",
         {"replace", Map, "--from", Folder.PathOf("paint"), "--new-palette", "-o", Folder.PathOf("b.bsp")}},
        {"repainted in its own palette",
         {"replace", Map, "--from", Folder.PathOf("paint"), "-o", Folder.PathOf("e.bsp")}},
        {"from its WAD3 file", {"replace", Map, "--from", Folder.PathOf("hl.wad"), "-o", Folder.PathOf("c.bsp")}},
        {"from its MIP files", {"replace", Map, "--from", Folder.PathOf("mips"), "-o", Folder.PathOf("d.bsp")}},
    };
    for (const auto& Way : Ways) {
        SCOPED_TRACE(Way.Label);
        const ProgramRun Written = RunGralithCli(Way.Arguments);
        ASSERT_EQ(Written.ExitCode, 0) << Written.Described();
        const EngineLoad Loaded = GameEngine::ForThisRun().LoadHalfLifeMap(Way.Arguments.back());
        EXPECT_EQ(Loaded.Messages, Original.Messages) << joined(Loaded.Messages);
    }
}

} // namespace

#pragma once

#include "tests/support/TestFolder.h"

#include <string>
#include <vector>

// A real game engine loading the maps the tests write: Debian's quakespasm, whose dedicated server
// needs no display and loads a map in a few tens of milliseconds. It reads a map's textures as the
// game does and refuses, in its own words, what the game refuses.
//
//     TEST(Engine, ...) {
//         SKIP_WITHOUT_GAME_ENGINE();
//         const EngineLoad Loaded = GameEngine::ForThisRun().Load(Path);
//         EXPECT_EQ(Loaded.LastLine, EngineLoadedTheMap);

// What the engine said of one map.
struct EngineLoad {
    // Every line it printed after its own start, in order, without blank lines and without the
    // console's colour mark; the map's file name is NAME (so "maps/NAME.bsp"), whatever it was.
    std::vector<std::string> Messages;
    // The engine always ends with an error, here "QUAKE ERROR: " and the reason; for a map it could
    // not run, what went wrong ("the engine did not finish within 60 s").
    std::string LastLine;
};

// The last line once the world and its textures loaded: the empty game has no player model.
inline const std::string EngineLoadedTheMap = "QUAKE ERROR: SV_ModelIndex: model progs/player.mdl not precached";
inline const std::string EngineErrorMark = "QUAKE ERROR: ";

// The game folder of one test run, BASE/id1 with progs.dat (compiled from the shared fixtures'
// defs.qc), gfx.wad, gfx/pop.lmp and maps/, in a temporary folder removed when the run ends.
class GameEngine {
public:
    // Why the engine cannot load maps here, empty when it can: the empty game of the shared
    // fixtures, the engine or its QuakeC compiler is missing.
    static std::string MissingReason();
    // The folder, laid out on first use; std::runtime_error, saying why, when that fails.
    static GameEngine& ForThisRun();

    // Loads the map at MapPath (any name, anywhere) as the game would start it. One load at a time.
    EngineLoad Load(const std::string& MapPath);

    // Why version-30 maps cannot be loaded here, empty when they can: as MissingReason, and
    // Debian's darkplaces-server, which loads Half-Life's maps, reading their structure and not
    // their pixels.
    static std::string HalfLifeMissingReason();
    // Loads the version-30 map at MapPath in darkplaces-server, from the same game folder. Messages
    // are what it printed from its "SpawnServer: NAME" on, but for the port it took and its shutdown;
    // LastLine the last of them ("Server spawned." once the world loaded).
    EngineLoad LoadHalfLifeMap(const std::string& MapPath);

private:
    GameEngine();

    std::string BaseFolder() const { return Folder.PathOf("base"); }

    TestFolder Folder;
    std::string Engine;
    int Loads = 0;
};

#define SKIP_WITHOUT_HALF_LIFE_ENGINE()                                                                                \
    do {                                                                                                               \
        if (const std::string Missing = GameEngine::HalfLifeMissingReason(); !Missing.empty())                         \
            GTEST_SKIP() << Missing;                                                                                   \
    } while (false)

#define SKIP_WITHOUT_GAME_ENGINE()                                                                                     \
    do {                                                                                                               \
        if (const std::string Missing = GameEngine::MissingReason(); !Missing.empty())                                 \
            GTEST_SKIP() << Missing;                                                                                   \
    } while (false)

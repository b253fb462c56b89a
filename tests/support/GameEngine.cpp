#include "tests/support/GameEngine.h"

#include "tests/support/ProgramRun.h"
#include "tests/support/SharedFixtures.h"

#include <algorithm>
#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr auto EngineLimit = std::chrono::seconds(60);
constexpr auto CompilerLimit = std::chrono::seconds(60);
// The engine takes a progs.dat only when its header's CRC of the globals and fields is this one.
constexpr int32_t EngineProgsCrc = 5927;
const std::string EngineStarted = "========= Quake Initialized =========";
// What the engine says when another process holds the UDP port it was given.
const std::string PortTaken = "UDP_Listen: Unable to open accept socket";
constexpr int PortAttempts = 5;
// What the console puts before a warning, to colour it.
constexpr char ColourMark = '\x02';

std::string emptyGameFile(const std::string& Name) { return FixturePath("engine/" + Name); }

void compileProgs(const std::string& WorkFolder, const std::string& Output) {
    {
        std::ofstream Sources(WorkFolder + "/progs.src");
        Sources << Output << '\n' << emptyGameFile("defs.qc") << '\n' << GRALITH_ENGINE_PROBE << '\n';
    }
    // fteqcc writes its log into the folder it runs in.
    const ProgramRun Compiled = RunProgram({FindProgram("fteqcc"), "-srcfile", "progs.src"}, CompilerLimit, WorkFolder);
    if (Compiled.ExitCode != 0)
        throw std::runtime_error("cannot compile the empty game: " + Compiled.Described() + Compiled.Out);
    const Bytes Progs = ReadFileBytes(Output);
    if (Progs.size() < 8 || GetInt32(Progs, 4) != EngineProgsCrc)
        throw std::runtime_error(Output + " does not have the CRC " + std::to_string(EngineProgsCrc) +
                                 " the engine takes");
}

// A UDP port of the loopback address that no process holds now, as the system picks one.
int freeUdpPort() {
    const int Socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (Socket < 0)
        throw std::runtime_error("cannot make a UDP socket");
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t Size = sizeof Address;
    const bool Bound = bind(Socket, reinterpret_cast<const sockaddr*>(&Address), Size) == 0 &&
                       getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Size) == 0;
    close(Socket);
    if (!Bound)
        throw std::runtime_error("cannot find a free UDP port");
    return ntohs(Address.sin_port);
}

// The lines a string holds, without blank ones and the colour mark.
std::vector<std::string> linesOf(const std::string& Text) {
    std::vector<std::string> Lines;
    std::istringstream Stream(Text);
    for (std::string Line; std::getline(Stream, Line);) {
        if (!Line.empty() && Line.front() == ColourMark)
            Line.erase(0, 1);
        if (!Line.empty())
            Lines.push_back(Line);
    }
    return Lines;
}

void replaceAll(std::string& Text, const std::string& What, const std::string& With) {
    for (size_t At = Text.find(What); At != std::string::npos; At = Text.find(What, At + With.size()))
        Text.replace(At, What.size(), With);
}

EngineLoad loadOf(const ProgramRun& Run, const std::string& MapName) {
    if (!Run.Failure.empty())
        return {{}, "the engine " + Run.Failure};
    std::vector<std::string> Printed = linesOf(Run.Out);
    const auto Started = std::find(Printed.begin(), Printed.end(), EngineStarted);
    if (Started == Printed.end())
        throw std::runtime_error("the engine did not start: " + Run.Described() + Run.Out);
    EngineLoad Load{{Started + 1, Printed.end()}, {}};
    for (std::string& Message : Load.Messages)
        replaceAll(Message, MapName, "NAME");
    const std::vector<std::string> Errors = linesOf(Run.Err);
    Load.LastLine =
        Errors.empty() ? "the engine ended with no error, exit code " + std::to_string(Run.ExitCode) : Errors.back();
    replaceAll(Load.LastLine, MapName, "NAME");
    return Load;
}

// DarkPlaces' dedicated server: its lines from the spawning of the map on.
EngineLoad halfLifeLoadOf(const ProgramRun& Run, const std::string& MapName) {
    if (!Run.Failure.empty())
        return {{}, "the engine " + Run.Failure};
    std::vector<std::string> Printed = linesOf(Run.Out);
    const auto Spawned = std::find(Printed.begin(), Printed.end(), "SpawnServer: " + MapName);
    if (Spawned == Printed.end())
        throw std::runtime_error("darkplaces-server did not spawn the map: " + Run.Described() + Run.Out);
    // The port each run takes, and the shutdown after +quit, say nothing of the map.
    EngineLoad Load;
    for (auto Line = Spawned; Line != Printed.end(); ++Line)
        if (!Line->starts_with("Server using port") && !Line->starts_with("Server listening on address") &&
            *Line != "Host_ShutdownServer")
            Load.Messages.push_back(*Line);
    for (std::string& Message : Load.Messages)
        replaceAll(Message, MapName, "NAME");
    Load.LastLine = Load.Messages.back();
    return Load;
}

} // namespace

std::string GameEngine::MissingReason() {
    if (!std::filesystem::is_regular_file(emptyGameFile("defs.qc")) ||
        !std::filesystem::is_regular_file(emptyGameFile("pop.lmp")))
        return "the empty game of " + FixturePath("engine") + " is not beside this clone";
    if (FindProgram("quakespasm").empty())
        return "the game engine quakespasm is not installed (make deps installs it)";
    if (FindProgram("fteqcc").empty())
        return "the QuakeC compiler fteqcc is not installed (make deps installs it)";
    return {};
}

GameEngine& GameEngine::ForThisRun() {
    static GameEngine Engine;
    return Engine;
}

GameEngine::GameEngine() : Engine(FindProgram("quakespasm")) {
    const std::filesystem::path Game = std::filesystem::path(BaseFolder()) / "id1";
    std::filesystem::create_directories(Game / "gfx");
    std::filesystem::create_directories(Game / "maps");
    // An empty WAD2: its magic, no lumps, the directory right after the header.
    WriteFileBytes((Game / "gfx.wad").string(), {'W', 'A', 'D', '2', 0, 0, 0, 0, 12, 0, 0, 0});
    // Without the registration picture the engine plays as its shareware version, which reads no
    // maps/ folder.
    std::filesystem::copy_file(emptyGameFile("pop.lmp"), Game / "gfx" / "pop.lmp");
    compileProgs(Folder.Path(), (Game / "progs.dat").string());
}

EngineLoad GameEngine::Load(const std::string& MapPath) {
    const std::string Name = "gralith-map-" + std::to_string(++Loads);
    const std::string Copy = BaseFolder() + "/id1/maps/" + Name + ".bsp";
    std::filesystem::copy_file(MapPath, Copy);
    // Every dedicated server listens on a UDP port, so engines that run side by side (ctest -j) each
    // take one the system has free, on the loopback address; another process may take it first.
    ProgramRun Run;
    for (int Attempt = 1; Attempt <= PortAttempts; ++Attempt) {
        Run = RunProgram({Engine, "-dedicated", "1", "-ip", "127.0.0.1", "-port", std::to_string(freeUdpPort()),
                          "-basedir", BaseFolder(), "+map", Name, "+quit"},
                         EngineLimit);
        if (Run.Err.find(PortTaken) == std::string::npos)
            break;
    }
    std::filesystem::remove(Copy);
    return loadOf(Run, Name);
}

std::string GameEngine::HalfLifeMissingReason() {
    if (std::string Missing = MissingReason(); !Missing.empty())
        return Missing;
    if (FindProgram("darkplaces-server").empty())
        return "the game engine darkplaces-server, which loads version-30 maps, is not installed (make deps installs "
               "it)";
    return {};
}

EngineLoad GameEngine::LoadHalfLifeMap(const std::string& MapPath) {
    const std::string Name = "gralith-map-" + std::to_string(++Loads);
    const std::string Copy = BaseFolder() + "/id1/maps/" + Name + ".bsp";
    std::filesystem::copy_file(MapPath, Copy);
    const std::string Port = std::to_string(freeUdpPort());
    const ProgramRun Run = RunProgram({FindProgram("darkplaces-server"), "-basedir", BaseFolder(), "-ip", "127.0.0.1",
                                       "-port", Port, "+net_address_ipv6", "::1", "-developer", "+map", Name, "+quit"},
                                      EngineLimit);
    std::filesystem::remove(Copy);
    return halfLifeLoadOf(Run, Name);
}

/*
 * Runs a program with its standard output and error captured under a time limit, and looks
 * programs up by name. RunProgram spawns the child on two pipes, drains both together until they
 * close or time runs out, kills a child that is late, and then collects its status. The order
 * matters: the parent must close its write ends before reading, and must read before it waits, or
 * a child with much to say would block on a full pipe.
 */
#include "tests/support/ProgramRun.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::string ProgramRun::Described() const {
    // A run that failed has no exit code worth showing, so Failure takes its place.
    const std::string Outcome = Failure.empty() ? "exited with " + std::to_string(ExitCode) : Failure;
    return Command + ": " + Outcome + "; its standard error:\n" + Err;
}

namespace {

// A pipe whose ends close with it.
class Pipe {
public:
    Pipe() {
        // O_CLOEXEC keeps these descriptors from the child; the copies that dup2 makes on its
        // standard streams do not inherit the flag.
        if (pipe2(Ends.data(), O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make a pipe");
    }
    ~Pipe() {
        CloseWriteEnd();
        if (Ends[0] >= 0)
            close(Ends[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int ReadEnd() const { return Ends[0]; }
    int WriteEnd() const { return Ends[1]; }
    void CloseWriteEnd() {
        if (Ends[1] >= 0)
            close(Ends[1]);
        // Marks the end as closed, so that a second call or the destructor does not close a number
        // that may be in use again.
        Ends[1] = -1;
    }

private:
    std::array<int, 2> Ends{-1, -1};
};

// posix_spawn's file actions, destroyed with this object.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&Actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&Actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    posix_spawn_file_actions_t* Get() { return &Actions; }

private:
    posix_spawn_file_actions_t Actions{};
};

pid_t spawn(const std::vector<std::string>& Arguments, const std::string& Folder, const Pipe& Out, const Pipe& Err) {
    SpawnActions Actions;
    // A program that reads its input meets the end of file at once instead of waiting for the
    // terminal.
    posix_spawn_file_actions_addopen(Actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(Actions.Get(), Out.WriteEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(Actions.Get(), Err.WriteEnd(), STDERR_FILENO);
    if (!Folder.empty())
        posix_spawn_file_actions_addchdir_np(Actions.Get(), Folder.c_str());
    // The pointers borrow the strings of Arguments, which must have at least one entry; the null
    // pointer ends the list.
    std::vector<char*> Argv;
    for (const std::string& Argument : Arguments)
        Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);
    pid_t Child = 0;
    // The error comes back as the return value, not through errno.
    const int Error = posix_spawnp(&Child, Argv[0], Actions.Get(), nullptr, Argv.data(), environ);
    if (Error != 0)
        throw std::runtime_error("cannot start " + Arguments[0] + ": error " + std::to_string(Error));
    return Child;
}

// Reads both pipes until each is at its end or the time is up; false when it is up.
bool readUntilClosed(const Pipe& Out, const Pipe& Err, ProgramRun& Run, std::chrono::steady_clock::time_point End) {
    // poll skips entries whose descriptor is negative, so -1 marks a pipe that is done.
    std::array<pollfd, 2> Ends{pollfd{Out.ReadEnd(), POLLIN, 0}, pollfd{Err.ReadEnd(), POLLIN, 0}};
    std::array<std::string*, 2> Texts{&Run.Out, &Run.Err};
    while (Ends[0].fd >= 0 || Ends[1].fd >= 0) {
        // Worked out anew each round, so the limit holds for the whole run and not for each wait.
        // Less than a millisecond left rounds to 0 and counts as time up.
        const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - std::chrono::steady_clock::now());
        if (Left.count() <= 0)
            return false;
        if (poll(Ends.data(), Ends.size(), static_cast<int>(Left.count())) < 0 && errno != EINTR)
            throw std::runtime_error("cannot wait for a program's output");
        for (size_t Index = 0; Index < Ends.size(); ++Index) {
            // A hang-up also sets revents and must lead to a read, since the read returning 0 is
            // what reports the end.
            if (Ends[Index].fd < 0 || Ends[Index].revents == 0)
                continue;
            std::array<char, 65536> Chunk{};
            const ssize_t Count = read(Ends[Index].fd, Chunk.data(), Chunk.size());
            if (Count > 0)
                Texts[Index]->append(Chunk.data(), static_cast<size_t>(Count));
            else if (Count == 0 || errno != EINTR)
                Ends[Index].fd = -1;
        }
    }
    return true;
}

// Joined with single spaces and no quoting: it is for messages, not for a shell.
std::string joined(const std::vector<std::string>& Arguments) {
    std::string Text;
    for (const std::string& Argument : Arguments)
        Text += (Text.empty() ? "" : " ") + Argument;
    return Text;
}

} // namespace

ProgramRun RunProgram(const std::vector<std::string>& Arguments, std::chrono::seconds Limit,
                      const std::string& Folder) {
    ProgramRun Run;
    Run.Command = joined(Arguments);
    Pipe Out;
    Pipe Err;
    const pid_t Child = spawn(Arguments, Folder, Out, Err);
    // While the parent holds a write end open, the pipe never reaches its end, and every run would
    // last until the limit.
    Out.CloseWriteEnd();
    Err.CloseWriteEnd();
    const bool Finished = readUntilClosed(Out, Err, Run, std::chrono::steady_clock::now() + Limit);
    // Must come before waitpid, which would otherwise wait for the late child to end by itself.
    if (!Finished)
        kill(Child, SIGKILL);
    int Status = 0;
    while (waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
    }
    // Tested first, because a child killed above would otherwise be reported as killed by signal
    // 9.
    if (!Finished)
        Run.Failure = "did not finish within " + std::to_string(Limit.count()) + " s";
    else if (WIFSIGNALED(Status))
        Run.Failure = "killed by signal " + std::to_string(WTERMSIG(Status));
    else
        Run.ExitCode = WEXITSTATUS(Status);
    return Run;
}

std::string FindProgram(const std::string& Name) {
    const char* Path = std::getenv("PATH");
    // The extra folder comes last, so PATH wins; with PATH unset it is the only one searched.
    std::string Folders = std::string(Path != nullptr ? Path : "") + ":/usr/games";
    size_t Start = 0;
    while (Start <= Folders.size()) {
        // find gives npos for the last folder, and min turns that into the end of the string.
        const size_t Colon = std::min(Folders.find(':', Start), Folders.size());
        const std::filesystem::path Candidate = std::filesystem::path(Folders.substr(Start, Colon - Start)) / Name;
        // An empty entry, as the leading colon leaves when PATH is unset, is skipped and not taken
        // as the current folder.
        if (Colon > Start && access(Candidate.c_str(), X_OK) == 0)
            return Candidate.string();
        Start = Colon + 1;
    }
    return {};
}

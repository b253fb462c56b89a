#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A named pipe made for a test of files that are not regular. A reader or a writer that blocks
// opening it is let go after a few seconds, when the pipe opens both ends itself, so that a
// regression fails its test instead of hanging it. The reading end stays open until the pipe goes,
// so that a writer let go finds a reader: its few bytes fill the pipe instead of ending the test
// with SIGPIPE.
class TNamedPipe {
public:
    explicit TNamedPipe(std::string PipePath);
    ~TNamedPipe();
    TNamedPipe(const TNamedPipe&) = delete;
    TNamedPipe& operator=(const TNamedPipe&) = delete;

    const std::string& Path() const { return FifoPath; }

private:
    void ReleaseABlockedOpenInTime();

    std::string FifoPath;
    std::mutex Lock;
    std::condition_variable Ended;
    bool Ending = false;
    int HeldReader = -1;
    std::thread Watchdog;
};

#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A named pipe made for a test of files that are not regular. A reader that blocks opening it is
// let go after a few seconds, when the pipe opens its other end itself, so that a regression
// fails its test instead of hanging it.
class TNamedPipe {
public:
    explicit TNamedPipe(std::string PipePath);
    ~TNamedPipe();
    TNamedPipe(const TNamedPipe&) = delete;
    TNamedPipe& operator=(const TNamedPipe&) = delete;

    const std::string& Path() const { return FifoPath; }

private:
    void ReleaseABlockedReaderInTime();

    std::string FifoPath;
    std::mutex Lock;
    std::condition_variable Ended;
    bool Ending = false;
    std::thread Watchdog;
};

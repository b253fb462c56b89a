/*
 * Makes a FIFO and starts a watchdog thread that waits for the destructor or five seconds,
 * whichever comes first.
 */
#include "tests/support/NamedPipe.h"

#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

TNamedPipe::TNamedPipe(std::string PipePath) : FifoPath(std::move(PipePath)) {
    if (mkfifo(FifoPath.c_str(), 0666) != 0)
        throw std::runtime_error("cannot make the named pipe " + FifoPath);
    Watchdog = std::thread([this] { ReleaseABlockedOpenInTime(); });
}

TNamedPipe::~TNamedPipe() {
    {
        const std::lock_guard<std::mutex> Guard(Lock);
        Ending = true;
    }
    Ended.notify_one();
    // HeldReader is written by the watchdog, so it is read only after the join.
    Watchdog.join();
    if (HeldReader >= 0)
        close(HeldReader);
}

void TNamedPipe::ReleaseABlockedOpenInTime() {
    std::unique_lock<std::mutex> Guard(Lock);
    if (Ended.wait_for(Guard, std::chrono::seconds(5), [this] { return Ending; }))
        return;
    // A non-blocking open for reading succeeds without a writer, but one for writing needs a
    // reader, hence this order.
    HeldReader = open(FifoPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int Writer = open(FifoPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (Writer >= 0)
        close(Writer);
}

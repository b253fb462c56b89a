/*
 * Checks that opening a pipe, a device, a socket or a folder as an input file raises an error that
 * names its kind.
 */
#include "core/InputFile.h"
#include "tests/support/ExpectError.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket bound to a name in the file system, there as long as this object lives.
class BoundSocket {
public:
    explicit BoundSocket(const std::string& Path) : Handle(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un Address{};
        Address.sun_family = AF_UNIX;
        // The address starts zeroed and the copy stops one byte short of the array, so the path
        // always ends in a zero byte.
        Path.copy(Address.sun_path, sizeof Address.sun_path - 1);
        EXPECT_EQ(bind(Handle, reinterpret_cast<const sockaddr*>(&Address), sizeof Address), 0) << Path;
    }
    ~BoundSocket() { close(Handle); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

private:
    int Handle;
};

TEST(InputFile, RefusesWhatIsNotARegularFileWithoutWaitingForIt) {
    // Declared first and so destroyed last: the folder outlives the pipe and the socket made in
    // it.
    TestFolder Folder;
    const TNamedPipe Pipe(Folder.PathOf("pipe.bsp"));
    const BoundSocket Socket(Folder.PathOf("socket.bsp"));
    const struct {
        std::string Path;
        const char* Message;
    } Cases[] = {
        {Pipe.Path(), "The file is a named pipe, not a regular file"},
        {"/dev/null", "The file is a character device, not a regular file"},
        {Folder.PathOf("socket.bsp"), "The file is a socket, not a regular file"},
        {Folder.Path(), "The file is a folder, not a regular file"},
    };
    // A plain blocking open of a pipe for reading waits until a writer comes, so a constructor
    // that did this could hang here instead of failing.
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Path);
        EXPECT_ERROR(TInputFile{Case.Path}, EInOutError, Case.Message);
    }
}

} // namespace

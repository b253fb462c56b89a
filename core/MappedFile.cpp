/*
 * Maps a regular file read-only in the constructor and unmaps it in the destructor. The descriptor
 * is needed only while the mapping is made.
 */
#include "core/MappedFile.h"

#include "core/CheckedMath.h"
#include "core/RegularFile.h"
#include "core/RunErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out: the mapping outlives it.
class TDescriptor {
public:
    explicit TDescriptor(int Opened) : Handle(Opened) {}
    ~TDescriptor() {
        if (Handle >= 0)
            close(Handle);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Get() const { return Handle; }

private:
    int Handle;
};

} // namespace

TMappedFile::TMappedFile(const std::string& FileName) {
    struct stat Status {};
    const TDescriptor File(OpenRegularFile(FileName, O_RDONLY, Status));
    // An error raised from here on still closes the descriptor, through File.
    Length = rangeCheck<int32_t>(Status.st_size);
    // mmap refuses a length of zero, so an empty file keeps the null address.
    if (Length == 0)
        return;
    void* Mapped = mmap(nullptr, static_cast<size_t>(Length), PROT_READ, MAP_PRIVATE, File.Get(), 0);
    if (Mapped == MAP_FAILED)
        throw EInOutError::FromErrno(errno);
    Bytes = static_cast<uint8_t*>(Mapped);
}

TMappedFile::~TMappedFile() {
    // Null when the file was empty, and then there is nothing to unmap.
    if (Bytes != nullptr)
        munmap(Bytes, static_cast<size_t>(Length));
}

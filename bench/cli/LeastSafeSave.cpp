// gralith_bench_least_save MAP OUT: the least any safe save of a map can do, the baseline
// bench/cli-peers holds replace's write against: MAP's bytes (mapped, so that no copy of them is
// made first) written to a new file beside OUT, flushed to disk, renamed over OUT. Nothing else is
// checked or kept.

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int Handle, const char* Bytes, size_t Count) {
    for (size_t Done = 0; Done < Count;) {
        const ssize_t Written = write(Handle, Bytes + Done, Count - Done);
        if (Written <= 0)
            return false;
        Done += static_cast<size_t>(Written);
    }
    return true;
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    if (ArgumentCount != 3) {
        std::fprintf(stderr, "usage: %s MAP OUT\n", Arguments[0]);
        return 2;
    }
    const int Map = open(Arguments[1], O_RDONLY);
    struct stat Status {};
    if (Map < 0 || fstat(Map, &Status) != 0 || Status.st_size == 0)
        return 1;
    const auto Size = static_cast<size_t>(Status.st_size);
    void* const Bytes = mmap(nullptr, Size, PROT_READ, MAP_PRIVATE, Map, 0);
    std::string Temporary = std::string(Arguments[2]) + ".XXXXXX";
    const int Out = mkstemp(Temporary.data());
    if (Bytes == MAP_FAILED || Out < 0 || !WriteAll(Out, static_cast<const char*>(Bytes), Size) || fsync(Out) != 0 ||
        close(Out) != 0 || rename(Temporary.c_str(), Arguments[2]) != 0) {
        std::perror(Arguments[0]);
        return 1;
    }
    return 0;
}

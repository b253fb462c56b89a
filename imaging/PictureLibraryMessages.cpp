#include "imaging/PictureLibraryMessages.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <sys/types.h>
#include <utility>

namespace {

constexpr std::string_view LibraryLead = "libpng ";
constexpr std::string_view ErrorLead = "libpng error: ";

std::FILE* Shown = nullptr;       // the C library's stderr as it was
thread_local std::string Pending; // what this thread wrote since its last whole line
thread_local std::string LastError;

// Pending holds one of libpng's lines, or the start of one.
bool MayBeLibraryLine() {
    const size_t Compared = std::min(Pending.size(), LibraryLead.size());
    return std::string_view(Pending).substr(0, Compared) == LibraryLead.substr(0, Compared);
}

void Pass(size_t Length) {
    std::fwrite(Pending.data(), 1, Length, Shown);
    Pending.erase(0, Length);
}

// Everything but libpng's lines goes on as soon as it is written, so a progress line drawn without
// an end of line still shows.
void Sort() {
    while (!Pending.empty()) {
        const size_t End = Pending.find('\n');
        if (!MayBeLibraryLine()) {
            Pass(End == std::string::npos ? Pending.size() : End + 1);
            continue;
        }
        if (End == std::string::npos)
            return;
        if (std::string_view(Pending).starts_with(ErrorLead))
            LastError = Pending.substr(ErrorLead.size(), End - ErrorLead.size());
        Pending.erase(0, End + 1);
    }
}

ssize_t Written(void*, const char* Bytes, size_t Size) {
    Pending.append(Bytes, Size);
    Sort();
    return static_cast<ssize_t>(Size);
}

} // namespace

void KeepPictureLibraryMessages() {
    if (Shown != nullptr)
        return;
    std::FILE* Kept = fopencookie(nullptr, "w", {nullptr, Written, nullptr, nullptr});
    if (Kept == nullptr)
        return; // libpng's lines are shown then, nothing worse
    std::setvbuf(Kept, nullptr, _IONBF, 0);
    Shown = stderr;
    stderr = Kept;
}

std::string TakePictureLibraryMessage() { return std::exchange(LastError, std::string()); }

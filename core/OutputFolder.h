#pragma once

#include <cstdint>
#include <span>
#include <string>

// A folder that files are written into by bare name, never anywhere else: every name is one path
// component (no "/", not "." or ".."), files are created relative to the folder's own descriptor,
// and a symbolic link already in the folder is not followed. Safe to use from several threads.
class TOutputFolder {
public:
    // Opens Path, creating it (one level) when it does not exist; the input/output error of what
    // failed, "... is not a folder" for a path that names something else.
    explicit TOutputFolder(const std::string& Path);
    ~TOutputFolder();

    TOutputFolder(const TOutputFolder&) = delete;
    TOutputFolder& operator=(const TOutputFolder&) = delete;

    // Creates or truncates the file Name in the folder and writes Bytes to it. Plain writes, no
    // flush to disk: many small files written at once, each can be written again. "Not a file name
    // of its own: ..." for a name that is not a single path component; a named pipe or a device
    // under Name is refused without waiting on it, as OpenRegularFileAt refuses it; the
    // input/output error of what failed otherwise.
    void Write(const std::string& Name, std::span<const uint8_t> Bytes) const;

    const std::string& Path() const { return Where; }

private:
    std::string Where;
    int Handle;
};

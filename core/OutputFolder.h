#pragma once

#include <cstdint>
#include <span>
#include <string>

// A folder that files are written into by bare name, never anywhere else: every name is one path
// component (no "/", not "." or ".."), files are created relative to the folder's own descriptor,
// and a symbolic link already in the folder is not followed. Every error names the path it is
// about. Safe to use from several threads.
class TOutputFolder {
public:
    // Opens Path, creating it and every missing folder above it, as mkdir -p does. "PATH is not a
    // folder" for Path or a folder above it that is something else; "PATH: " and the input/output
    // error for a folder that could not be made or opened.
    explicit TOutputFolder(const std::string& Path);
    ~TOutputFolder();

    TOutputFolder(const TOutputFolder&) = delete;
    TOutputFolder& operator=(const TOutputFolder&) = delete;

    // Creates or truncates the file Name in the folder and writes Bytes to it. Plain writes, no
    // flush to disk: many small files written at once, each can be written again. "Not a file name
    // of its own: ..." for a name that is not a single path component. Otherwise the file's path,
    // ": " and what failed: a symbolic link, a folder, a named pipe or a device under Name is
    // refused without following or waiting on it, as OpenRegularFileAt refuses it; a write that
    // fails ("Disk full") removes the file, which it left empty or half-written.
    void Write(const std::string& Name, std::span<const uint8_t> Bytes) const;

    const std::string& Path() const { return Where; }
    // The path of the file Name in the folder, as messages give it.
    std::string PathOf(const std::string& Name) const;

private:
    std::string Where;
    int Handle;
};

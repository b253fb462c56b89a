#pragma once

#include "core/OutputFile.h"

#include <string>

// A new file in a folder that takes the place of a target there once it is complete.
//
// Where the system allows (O_TMPFILE, and /proc to name the file by), it has no name while it is
// written, so a process killed meanwhile leaves nothing behind; it is named just before the rename.
// Elsewhere it is named from the start. Either name is short whatever the target's is (".gralith-"
// and six random letters), so that a target of the longest name the folder takes can still be
// replaced, and it is removed again unless RenameOver put the file in place.
class TTemporaryFile {
public:
    enum class TNaming {
        LateWherePossible,
        FromTheStart, // as where the system has no unnamed files
    };

    // Raises the input/output error of the creation, "File access denied" for a folder that cannot
    // be written.
    explicit TTemporaryFile(const std::string& InFolder, TNaming Naming = TNaming::LateWherePossible);
    ~TTemporaryFile();
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    TOutputFile& Output() { return File; }
    // Flushes the file to disk, names it if it has no name yet, closes it and renames it over
    // Target, a file of the same folder.
    void RenameOver(const std::string& Target);

private:
    int Create(TNaming Naming);
    int CreateUnnamed();
    int CreateNamed();
    void GiveName();

    std::string Folder;
    std::string Path; // empty while the file has no name
    TOutputFile File;
    bool Placed = false;
};

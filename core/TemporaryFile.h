#pragma once

#include "core/OutputFile.h"

#include <string>

// A new file in a folder that takes the place of a target there once it is complete. Its name is
// short whatever the target's is (".gralith-" and six random letters), so that a target of the
// longest name the folder takes can still be replaced. It is removed again unless RenameOver put
// the file in place.
class TTemporaryFile {
public:
    // Raises the input/output error of the creation, "File access denied" for a folder that cannot
    // be written.
    explicit TTemporaryFile(const std::string& InFolder);
    ~TTemporaryFile();
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    TOutputFile& Output() { return File; }
    // Flushes the file to disk, closes it and renames it over Target, a file of the same folder.
    void RenameOver(const std::string& Target);

private:
    int Create();

    std::string Folder;
    std::string Path;
    TOutputFile File;
    bool Placed = false;
};

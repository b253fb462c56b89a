#pragma once

#include <string>
#include <sys/stat.h>

// The program reads and writes regular files only. Opening a named pipe waits until another
// process opens its other end, and a device or a socket holds no map or picture.

// Refuses a file whose Status is not that of a regular file with a text naming its kind ("The file
// is a folder, not a regular file").
void RequireRegularFile(const struct stat& Status);

// Opens Path for Access (O_RDONLY or O_WRONLY) without waiting on a named pipe or a device and
// refuses it as RequireRegularFile does, or raises the input/output error of the open. Returns the
// handle, whose reads and writes wait as usual, and fills Status.
int OpenRegularFile(const std::string& Path, int Access, struct stat& Status);
// The same for Name relative to the open folder Folder, with Flags the access and any of O_CREAT
// (a new file gets 0666 less the umask), O_TRUNC and O_NOFOLLOW, which refuses a symbolic link as
// "The file is a symbolic link; not followed".
int OpenRegularFileAt(int Folder, const std::string& Name, int Flags, struct stat& Status);

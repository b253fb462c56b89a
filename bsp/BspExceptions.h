#pragma once

#include "core/Exception.h"

#include <string>

// The errors the map model raises itself.

class EBspException : public Exception {
public:
    using Exception::Exception;
};

class EBspEntryException : public EBspException {
public:
    using EBspException::EBspException;
};

// A map header whose version is not 23.
class EBspDirException : public EBspEntryException {
public:
    EBspDirException();
};

// A MIP file that fails validation ("Not a valid MIP file."), or one whose size differs from the
// texture it should replace ("Mip sizes do not Match").
class EBspMipEntryException : public EBspEntryException {
public:
    static EBspMipEntryException NotValid();
    static EBspMipEntryException SizesDiffer();

private:
    using EBspEntryException::EBspEntryException;
};

// A map whose header, lump, texture directory or texture would lie outside the file's bytes.
// The message names what and where.
class EBspBoundsException : public EBspEntryException {
public:
    using EBspEntryException::EBspEntryException;
};

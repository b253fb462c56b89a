#pragma once

#include "core/Exception.h"

#include <string>
#include <utility>

// Errors led by the name of what they are about, so that a command over several files and
// textures says which one an error is about.

// What Read returns, if anything; an error it raises is raised again led by Subject (a file's
// name, "slot 3 "wall"").
template <typename TRead> auto ReadNamed(const std::string& Subject, TRead&& Read) {
    try {
        return Read();
    } catch (const Exception& Error) {
        throw Exception(Subject + ": " + Error.Message());
    }
}

// The same for a step that writes the file Subject.
template <typename TWrite> auto WriteNamed(const std::string& Subject, TWrite&& Write) {
    return ReadNamed(Subject, std::forward<TWrite>(Write));
}

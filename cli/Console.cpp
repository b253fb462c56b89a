/*
 * Writes each text as a line of its own: Result to standard output, the others to standard error
 * behind the program's name. Quiet holds back Note and Warn, while Result and Fail ignore it.
 */
#include "cli/Console.h"

#include <cstdio>

namespace {

void Say(std::FILE* Stream, const std::string& Text) {
    // Written by length, so a zero byte in the text does not cut it short.
    std::fwrite(Text.data(), 1, Text.size(), Stream);
    std::fputc('\n', Stream);
}

} // namespace

TConsole::TConsole(bool Quiet) : Silent(Quiet) {}

void TConsole::Result(const std::string& Line) const { Say(stdout, Line); }

void TConsole::Note(const std::string& Text) const {
    if (!Silent)
        Say(stderr, "gralith-cli: " + Text);
}

void TConsole::Warn(const std::string& Text) const {
    if (!Silent)
        Say(stderr, "gralith-cli: warning: " + Text);
}

void TConsole::Fail(const std::string& Text) const { Say(stderr, "gralith-cli: error: " + Text); }

std::string Counted(size_t Count, const std::string& What) {
    return std::to_string(Count) + " " + What + (Count == 1 ? "" : "s");
}

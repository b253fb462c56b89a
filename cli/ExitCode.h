#pragma once

// What the program's exit status says.
enum class TExitCode : int {
    Done = 0,
    DoneWithProblems = 1, // problems found or items skipped
    Failed = 2,           // bad usage or an input that could not be read
};

// The worse of two outcomes.
constexpr TExitCode Worse(TExitCode First, TExitCode Second) {
    return static_cast<int>(First) > static_cast<int>(Second) ? First : Second;
}

#pragma once

#include <cstdint>
#include <string>

// One thing found wrong with a map's texture data.
struct TTextureFinding {
    enum class TSeverity {
        Error,   // the texture data is broken
        Warning, // it works, but is likely a mistake
    };
    static constexpr int32_t WholeMap = -1;

    TSeverity Severity = TSeverity::Error;
    int32_t Slot = WholeMap; // the directory slot it concerns
    std::string Text;
    int32_t Other = WholeMap; // the other slot of two whose bytes overlap

    bool IsError() const { return Severity == TSeverity::Error; }
};

// "error" or "warning".
std::string SeverityName(TTextureFinding::TSeverity Severity);

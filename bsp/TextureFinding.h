#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// Adds Added to Found, both slot by slot with the whole map's findings last, keeping that order;
// each slot's findings of Found stay before its findings of Added. How the findings of several
// checks of a map become one list.
void AddFindingsBySlot(std::vector<TTextureFinding>& Found, const std::vector<TTextureFinding>& Added);

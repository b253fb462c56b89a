/*
 * Merges two lists of findings, each already in slot order, into one, and gives severities their
 * printed names.
 */
#include "bsp/TextureFinding.h"

#include <algorithm>
#include <iterator>

namespace {

// WholeMap is -1 and would sort before slot 0; INT64_MAX puts it after any int32_t slot.
int64_t SlotKey(const TTextureFinding& Finding) {
    return Finding.Slot == TTextureFinding::WholeMap ? INT64_MAX : int64_t{Finding.Slot};
}

} // namespace

std::string SeverityName(TTextureFinding::TSeverity Severity) {
    return Severity == TTextureFinding::TSeverity::Error ? "error" : "warning";
}

void AddFindingsBySlot(std::vector<TTextureFinding>& Found, const std::vector<TTextureFinding>& Added) {
    std::vector<TTextureFinding> Merged;
    Merged.reserve(Found.size() + Added.size());
    // On equal keys std::merge takes from its first range, so Found must come first.
    std::merge(Found.begin(), Found.end(), Added.begin(), Added.end(), std::back_inserter(Merged),
               [](const TTextureFinding& A, const TTextureFinding& B) { return SlotKey(A) < SlotKey(B); });
    Found = std::move(Merged);
}

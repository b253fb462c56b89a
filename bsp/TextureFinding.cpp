/*
 * Gives a finding's severity as a word.
 */
#include "bsp/TextureFinding.h"

std::string SeverityName(TTextureFinding::TSeverity Severity) {
    return Severity == TTextureFinding::TSeverity::Error ? "error" : "warning";
}

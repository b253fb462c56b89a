#pragma once

#include "ui/Vornic.h"

// Stands in for the editing commands, which are what set the unsaved-changes flag.
struct TfVornicProbe {
    static void SetModified(TfVornic& Window, bool Modified) { Window.Modified = Modified; }
};

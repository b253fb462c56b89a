#pragma once

#include "ui/Vornic.h"

// Reaches into the window where a test must stand in for a command or see the map's image.
struct TfVornicProbe {
    // Stands in for the editing commands, which are what set the unsaved-changes flag.
    static void SetModified(TfVornic& Window, bool Modified) { Window.Modified = Modified; }
    // Texture Index as the window's directory holds it, pointing into the open map's image.
    static TBspMipEntry& Texture(TfVornic& Window, int Index) {
        return Window.MipHeader->GetEntry(static_cast<uint8_t>(Index));
    }
};

#pragma once

#include "ui/Vornic.h"

// Reaches into the window where a test must see its state, stand in for a command or see the
// map's image.
struct TfVornicProbe {
    static bool Modified(const TfVornic& Window) { return Window.Modified; }
    static bool BspLoaded(const TfVornic& Window) { return Window.BspLoaded; }
    static uint8_t ShownSubMips(const TfVornic& Window) { return Window.ShownSubMips; }
    static const TSubMipImage* PopupImage(const TfVornic& Window) { return Window.PopupImage; }
    static QMenu* PopupMenu(const TfVornic& Window) { return Window.PopupMenu1; }
    // Stands in for the editing commands, which are what set the unsaved-changes flag.
    static void SetModified(TfVornic& Window, bool Modified) { Window.Modified = Modified; }
    // Texture Index as the window's directory holds it, pointing into the open map's image.
    static TBspMipEntry& Texture(TfVornic& Window, int Index) {
        return Window.MipHeader->GetEntry(static_cast<uint8_t>(Index));
    }
};

#pragma once

#include "tests/support/MapBuilder.h"
#include "ui/Vornic.h"

#include <QUndoStack>

// Reaches into the window where a test must see its state, stand in for a command or see the
// map's image.
struct TfVornicProbe {
    static bool Modified(const TfVornic& Window) { return Window.Modified(); }
    static bool BspLoaded(const TfVornic& Window) { return Window.BspLoaded; }
    static uint8_t ShownSubMips(const TfVornic& Window) { return Window.ShownSubMips(); }
    static const TSubMipImage* PopupImage(const TfVornic& Window) { return Window.PopupImage; }
    static QMenu* PopupMenu(const TfVornic& Window) { return Window.PopupMenu1; }
    static const QUndoStack& UndoStack(const TfVornic& Window) { return *Window.UndoStack; }
    // How often ShowMip and UpdateCommandStates have run since the window was made.
    static TfVornic::TRunCounts Runs(const TfVornic& Window) { return Window.RunCounts; }
    // The open map's whole image, every edit in it.
    static Bytes MapImage(const TfVornic& Window) {
        TBspMemLocation Image;
        Window.BspFile->GiveMemLocation(Image);
        return Bytes(Image.Address, Image.Address + Image.Size);
    }
    // Stands in for the editing commands, which are what take the undo stack from its clean state.
    static void SetModified(TfVornic& Window, bool Modified) {
        if (Modified)
            Window.UndoStack->resetClean();
        else
            Window.UndoStack->setClean();
    }
    // Texture Index as the window's directory holds it, pointing into the open map's image.
    static TBspMipEntry& Texture(TfVornic& Window, int Index) {
        return Window.MipHeader->GetEntry(static_cast<uint8_t>(Index));
    }
};

#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// What the window remembers from one run to the next, and nothing else: the folder each kind of
// dialog last used (the window also gives the maps' kind the folder of each map it opens or saves),
// the maps last opened, the palette file chosen for maps, and the preview's size and choices. The settings file is read
// for this alone; a missing or broken one, or values of the wrong kind in it, give nothing remembered, and what is
// remembered next is written over them.
class TSettings {
public:
    enum class TFolder { Maps, Pictures };

    static constexpr int RecentMapCount = 8;

    // The folder last used, when it still is one; empty otherwise.
    static QString Folder(TFolder Which);
    static void SetFolder(TFolder Which, const QString& Path);

    // The maps last opened, the newest first, at most RecentMapCount.
    static QStringList RecentMaps();
    static void AddRecentMap(const QString& Path);

    // The palette file the textures of maps without palettes of their own are drawn in; empty for
    // the game's own.
    static QString PaletteFile();
    static void SetPaletteFile(const QString& Path);

    // The preview window's size and the choices of its controls; a value missing, of the wrong
    // kind or out of its range gives its default.
    struct TPreviewChoices {
        QSize Size;   // empty: the window's own size
        int Zoom = 2; // 1 to 8
        int Tile = 1; // 1 to 8
        bool Light = false;
        int LightRow = 31;   // 0 to 63
        double Distance = 0; // world units, 0 and up
        bool Alternate = false;
        bool OpaqueFences = false;
    };
    static TPreviewChoices PreviewChoices();
    static void SetPreviewChoices(const TPreviewChoices& Choices);
};

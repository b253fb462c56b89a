#pragma once

#include <QString>
#include <QStringList>

// What the window remembers from one run to the next, and nothing else: the folder each kind of
// dialog last used (the window also gives the maps' kind the folder of each map it opens or saves)
// and the maps last opened. The settings file is read for this alone; a missing or broken one, or
// values of the wrong kind in it, give nothing remembered, and what is remembered next is written
// over them.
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
};

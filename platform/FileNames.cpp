/*
 * Works on the text of the name alone and never looks at the disk.
 */
#include "platform/FileNames.h"

QString ChangeFileExt(const QString& FileName, const QString& Extension) {
    const qsizetype NameStart = FileName.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype Dot = FileName.lastIndexOf(QLatin1Char('.'));
    // A dot before the name belongs to a folder: in "a.b/map" the dot is at 1 and the name starts
    // at 4, so the extension is appended.
    if (Dot <= NameStart)
        return FileName + Extension;
    return FileName.left(Dot) + Extension;
}

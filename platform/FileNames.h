#pragma once

#include <QString>

// FileName with its extension replaced by Extension (which starts with its dot), or with
// Extension appended when its name has none. The extension begins at the name's last dot; a dot
// that starts the name, as in ".hidden", begins none.
QString ChangeFileExt(const QString& FileName, const QString& Extension);

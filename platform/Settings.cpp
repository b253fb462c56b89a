/*
 * Keeps the dialog folders and the recent maps in a per-user INI file. Each call opens its own
 * QSettings through Stored and drops it at the end of the statement, which writes any change out,
 * so nothing is cached between calls. What is read passes through TextOf before it is used.
 */
#include "platform/Settings.h"

#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace {

std::unique_ptr<QSettings> Stored() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Gralith"),
                                       QStringLiteral("gralith"));
}

QString KeyOf(TSettings::TFolder Which) {
    return Which == TSettings::TFolder::Maps ? QStringLiteral("folders/maps") : QStringLiteral("folders/pictures");
}

const QString RecentMapsKey = QStringLiteral("maps/recent");

// A value read back as the text it was written as, or nothing for a value of another kind.
QString TextOf(const QVariant& Value) { return Value.typeId() == QMetaType::QString ? Value.toString() : QString(); }

} // namespace

QString TSettings::Folder(TFolder Which) {
    const QString Path = TextOf(Stored()->value(KeyOf(Which)));
    // A folder that has since gone reads as empty, but its stored path stays.
    return !Path.isEmpty() && QFileInfo(Path).isDir() ? Path : QString();
}

void TSettings::SetFolder(TFolder Which, const QString& Path) { Stored()->setValue(KeyOf(Which), Path); }

QStringList TSettings::RecentMaps() {
    const QVariant Value = Stored()->value(RecentMapsKey);
    QStringList Maps;
    // An INI file gives a list of one path back as plain text, so a lone value is wrapped into a
    // list.
    const QVariantList Listed = Value.typeId() == QMetaType::QStringList || Value.typeId() == QMetaType::QVariantList
                                    ? Value.toList()
                                    : QVariantList{Value};
    for (const QVariant& Entry : Listed)
        if (const QString Path = TextOf(Entry); !Path.isEmpty() && !Maps.contains(Path) && Maps.size() < RecentMapCount)
            Maps.append(Path);
    return Maps;
}

void TSettings::AddRecentMap(const QString& Path) {
    QStringList Maps = RecentMaps();
    // Removing first moves a known path to the front instead of listing it twice. A new path on a
    // full list makes nine, and the cut drops the oldest.
    Maps.removeAll(Path);
    Maps.prepend(Path);
    Stored()->setValue(RecentMapsKey, Maps.mid(0, RecentMapCount));
}

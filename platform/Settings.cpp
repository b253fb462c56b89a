/*
 * Keeps remembered choices in a per-user INI file, with no copy in memory: each call opens the
 * settings anew. Getters distrust what they read and check its kind, and where it matters its
 * range, before returning it. Setters write what they are given, so a value out of range is only
 * caught when it is read back.
 */
#include "platform/Settings.h"

#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace {

// Destroying the returned object writes its pending changes, so a setter's value is handed to the
// file before the setter returns.
std::unique_ptr<QSettings> Stored() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Gralith"),
                                       QStringLiteral("gralith"));
}

QString KeyOf(TSettings::TFolder Which) {
    return Which == TSettings::TFolder::Maps ? QStringLiteral("folders/maps") : QStringLiteral("folders/pictures");
}

const QString RecentMapsKey = QStringLiteral("maps/recent");

const QString PreviewGroup = QStringLiteral("preview/");
const QString PaletteKey = QStringLiteral("palette/file");

// A whole number from Low to High, or Default for anything else.
int NumberOf(const QVariant& Value, int Low, int High, int Default) {
    bool IsNumber = false;
    const int Number = Value.toInt(&IsNumber);
    // For a zoom of 1 to 8 with default 2, "5" gives 5, while "9" and "abc" give 2; nothing is
    // clamped.
    return IsNumber && Number >= Low && Number <= High ? Number : Default;
}

bool FlagOf(const QVariant& Value, bool Default) {
    const QString Text = Value.toString();
    // Compared as text because QVariant's own conversion would take nearly any non-empty text for
    // true.
    if (Text == QStringLiteral("true"))
        return true;
    return Text == QStringLiteral("false") ? false : Default;
}

// A value read back as the text it was written as, or nothing for a value of another kind.
QString TextOf(const QVariant& Value) { return Value.typeId() == QMetaType::QString ? Value.toString() : QString(); }

} // namespace

QString TSettings::Folder(TFolder Which) {
    const QString Path = TextOf(Stored()->value(KeyOf(Which)));
    return !Path.isEmpty() && QFileInfo(Path).isDir() ? Path : QString();
}

void TSettings::SetFolder(TFolder Which, const QString& Path) { Stored()->setValue(KeyOf(Which), Path); }

QString TSettings::PaletteFile() { return TextOf(Stored()->value(PaletteKey)); }

void TSettings::SetPaletteFile(const QString& Path) { Stored()->setValue(PaletteKey, Path); }

QStringList TSettings::RecentMaps() {
    const QVariant Value = Stored()->value(RecentMapsKey);
    QStringList Maps;
    // A list of one path reads back from an INI file as plain text, so a value that is no list is
    // wrapped as one entry. A missing value becomes an entry that TextOf turns empty and the loop
    // skips.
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
    // A path already listed moves to the front instead of appearing twice. With eight others
    // listed, the ninth and oldest drops off below.
    Maps.removeAll(Path);
    Maps.prepend(Path);
    Stored()->setValue(RecentMapsKey, Maps.mid(0, RecentMapCount));
}

TSettings::TPreviewChoices TSettings::PreviewChoices() {
    // The local name hides the function, hence the leading colons; one object serves all the
    // reads.
    const std::unique_ptr<QSettings> Stored = ::Stored();
    const auto Value = [&](const char* Key) { return Stored->value(PreviewGroup + QString::fromLatin1(Key)); };
    const TPreviewChoices Default;
    TPreviewChoices Choices;
    const QVariant Size = Value("size");
    if (Size.canConvert<QSize>() && Size.toSize().isValid())
        Choices.Size = Size.toSize();
    Choices.Zoom = NumberOf(Value("zoom"), 1, 8, Default.Zoom);
    Choices.Tile = NumberOf(Value("tile"), 1, 8, Default.Tile);
    Choices.Light = FlagOf(Value("light"), Default.Light);
    Choices.LightRow = NumberOf(Value("lightRow"), 0, 63, Default.LightRow);
    bool IsNumber = false;
    const double Distance = Value("distance").toDouble(&IsNumber);
    Choices.Distance = IsNumber && Distance >= 0 && Distance <= 1e6 ? Distance : Default.Distance;
    Choices.Alternate = FlagOf(Value("alternate"), Default.Alternate);
    Choices.OpaqueFences = FlagOf(Value("opaqueFences"), Default.OpaqueFences);
    return Choices;
}

void TSettings::SetPreviewChoices(const TPreviewChoices& Choices) {
    const std::unique_ptr<QSettings> Stored = ::Stored();
    const auto Set = [&](const char* Key, const QVariant& Value) {
        Stored->setValue(PreviewGroup + QString::fromLatin1(Key), Value);
    };
    // Without a valid size, the one stored earlier stays.
    if (Choices.Size.isValid())
        Set("size", Choices.Size);
    Set("zoom", Choices.Zoom);
    Set("tile", Choices.Tile);
    Set("light", Choices.Light);
    Set("lightRow", Choices.LightRow);
    Set("distance", Choices.Distance);
    Set("alternate", Choices.Alternate);
    Set("opaqueFences", Choices.OpaqueFences);
}

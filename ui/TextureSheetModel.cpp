/*
 * Holds a map's textures by slot and, beside them, the list of slots now shown, one for each row.
 * Filter and sort changes rebuild only that list, while new textures replace the store first and
 * then the list is worked out from it. Views reach a texture through its row, and the slot role
 * gives back the directory slot behind a row whatever the filter and sort.
 */
#include "ui/TextureSheetModel.h"

#include <utility>

namespace {

std::optional<TTextureKind> KindNamed(const QString& Text) {
    if (Text == QStringLiteral("+"))
        return TTextureKind::Animated;
    if (Text == QStringLiteral("*"))
        return TTextureKind::Liquid;
    if (Text.compare(QStringLiteral("sky"), Qt::CaseInsensitive) == 0)
        return TTextureKind::Sky;
    if (Text == QStringLiteral("{"))
        return TTextureKind::Transparent;
    return std::nullopt;
}

QString ShownName(const TSheetTexture& Texture) { return QString::fromLatin1(SheetCellTextOf(Texture).Name); }

} // namespace

bool SheetFilterKeeps(const TSheetTexture& Texture, const QString& Text) {
    const QString Wanted = Text.trimmed();
    if (Wanted.isEmpty())
        return true;
    // A kind match needs a known header. Failing that, the text is still tried as part of a name,
    // so "sky" also keeps a texture of another kind whose shown name contains it.
    if (const std::optional<TTextureKind> Kind = KindNamed(Wanted);
        Kind && Texture.HeaderKnown && Texture.Kind == *Kind)
        return true;
    return ShownName(Texture).contains(Wanted, Qt::CaseInsensitive);
}

TTextureSheetModel::TTextureSheetModel(QObject* Parent) : QAbstractListModel(Parent) {}

// Sorts all the slots first and filters after, so the rows kept stay in the sort's order.
std::vector<size_t> TTextureSheetModel::RowsKept() const {
    std::vector<size_t> Kept;
    for (const size_t Slot : SheetOrder(Textures, Sort))
        if (SheetFilterKeeps(Textures[Slot], Filter))
            Kept.push_back(Slot);
    return Kept;
}

void TTextureSheetModel::LayOut() {
    beginResetModel();
    Shown = RowsKept();
    endResetModel();
}

void TTextureSheetModel::Reset(std::vector<TSheetTexture> Given) {
    beginResetModel();
    Textures = std::move(Given);
    Shown = RowsKept();
    endResetModel();
}

void TTextureSheetModel::Refresh(std::vector<TSheetTexture> Given) {
    Textures = std::move(Given);
    // Shown still holds the old rows here, so an edit that changes neither membership nor order
    // avoids a reset, which would cost the views their selection.
    if (RowsKept() != Shown) {
        LayOut();
        return;
    }
    // With no rows the last index would be -1; with five, rows 0 to 4 are announced.
    if (!Shown.empty())
        emit dataChanged(index(0), index(static_cast<int>(Shown.size()) - 1));
}

void TTextureSheetModel::SetFilter(const QString& Text) {
    Filter = Text;
    LayOut();
}

void TTextureSheetModel::SetSort(TSheetSort Given) {
    Sort = Given;
    LayOut();
}

// None when the filter hides the slot or there is no such slot.
std::optional<int> TTextureSheetModel::RowOfSlot(size_t Slot) const {
    for (size_t Row = 0; Row < Shown.size(); ++Row)
        if (Shown[Row] == Slot)
            return static_cast<int>(Row);
    return std::nullopt;
}

int TTextureSheetModel::rowCount(const QModelIndex& Parent) const {
    // A list has no children, so a valid parent has no rows.
    return Parent.isValid() ? 0 : static_cast<int>(Shown.size());
}

QVariant TTextureSheetModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.row() >= rowCount())
        return {};
    const TSheetTexture& Texture = TextureAt(Index.row());
    switch (Role) {
    case Qt::DisplayRole:
        return ShownName(Texture);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole: {
        const TSheetCellText Text = SheetCellTextOf(Texture);
        QStringList Lines = {QString::fromLatin1(Text.Name)};
        if (!Text.Size.empty())
            Lines.append(QString::fromLatin1(Text.Size));
        Lines.append(QString::fromLatin1(Text.Faces));
        return Lines.join(QLatin1Char('\n'));
    }
    case SlotRole:
        // Readers take it back with toULongLong.
        return QVariant::fromValue(static_cast<qulonglong>(Texture.Slot));
    default:
        return {};
    }
}

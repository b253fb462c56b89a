#pragma once

#include "imaging/SheetTexture.h"

#include <QAbstractListModel>
#include <QString>

#include <optional>
#include <vector>

// Whether the texture sheet's filter Text keeps Texture: every texture for an empty text; for "+",
// "*", "sky" and "{" the textures of that kind (animated, liquid, sky, transparent); for any text,
// those whose name, as the cell shows it, holds it without regard to case.
bool SheetFilterKeeps(const TSheetTexture& Texture, const QString& Text);

// The texture sheet's textures, one row each: those the filter keeps, in the sort's order. The
// textures point into the open map, which must outlive what they were given from.
class TTextureSheetModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int SlotRole = Qt::UserRole; // the row's directory slot

    explicit TTextureSheetModel(QObject* Parent = nullptr);

    // Every slot of a map, anew: the rows are laid out afresh.
    void Reset(std::vector<TSheetTexture> Given);
    // The same map's slots after an edit: when the rows keep their textures and order, they stay
    // where they are and are told to draw again; otherwise they are laid out afresh.
    void Refresh(std::vector<TSheetTexture> Given);
    void SetFilter(const QString& Text);
    void SetSort(TSheetSort Sort);

    size_t TextureCount() const { return Textures.size(); }
    const TSheetTexture& TextureAt(int Row) const { return Textures[Shown[static_cast<size_t>(Row)]]; }
    std::optional<int> RowOfSlot(size_t Slot) const;

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;

private:
    std::vector<size_t> RowsKept() const;
    void LayOut();

    std::vector<TSheetTexture> Textures; // by slot
    std::vector<size_t> Shown;           // slots, row by row
    QString Filter;
    TSheetSort Sort = TSheetSort::Order;
};

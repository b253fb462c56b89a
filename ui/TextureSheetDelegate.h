#pragma once

#include "imaging/TextureSheet.h"

#include <QCache>
#include <QImage>
#include <QStyledItemDelegate>

class TTextureSheetModel;

// Draws the texture sheet's cells through DrawSheetCell, as the command line's sheet draws them, each
// when it is first shown; the cells last drawn are kept, so that scrolling back costs a copy.
class TTextureSheetDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    TTextureSheetDelegate(const TTextureSheetModel& Textures, TSheetStyle Style, QObject* Parent);

    const TSheetStyle& Style() const { return Drawn; }
    void SetFullBrights(bool Outlined);
    // Every cell is drawn again when next shown: the textures changed.
    void Forget();

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

private:
    const QImage& CellOf(int Row) const;

    const TTextureSheetModel& Model;
    TSheetStyle Drawn;
    QSize Cell;
    mutable QCache<size_t, QImage> Cells; // by slot, their cost in kilobytes
};

/*
 * Paints one sheet cell per row from a cache of rendered images. A paint asks for the row's
 * picture, which is drawn with the current style on a miss and then copied to the view, and a
 * selected cell gets a frame on top. The frame never enters the cache, so a change of selection
 * redraws no cell.
 */
#include "ui/TextureSheetDelegate.h"

#include "ui/TextureSheetModel.h"

#include <QPainter>
#include <QPen>

#include <utility>

namespace {

constexpr qsizetype CachedKilobytes = 96 * 1024; // some thousand cells of 128 pixels
constexpr int SelectionWidth = 2;

} // namespace

// Cell is computed from Drawn, so Drawn must stay declared before it.
TTextureSheetDelegate::TTextureSheetDelegate(const TTextureSheetModel& Textures, TSheetStyle Style, QObject* Parent)
    : QStyledItemDelegate(Parent), Model(Textures), Drawn(std::move(Style)), Cell(SheetCellSize(Drawn)),
      Cells(CachedKilobytes) {}

void TTextureSheetDelegate::SetFullBrights(bool Outlined) {
    Drawn.FullBrights = Outlined;
    Forget();
}

void TTextureSheetDelegate::Forget() { Cells.clear(); }

const QImage& TTextureSheetDelegate::CellOf(int Row) const {
    const TSheetTexture& Texture = Model.TextureAt(Row);
    if (const QImage* Kept = Cells.object(Texture.Slot))
        return *Kept;
    auto* Picture = new QImage(Cell, QImage::Format_RGB32);
    QPainter Painter(Picture);
    DrawSheetCell(Painter, QPoint(0, 0), Texture, Drawn);
    Painter.end();
    // A 128 by 128 picture at 4 bytes a pixel costs 64 + 1 = 65.
    const qsizetype Kilobytes = Picture->sizeInBytes() / 1024 + 1;
    const QImage& Shown = *Picture;
    Cells.insert(Texture.Slot, Picture, Kilobytes); // kept while the cache has room for it
    return Shown;
}

void TTextureSheetDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                                  const QModelIndex& Index) const {
    Painter->drawImage(Option.rect.topLeft(), CellOf(Index.row()));
    if (!(Option.state & QStyle::State_Selected))
        return;
    Painter->save();
    Painter->setPen(QPen(Option.palette.highlight(), SelectionWidth));
    Painter->setBrush(Qt::NoBrush);
    // Half the pen's width, so the whole stroke falls inside the cell.
    const int Inset = SelectionWidth / 2;
    Painter->drawRect(QRect(Option.rect.topLeft(), Cell).adjusted(Inset, Inset, -Inset, -Inset));
    Painter->restore();
}

QSize TTextureSheetDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return Cell; }

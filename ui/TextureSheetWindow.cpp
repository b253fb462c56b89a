/*
 * Shows the open map's textures in a list view and keeps its selection in step with the main
 * window. A read asks Source for the map, parses its texture lump and hands the resulting cells to
 * the model, from which the delegate draws. While the window is hidden a change only marks it
 * stale, and the read waits until it is shown. Rows, directory slots and the main window's list
 * rows are three different numberings, so clicks and selections are translated between them by way
 * of the slot.
 */
#include "ui/TextureSheetWindow.h"

#include "core/Exception.h"
#include "imaging/TextureSheet.h"
#include "platform/Application.h"
#include "ui/TextureSheetDelegate.h"
#include "ui/TextureSheetModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace {

const QSize DefaultSize(1140, 760);

// A label whose text is also the accessible name of the control it is the buddy of.
QLabel* LabelFor(QWidget* Control, const QString& Text) {
    auto* Label = new QLabel(Text);
    Label->setBuddy(Control);
    Control->setAccessibleName(Text);
    return Label;
}

// Compares where the image lies and how long it is, not its bytes: an edit made in place still
// counts as the same image.
bool SameImage(const TBspMemLocation& First, const TBspMemLocation& Second) {
    return First.Address == Second.Address && First.Size == Second.Size;
}

} // namespace

TTextureSheetWindow::TTextureSheetWindow(QWidget* Owner, TSource GivenSource)
    : QWidget(Owner, Qt::Window), Source(std::move(GivenSource)) {
    setObjectName(QStringLiteral("TextureSheet"));
    setWindowTitle(QStringLiteral("Textures"));
    resize(DefaultSize);
    BuildControls();
    ConnectControls();
}

TTextureSheetWindow::~TTextureSheetWindow() = default;

void TTextureSheetWindow::BuildControls() {
    Model = new TTextureSheetModel(this);
    TSheetStyle Style;
    Style.Font = SheetFont();
    // The delegate keeps a reference to the model, so the model has to be made first.
    Delegate = new TTextureSheetDelegate(*Model, Style, this);
    Filter = new QLineEdit;
    Filter->setObjectName(QStringLiteral("SheetFilter"));
    Filter->setPlaceholderText(QStringLiteral("Part of a name, or + * sky {"));
    Filter->setClearButtonEnabled(true);
    Sort = new QComboBox;
    Sort->setObjectName(QStringLiteral("SheetSort"));
    // The entry's index is cast straight to TSheetSort, so this order has to follow that of the
    // enumerators.
    Sort->addItems({QStringLiteral("Order"), QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Faces")});
    View = new QListView;
    View->setObjectName(QStringLiteral("SheetView"));
    View->setAccessibleName(QStringLiteral("Texture sheet"));
    View->setViewMode(QListView::IconMode);
    View->setMovement(QListView::Static);
    View->setResizeMode(QListView::Adjust);
    View->setUniformItemSizes(true);
    View->setSelectionMode(QAbstractItemView::SingleSelection);
    View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View->setDragEnabled(false);
    View->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Scrolling goes by pixels, so a step is set from the cell: a quarter of its height.
    View->verticalScrollBar()->setSingleStep(SheetCellSize(Delegate->Style()).height() / 4);
    View->setModel(Model);
    View->setItemDelegate(Delegate);
    QPalette Dark = View->palette();
    Dark.setColor(QPalette::Base, QColor::fromRgb(SheetBackground));
    View->setPalette(Dark);
    // Item views paint on their viewport, so the filter has to sit there to see the paint events.
    View->viewport()->installEventFilter(this);
    Line = new QLabel;
    Line->setObjectName(QStringLiteral("SheetLine"));

    auto* Controls = new QHBoxLayout;
    Controls->addWidget(LabelFor(Filter, QStringLiteral("Filter")));
    Controls->addWidget(Filter, 1);
    Controls->addWidget(LabelFor(Sort, QStringLiteral("Sort")));
    Controls->addWidget(Sort);
    // The layout set on the window makes it the parent of the controls, which were created without
    // one.
    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Controls);
    Layout->addWidget(View, 1);
    Layout->addWidget(Line);
}

void TTextureSheetWindow::ConnectControls() {
    connect(Filter, &QLineEdit::textChanged, this, [this](const QString& Text) {
        TApplication::RunGuarded([&] {
            Model->SetFilter(Text);
            ShowCount();
        });
    });
    // Sorting leaves the number of rows alone, so unlike the filter it needs no new count.
    connect(Sort, &QComboBox::currentIndexChanged, this,
            [this](int Chosen) { TApplication::RunGuarded([&] { Model->SetSort(static_cast<TSheetSort>(Chosen)); }); });
    connect(View, &QListView::clicked, this,
            [this](const QModelIndex& Index) { TApplication::RunGuarded([&] { CellClicked(Index, false); }); });
    connect(View, &QListView::doubleClicked, this,
            [this](const QModelIndex& Index) { TApplication::RunGuarded([&] { CellClicked(Index, true); }); });
}

// Several changes while hidden cost a single read, made at the next show.
void TTextureSheetWindow::FollowMap() {
    Stale = true;
    if (isVisible())
        ReadMap();
}

void TTextureSheetWindow::showEvent(QShowEvent* Event) {
    if (Stale)
        ReadMap();
    QWidget::showEvent(Event);
}

// Through the command line's reading of the texture lump, so that every slot is there, not only
// the 256 the main window lists, with the faces that use each.
void TTextureSheetWindow::ReadMap() {
    Stale = false;
    TSheetMap Now = Source();
    // Must be worked out before Shown is overwritten. It also needs Textures from the last read:
    // after a failed read, or with no map, the rows are laid out afresh. A changed palette counts
    // as another map too.
    const bool SameMap = Textures && SameImage(Now.Image, Shown.Image) && Now.FileName == Shown.FileName &&
                         Now.MapPalette.Rgb == Shown.MapPalette.Rgb;
    Shown = std::move(Now);
    setWindowTitle(Shown.Image.Address == nullptr ? QStringLiteral("Textures")
                                                  : QStringLiteral("Textures - ") + Shown.FileName);
    // Cached pictures are keyed by slot alone, so slot 5 would otherwise go on showing its old
    // picture after an edit or in another map.
    Delegate->Forget();
    std::vector<TSheetTexture> Cells;
    Textures.reset();
    QString Problem;
    if (Shown.Image.Address != nullptr) {
        try {
            Textures = std::make_unique<TMapTextures>(Shown.Image);
            const TFaceCounts Faces(Shown.Image, *Textures);
            Cells = SheetTexturesOf(Textures->Lump(), &Faces, Shown.MapPalette);
        } catch (const Exception& Error) {
            // A failed read leaves no textures and no cells; the slot translations then answer
            // none, and the sheet is emptied by Reset.
            Textures.reset();
            Problem = QString::fromStdString(Error.Message());
        }
    }
    if (SameMap && Textures)
        Model->Refresh(std::move(Cells));
    else
        Model->Reset(std::move(Cells));
    ShowCount();
    // Set after ShowCount, which would otherwise overwrite the message with a count.
    if (!Problem.isEmpty())
        Line->setText(Problem);
}

// Asks Source afresh, so it notices a map replaced since the last read. With no map before or
// after, the two empty locations match.
bool TTextureSheetWindow::MapIsCurrent() const { return SameImage(Source().Image, Shown.Image); }

void TTextureSheetWindow::ShowCount() {
    if (Shown.Image.Address == nullptr) {
        Line->setText(QStringLiteral("No map is open."));
        return;
    }
    // For 300 slots of which the filter keeps 12, with 256 listed, the line reads "12 of 300
    // textures; the main window lists the first 256".
    const auto All = static_cast<qsizetype>(Model->TextureCount());
    QString Text = Model->rowCount() == All ? QStringLiteral("%1 textures").arg(All)
                                            : QStringLiteral("%1 of %2 textures").arg(Model->rowCount()).arg(All);
    if (Shown.Listed.size() < Model->TextureCount())
        Text += QStringLiteral("; the main window lists the first %1").arg(Shown.Listed.size());
    Line->setText(Text);
}

// None for a slot past those the main window lists; the slot's own row when the main window lists
// it there; otherwise the row to which the main window moved its offset (the largest goes last
// there), or the first that shares it.
std::optional<int> TTextureSheetWindow::ListIndexOf(size_t Slot) const {
    if (!Textures || Slot >= Textures->Lump().Slots().size() || Slot >= Shown.Listed.size())
        return std::nullopt;
    // If slots 0 to 2 have offsets 900, 100 and 500 and the list holds 500, 100 and 900, slot 1 is
    // found at its own row, while slot 0 is found by the search at row 2.
    const int32_t Offset = Textures->Lump().Slots()[Slot].Offset;
    if (Shown.Listed[Slot] == Offset)
        return static_cast<int>(Slot);
    for (size_t Row = 0; Row < Shown.Listed.size(); ++Row)
        if (Shown.Listed[Row] == Offset)
            return static_cast<int>(Row);
    return std::nullopt;
}

// The other way round: the slot of the main window's row ListIndex.
std::optional<size_t> TTextureSheetWindow::SlotOf(int ListIndex) const {
    if (!Textures || ListIndex < 0 || static_cast<size_t>(ListIndex) >= Shown.Listed.size())
        return std::nullopt;
    const auto Row = static_cast<size_t>(ListIndex);
    const auto& Slots = Textures->Lump().Slots();
    // The slot of the same number is tried first because slots may share an offset: if 3 and 7 do,
    // row 7 gives slot 7, where the search alone would give 3.
    if (Row < Slots.size() && Slots[Row].Offset == Shown.Listed[Row])
        return Row;
    for (size_t Slot = 0; Slot < Slots.size(); ++Slot)
        if (Slots[Slot].Offset == Shown.Listed[Row])
            return Slot;
    return std::nullopt;
}

void TTextureSheetWindow::FollowSelection(int ListIndex) {
    const std::optional<size_t> Slot = SlotOf(ListIndex);
    const std::optional<int> Row = Slot ? Model->RowOfSlot(*Slot) : std::nullopt;
    // A texture that the filter hides, or that has no slot, leaves the sheet's selection as it
    // was.
    if (!Row)
        return;
    // While these signals are blocked the view does not hear of the new selection either, hence
    // the explicit update of the viewport at the end.
    const QSignalBlocker Quiet(View->selectionModel());
    View->setCurrentIndex(Model->index(*Row));
    View->selectionModel()->select(Model->index(*Row), QItemSelectionModel::ClearAndSelect);
    View->scrollTo(Model->index(*Row));
    View->viewport()->update();
}

void TTextureSheetWindow::CellClicked(const QModelIndex& Index, bool Twice) {
    if (!Index.isValid())
        return;
    const auto Slot = static_cast<size_t>(Index.data(TTextureSheetModel::SlotRole).toULongLong());
    const std::optional<int> Listed = ListIndexOf(Slot);
    if (!Listed) {
        Line->setText(QStringLiteral("The main window lists the first %1 textures; slot %2 cannot be chosen there.")
                          .arg(Shown.Listed.size())
                          .arg(Slot));
        return;
    }
    // Puts the count back in case an earlier click left the message about a slot that cannot be
    // chosen.
    ShowCount();
    // Picked goes out before Opened, so receivers learn of the choice before they are asked to
    // open it. A double-click follows an ordinary click, so Picked is emitted for both.
    emit Picked(*Listed);
    if (Twice)
        emit Opened(*Listed);
}

void TTextureSheetWindow::SetFullBrights(bool Outlined) {
    Delegate->SetFullBrights(Outlined);
    // The model's data has not changed and so announces nothing; without this the old pictures
    // would stay until the next paint.
    View->viewport()->update();
}

// A paint between the main window letting its map go and the sheet taking up the next one would
// read texels that are gone: it shows the background alone.
bool TTextureSheetWindow::eventFilter(QObject* Watched, QEvent* Event) {
    // The event type is tested before the map, so Source is asked on paints alone and not on every
    // mouse move.
    if (Watched != View->viewport() || Event->type() != QEvent::Paint || MapIsCurrent())
        return QWidget::eventFilter(Watched, Event);
    QPainter Painter(View->viewport());
    Painter.fillRect(static_cast<QPaintEvent*>(Event)->rect(), QColor::fromRgb(SheetBackground));
    // Returning true keeps the paint from the view, so the delegate is not asked for any cell.
    return true;
}

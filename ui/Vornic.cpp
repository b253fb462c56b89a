// Making the window, connecting its events and keeping its commands in step with its state.

#include "ui/Vornic.h"

#include "core/ProgramVersion.h"
#include "platform/Application.h"
#include "platform/MessageDialogs.h"
#include "platform/SubMipImage.h"
#include "ui/GamePalettePicture.h"
#include "ui_Vornic.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QUndoStack>

namespace {

// The caption the window always has; an open map's file name follows it.
const QString Caption = QStringLiteral("Vornic - version ") + QLatin1String(ProgramVersion);

const QString AboutText = QStringLiteral("Gralith - Mip Texture ripper and modifier version ") +
                          QLatin1String(ProgramVersion) +
                          QStringLiteral("\r\n\r\n"
                                         "Browse, export, import and resample the mip textures of Quake maps.\r\n"
                                         "Written for texture artists and map makers.");

constexpr TFileDialogOptions OpenOptions{.HideReadOnly = true, .PathMustExist = true, .FileMustExist = true};
// Saving may name a new file, and asks before an existing one is replaced.
constexpr TFileDialogOptions SaveOptions{.HideReadOnly = true, .PathMustExist = true, .OverwritePrompt = true};
// An export writes the name with its type's extension, so the window asks about that name itself.
constexpr TFileDialogOptions ExportOptions{.HideReadOnly = true, .PathMustExist = true};

// The texture dialogs' own filters, then the pictures: PNG and TGA, and for import any picture Qt
// reads, so that the first two keep their places.
const QString TextureFileFilter = QStringLiteral("Windows BMP File (*.BMP)|*.BMP|Quake MIP File (*.MIP)|*.MIP");
// Starts with a bar because it is joined to the end of TextureFileFilter, where captions and
// patterns alternate between bars. The joined list counts BMP as filter 1, MIP as 2, PNG as 3 and
// TGA as 4, and an import takes the file's type from that position, so a new filter belongs at the
// end.
const QString PictureFilters = QStringLiteral("|PNG picture (*.PNG)|*.png;*.PNG|TGA picture (*.TGA)|*.tga;*.TGA");

// The palette files of other games, and pictures whose colour table is one.
const QString PaletteFilter =
    QStringLiteral("Palette files (*.lmp *.act *.pal *.gpl)|*.lmp;*.LMP;*.act;*.ACT;*.pal;*.PAL;*.gpl;*.GPL"
                   "|Pictures of 256 colours (*.png *.bmp *.tga)|*.png;*.PNG;*.bmp;*.BMP;*.tga;*.TGA|Any file|*");

// Asks Qt which formats it can read at run time, so the list depends on the image plugins
// installed. A format such as png gives two patterns, *.png and *.PNG, for file systems that tell
// the cases apart.
QString AnyPictureFilter() {
    QStringList Patterns;
    for (const QByteArray& Format : QImageReader::supportedImageFormats())
        Patterns << QStringLiteral("*.") + QString::fromLatin1(Format)
                 << QStringLiteral("*.") + QString::fromLatin1(Format).toUpper();
    return QStringLiteral("|Any picture|") + Patterns.join(QLatin1Char(';'));
}

// Below Panel1, across its width, to the bottom of Panel2.
constexpr QRect PaletteLineBounds(368, 90, 233, 14);

// The platform's sans font, at a size whose captions fit the window's fixed control bounds.
constexpr int FontPixelSize = 11;

} // namespace

// The order of the body matters. setupUi makes the controls and actions that the later steps reach
// through Form; the menu, the undo stack and the key actions must exist before ConnectHandlers
// connects them; and FormCreate comes after all of these.
TfVornic::TfVornic(QWidget* Parent)
    : QWidget(Parent), Form(std::make_unique<Ui::TfVornic>()),
      OpenBspFile(TFileDialogKind::Open,
                  QStringLiteral("Quake BSP Map files (*:BSP)|*.BSP|Maps of any version (*.bsp *.BSP)|*.bsp;*.BSP"),
                  QStringLiteral("BSP"), OpenOptions, TSettings::TFolder::Maps),
      SaveBSP(TFileDialogKind::Save, QStringLiteral("Quake BSP map files (*.BSP)|*.BSP"), QStringLiteral("BSP"),
              SaveOptions, TSettings::TFolder::Maps),
      SaveTextureFile(TFileDialogKind::Save, TextureFileFilter + PictureFilters, QString(), ExportOptions,
                      TSettings::TFolder::Pictures),
      LoadTextureFile(TFileDialogKind::Open, TextureFileFilter + PictureFilters + AnyPictureFilter(), QString(),
                      OpenOptions, TSettings::TFolder::Pictures),
      OpenPaletteFile(TFileDialogKind::Open, PaletteFilter, QString(), OpenOptions, TSettings::TFolder::Pictures) {
    Form->setupUi(this);
    ApplyFont();
    BuildPopupMenu();
    Form->ZoomLevel->SetAssociate(Form->Edit1);
    Form->PaletteImage->SetPicture(LoadGamePalettePicture());
    GamePalette = PaletteOfPicture(Form->PaletteImage->Picture());
    // A copy, not a second pointer to GamePalette: the map palette starts as the game's and may be
    // replaced by a file's, while GamePalette stays as it is for the way back.
    MapPaletteObject = std::make_unique<TPalette>(*GamePalette);
    // Under the display options, in the top panel's one free strip: no control of the form moves.
    PaletteLine = new QLabel(Form->Panel2);
    PaletteLine->setObjectName(QStringLiteral("PaletteLine"));
    PaletteLine->setGeometry(PaletteLineBounds);
    // Owned by the window as its child, so it outlives the body of the destructor and the members
    // such as Form.
    UndoStack = new QUndoStack(this);
    setAcceptDrops(true);
    BuildKeyActions();
    ConnectHandlers();
    // Called directly, as no event does it. It ends in UpdateCommandStates, which goes through the
    // menu's options, Keys and UndoStack without testing them for null, so they must be set by
    // now.
    FormCreate(this);
    RestoreRememberedPalette();
    // Written after the remembered palette is restored, so that the line names the palette really
    // in use.
    UpdatePaletteLine();
    UpdateCaption();
    PlaceOnScreen();
}

// Form is destroyed when this body ends, but the undo stack only later, when the QWidget
// destructor deletes the children. A signal from the stack in between would run UpdateCaption or
// UpdateCommandStates on a form that is gone, so the stack is disconnected first.
TfVornic::~TfVornic() {
    UndoStack->disconnect(this); // its steps go with the children, after the controls it would update
    FormDestroy(this);
}

// Starts from the window's present font and changes its size alone; child widgets without a font
// of their own inherit it. The size is in pixels, not points, so the text does not grow with the
// screen's DPI while the control bounds stay fixed.
void TfVornic::ApplyFont() {
    QFont Font = font();
    Font.setPixelSize(FontPixelSize);
    setFont(Font);
}

// Centres the window in the part of the screen that panels and task bars leave free. For a free
// area of 1920 x 1040 at 0, 0 and a window of 600 x 400, the centres are 959, 519 and 299, 199, so
// it moves to 660, 320. Without a screen it stays where it is.
void TfVornic::PlaceOnScreen() {
    if (const QScreen* Screen = screen())
        move(Screen->availableGeometry().center() - rect().center());
}

// One menu serves all four images; which one a command acts on is kept in PopupImage. The form's
// own actions come first, then the items made here, whose pointers ConnectHandlers and
// UpdateCommandStates use later.
void TfVornic::BuildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto* N1 = new QAction(this);
    N1->setObjectName(QStringLiteral("N1"));
    N1->setSeparator(true);
    PopupMenu1->addActions({Form->SaveBMP1, Form->Load1, N1, Form->Copy1, Form->Paste1, Form->Sample1, Form->About1});
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N2"));
    HighlightFullBrights1 = AddMenuOption("HighlightFullBrights1", QStringLiteral("Highlight full-brights"), false);
    FullBrightImports1 = AddMenuOption("FullBrightImports1", QStringLiteral("Full-bright colours in imports"), true);
    RemakeSubMips1 = AddMenuOption("RemakeSubMips1", QStringLiteral("Remake smaller sub-mips after import"), false);
    Preview1 = PopupMenu1->addAction(QStringLiteral("Preview"));
    Preview1->setObjectName(QStringLiteral("Preview1"));
    Sheet1 = PopupMenu1->addAction(QStringLiteral("Texture sheet"));
    Sheet1->setObjectName(QStringLiteral("Sheet1"));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    Rename1 = PopupMenu1->addAction(QStringLiteral("Rename\u2026"));
    Rename1->setObjectName(QStringLiteral("Rename1"));
    // Palettes came last, after every item the menu had: each keeps the place it had.
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N4"));
    NewPaletteImports1 = AddMenuOption("NewPaletteImports1", QStringLiteral("New palette from picture"), false);
    Palette1 = PopupMenu1->addAction(QStringLiteral("Palette\u2026"));
    Palette1->setObjectName(QStringLiteral("Palette1"));
    GamePalette1 = PopupMenu1->addAction(QStringLiteral("Game palette"));
    GamePalette1->setObjectName(QStringLiteral("GamePalette1"));
    const std::array<TSubMipImage*, 4> Images = SubMipImages();
    for (int SubMip = 1; SubMip <= 4; ++SubMip) {
        TSubMipImage* Image = Images[static_cast<size_t>(SubMip - 1)];
        Image->PopupMenu = PopupMenu1;
        // SubMip is captured by value because the loop variable is gone when the image asks. The
        // words are worked out at each call, so they follow the selection and the edits without
        // this being set again.
        Image->DescribeTexel = [this, SubMip](QPoint Texel) { return TexelDescription(SubMip, Texel); };
    }
}

// Needs PopupMenu1 to exist, and adds the option at the menu's present end, so the order of the
// calls is the order of the items. The starting check mark is set before ConnectHandlers runs, so
// it sets off no handler.
QAction* TfVornic::AddMenuOption(const char* Name, const QString& Caption, bool Checked) {
    QAction* Option = PopupMenu1->addAction(Caption);
    Option->setObjectName(QString::fromLatin1(Name));
    Option->setCheckable(true);
    Option->setChecked(Checked);
    return Option;
}

// The lambda takes no arguments, so whatever the signal carries, such as the checked state of
// clicked, is dropped and one handler shape fits them all. RunGuarded is there because an
// exception must not travel back through Qt's event delivery. Being defined here and not in the
// header, the template can be used in this source file alone.
template <typename Control, typename Signal>
void TfVornic::OnEvent(Control* Sender, Signal Event, void (TfVornic::*Handler)(QObject*)) {
    connect(Sender, Event, this,
            [this, Sender, Handler] { TApplication::RunGuarded([&] { (this->*Handler)(Sender); }); });
}

// Every event of the window and the handler it runs.
void TfVornic::ConnectHandlers() {
    OnEvent(Form->btLoad, &QPushButton::clicked, &TfVornic::btLoadClick);
    OnEvent(Form->btSave, &QPushButton::clicked, &TfVornic::btSaveClick);
    OnEvent(Form->TrackBar1, &TTrackBar::Change, &TfVornic::TrackBar1Change);
    OnEvent(Form->MipNames, &TListBox::Click, &TfVornic::MipNamesClick);
    OnEvent(Form->MipNames, &TListBox::DblClick, &TfVornic::MipNamesDblClick);
    OnEvent(Form->btShow, &QPushButton::clicked, &TfVornic::btShowClick);
    OnEvent(Form->btRefresh, &QPushButton::clicked, &TfVornic::btRefreshClick);
    // Connected by hand, since the handler needs the button that the signal carries and OnEvent
    // would drop it. The list's Edited and the images' MouseDown below are written out for the
    // same reason.
    connect(Form->ZoomLevel, &TUpDown::Click, this, [this](TUpDown::TButton Button) {
        TApplication::RunGuarded([&] { ZoomLevelClick(Form->ZoomLevel, Button); });
    });
    // toggled, unlike clicked, also fires when code changes the box with setChecked, so the
    // handlers of these boxes run then too.
    OnEvent(Form->AutoShow, &QCheckBox::toggled, &TfVornic::AutoShowClick);
    OnEvent(Form->ShowSubMip1, &QCheckBox::toggled, &TfVornic::ShowSubMip1Click);
    OnEvent(Form->ShowSubMip2, &QCheckBox::toggled, &TfVornic::ShowSubMip2Click);
    OnEvent(Form->ShowSubMip3, &QCheckBox::toggled, &TfVornic::ShowSubMip3Click);
    OnEvent(Form->ShowSubMip4, &QCheckBox::toggled, &TfVornic::ShowSubMip4Click);
    for (TSubMipImage* Image : SubMipImages())
        connect(Image, &TSubMipImage::MouseDown, this,
                [this, Image](Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Position) {
                    TApplication::RunGuarded(
                        [&] { SubMip1MouseDown(Image, Button, Shift, Position.x(), Position.y()); });
                });
    // aboutToShow comes before the menu is on screen, so the items already have their right states
    // when the user sees them.
    OnEvent(PopupMenu1, &QMenu::aboutToShow, &TfVornic::PopupMenu1Popup);
    OnEvent(Form->SaveBMP1, &QAction::triggered, &TfVornic::SaveBMP1Click);
    OnEvent(Form->Load1, &QAction::triggered, &TfVornic::Load1Click);
    OnEvent(Form->Copy1, &QAction::triggered, &TfVornic::Copy1Click);
    OnEvent(Form->Paste1, &QAction::triggered, &TfVornic::Paste1Click);
    OnEvent(Form->Sample1, &QAction::triggered, &TfVornic::Sample1Click);
    OnEvent(Form->About1, &QAction::triggered, &TfVornic::About1Click);
    OnEvent(Preview1, &QAction::triggered, &TfVornic::ActionPreviewExecute);
    OnEvent(Sheet1, &QAction::triggered, &TfVornic::ActionSheetExecute);
    OnEvent(Rename1, &QAction::triggered, &TfVornic::Rename1Click);
    OnEvent(Palette1, &QAction::triggered, &TfVornic::Palette1Click);
    OnEvent(GamePalette1, &QAction::triggered, &TfVornic::GamePalette1Click);
    connect(Form->MipNames, &TListBox::Edited, this, [this](int Index, const QString& Text) {
        TApplication::RunGuarded([&] { MipNamesEdited(Form->MipNames, Index, Text); });
    });
    connect(HighlightFullBrights1, &QAction::toggled, this,
            [this] { TApplication::RunGuarded([this] { UpdateHighlights(); }); });
    // Undoing back to the state last saved or opened clears the mark, and any other step sets it.
    connect(UndoStack, &QUndoStack::cleanChanged, this, [this] { UpdateCaption(); });
    // A push, an undo or a redo moves the stack's index, which may change whether Undo and Redo
    // have anything to act on.
    connect(UndoStack, &QUndoStack::indexChanged, this, [this] { UpdateCommandStates(); });
}

// Begins in the state without a map: both objects exist but hold nothing read from a file, and
// BspLoaded, not a null pointer, tells whether a map is open.
void TfVornic::FormCreate(QObject*) {
    BspFile = std::make_unique<TBspFile>();
    MipHeader = std::make_unique<TBspMipHeader>();
    BspLoaded = false;
    Form->TrackBar1->Tag = -1;
    UpdateCommandStates();
}

void TfVornic::FormDestroy(QObject*) {
    MipHeader.reset();
    BspFile.reset();
}

// Works every state out afresh from BspLoaded, TextureShown, ClipboardHoldsPicture, the selection,
// the map palette and the undo stack. Code that changes one of these must call it afterwards, or
// the commands keep their old states.
void TfVornic::UpdateCommandStates() {
    ++RunCounts.UpdateCommandStates;
    // Also true while no map is open, because NotEmbeddedSelected speaks of a slot in an open map.
    // On its own it does not prove that there is a map.
    const bool TextureThere = !NotEmbeddedSelected();
    Form->btSave->setEnabled(BspLoaded);
    Form->btShow->setEnabled(BspLoaded && TextureThere);
    Form->btRefresh->setEnabled(BspLoaded && TextureThere);
    Form->SaveBMP1->setEnabled(TextureShown);
    Form->Load1->setEnabled(TextureThere);
    Form->Copy1->setEnabled(TextureShown);
    Form->Paste1->setEnabled(ClipboardHoldsPicture && TextureThere);
    Form->Sample1->setEnabled(TextureThere);
    Keys.Undo->setEnabled(BspLoaded && UndoStack->canUndo());
    Keys.Redo->setEnabled(BspLoaded && UndoStack->canRedo());
    Keys.Save->setEnabled(BspLoaded);
    Keys.SaveAs->setEnabled(BspLoaded);
    Keys.Copy->setEnabled(TextureShown);
    // Does not look at ClipboardHoldsPicture, which is renewed only when the pop-up menu opens and
    // may be out of date when a key is pressed.
    Keys.Paste->setEnabled(TextureShown);
    Keys.PreviousTexture->setEnabled(BspLoaded);
    Keys.NextTexture->setEnabled(BspLoaded);
    Rename1->setEnabled(BspLoaded && TextureThere);
    Keys.Rename->setEnabled(BspLoaded && TextureThere);
    Sheet1->setEnabled(BspLoaded);
    Keys.Sheet->setEnabled(BspLoaded);
    // A texture's own palette has no full-brights (Half-Life draws none), and only such a
    // texture can be given a new one.
    const bool OwnPalette = OwnPaletteSelected();
    HighlightFullBrights1->setEnabled(!OwnPalette);
    FullBrightImports1->setEnabled(!OwnPalette);
    NewPaletteImports1->setEnabled(OwnPalette);
    // Offers the way back to the game's palette only while a palette of another name is in use.
    GamePalette1->setEnabled(MapPalette.Name != GameTexturePalette().Name);
}

bool TfVornic::Modified() const { return !UndoStack->isClean(); }

void TfVornic::ForgetEdits() {
    UndoStack->clear();
    UndoStack->setClean(); // also after an edit that changed no byte, which the stack does not hold
}

void TfVornic::UpdateCaption() {
    if (BspLoaded && !MapPath.isEmpty()) {
        // Qt shows the [*] as an asterisk while the window is marked modified and as nothing
        // otherwise. With e1m1.bsp open and changed, the title ends in "e1m1.bsp*".
        setWindowTitle(Caption + QStringLiteral(" - ") + QFileInfo(MapPath).fileName() + QStringLiteral("[*]"));
        setWindowFilePath(MapPath);
    } else {
        setWindowTitle(Caption);
        setWindowFilePath({});
    }
    // Comes after the title is set, because Qt looks for the [*] in the title when the mark is
    // turned on.
    setWindowModified(HasUnsavedChanges());
}

// CanClose starts as false, so if FormCloseQuery throws, the guard shows the error and the window
// stays open with its edits. It closes only when the query ran and set CanClose to true.
void TfVornic::closeEvent(QCloseEvent* Event) {
    bool CanClose = false;
    TApplication::RunGuarded([&] { FormCloseQuery(this, CanClose); });
    if (CanClose)
        Event->accept();
    else
        Event->ignore();
}

void TfVornic::About1Click(QObject*) { MessageDlg(AboutText, TMsgDlgType::Information, {TModalResult::OK}); }

#include "ui/Vornic.h"

#include "bsp/CheckedMath.h"
#include "bsp/Exception.h"
#include "platform/Application.h"
#include "platform/MessageDialogs.h"
#include "platform/SubMipImage.h"
#include "ui/GamePalette.h"
#include "ui_Vornic.h"

#include <QCloseEvent>
#include <QFile>
#include <QMenu>
#include <QScreen>

namespace {

const QString UnsavedChangesQuestion =
    QStringLiteral("You have made changes to one or more Mip textures.\n\r\n\rWould you like to save these changes?");

const QString AboutText = QStringLiteral("Gralith - Mip Texture ripper and modifier version 1.01\r\n\r\n"
                                         "Browse, export, import and resample the mip textures of Quake maps.\r\n"
                                         "Written for texture artists and map makers.");

constexpr TFileDialogOptions OpenOptions{.HideReadOnly = true, .PathMustExist = true, .FileMustExist = true};
// Saving may name a new file, and asks before an existing one is replaced.
constexpr TFileDialogOptions SaveOptions{.HideReadOnly = true, .PathMustExist = true, .OverwritePrompt = true};

const QString TextureFileFilter = QStringLiteral("Windows BMP File (*.BMP)|*.BMP|Quake MIP File (*.MIP)|*.MIP");

// The platform's sans font, at a size whose captions fit the window's fixed control bounds.
constexpr int FontPixelSize = 11;

} // namespace

TfVornic::TfVornic(QWidget* Parent)
    : QWidget(Parent), Form(std::make_unique<Ui::TfVornic>()),
      OpenBspFile(TFileDialogKind::Open, QStringLiteral("Quake BSP Map files (*:BSP)|*.BSP"), QStringLiteral("BSP"),
                  OpenOptions),
      SaveBSP(TFileDialogKind::Save, QStringLiteral("Quake BSP map files (*.BSP)|*.BSP"), QStringLiteral("BSP"),
              SaveOptions),
      SaveTextureFile(TFileDialogKind::Save, TextureFileFilter, QString(), SaveOptions),
      LoadTextureFile(TFileDialogKind::Open, TextureFileFilter, QString(), OpenOptions) {
    Form->setupUi(this);
    ApplyFont();
    BuildPopupMenu();
    Form->ZoomLevel->SetAssociate(Form->Edit1);
    Form->PaletteImage->SetPicture(LoadGamePalettePicture());
    GamePalette = PaletteOfPicture(Form->PaletteImage->Picture());
    ConnectHandlers();
    FormCreate(this);
    PlaceOnScreen();
}

TfVornic::~TfVornic() { FormDestroy(this); }

void TfVornic::ApplyFont() {
    QFont Font = font();
    Font.setPixelSize(FontPixelSize);
    setFont(Font);
}

void TfVornic::PlaceOnScreen() {
    if (const QScreen* Screen = screen())
        move(Screen->availableGeometry().center() - rect().center());
}

void TfVornic::BuildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto* N1 = new QAction(this);
    N1->setObjectName(QStringLiteral("N1"));
    N1->setSeparator(true);
    PopupMenu1->addActions({Form->SaveBMP1, Form->Load1, N1, Form->Copy1, Form->Paste1, Form->Sample1, Form->About1});
    for (TSubMipImage* Image : SubMipImages())
        Image->PopupMenu = PopupMenu1;
}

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
    connect(Form->ZoomLevel, &TUpDown::Click, this, [this](TUpDown::TButton Button) {
        TApplication::RunGuarded([&] { ZoomLevelClick(Form->ZoomLevel, Button); });
    });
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
    OnEvent(PopupMenu1, &QMenu::aboutToShow, &TfVornic::PopupMenu1Popup);
    OnEvent(Form->SaveBMP1, &QAction::triggered, &TfVornic::SaveBMP1Click);
    OnEvent(Form->Load1, &QAction::triggered, &TfVornic::Load1Click);
    OnEvent(Form->Copy1, &QAction::triggered, &TfVornic::Copy1Click);
    OnEvent(Form->Paste1, &QAction::triggered, &TfVornic::Paste1Click);
    OnEvent(Form->Sample1, &QAction::triggered, &TfVornic::Sample1Click);
    OnEvent(Form->About1, &QAction::triggered, &TfVornic::About1Click);
}

void TfVornic::FormCreate(QObject*) {
    BspFile = std::make_unique<TBspFile>();
    MipHeader = std::make_unique<TBspMipHeader>();
    MipTexAddress = nullptr;
    BspLoaded = false;
    for (int I = 0; I < 256; ++I)
        PaletteColors[static_cast<size_t>(I)] = PaletteIndexColor(I);
    ShownSubMips = 1;
    Form->TrackBar1->Tag = -1;
    Modified = false;
}

void TfVornic::FormDestroy(QObject*) {
    MipHeader.reset();
    BspFile.reset();
}

bool TfVornic::HasUnsavedChanges() const { return Modified && BspLoaded; }

TModalResult TfVornic::AskToSaveChanges() {
    return MessageDlg(UnsavedChangesQuestion, TMsgDlgType::Confirmation,
                      {TModalResult::Yes, TModalResult::No, TModalResult::Cancel});
}

void TfVornic::FormCloseQuery(QObject*, bool& CanClose) {
    CanClose = true;
    if (!HasUnsavedChanges())
        return;
    switch (AskToSaveChanges()) {
    case TModalResult::Yes:
        CanClose = false; // stays open if the save fails or is cancelled
        btSaveClick(this);
        CanClose = !Modified;
        return;
    case TModalResult::No:
        return;
    default:
        CanClose = false;
        return;
    }
}

void TfVornic::closeEvent(QCloseEvent* Event) {
    bool CanClose = false;
    TApplication::RunGuarded([&] { FormCloseQuery(this, CanClose); });
    if (CanClose)
        Event->accept();
    else
        Event->ignore();
}

void TfVornic::btLoadClick(QObject*) {
    if (HasUnsavedChanges()) {
        const TModalResult Answer = AskToSaveChanges();
        if (Answer == TModalResult::Yes)
            btSaveClick(this);
        if (Answer != TModalResult::No)
            return;
    }
    if (!OpenBspFile.Execute() || !OpenMapFile(OpenBspFile.FileName))
        return;
    BspLoaded = false;
    Modified = false;
    SetMapButtonsEnabled(false);
    ReadTextureDirectory();
    if (MipTexAddress)
        ShowOpenedMap();
}

// The texture directory just read becomes the window's: its list and slider, texture 0 shown.
void TfVornic::ShowOpenedMap() {
    const int Last = MipHeader->NumTex - 1;
    Form->lDragHigh->SetCaption(QString::number(Last));
    Form->TrackBar1->SetMax(Last);
    Form->TrackBar1->SetPosition(0);
    BspLoaded = true;
    SetMapButtonsEnabled(true);
    SetSubMipTags(-1);
    Form->MipNames->SetItems(MakeMipNameList(*MipHeader));
    Form->MipNames->SetItemIndex(0);
    TrackBar1Change(this);
    ShowMip();
}

// Reads the whole file into the map image. A failure is shown in the error box; when it came after
// the previous image was released, the window forgets that map.
bool TfVornic::OpenMapFile(const QString& FileName) {
    try {
        (void)BspFile->LoadFromFile(QFile::encodeName(FileName).toStdString());
        return true;
    } catch (const Exception& Error) {
        TApplication::ShowErrorBox(QString::fromStdString(Error.Message()));
        TBspMemLocation Image;
        BspFile->GiveMemLocation(Image);
        if (Image.Address == nullptr)
            EnterNoMapState();
        return false;
    }
}

// Finds the texture lump and parses its directory; MipTexAddress is null when the map has none.
// Any failure leaves the window without a map, since the previous one is gone by now.
void TfVornic::ReadTextureDirectory() {
    try {
        MipTexAddress = BspFile->GiveMemAdress("MipTexs");
        if (!MipTexAddress) {
            ShowMessage(QStringLiteral("MipTex entry not found in file"));
            EnterNoMapState();
            return;
        }
        TBspMemLocation Image;
        BspFile->GiveMemLocation(Image);
        MipHeader->SetImageBounds(Image);
        MipHeader->ReadFromMemory(MipTexAddress);
    } catch (...) {
        MipTexAddress = nullptr;
        EnterNoMapState();
        throw;
    }
}

void TfVornic::EnterNoMapState() {
    BspLoaded = false;
    Modified = false;
    SetMapButtonsEnabled(false);
    HideSubMipImages();
    SetSubMipTags(-1);
    MipHeader = std::make_unique<TBspMipHeader>();
    Form->MipNames->SetItems({});
    Form->TrackBar1->SetMax(10);
    Form->TrackBar1->SetPosition(0);
    Form->TrackBar1->Tag = -1;
    Form->lDragvalue->SetCaption(QStringLiteral("0"));
    Form->lDragHigh->SetCaption(QStringLiteral("M"));
    Form->MipEntryX->SetCaption(QString());
    Form->MipEntryY->SetCaption(QString());
    Form->SaveBMP1->setEnabled(false);
    Form->Copy1->setEnabled(false);
}

void TfVornic::SetMapButtonsEnabled(bool Enabled) {
    Form->btSave->setEnabled(Enabled);
    Form->btShow->setEnabled(Enabled);
    Form->btRefresh->setEnabled(Enabled);
}

QStringList TfVornic::MakeMipNameList(const TBspMipHeader& Header) const {
    QStringList Names;
    for (int32_t I = 0; I < Header.NumTex; ++I)
        Names.append(QString::fromLatin1(Header.GetEntry(rangeCheck<uint8_t>(I)).NameText()));
    return Names;
}

void TfVornic::btSaveClick(QObject*) {
    if (!SaveBSP.Execute())
        return;
    BspFile->SaveToFile(QFile::encodeName(SaveBSP.FileName).toStdString());
    Modified = false;
}

void TfVornic::About1Click(QObject*) { MessageDlg(AboutText, TMsgDlgType::Information, {TModalResult::OK}); }

void TfVornic::TrackBar1Change(QObject* Sender) {
    const int Position = Form->TrackBar1->value();
    Form->lDragvalue->SetCaption(QString::number(Position));
    Form->SaveBMP1->setEnabled(false);
    Form->Copy1->setEnabled(false);
    if (!BspLoaded)
        return;
    const TBspMipEntry& Entry = MipHeader->GetEntry(rangeCheck<uint8_t>(Position));
    if (qobject_cast<TListBox*>(Sender) == nullptr)
        Form->MipNames->SetItemIndex(Position);
    Form->MipEntryX->SetCaption(QString::number(Entry.Width));
    Form->MipEntryY->SetCaption(QString::number(Entry.Height));
    if (Position == Form->TrackBar1->Tag)
        return;
    Form->TrackBar1->Tag = Position;
    HideSubMipImages();
    if (Form->AutoShow->isChecked())
        ShowMip();
}

void TfVornic::MipNamesClick(QObject* Sender) {
    if (qobject_cast<TTrackBar*>(Sender) != nullptr)
        return;
    Form->TrackBar1->SetPosition(Form->MipNames->ItemIndex());
    TrackBar1Change(Form->MipNames);
}

void TfVornic::MipNamesDblClick(QObject*) { ShowMip(); }

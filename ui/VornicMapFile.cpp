// Opening and saving the map, and the unsaved-changes question before another map or closing.

#include "ui/Vornic.h"

#include "bsp/MapOpening.h"
#include "core/CheckedMath.h"
#include "core/Exception.h"
#include "platform/Application.h"
#include "platform/MessageDialogs.h"
#include "platform/Settings.h"
#include "platform/SubMipImage.h"
#include "ui_Vornic.h"

#include <QFile>
#include <QFileInfo>
#include <QUndoStack>

namespace {

// The Load dialog's filter that opens maps of the later kinds too, after its own.
constexpr int AnyMapFilter = 2;

const QString UnsavedChangesQuestion =
    QStringLiteral("You have made changes to one or more Mip textures.\n\r\n\rWould you like to save these changes?");

// What the list shows for a slot of -1, a texture the map leaves to be found in a WAD, and for a
// texture the map holds the header of alone, to be found in a WAD by its name.
const QString NotEmbeddedName = QStringLiteral("(not embedded)");
const QString InWadName = QStringLiteral("(in a WAD)");

} // namespace

bool TfVornic::HasUnsavedChanges() const { return Modified() && BspLoaded; }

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
        CanClose = !Modified();
        return;
    case TModalResult::No:
        return;
    default:
        CanClose = false;
        return;
    }
}

void TfVornic::btLoadClick(QObject*) {
    if (!MayLeaveMap())
        return;
    OpenBspFile.History = FoldersOfRecentMaps();
    if (ExecuteMapDialog(OpenBspFile))
        OpenMapNamed(OpenBspFile.FileName,
                     OpenBspFile.FilterIndex == AnyMapFilter ? TMapKinds::Any : TMapKinds::Version23);
}

// The dialog's history holds folders; the last maps' folders, the newest first, lead to them.
QStringList TfVornic::FoldersOfRecentMaps() {
    QStringList Folders;
    for (const QString& Map : TSettings::RecentMaps())
        if (const QString Folder = QFileInfo(Map).absolutePath(); !Folders.contains(Folder))
            Folders.append(Folder);
    return Folders;
}

bool TfVornic::ExecuteMapDialog(TFileDialog& Dialog) {
    const QString OpenMapFolder = BspLoaded && !MapPath.isEmpty() ? QFileInfo(MapPath).absolutePath() : QString();
    Dialog.StartFolder = QFileInfo(OpenMapFolder).isDir() ? OpenMapFolder : QString();
    return Dialog.Execute();
}

void TfVornic::RememberMapFolder(const QString& FileName) {
    TSettings::SetFolder(TSettings::TFolder::Maps, QFileInfo(FileName).absolutePath());
}

// Yes saves and goes no further: the user opens the other map again once this one is saved.
bool TfVornic::MayLeaveMap() {
    if (!HasUnsavedChanges())
        return true;
    const TModalResult Answer = AskToSaveChanges();
    if (Answer == TModalResult::Yes)
        btSaveClick(this);
    return Answer == TModalResult::No;
}

void TfVornic::OpenMapAtStart(const QString& FileName) {
    TApplication::RunGuarded([&] { OpenMapNamed(FileName, TMapKinds::Any); });
}

void TfVornic::OpenMapNamed(const QString& FileName, TMapKinds Kinds) {
    if (!OpenMapFile(FileName, Kinds))
        return;
    MapPath = FileName;
    TSettings::AddRecentMap(QFileInfo(FileName).absoluteFilePath());
    RememberMapFolder(FileName);
    ShowOpenedMap();
    if (MipHeader->StoredCount() > MipHeader->NumTex)
        ShowMessage(QStringLiteral("This map holds %1 textures; the window shows the first %2.")
                        .arg(MipHeader->StoredCount())
                        .arg(MipHeader->NumTex));
}

// Reads the map and its texture directory. A failure is shown in the error box; when it came after
// the file was opened, the previous map is gone and the window forgets it. A map without a texture
// lump is told with a notice and leaves the window without a map too.
bool TfVornic::OpenMapFile(const QString& FileName, TMapKinds Kinds) {
    bool FileOpened = false;
    const std::string Path = QFile::encodeName(FileName).toStdString();
    try {
        if (Kinds == TMapKinds::Any ? OpenMapOfAnyKind(*BspFile, Path, *MipHeader, FileOpened)
                                    : OpenMap(*BspFile, Path, *MipHeader, FileOpened))
            return true;
        ShowMessage(QStringLiteral("MipTex entry not found in file"));
    } catch (const Exception& Error) {
        TApplication::ShowErrorBox(QString::fromStdString(Error.Message()));
    }
    if (FileOpened)
        EnterNoMapState();
    return false;
}

// The texture directory just read becomes the window's: its list and slider, texture 0 shown.
void TfVornic::ShowOpenedMap() {
    ForgetEdits();
    const int Last = MipHeader->NumTex - 1;
    Form->lDragHigh->SetCaption(QString::number(Last));
    Form->TrackBar1->SetMax(Last);
    Form->TrackBar1->SetPosition(0);
    BspLoaded = true;
    UpdateCaption();
    SetSubMipTags(-1);
    Form->MipNames->SetItems(MakeMipNameList(*MipHeader));
    Form->MipNames->SetItemIndex(0);
    // The first texture is shown whatever AutoShow says, and once: where the change of selection
    // has shown it already, not again. Either way the commands follow the open map.
    if (!FollowSelection(this))
        ShowMip();
}

void TfVornic::EnterNoMapState() {
    BspLoaded = false;
    ForgetEdits();
    TextureShown = false;
    MapPath.clear();
    UpdateCommandStates();
    UpdateCaption();
    HideSubMipImages();
    SetSubMipTags(-1);
    *MipHeader = TBspMipHeader();
    Form->MipNames->SetItems({});
    Form->TrackBar1->SetMax(10);
    Form->TrackBar1->SetPosition(0);
    Form->TrackBar1->Tag = -1;
    Form->lDragvalue->SetCaption(QStringLiteral("0"));
    Form->lDragHigh->SetCaption(QStringLiteral("M"));
    Form->MipEntryX->SetCaption(QString());
    Form->MipEntryY->SetCaption(QString());
    UpdatePaletteLine();
}

QStringList TfVornic::MakeMipNameList(const TBspMipHeader& Header) const {
    QStringList Names;
    for (int32_t I = 0; I < Header.NumTex; ++I) {
        const auto Index = rangeCheck<uint8_t>(I);
        Names.append(Header.HeaderOnly(Index) ? InWadName
                     : Header.Embedded(Index) ? QString::fromLatin1(Header.GetEntry(Index).NameText())
                                              : NotEmbeddedName);
    }
    return Names;
}

void TfVornic::btSaveClick(QObject*) {
    if (ExecuteMapDialog(SaveBSP))
        SaveMapAs(SaveBSP.FileName);
}

// Over the file the map came from or was last saved to, without a dialog.
void TfVornic::ActionSaveExecute(QObject*) {
    if (MapPath.isEmpty())
        btSaveClick(this);
    else
        SaveMapAs(MapPath);
}

void TfVornic::SaveMapAs(const QString& FileName) {
    BspFile->SaveToFile(QFile::encodeName(FileName).toStdString());
    MapPath = FileName;
    RememberMapFolder(FileName);
    UndoStack->setClean();
    UpdateCaption();
}

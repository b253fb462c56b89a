// The texture editing of the window: bitmaps into sub-mips, export and import of BMP and MIP
// files, the clipboard and the resampling of sub-mips 2 to 4.

#include "ui/Vornic.h"

#include "bsp/BspExceptions.h"
#include "bsp/CheckedMath.h"
#include "platform/BitmapFile.h"
#include "platform/Clipboard.h"
#include "platform/FileNames.h"
#include "platform/MessageDialogs.h"
#include "platform/PaletteBitmap.h"
#include "platform/ProgressLoop.h"
#include "platform/SubMipImage.h"
#include "ui/GamePalette.h"
#include "ui/SubMipConversion.h"
#include "ui/SubMipPicture.h"
#include "ui/SubMipSampling.h"
#include "ui/SubMipSides.h"
#include "ui_Vornic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

const QString SizeQuestion = QStringLiteral("The Bitmap does not have the same size as the SubMip texture.\r\n"
                                            "Would you like to use the upper left corner?");
const QString SampleQuestion = QStringLiteral("Are you sure you want to sample submips 2 to 4 from submip1?");

constexpr int BmpFilter = 1;
constexpr int MipFilter = 2;

std::string LocalPath(const QString& FileName) { return QFile::encodeName(FileName).toStdString(); }

} // namespace

TBspMipEntry& TfVornic::CurrentTexture() {
    const auto Index = rangeCheck<uint8_t>(Form->TrackBar1->value());
    TBspMipEntry& Entry = MipHeader->GetEntry(Index);
    MipHeader->CheckInsideImage(Index);
    return Entry;
}

// The image the pop-up menu was opened on; sub-mip 1's before any image was pressed.
TSubMipImage* TfVornic::ClickedImage() const { return PopupImage != nullptr ? PopupImage : Form->SubMip1; }

int TfVornic::ClickedSubMip() const {
    const std::array<TSubMipImage*, 4> Images = SubMipImages();
    const auto Found = std::find(Images.begin(), Images.end(), PopupImage);
    return Found == Images.end() ? 1 : static_cast<int>(Found - Images.begin()) + 1;
}

void TfVornic::ConvertBitMapToSubMip(std::unique_ptr<TPaletteBitmap> Bitmap, TSubMipImage* Image, int SubMip,
                                     TBspMipEntry& Entry) {
    if (SubMip < 1 || SubMip > 4)
        throw Exception("Error calling TfVornic.ConvertBitMapToSubMip()");
    uint8_t* Pixels = Entry.SubMipAddress(SubMip);
    const int32_t Width = SubMipSide(Entry.Width, SubMip);
    const int32_t Height = SubMipSide(Entry.Height, SubMip);
    int32_t CopyWidth = Width;
    int32_t CopyHeight = Height;
    const bool Partial = Bitmap->Width() != Width || Bitmap->Height() != Height;
    if (Partial) {
        if (MessageDlg(SizeQuestion, TMsgDlgType::Confirmation, {TModalResult::Yes, TModalResult::No}) ==
            TModalResult::No)
            return;
        CopyWidth = std::min(Bitmap->Width(), Width);
        CopyHeight = std::min(Bitmap->Height(), Height);
    }
    Bitmap->SetPalette(ClonePalette(GamePalette.get()));
    WritePictureIndices(Bitmap->Image(), CopyWidth, CopyHeight, Pixels, Width, *Bitmap->Palette(), *Form->ProgressBar1);
    Image->SetPicture(Bitmap->Image());
    if (Partial) {
        Image->Tag = -1;
        ShowAfterEdit();
    }
}

// The sub-mip's bytes are in the map already, so a redraw that fails must not hide that they
// changed: the unsaved-changes question still has to come.
void TfVornic::ShowAfterEdit() {
    try {
        btShowClick(this);
    } catch (...) {
        Modified = true;
        throw;
    }
}

// The texture's name as a file name in the folder of the last export. A name that holds a
// slash would otherwise point into another folder.
QString TfVornic::ProposedExportName(const TBspMipEntry& Entry) const {
    QString Name = QString::fromLatin1(Entry.NameText());
    Name.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (SaveTextureFile.FileName.contains(QLatin1Char('/')))
        return QFileInfo(SaveTextureFile.FileName).dir().filePath(Name);
    return Name;
}

void TfVornic::SaveBMP1Click(QObject*) {
    const TBspMipEntry& Entry = CurrentTexture();
    SaveTextureFile.FileName = ProposedExportName(Entry);
    if (!SaveTextureFile.Execute())
        return;
    if (SaveTextureFile.FilterIndex == BmpFilter)
        TBitmapFile::Save(LocalPath(ChangeFileExt(SaveTextureFile.FileName, QStringLiteral(".BMP"))),
                          ClickedImage()->Picture());
    else if (SaveTextureFile.FilterIndex == MipFilter)
        Entry.SaveToFile(LocalPath(ChangeFileExt(SaveTextureFile.FileName, QStringLiteral(".MIP"))));
}

void TfVornic::Load1Click(QObject*) {
    if (!LoadTextureFile.Execute())
        return;
    TBspMipEntry& Entry = CurrentTexture();
    if (LoadTextureFile.FilterIndex == BmpFilter) {
        ImportBitmapFile(LoadTextureFile.FileName, Entry);
        Modified = true;
    } else if (LoadTextureFile.FilterIndex == MipFilter) {
        ImportMipFile(LoadTextureFile.FileName, Entry);
        Modified = true; // before the redraw, which a texture too flat for sub-mip 4 fails
        btRefreshClick(this);
    }
}

void TfVornic::ImportBitmapFile(const QString& FileName, TBspMipEntry& Entry) {
    auto Bitmap = std::make_unique<TPaletteBitmap>(TBitmapFile::Load(LocalPath(FileName)));
    ConvertBitMapToSubMip(std::move(Bitmap), ClickedImage(), ClickedSubMip(), Entry);
}

// Replaces the texture's whole block, header included, by a MIP file's block of the same size.
void TfVornic::ImportMipFile(const QString& FileName, TBspMipEntry& Entry) {
    TBspMipEntry Source;
    const TBspMemBlock SourceBlock = Source.LoadFromFile(LocalPath(FileName));
    TBspMemLocation From;
    TBspMemLocation To;
    Source.GiveMemLocation(From);
    Entry.GiveMemLocation(To);
    if (From.Size != To.Size)
        throw EBspMipEntryException::SizesDiffer();
    std::memcpy(To.Address, From.Address, static_cast<size_t>(To.Size));
    ReadTextureHeaderAgain(Entry);
}

// The texture now carries the file's name, size and offsets: the entry, the list and the labels
// take them, so that drawing and later imports follow the header that is in the map.
void TfVornic::ReadTextureHeaderAgain(TBspMipEntry& Entry) {
    uint8_t* Cursor = Entry.Address;
    Entry.ReadFromMemory(Cursor);
    const int Index = Form->TrackBar1->value();
    MipHeader->CheckInsideImage(rangeCheck<uint8_t>(Index));
    if (QListWidgetItem* Item = Form->MipNames->item(Index))
        Item->setText(QString::fromLatin1(Entry.NameText()));
    Form->MipEntryX->SetCaption(QString::number(Entry.Width));
    Form->MipEntryY->SetCaption(QString::number(Entry.Height));
}

void TfVornic::Copy1Click(QObject*) {
    if (PopupImage == nullptr)
        return;
    TClipboard::SetPicture(PopupImage->Picture());
}

void TfVornic::Paste1Click(QObject*) {
    auto Bitmap = std::make_unique<TPaletteBitmap>(TClipboard::Picture());
    TBspMipEntry& Entry = CurrentTexture();
    ConvertBitMapToSubMip(std::move(Bitmap), ClickedImage(), ClickedSubMip(), Entry);
    Modified = true;
}

void TfVornic::Sample1Click(QObject*) {
    if (MessageDlg(SampleQuestion, TMsgDlgType::Confirmation, {TModalResult::Yes, TModalResult::No}) ==
        TModalResult::No)
        return;
    SampleSubMips();
    Modified = true;
}

// What sub-mip 1 looks like: the picture its image holds when that shows the current texture
// (drawn, or a bitmap of its size imported), else the texture's own indices in the game palette.
QImage TfVornic::SubMip1Colors(const TBspMipEntry& Entry) const {
    const TSubMipImage* Image = Form->SubMip1;
    if (Image->Tag == Form->TrackBar1->value() && Image->Picture().size() == QSize(Entry.Width, Entry.Height))
        return Image->Picture();
    return DrawSubMipPicture(Entry.SubMipAddress(1), Entry.Width, Entry.Height, GamePalette.get(), *Form->ProgressBar1);
}

void TfVornic::SampleSubMips() {
    TBspMipEntry& Entry = CurrentTexture();
    TSampledSubMips Sampled = SampleSubMipColors(SubMip1Colors(Entry), *Form->ProgressBar1);
    // All three sub-mips are written or none: a sub-mip without rows fails before the first one.
    for (int SubMip = 2; SubMip <= 4; ++SubMip)
        TProgressLoop::CheckSteps(SubMipSide(Entry.Height, SubMip));
    ConvertSampled(std::move(Sampled.SubMip2), Form->SubMip2, 2, Entry);
    ConvertSampled(std::move(Sampled.SubMip3), Form->SubMip3, 3, Entry);
    ConvertSampled(std::move(Sampled.SubMip4), Form->SubMip4, 4, Entry);
}

void TfVornic::ConvertSampled(QImage Colors, TSubMipImage* Image, int SubMip, TBspMipEntry& Entry) {
    auto Bitmap = std::make_unique<TPaletteBitmap>(std::move(Colors));
    if (Bitmap->Width() == 0) { // a sub-mip without columns still has its rows
        Bitmap->SetWidth(SubMipSide(Entry.Width, SubMip));
        Bitmap->SetHeight(SubMipSide(Entry.Height, SubMip));
    }
    Bitmap->SetPalette(ClonePalette(GamePalette.get()));
    ConvertBitMapToSubMip(std::move(Bitmap), Image, SubMip, Entry);
}

// Pictures into sub-mips, and the export and import of BMP and MIP files.

#include "ui/Vornic.h"

#include "bsp/BspExceptions.h"
#include "core/CheckedMath.h"
#include "imaging/PaletteBitmap.h"
#include "imaging/PictureFile.h"
#include "imaging/SubMipConversion.h"
#include "imaging/SubMipPicture.h"
#include "platform/FileNames.h"
#include "platform/MessageDialogs.h"
#include "platform/SubMipImage.h"
#include "ui_Vornic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

const QString SizeQuestion = QStringLiteral("The Bitmap does not have the same size as the SubMip texture.\r\n"
                                            "Would you like to use the upper left corner?");

// The types of texture file, numbered as the dialogs' filters count them: the window's own two
// first, the pictures after them (the export dialog offers all but the last).
enum TTextureFileType { NoType, BmpFilter, MipFilter, PngFilter, TgaFilter, AnyPictureFilter };

std::string LocalPath(const QString& FileName) { return QFile::encodeName(FileName).toStdString(); }

// The picture format of a type, for the pictures read and written through TPictureFile; none for
// a MIP file or a picture of any format.
std::optional<TPictureFormat> PictureFormatOf(int FilterIndex) {
    switch (FilterIndex) {
    case BmpFilter:
        return TPictureFormat::Bmp;
    case PngFilter:
        return TPictureFormat::Png;
    case TgaFilter:
        return TPictureFormat::Tga;
    default:
        return std::nullopt;
    }
}

int FilterOfFormat(TPictureFormat Format) {
    for (const int FilterIndex : {BmpFilter, PngFilter, TgaFilter})
        if (PictureFormatOf(FilterIndex) == Format)
            return FilterIndex;
    return NoType;
}

// The extension an export of the type chosen in the dialog writes, in capitals as the window has
// always written it; none for a type there is not.
QString ExportExtension(int FilterIndex) {
    if (FilterIndex == MipFilter)
        return QStringLiteral(".MIP");
    const std::optional<TPictureFormat> Format = PictureFormatOf(FilterIndex);
    if (!Format)
        return {};
    return QStringLiteral(".") + QString::fromStdString(TPictureFile::Extension(*Format)).toUpper();
}

} // namespace

void TfVornic::ConvertBitMapToSubMip(std::unique_ptr<TPaletteBitmap> Bitmap, TSubMipImage* Image, int SubMip,
                                     TBspMipEntry& Entry) {
    if (SubMip < 1 || SubMip > 4)
        throw Exception("Error calling TfVornic.ConvertBitMapToSubMip()");
    uint8_t* Pixels = Entry.SubMipAddress(SubMip);
    const int32_t Width = Entry.SubMipWidth(SubMip);
    const int32_t Height = Entry.SubMipHeight(SubMip);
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
    const TPictureImport Import = WritePictureIndices(Bitmap->Image(), CopyWidth, CopyHeight, Pixels, Width,
                                                      *Bitmap->Palette(), ImportRulesOf(Entry), *Form->ProgressBar1);
    ShowWrittenSubMip(Image, Entry, SubMip);
    if (Partial) {
        Image->Tag = -1;
        btShowClick(this);
    }
    if (SubMip == 1 && RemakeSubMips1->isChecked())
        SampleSubMips();
    UpdateHighlights();
    if (Import.DroppedAlpha > 0)
        MessageDlg(QStringLiteral("The picture ") + QString::fromStdString(DroppedAlphaText(Import.DroppedAlpha)) +
                       QStringLiteral("."),
                   TMsgDlgType::Warning, {TModalResult::OK});
}

TImportRules TfVornic::ImportRulesOf(const TBspMipEntry& Entry) const {
    return ImportRulesFor(Entry.NameText(),
                          FullBrightImports1->isChecked() ? TPaletteEntries::All : TPaletteEntries::LitOnly);
}

// The image shows the sub-mip as it now is in the map, in the palette's colours, not the picture
// it came from: what is seen is what is copied and saved.
void TfVornic::ShowWrittenSubMip(TSubMipImage* Image, const TBspMipEntry& Entry, int SubMip) {
    if (Entry.SubMipWidth(SubMip) == 0) // no texels to draw
        Image->SetPicture(QImage());
    else
        DrawSubMip(Image, Entry.SubMipAddress(SubMip), Entry.SubMipWidth(SubMip), Entry.SubMipHeight(SubMip));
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
    const TBspMipEntry& Entry = CurrentTexture(TTextureUse::Pixels);
    SaveTextureFile.FileName = ProposedExportName(Entry);
    if (!SaveTextureFile.Execute())
        return;
    const QString Extension = ExportExtension(SaveTextureFile.FilterIndex);
    if (Extension.isEmpty())
        return;
    const QString Target = ChangeFileExt(SaveTextureFile.FileName, Extension);
    if (!MayReplaceFile(Target))
        return;
    switch (SaveTextureFile.FilterIndex) {
    case BmpFilter:
        TPictureFile::Save(LocalPath(Target), ClickedImage()->Picture(), TPictureFormat::Bmp);
        return;
    case MipFilter:
        Entry.SaveToFile(LocalPath(Target));
        return;
    default: { // the sub-mip's own indices, so that full-brights and entries of one colour survive
        const TPictureFormat Format = *PictureFormatOf(SaveTextureFile.FilterIndex);
        TPictureFile::Save(LocalPath(Target), SubMipFilePicture(Entry, ClickedSubMip(), GamePalette.get(), Format),
                           Format);
    }
    }
}

void TfVornic::Load1Click(QObject*) {
    if (LoadTextureFile.Execute())
        ImportTextureFile(LoadTextureFile.FileName, LoadTextureFile.FilterIndex);
}

int TfVornic::TextureFileType(const QString& FileName) {
    const QString Suffix = QFileInfo(FileName).suffix().toLower();
    if (Suffix == QStringLiteral("mip"))
        return MipFilter;
    if (const std::optional<TPictureFormat> Format = TPictureFile::FormatOfFileName(LocalPath(FileName)))
        return FilterOfFormat(*Format);
    return QImageReader::supportedImageFormats().contains(Suffix.toLatin1()) ? AnyPictureFilter : NoType;
}

void TfVornic::ImportTextureFile(const QString& FileName, int FilterIndex) {
    TBspMipEntry& Entry = CurrentTexture(TTextureUse::Pixels);
    if (FilterIndex == MipFilter) {
        // Marked changed before the redraw, which a texture too flat for sub-mip 4 fails.
        EditTexture(QStringLiteral("Load"), [&] { ImportMipFile(FileName, Entry); });
        btRefreshClick(this);
    } else if (FilterIndex >= BmpFilter && FilterIndex <= AnyPictureFilter) {
        EditTexture(QStringLiteral("Load"), [&] { ImportPictureFile(FileName, PictureFormatOf(FilterIndex), Entry); });
    }
}

void TfVornic::ImportPictureFile(const QString& FileName, std::optional<TPictureFormat> Format, TBspMipEntry& Entry) {
    auto Bitmap = std::make_unique<TPaletteBitmap>(TPictureFile::Load(LocalPath(FileName), Format));
    ConvertBitMapToSubMip(std::move(Bitmap), ClickedImage(), ClickedSubMip(), Entry);
}

// Replaces the texture's whole block, header included, by a MIP file's block of the same size.
void TfVornic::ImportMipFile(const QString& FileName, TBspMipEntry& Entry) {
    TBspMipEntry Source;
    const TMemoryBlock SourceBlock = Source.LoadFromFile(LocalPath(FileName));
    TBspMemLocation From;
    TBspMemLocation To;
    Source.GiveMemLocation(From);
    Entry.GiveMemLocation(To);
    if (From.Size != To.Size)
        throw EBspMipEntryException::SizesDiffer();
    std::memcpy(To.Address, From.Address, static_cast<size_t>(To.Size));
    ReadTextureHeaderAgain(CurrentIndex());
}

// The texture's header in the map may have changed (a MIP import, a rename, or their undoing): the
// entry, the list and the labels take it, so that drawing and later imports follow the header in
// the map. Slots that share the texture's miptex take it too.
void TfVornic::ReadTextureHeaderAgain(int Texture) {
    const auto Index = rangeCheck<uint8_t>(Texture);
    uint8_t* const Header = MipHeader->GetEntry(Index).Address;
    for (int32_t Slot = 0; Slot < MipHeader->NumTex; ++Slot) {
        TBspMipEntry& Entry = MipHeader->GetEntry(rangeCheck<uint8_t>(Slot));
        if (Entry.Address != Header)
            continue;
        uint8_t* Cursor = Header;
        Entry.ReadFromMemory(Cursor);
        const QString Name = QString::fromLatin1(Entry.NameText());
        if (QListWidgetItem* Item = Form->MipNames->item(Slot); Item != nullptr && Item->text() != Name)
            Item->setText(Name);
    }
    MipHeader->CheckInsideImage(Index);
    const TBspMipEntry& Entry = MipHeader->GetEntry(Index);
    if (Texture != Form->TrackBar1->Position())
        return;
    Form->MipEntryX->SetCaption(QString::number(Entry.Width));
    Form->MipEntryY->SetCaption(QString::number(Entry.Height));
}
